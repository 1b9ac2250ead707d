#include "shell/frmHelp.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velmora {

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("frmHelp");
    setWindowTitle("Velmora Help");
    browser_ = new QTextBrowser(this);
    browser_->setObjectName("txtTopic");
    browser_->setOpenExternalLinks(false);
    browser_->setSearchPaths({":/help"});

    auto* contents = new QPushButton("&Contents", this);
    contents->setObjectName("btnContents");
    auto* back = new QPushButton("&Back", this);
    back->setObjectName("btnBack");
    auto* forward = new QPushButton("&Forward", this);
    forward->setObjectName("btnForward");
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &frmHelp::showContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Velmora Help") : "Velmora Help - " + title);
    });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(620, 560);
}

QString frmHelp::TopicFile(int context) {
    QString page = QString("%1.html").arg(context);
    return QFile::exists(":/help/" + page) ? page : QString("contents.html");
}

void frmHelp::showTopic(int context) { showPage(TopicFile(context)); }

void frmHelp::showContents() { showPage("contents.html"); }

void frmHelp::showHowToUseHelp() { showPage("howto.html"); }

QString frmHelp::currentPage() const { return browser_->source().fileName(); }

void frmHelp::showPage(const QString& page) {
    browser_->setSource(QUrl("qrc:/help/" + page));
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
