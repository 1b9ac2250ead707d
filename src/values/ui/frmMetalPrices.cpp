/*
 * The metal prices window has three price boxes and a date box, whose typed values are checked and
 * stored as the current prices, above a grid of the price history read back from the prices file
 * with the newest lines first. The constructor builds the menu and controls, and onLoad fills the
 * boxes and the grid. Each change to the MetalPrice table refills both, and so does saving. Index
 * k from 0 to 2 lays out the boxes and the history columns 1 to 3, and savePrices writes k 0, 1
 * and 2 to silver, gold and platinum.
 */
#include "values/ui/frmMetalPrices.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "platform/qt/QtUi.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// Two decimals in the app's locale, the same format in the price boxes and in the history cells.
std::string PriceText(double v, const Locale& loc) { return FormatNumber(v, "0.00", loc); }
}  // namespace

frmMetalPrices::frmMetalPrices(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmMetalPrices");
    setWindowTitle("Metal Prices");
    setHelpContext(301);
    buildMenus();
    buildControls();
}

void frmMetalPrices::buildMenus() {
    QMenu* file = addMenu("&File");
    auto* close = new QAction("&Close Metal Prices", this);
    close->setObjectName("mnuClose");
    connect(close, &QAction::triggered, this, &frmMetalPrices::closeWindow);
    file->addAction(close);
}

void frmMetalPrices::buildControls() {
    auto* form = new QFormLayout;
    // One object name per box, in k order, matching the silver, gold and platinum fields that
    // savePrices fills by k.
    static const char* names[3] = {"txtSilver", "txtGold", "txtPlatinum"};
    for (std::size_t k = 0; k < 3; ++k) {
        txtPrice_[k] = new SelectAllLineEdit(this);
        txtPrice_[k]->setObjectName(names[k]);
        txtPrice_[k]->setMaximumWidth(100);
        auto* row = new QHBoxLayout;
        row->addWidget(txtPrice_[k]);
        row->addWidget(new QLabel("per troy oz.", this), 1);
        form->addRow(QString(PreciousMetalName(kPreciousMetals[k])) + ":", row);
    }
    txtDate_ = new SelectAllLineEdit(this);
    txtDate_->setObjectName("txtDate");
    txtDate_->setMaximumWidth(100);
    form->addRow("Date:", txtDate_);

    auto* save = new QPushButton("&Save Prices", this);
    save->setObjectName("btnSave");
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, [this] { savePrices(); });
    auto* import = new QPushButton("&Import...", this);
    import->setObjectName("btnImport");
    connect(import, &QPushButton::clicked, this, &frmMetalPrices::importPrices);
    auto* close = new QPushButton("&Close", this);
    close->setObjectName("btnClose");
    connect(close, &QPushButton::clicked, this, &frmMetalPrices::closeWindow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(import);
    buttons->addStretch(1);
    buttons->addWidget(close);

    // The grid has four columns: the date, then one per metal. It is read-only and selects whole
    // rows, with the date column fitted to its contents and the metal columns sharing the rest.
    dgHistory_ = new QTableWidget(0, 4, this);
    dgHistory_->setObjectName("dgHistory");
    dgHistory_->setHorizontalHeaderLabels({"Date", "Silver", "Gold", "Platinum"});
    dgHistory_->verticalHeader()->hide();
    dgHistory_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    dgHistory_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    dgHistory_->setMinimumWidth(380);
    dgHistory_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgHistory_->setSelectionBehavior(QAbstractItemView::SelectRows);
    lblDamaged_ = new QLabel(this);
    lblDamaged_->setObjectName("lblDamaged");

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->addWidget(new QLabel("Price history:", this));
    layout->addWidget(dgHistory_, 1);
    layout->addWidget(lblDamaged_);
}

void frmMetalPrices::onLoad() {
    CenterOnScreen();
    showPrices();
    fillHistory();
}

// Only metal price changes refresh the window, and they reset the boxes, so values typed but not
// saved are replaced.
void frmMetalPrices::onDataChanged(const Change& c) {
    if (c.table != TableId::MetalPrice) return;
    showPrices();
    fillHistory();
}

void frmMetalPrices::showPrices() {
    const MetalPrices& p = app().metalPrices;
    for (std::size_t k = 0; k < 3; ++k) txtPrice_[k]->setText(UiText(PriceText(p.Of(kPreciousMetals[k]), app().locale)));
    // The date box defaults to today, not to the date of the current prices.
    txtDate_->setText(UiText(ShortDate(app().clock.Today(), app().locale)));
}

void frmMetalPrices::fillHistory() {
    PriceHistory h;
    ReadPriceHistory(MetalPricesPath(app()), h);
    // Sorted newest date first; stable_sort keeps the file order among lines of the same date.
    std::stable_sort(h.lines.begin(), h.lines.end(),
                     [](const MetalPrices& a, const MetalPrices& b) { return a.date > b.date; });
    // setItem on every row and column below replaces any items from an earlier fill.
    dgHistory_->setRowCount(static_cast<int>(h.lines.size()));
    for (int row = 0; row < dgHistory_->rowCount(); ++row) {
        const MetalPrices& p = h.lines[static_cast<std::size_t>(row)];
        dgHistory_->setItem(row, 0, new QTableWidgetItem(UiText(ShortDate(p.date, app().locale))));
        for (std::size_t k = 0; k < 3; ++k) {
            auto* item = new QTableWidgetItem(UiText(PriceText(p.Of(kPreciousMetals[k]), app().locale)));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dgHistory_->setItem(row, static_cast<int>(k) + 1, item);
        }
    }
    // The label is emptied when the file had no damaged lines, so an old count does not linger.
    lblDamaged_->setText(h.damaged.empty() ? QString()
                                           : QString("%1 damaged lines of %2 passed over.")
                                                 .arg(h.damaged.size())
                                                 .arg(kMetalPricesFile));
}

// Prices are checked first, then the date, then the whole set against today. Each refusal shows a
// message, focuses the box at fault and returns false before anything is stored.
bool frmMetalPrices::savePrices() {
    MetalPrices p;
    for (std::size_t k = 0; k < 3; ++k) {
        double v = 0;
        // The negated range test also refuses NaN, since every comparison with NaN is false.
        if (!ReadTypedNumber(UiBytes(txtPrice_[k]->text()), app().locale, v) || !(v >= 0 && v <= kMaxMetalPrice)) {
            app().ui.Message("Enter a price from 0 to 1,000,000.", "Metal Prices", Icon::Exclamation, Buttons::Ok);
            txtPrice_[k]->setFocus();
            return false;
        }
        (k == 0 ? p.silver : k == 1 ? p.gold : p.platinum) = v;
    }
    if (!ParseDate(UiBytes(txtDate_->text()), app().locale, p.date)) {
        app().ui.Message("Enter the date of the prices.", "Metal Prices", Icon::Exclamation, Buttons::Ok);
        txtDate_->setFocus();
        return false;
    }
    // Runs only once every field has parsed, and checks the set against today's date.
    if (ErrorInfo e = CheckMetalPrices(p, app().clock.Today())) {
        app().ui.Message(e.description + ".", "Metal Prices", Icon::Exclamation, Buttons::Ok);
        txtDate_->setFocus();
        return false;
    }
    // A failed store is reported as a file error, and the boxes keep their typed values.
    if (ErrorInfo e = SetMetalPrices(app(), p)) {
        ShowFileError(app().ui, e);
        return false;
    }
    // Prices of an earlier day go into the history only: those of the
    // latest day stay current.
    if (app().metalPrices.date > p.date)
        app().ui.Message("The prices of " + ShortDate(p.date, app().locale) + " were added to the history.  Those of " +
                             ShortDate(app().metalPrices.date, app().locale) + " stay current.",
                         "Metal Prices", Icon::Information, Buttons::Ok);
    // Refreshed even when the saved prices went only into the history.
    showPrices();
    fillHistory();
    return true;
}

void frmMetalPrices::importPrices() {
    FileRequest r;
    r.title = "Import Metal Prices";
    r.folder = QString::fromStdString(app().dataDir.string());
    r.filter = "Price Files (*.csv *.txt)";
    const std::optional<QString> path = wm().files().choose(r);
    // A cancelled file choice leaves the window as it was.
    if (!path) return;
    const PriceImport result = ImportMetalPrices(app(), path->toStdString());
    // On an import error the history grid is not refilled.
    if (result.error) {
        ShowFileError(app().ui, result.error);
        return;
    }
    std::string text = "Added " + IntText(result.added) + " price lines to the history.";
    // The damaged count is added to the message only when some lines could not be read.
    if (!result.damaged.empty()) text += "  " + IntText(static_cast<long long>(result.damaged.size())) + " damaged lines were passed over.";
    app().ui.Message(text, "Metal Prices", Icon::None, Buttons::Ok);
    fillHistory();
}

}  // namespace velmora
