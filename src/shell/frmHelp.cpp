/*
 * Builds the help window: a QTextBrowser showing HTML pages from the :/help resources, Contents,
 * Back and Forward buttons, and a topic list from a HelpIndex that the search box narrows. Every
 * route to a page ends in showPage, which loads the page and brings the window forward. The routes
 * are the public show methods, a click or activation in the list, and Enter in the search box. The
 * browser's sourceChanged signal then updates the title and moves the list selection to that page.
 */
#include "shell/frmHelp.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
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
    // Both start disabled and then follow the browser's history through backwardAvailable and
    // forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QPushButton::clicked, this, &frmHelp::showContents);
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QString("Velmora Help") : "Velmora Help - " + title);
        // The topic list follows the page on show, links and Back included.
        // (source() still names the page before while this signal runs)
        const QString page = url.fileName();
        QSignalBlocker quiet(list_);
        // indexOf gives -1 when the page is not in the list as it is now narrowed, and that clears
        // the selection. The blocker keeps the list's own signals quiet while the row moves.
        list_->setCurrentRow(listedPages().indexOf(page));
    });

    search_ = new QLineEdit(this);
    search_->setObjectName("txtSearch");
    search_->setPlaceholderText("Search the topics");
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel("&Search:", this);
    searchLabel->setBuddy(search_);
    list_ = new QListWidget(this);
    list_->setObjectName("lstTopics");
    list_->setAccessibleName("Topics");
    connect(search_, &QLineEdit::textChanged, this, &frmHelp::search);
    connect(list_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showPage(item->data(Qt::UserRole).toString()); });
    // Enter opens the top match, if the search left any.
    connect(search_, &QLineEdit::returnPressed, this, [this] {
        if (list_->count() > 0) showPage(list_->item(0)->data(Qt::UserRole).toString());
    });
    fillList(index_.topics());

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(0, 0, 0, 0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(search_, 1);
    sideLayout->addLayout(searchRow);
    sideLayout->addWidget(list_, 1);
    auto* splitter = new QSplitter(this);
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({270, 620});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(contents);
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(820, 600);
}

QString frmHelp::topicFile(int context) {
    QString page = QString("%1.html").arg(context);
    // Example: context 400 becomes 400.html when that resource exists; otherwise the contents page
    // is used.
    return QFile::exists(":/help/" + page) ? page : QString("contents.html");
}

void frmHelp::showTopic(int context) { showPage(topicFile(context)); }

void frmHelp::showContents() { showPage("contents.html"); }

void frmHelp::showHowToUseHelp() { showPage("howto.html"); }

QString frmHelp::currentPage() const { return browser_->source().fileName(); }

void frmHelp::search(const QString& text) {
    // Called from outside with new text, setText fires textChanged, and the nested call sees equal
    // texts and fills the list. Either way the list is filled once.
    if (search_->text() != text) search_->setText(text);  // comes back here
    else fillList(index_.search(text));
}

QStringList frmHelp::listedPages() const {
    QStringList pages;
    // Pages come from each item's UserRole data, which fillList sets.
    for (int i = 0; i < list_->count(); ++i) pages << list_->item(i)->data(Qt::UserRole).toString();
    return pages;
}

void frmHelp::fillList(const QList<HelpTopic>& topics) {
    list_->clear();
    for (const HelpTopic& t : topics) {
        // Each item shows the title and carries its page file name in UserRole for showPage. The
        // tooltip repeats the title for entries wider than the list.
        auto* item = new QListWidgetItem(t.title, list_);
        item->setData(Qt::UserRole, t.page);
        item->setToolTip(t.title);
    }
}

void frmHelp::showPage(const QString& page) {
    browser_->setSource(QUrl("qrc:/help/" + page));
    // Showing, raising and activating after every load brings a hidden or buried help window to
    // the front.
    show();
    raise();
    activateWindow();
}

}  // namespace velmora
