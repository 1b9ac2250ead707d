/*
 * Edits the market values of the coins of one type. A type list chooses the type, a grid lists its
 * coins with one value per standard grade, and a panel of boxes under the grid's value columns
 * edits the coin of the selected row. sheet_ (a MarketSheet) holds the chosen type, the
 * row-to-coin map, the loaded row and the copied values. The window mirrors the sheet in the grid
 * and boxes and writes each box back to it when the box is left. filling_ quiets the combo and
 * grid signals while the window fills them, and writing_ makes onDataChanged ignore the window's
 * own writes.
 */
#include "values/ui/frmMarket.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Titles.h"
#include "values/MarketEditor.h"
#include "values/Values.h"
#include "widgets/GridLayout.h"

namespace velmora {

namespace {
// Column 0 is hidden, column 1 holds the coin's name and columns 2 to 12 hold the value grades.
// Value box k therefore shows in column k + 2.
constexpr int kColumns = 13;
constexpr int kMargin = 7;   // left of the type list, the grid and the panel
constexpr int kTop = 6;      // above the type list
constexpr int kComboGap = 4; // between the type list and the grid
// Converts twips to pixels by integer division, which truncates any remainder.
constexpr int Px(int twips) { return twips / kTwipsPerPixel; }
}  // namespace

// The sheet works on the master database that the window edits and that saveValues writes.
frmMarket::frmMarket(App& app, WindowManager& wm) : ChildWindow(app, wm), sheet_(app.master) {
    setObjectName("frmMarket");
    setWindowTitle("Market Value Editor");
    setHelpContext(300);

    buildMenus();
    buildChooser();
    buildGrid();
    buildValuePanel();
    orderTabs();
    connectControls();

    // Every value column starts at the same width. lastWidth_ starts at the minimum width, so the
    // first resize scales the columns from that width.
    widths_.assign(kValueColumns, Px(MarketLayout::kValueColumn));
    lastWidth_ = Px(MarketLayout::kMinWidth);
    setMinimumSize(Px(MarketLayout::kMinWidth), Px(MarketLayout::kMinHeight));
    resize(sizeHint());
}

void frmMarket::buildMenus() {
    QMenu* file = addMenu("&File");
    QAction* close = new QAction("&Close Value Editor", this);
    file->addAction(close);
    close->setObjectName("mnuClose");
    connect(close, &QAction::triggered, this, [this] { closeWindow(); });

    QMenu* edit = addMenu("&Edit");
    QAction* copy = new QAction("&Copy Row", this);
    edit->addAction(copy);
    copy->setObjectName("mnuCopyRow");
    copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(copy, &QAction::triggered, this, &frmMarket::copyRow);
    QAction* paste = new QAction("&Paste Row", this);
    edit->addAction(paste);
    paste->setObjectName("mnuPasteRow");
    paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(paste, &QAction::triggered, this, &frmMarket::pasteRow);
    // The shortcuts work while the window has the focus, whichever menus the
    // main window shows.
    for (QAction* a : {copy, paste}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The actions are also added to the window itself, so their Ctrl+K and Ctrl+P shortcuts
        // fire from any child that has the focus.
        addAction(a);
    }

    QMenu* updates = addMenu("&Inventory Updates");
    QAction* global = new QAction("Update &All Prices", this);
    updates->addAction(global);
    global->setObjectName("mnuGlobalUpdate");
    connect(global, &QAction::triggered, this, &frmMarket::updateAllPrices);
}

void frmMarket::buildChooser() {
    cmbType_ = new QComboBox(this);
    cmbType_->setAccessibleName("Coin type");
    cmbType_->setObjectName("cmbType");
    cmbType_->setMaxVisibleItems(20);
}

void frmMarket::buildGrid() {
    dgCoin_ = new QTableWidget(0, kColumns, this);
    dgCoin_->setAccessibleName("Market values");
    dgCoin_->setObjectName("dgCoin");
    dgCoin_->setSelectionBehavior(QAbstractItemView::SelectRows);
    dgCoin_->setSelectionMode(QAbstractItemView::SingleSelection);
    dgCoin_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid instead of moving from cell to cell, so it follows the tab order set in
    // orderTabs.
    dgCoin_->setTabKeyNavigation(false);
    dgCoin_->setWordWrap(false);
    // Scrolling by whole rows makes the scroll bar's value the index of the top row, which loadRow
    // relies on.
    dgCoin_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // The columns always fill the width beside the scroll bar.
    dgCoin_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dgCoin_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dgCoin_->verticalHeader()->hide();
    // All rows have one fixed height, the font height plus 4. loadRow and placeControls read this
    // height back as the row height.
    dgCoin_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dgCoin_->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    dgCoin_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    dgCoin_->horizontalHeader()->setHighlightSections(false);
    QFont bold = dgCoin_->horizontalHeader()->font();
    bold.setBold(true);
    dgCoin_->horizontalHeader()->setFont(bold);
    // The hidden column gets an empty heading, then "Coin", then one heading per grade name in
    // kValueGrades.
    QStringList headings = {"", "Coin"};
    for (const char* g : kValueGrades) headings << g;
    dgCoin_->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < kColumns; ++c)
        dgCoin_->horizontalHeaderItem(c)->setTextAlignment(c < 2 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                 : Qt::AlignRight | Qt::AlignVCenter);
    dgCoin_->setColumnHidden(0, true);  // the fixed first column, too narrow to see
}

void frmMarket::buildValuePanel() {
    panel_ = new QWidget(this);
    panel_->setObjectName("pnlValues");
    lblCoin_ = new QLabel(panel_);
    lblCoin_->setObjectName("lblCoin");
    QFont labelFont = lblCoin_->font();
    labelFont.setBold(true);
    lblCoin_->setFont(labelFont);
    for (int k = 0; k < kValueColumns; ++k) {
        auto* label = new QLabel(kValueGrades[static_cast<std::size_t>(k)], panel_);
        label->setObjectName(QString("lblGrade%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        labels_[static_cast<std::size_t>(k)] = label;
        auto* box = new QLineEdit(panel_);
        box->setObjectName(QString("txtGrade%1").arg(k));
        box->setAlignment(Qt::AlignRight);
        // The window filters each box's events (see eventFilter) to handle focus, Enter and the
        // row shortcuts.
        box->installEventFilter(this);
        label->setBuddy(box);
        txtGrade_[static_cast<std::size_t>(k)] = box;
    }
    cmdRare_ = new QPushButton("&Rare", panel_);
    cmdRare_->setObjectName("cmdRare");
    connect(cmdRare_, &QPushButton::clicked, this, &frmMarket::markRare);
    cmdSave_ = new QPushButton("&Save", panel_);
    cmdSave_->setObjectName("cmdSave");
    connect(cmdSave_, &QPushButton::clicked, this, &frmMarket::save);
    chkAll_ = new QCheckBox("Enable All Grades", panel_);
    chkAll_->setObjectName("chkAll");
    // With no coin loaded the toggle does nothing. Otherwise the boxes are enabled again under the
    // new setting and the first enabled box takes the focus.
    connect(chkAll_, &QCheckBox::toggled, this, [this] {
        if (sheet_.LoadedRow() == 0) return;
        enableBoxes();
        focusFirstBox();
    });
}

void frmMarket::orderTabs() {
    QWidget* previous = cmbType_;
    // std::exchange returns the previous widget and moves previous on. The order is the type list,
    // the grid, the boxes in column order, then Rare, Save and the check box.
    for (QWidget* w : std::initializer_list<QWidget*>{dgCoin_}) setTabOrder(std::exchange(previous, w), w);
    for (QLineEdit* box : txtGrade_) setTabOrder(std::exchange(previous, box), box);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdRare_, cmdSave_, chkAll_})
        setTabOrder(std::exchange(previous, w), w);
}

void frmMarket::connectControls() {
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // fillTypes clears and refills the list, which fires this signal. filling_ stops
        // chooseType from running during the refill. Each item's data is its index into the type
        // table.
        if (index >= 0 && !filling_) chooseType(static_cast<int16_t>(cmbType_->itemData(index).toInt()));
    });
    connect(dgCoin_, &QTableWidget::currentCellChanged, this, [this](int row) {
        // The grid counts rows from 0 and the sheet from 1.
        if (!filling_ && row >= 0) loadRow(row + 1);
    });
}

QSize frmMarket::sizeHint() const { return {Px(MarketLayout::kOpenWidth), Px(MarketLayout::kOpenHeight)}; }

void frmMarket::onLoad() {
    for (QLineEdit* box : txtGrade_) box->clear();
    CenterOnScreen();
    fillTypes();
    // With no types the list is left without a selection, and chooseType(-1) leaves the grid
    // empty.
    cmbType_->setCurrentIndex(cmbType_->count() > 0 ? 0 : -1);
    chooseType(cmbType_->count() > 0 ? static_cast<int16_t>(cmbType_->itemData(0).toInt()) : int16_t{-1});
}

void frmMarket::fillTypes() {
    filling_ = true;
    cmbType_->clear();
    for (auto& [text, index] : TypeList(app().master, false)) cmbType_->addItem(UiText(text), index);
    // The sheet's type is selected again after the refill; when it is no longer listed, findData
    // gives -1 and nothing is selected.
    cmbType_->setCurrentIndex(cmbType_->findData(sheet_.Type()));
    filling_ = false;
}

void frmMarket::onDataChanged(const Change& c) {
    // Changes the window makes itself (box values, Rare, paste) are already shown, so they are
    // ignored here.
    if (writing_) return;
    // Follow sorts each change into whether nothing, the type list, the rows or only the values
    // need showing again.
    switch (sheet_.Follow(c)) {
        case MarketSheet::Effect::None: return;
        case MarketSheet::Effect::Types:
            fillTypes();
            if (sheet_.Type() < 0) {
                // The type shown is gone: the first type takes its place.
                cmbType_->setCurrentIndex(cmbType_->count() > 0 ? 0 : -1);
                chooseType(cmbType_->count() > 0 ? static_cast<int16_t>(cmbType_->itemData(0).toInt()) : int16_t{-1});
                return;
            }
            // The type shown still exists, so only its rows are rebuilt.
            fillRows();
            return;
        case MarketSheet::Effect::Rows: fillRows(); return;
        case MarketSheet::Effect::Values: {
            // Values written elsewhere (an import, the inventory list): the
            // cells and the boxes show them again.
            filling_ = true;
            // Rows the sheet has no values for are skipped. showLoaded then refreshes the boxes of
            // the loaded coin.
            for (int r = 1; r <= sheet_.Rows(); ++r)
                if (const ValueRow* v = sheet_.ValuesOfRow(r))
                    for (int k = 0; k < kValueColumns; ++k) setCell(r, k, (*v)[static_cast<std::size_t>(k)]);
            filling_ = false;
            showLoaded();
            return;
        }
    }
}

void frmMarket::focusInEvent(QFocusEvent* event) {
    // The window handed the focus passes it on to where the typing starts.
    ChildWindow::focusInEvent(event);
    // The focus goes to the loaded coin's first enabled box when there is one, and otherwise to
    // the type list.
    const CoinRec* coin = sheet_.LoadedCoin();
    if (coin && FirstBox(*coin, enableAll()) >= 0)
        focusFirstBox();
    else
        cmbType_->setFocus();
}

bool frmMarket::onClose() {
    // The box being typed in is left before the values are written.
    for (int k = 0; k < kValueColumns; ++k)
        if (txtGrade_[static_cast<std::size_t>(k)]->hasFocus()) leaveBox(k, false);
    // The window closes even when the save fails; saveValues has already shown the error.
    saveValues();
    return true;
}

bool frmMarket::enableAll() const { return chkAll_->isChecked(); }

void frmMarket::chooseType(int16_t type) {
    sheet_.ChooseType(type);
    fillRows();
}

// Fills the grid from the sheet's rows; the loaded coin stays loaded when it
// is still listed, else the first row is.
void frmMarket::fillRows() {
    const MasterDb& m = app().master;
    // keep is the loaded row's number. The same row number is selected again after the refill.
    const int keep = sheet_.LoadedRow();
    {
        // While the items are rebuilt, repainting is off and filling_ is set, so no
        // currentCellChanged loads a half-filled row.
        BusyCursor busy(app().ui);
        dgCoin_->setUpdatesEnabled(false);
        filling_ = true;
        dgCoin_->clearContents();
        dgCoin_->setRowCount(sheet_.Rows());
        for (int r = 1; r <= sheet_.Rows(); ++r) {
            const int32_t coin = sheet_.CoinOfRow(r);
            // A row whose coin is negative gets no cells.
            if (coin < 0) continue;
            auto* name = new QTableWidgetItem(UiText(MarketCoinText(m.mCoin[static_cast<std::size_t>(coin)])));
            name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            name->setToolTip(name->text());  // a long variety is cut in the column
            dgCoin_->setItem(r - 1, 1, name);
            const ValueRow& values = m.mValue[static_cast<std::size_t>(coin)];
            for (int k = 0; k < kValueColumns; ++k) setCell(r, k, values[static_cast<std::size_t>(k)]);
        }
        filling_ = false;
        dgCoin_->setUpdatesEnabled(true);
    }

    const bool any = sheet_.Rows() > 0;
    // The buttons, check box and grid are usable only while the type has coins.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdSave_, cmdRare_, chkAll_, dgCoin_}) w->setEnabled(any);
    if (any) {
        // Unloading first stops loadRow from skipping the kept row as already loaded. The boxes
        // then show its rebuilt values.
        sheet_.Load(0);
        selectRow(keep > 0 ? keep : 1);
        return;
    }
    // With no rows, the boxes are emptied and disabled, and the focus goes back to the type list
    // if the window is shown.
    sheet_.Load(0);
    if (isVisible()) cmbType_->setFocus();
    for (QLineEdit* box : txtGrade_) {
        box->clear();
        box->setEnabled(false);
    }
    lblCoin_->clear();
}

void frmMarket::setCell(int row, int box, float v) {
    // Converts from the sheet's numbering (rows from 1, boxes from 0) to the grid's. A missing
    // cell is created right-aligned the first time it is written.
    auto* item = dgCoin_->item(row - 1, box + 2);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dgCoin_->setItem(row - 1, box + 2, item);
    }
    item->setText(UiText(ValueCellText(v, app().locale)));
}

void frmMarket::selectRow(int row) {
    // Selecting the row fires the grid's change event, which loads it.
    dgCoin_->setCurrentCell(row - 1, 1);
    dgCoin_->selectRow(row - 1);
    // Loads the row directly when the cell change did not: when filling_ was set, or the current
    // cell was already on that row so no signal fired.
    if (sheet_.LoadedRow() != row) loadRow(row);
}

void frmMarket::loadRow(int row) {
    // Nothing happens for the row already loaded, during a fill, or when the sheet refuses the
    // row.
    if (row == sheet_.LoadedRow() || filling_ || !sheet_.Load(row)) return;
    showLoaded();

    // Keep the row in view with the next one below it.
    const int rowHeight = dgCoin_->verticalHeader()->defaultSectionSize();
    // visible is the number of whole rows the viewport holds, at least 1. top is the first row
    // shown, counted from 1.
    const int visible = rowHeight > 0 ? std::max(1, dgCoin_->viewport()->height() / rowHeight) : 1;
    const int top = dgCoin_->verticalScrollBar()->value() + 1;
    const int newTop = MarketTopRow(row, top, visible);
    if (newTop != top) dgCoin_->verticalScrollBar()->setValue(newTop - 1);
    // A row above the view is scrolled to the top edge.
    if (row < top) dgCoin_->scrollTo(dgCoin_->model()->index(row - 1, 1), QAbstractItemView::PositionAtTop);

    // The focus moves only while the window is shown, not while it is still being set up.
    if (isVisible()) focusFirstBox();
}

// The boxes and the label show the loaded coin.
void frmMarket::showLoaded() {
    const CoinRec* coin = sheet_.LoadedCoin();
    const ValueRow* values = sheet_.ValuesOfRow(sheet_.LoadedRow());
    // Nothing is shown unless both the coin and its values exist.
    if (!coin || !values) return;
    // filling_ is set while the box texts are replaced, so leaveBox writes nothing back to the
    // sheet.
    filling_ = true;
    lblCoin_->setText(UiText(MarketCoinLabel(*coin)));
    for (int k = 0; k < kValueColumns; ++k)
        txtGrade_[static_cast<std::size_t>(k)]->setText(
            UiText(ValueBoxText((*values)[static_cast<std::size_t>(k)], app().locale)));
    filling_ = false;
    enableBoxes();
}

void frmMarket::enableBoxes() {
    const CoinRec* coin = sheet_.LoadedCoin();
    if (!coin) return;
    for (int k = 0; k < kValueColumns; ++k)
        txtGrade_[static_cast<std::size_t>(k)]->setEnabled(BoxEnabled(*coin, enableAll(), k));
}

void frmMarket::focusFirstBox() {
    const CoinRec* coin = sheet_.LoadedCoin();
    if (!coin) return;
    int first = FirstBox(*coin, enableAll());
    // FirstBox gives -1 when no box is enabled; the focus then stays where it is.
    if (first >= 0) txtGrade_[static_cast<std::size_t>(first)]->setFocus(Qt::TabFocusReason);
}

bool frmMarket::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    // The box's position in txtGrade_ is its grade column. A widget that is not a value box gives
    // 11 and is passed on unhandled.
    int k = box ? static_cast<int>(std::find(txtGrade_.begin(), txtGrade_.end(), box) - txtGrade_.begin()) : -1;
    if (k < 0 || k >= kValueColumns) return ChildWindow::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::FocusIn:
            // Entering a box selects its text, also when clicked into.
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus()) box->selectAll();
            });
            break;
        case QEvent::FocusOut: {
            auto reason = static_cast<QFocusEvent*>(event)->reason();
            // Only Tab focus counts as moving forward. Backtab, a click or a switch to another
            // window writes the value but never advances to the next coin.
            leaveBox(k, reason == Qt::TabFocusReason);
            break;
        }
        case QEvent::ShortcutOverride: {
            // Ctrl+K and Ctrl+P are the window's copy and paste of a row, not
            // the text box's own keys.
            auto* key = static_cast<QKeyEvent*>(event);
            // Ignoring the override lets the window's Copy Row and Paste Row shortcuts fire.
            // Returning true keeps the box from handling the keys itself. Only plain Ctrl matches,
            // so Ctrl+Shift+K is not caught.
            if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_K || key->key() == Qt::Key_P)) {
                event->ignore();
                return true;
            }
            break;
        }
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter moves on like Tab, so a column of figures can be typed
            // on the number pad.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Returning true keeps the key from the box after the focus has moved on.
                focusNextPrevChild(true);
                return true;
            }
            break;
        }
        default: break;
    }
    return ChildWindow::eventFilter(watched, event);
}

void frmMarket::leaveBox(int k, bool forward) {
    const int loaded = sheet_.LoadedRow();
    // Nothing is written during a fill, with no coin loaded, or when the grid's current row is no
    // longer the loaded one.
    if (filling_ || loaded == 0 || dgCoin_->currentRow() + 1 != loaded) return;
    QLineEdit* box = txtGrade_[static_cast<std::size_t>(k)];
    const std::string text = UiBytes(box->text());
    float v = kRare;
    // Exactly "Rare" keeps kRare. Any other text is read as a value and written back to the box in
    // its normal form.
    if (text != "Rare") {
        v = ReadValueBox(text, app().locale);
        box->setText(UiText(ValueBoxText(v, app().locale)));
    }
    // writing_ around SetValue makes onDataChanged ignore the change this write announces.
    writing_ = true;
    sheet_.SetValue(k, v);
    writing_ = false;
    setCell(loaded, k, v);
    // Leaving the coin's last box forward moves on to the next coin. It waits
    // until the focus change under way has finished.
    const CoinRec* coin = sheet_.LoadedCoin();
    if (forward && coin && k == LastBox(*coin, enableAll()))
        QTimer::singleShot(0, this, [this, loaded] {
            // Moves on only if the same row is still loaded once the deferred call runs.
            if (sheet_.LoadedRow() == loaded) advance();
        });
}

void frmMarket::advance() {
    if (sheet_.Rows() == 0) return;
    int next = sheet_.LoadedRow() + 1;
    // Moving past the last coin wraps around to the first coin and scrolls the grid back to the
    // top.
    if (next > sheet_.Rows()) {
        next = 1;
        dgCoin_->scrollToTop();
    }
    selectRow(next);
    focusFirstBox();
}

void frmMarket::markRare() {
    const int loaded = sheet_.LoadedRow();
    if (loaded == 0) return;
    writing_ = true;
    // Every box and cell becomes Rare, including boxes that are disabled for this coin.
    sheet_.MarkRare();
    writing_ = false;
    for (int k = 0; k < kValueColumns; ++k) {
        txtGrade_[static_cast<std::size_t>(k)]->setText("Rare");
        setCell(loaded, k, kRare);
    }
}

void frmMarket::copyRow() {
    BusyCursor busy(app().ui);
    std::array<float, kValueColumns> boxes{};
    for (int k = 0; k < kValueColumns; ++k)
        boxes[static_cast<std::size_t>(k)] = ReadValueBox(UiBytes(txtGrade_[static_cast<std::size_t>(k)]->text()), app().locale);
    sheet_.Copy(boxes);
}

void frmMarket::pasteRow() {
    const int loaded = sheet_.LoadedRow();
    if (loaded == 0) return;
    writing_ = true;
    // The pasted values go to the sheet inside writing_, then into the boxes and cells of the
    // loaded row.
    const auto pasted = sheet_.Paste();
    writing_ = false;
    for (int k = 0; k < kValueColumns; ++k) {
        const float v = pasted[static_cast<std::size_t>(k)];
        txtGrade_[static_cast<std::size_t>(k)]->setText(UiText(ValueBoxText(v, app().locale)));
        setCell(loaded, k, v);
    }
}

bool frmMarket::saveValues() {
    // A result of 0 from SaveMaster means the write succeeded. Any other result shows the fixed
    // message and returns false.
    if (SaveMaster(app()) == 0) return true;
    ShowFixedFatal(app().ui, kMsgMasterWrite);
    return false;
}

void frmMarket::save() { saveValues(); }

void frmMarket::updateAllPrices() { UpdateAllValues(app()); }

void frmMarket::resizeEvent(QResizeEvent* event) {
    ChildWindow::resizeEvent(event);
    // A minimized window is not laid out, so the column widths are not scaled to its small size.
    if (subWindow() && subWindow()->isMinimized()) return;
    placeControls();
}

void frmMarket::placeControls() {
    dgCoin_->setUpdatesEnabled(false);
    const int w = width();
    // The value columns keep their share of the window width; the coin
    // column takes what is left beside them.
    if (lastWidth_ > 0 && w != lastWidth_) widths_ = ScaleColumns(widths_, lastWidth_, w);
    lastWidth_ = w;
    const int gridWidth = w - Px(MarketLayout::kGridMargin);
    // inside leaves out both grid frames and the vertical scroll bar, which is always shown. The
    // coin column gets at least 40 pixels even when the value columns overflow.
    const int inside = gridWidth - 2 * dgCoin_->frameWidth() - dgCoin_->verticalScrollBar()->sizeHint().width();
    int valuesWidth = 0;
    for (int v : widths_) valuesWidth += v;
    const int coinWidth = std::max(40, inside - valuesWidth);
    dgCoin_->setColumnWidth(1, coinWidth);
    for (int k = 0; k < kValueColumns; ++k) dgCoin_->setColumnWidth(k + 2, widths_[static_cast<std::size_t>(k)]);

    const int comboHeight = cmbType_->sizeHint().height();
    // The type list is one pixel narrower than the grid.
    cmbType_->setGeometry(kMargin, kTop, gridWidth - 1, comboHeight);
    const int gridTop = kTop + comboHeight + kComboGap;
    const int header = dgCoin_->horizontalHeader()->sizeHint().height();
    const int rowHeight = dgCoin_->verticalHeader()->defaultSectionSize();
    // The height is worked out in twips so that the grid holds whole rows only. Pixel sizes are
    // multiplied up into twips and Px brings the result back, truncating any remainder.
    const int gridHeight = Px(WholeRowGridHeight(height() * kTwipsPerPixel, MarketLayout::kBelowGrid,
                                                 header * kTwipsPerPixel, rowHeight * kTwipsPerPixel));
    dgCoin_->setGeometry(kMargin, gridTop, gridWidth, gridHeight);
    dgCoin_->setUpdatesEnabled(true);

    const int panelTop = gridTop + gridHeight + Px(MarketLayout::kPanelGap);
    // The panel takes the height left below the grid, never less than 0.
    panel_->setGeometry(kMargin, panelTop, gridWidth, std::max(0, height() - panelTop));
    const int lineHeight = fontMetrics().height();
    lblCoin_->setGeometry(0, 0, gridWidth, lineHeight + 4);
    // Each box stands under its column of the grid.
    const int boxTop = lblCoin_->height() + lineHeight + 6;
    const int boxHeight = txtGrade_[0]->sizeHint().height();
    // x starts at the frame plus the coin column, the left edge of the first value column. Each
    // label and box is 2 pixels narrower than its column, leaving a gap.
    int x = dgCoin_->frameWidth() + coinWidth;
    for (int k = 0; k < kValueColumns; ++k) {
        const int cw = widths_[static_cast<std::size_t>(k)];
        labels_[static_cast<std::size_t>(k)]->setGeometry(x, lblCoin_->height() + 2, cw - 2, lineHeight + 2);
        txtGrade_[static_cast<std::size_t>(k)]->setGeometry(x, boxTop, cw - 2, boxHeight);
        x += cw;
    }
    const int buttonTop = boxTop + boxHeight + 8;
    const int buttonHeight = cmdRare_->sizeHint().height();
    const int buttonWidth = std::max(cmdRare_->sizeHint().width(), 80);
    // After the loop, x is the right edge of the last column. Save ends 2 pixels short of it and
    // Rare sits to its left, with a gap of 6 pixels between them (8 − 2). Both buttons are as wide
    // as Rare's size hint, with a minimum of 80.
    cmdSave_->setGeometry(x - buttonWidth - 2, buttonTop, buttonWidth, buttonHeight);
    cmdRare_->setGeometry(x - 2 * buttonWidth - 8, buttonTop, buttonWidth, buttonHeight);
    // The check box starts under the first value column, on the same line as the buttons.
    chkAll_->setGeometry(dgCoin_->frameWidth() + coinWidth, buttonTop, chkAll_->sizeHint().width(), buttonHeight);
}

}  // namespace velmora
