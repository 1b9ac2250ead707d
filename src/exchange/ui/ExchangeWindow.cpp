/*
 * Builds the shared frame of the import/export windows and drives it during one operation. The
 * constructor lays out a button grid, a status label and a gauge; subclasses fill the grid through
 * addButton. `run` disables every button, asks for a file, writes the status line, then calls the
 * operation synchronously. While it runs, the exchange code calls SetStatusStyle, SetStatusText
 * and the gauge methods. Each of these repaints at once, because the event loop does not turn
 * until the operation returns.
 */
#include "exchange/ui/ExchangeWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Reporting.h"

namespace velmora {

namespace {
// The gauge strip's fixed height, also used for the grey cover and the percentage label placed
// inside it.
constexpr int kGaugeHeight = 22;
// The running operation's lines: yellow (export) or cyan (import) on a dark
// panel that keeps both readable under any palette.
constexpr const char* kRunningStyle = "QLabel#lblStatus { background: #1e2430; padding: 2px 6px; color: %1; }";
}  // namespace

ExchangeWindow::ExchangeWindow(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setFixedBorder();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    buttons_ = new QGridLayout;
    buttons_->setHorizontalSpacing(10);
    buttons_->setVerticalSpacing(8);
    layout->addLayout(buttons_);

    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    lblStatus_->setFrameShape(QFrame::Panel);
    lblStatus_->setFrameShadow(QFrame::Sunken);
    lblStatus_->setMinimumWidth(480);
    // One text line plus 8 pixels, so the label keeps its height while it is empty between
    // operations.
    lblStatus_->setMinimumHeight(lblStatus_->fontMetrics().height() + 8);
    layout->addWidget(lblStatus_);
    showIdle();

    // The gauge: a red strip covered by a grey label that moves right to
    // uncover the red bar, with the percentage over both.
    picGauge_ = new QFrame(this);
    picGauge_->setObjectName("picGauge");
    picGauge_->setFixedHeight(kGaugeHeight);
    picGauge_->setFrameShape(QFrame::NoFrame);
    picGauge_->setAutoFillBackground(true);
    // The frame's own Window colour is the red bar; only the part the grey label does not cover
    // shows.
    QPalette red = picGauge_->palette();
    red.setColor(QPalette::Window, QColor(200, 30, 30));
    picGauge_->setPalette(red);
    // A child of the strip, so the geometry set in InitGauge and UpdateGauge is relative to the
    // strip.
    lblGauge_ = new QLabel(picGauge_);
    lblGauge_->setObjectName("lblGauge");
    lblGauge_->setAutoFillBackground(true);
    QPalette grey = lblGauge_->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    lblGauge_->setPalette(grey);
    // Created after the grey cover, with the same parent; InitGauge raises it again so the number
    // stays on top.
    lblPct_ = new QLabel(picGauge_);
    lblPct_->setObjectName("lblPct");
    lblPct_->setAlignment(Qt::AlignCenter);
    // Drawn over the grey cover and the red bar, whatever the palette.
    QPalette onGauge = lblPct_->palette();
    onGauge.setColor(QPalette::WindowText, Qt::black);
    lblPct_->setPalette(onGauge);
    QFont bold = lblPct_->font();
    bold.setBold(true);
    lblPct_->setFont(bold);
    // The window keeps its size while the gauge is hidden.
    QSizePolicy keep = picGauge_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    picGauge_->setSizePolicy(keep);
    layout->addWidget(picGauge_);
}

// The button goes in grid column 2*column and its caption in 2*column+1. For example, column 1
// uses grid columns 2 and 3. Only caption columns stretch, so the buttons keep their 48-pixel
// width.
QToolButton* ExchangeWindow::addButton(const char* name, const QString& caption, bool importing, int row,
                                       int column) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(importing ? QStyle::SP_DialogOpenButton : QStyle::SP_DialogSaveButton));
    b->setIconSize(QSize(32, 32));
    b->setFixedSize(48, 48);
    // The caption's '&' marks a mnemonic. The tooltip drops it, so "&Import" shows as "Import".
    b->setToolTip(QString(caption).remove('&'));
    auto* label = new QLabel(caption, this);
    // The button's name minus its first three characters. For example, "btnImportCSF" gives
    // "lblImportCSF".
    label->setObjectName(QString("lbl") + QString(name).mid(3));
    label->setBuddy(b);
    buttons_->addWidget(b, row, column * 2);
    buttons_->addWidget(label, row, column * 2 + 1);
    buttons_->setColumnStretch(column * 2 + 1, 1);
    buttonList_ << b;
    return b;
}

// Each time the window opens, it starts centred, idle and without a gauge from an earlier run.
void ExchangeWindow::onLoad() {
    CenterOnScreen();
    showIdle();
    picGauge_->hide();
}

// Importing shows centred cyan text and exporting shows left-aligned yellow text. Both use the
// dark panel of kRunningStyle, and any previous text is cleared.
void ExchangeWindow::SetStatusStyle(LabelStyle style) {
    bool importing = style == LabelStyle::Importing;
    lblStatus_->setAlignment(importing ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignVCenter));
    lblStatus_->setStyleSheet(QString(kRunningStyle).arg(importing ? "cyan" : "yellow"));
    lblStatus_->clear();
}

// An empty text means the operation is over, so the label goes back to its idle look and text
// instead of going blank.
void ExchangeWindow::SetStatusText(std::string_view text) {
    if (text.empty())
        showIdle();
    else
        lblStatus_->setText(UiText(text));
    // A repaint rather than an update, because the operation holds the event loop.
    lblStatus_->repaint();
}

// Replaces the running style sheet, dropping the dark panel and its colour.
void ExchangeWindow::showIdle() {
    lblStatus_->setStyleSheet("QLabel#lblStatus { padding: 2px 6px; }");
    lblStatus_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblStatus_->setText(kIdleText);
}

void ExchangeWindow::InitGauge() {
    // Sized first with whatever width the strip has while it is still hidden.
    lblGauge_->setGeometry(0, 0, picGauge_->width(), kGaugeHeight);
    lblPct_->setGeometry(0, 0, picGauge_->width(), kGaugeHeight);
    picGauge_->show();
    // The strip has its width only once it is laid out.
    lblGauge_->setGeometry(0, 0, picGauge_->width(), kGaugeHeight);
    lblPct_->setGeometry(0, 0, picGauge_->width(), kGaugeHeight);
    // Keeps the percentage above the grey cover, which is resized under it.
    lblPct_->raise();
    lblPct_->setText("0%");
    picGauge_->repaint();
}

// The grey cover starts at width*fraction and keeps the full width, so it slides right. For
// example, with a width of 400 and a fraction of 0.25, the cover starts at x=100 and red shows
// from 0 to 100.
void ExchangeWindow::UpdateGauge(float fraction) {
    int width = picGauge_->width();
    lblGauge_->setGeometry(static_cast<int>(static_cast<float>(width) * fraction), 0, width, kGaugeHeight);
    lblPct_->setText(QString::number(GaugePercent(fraction)) + "%");
    picGauge_->repaint();
}

void ExchangeWindow::HideGauge() { picGauge_->hide(); }

// The buttons stay disabled for the whole run, so no second operation can start from this window
// until it returns. A cancelled dialog only re-enables them.
void ExchangeWindow::run(const Run& r) {
    for (QToolButton* b : buttonList_) b->setEnabled(false);
    FileRequest req;
    req.save = r.save;
    req.title = r.title;
    req.folder = QString::fromStdString(app().dataDir.string());
    req.filter = r.filter;
    req.defaultSuffix = r.suffix;
    // The dialog opens in the application's data folder with a name pattern such as "*.csf".
    req.fileName = "*." + r.suffix;
    std::optional<QString> chosen = wm().files().choose(req);
    if (chosen) {
        std::string path = chosen->toStdString();
        // A save may name a new file, but an import runs only on a file that exists; otherwise
        // nothing happens and no status is shown.
        if (r.save || std::filesystem::exists(path)) {
            ShowStatus(app().ui, r.status(path));
            r.operation(path);
            // The empty status brings the window's label back to its idle text.
            ShowStatus(app().ui, "");
        }
    }
    for (QToolButton* b : buttonList_) b->setEnabled(true);
}

}  // namespace velmora
