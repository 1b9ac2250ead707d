/*
 * Lists the inventory records of one coin type, collection and status in a CoinGrid, with figures
 * for the selected row and a series line below. request stores the type, collection, status and
 * record to select. onLoad fills the type chooser and calls viewRefresh, which rebuilds the grid
 * through fillGrid, reselects record_ and updates the headings and the series line. ready_ is
 * cleared while the chooser is being filled, so chooseType and row changes do not refresh or show
 * figures too early. typeRef_, collRef_ and selected_ hold the type, collection and selected
 * record by identity, so onDataChanged can find them again after their tables change. Detail, Add,
 * Master, Search and Reports open other windows or run commands with this window's type,
 * collection and status.
 */
#include "inventory/ui/frmInventory.h"

#include <memory>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "inventory/InvDetail.h"
#include "inventory/InventoryList.h"
#include "inventory/ui/frmFastAdd.h"
#include "inventory/ui/frmInvDetail.h"
#include "inventory/ui/frmMaster.h"
#include "inventory/ui/frmSearch.h"
#include "platform/qt/QtUi.h"
#include "reports/ReportManager.h"
#include "store/App.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/Titles.h"
#include "widgets/CoinGrid.h"
#include "widgets/Commands.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// The minimum size is given in twips. The width is converted with the grid's pixelsPerTwip and the
// height with kTwipsPerPixel: at 15 twips per pixel that gives 476 by 399 pixels.
constexpr int kWidthTwips = 7140;
constexpr int kHeightTwips = 5985;
// Indexed by status number. The same index is the mode button's id.
constexpr std::array<const char*, 5> kViewCaptions = {"Coins Owned", "Coins Wanted", "Coins On Order", "Coins To Sell",
                                                      "Coins Sold"};
}  // namespace

frmInventory::frmInventory(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmInventory");
    setWindowTitle("Inventory Detail");
    setHelpContext(101);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    buildChooser(top);
    buildGrid(top);
    buildButtons(top);
    buildStatistics(top);
    buildMenus();
    connectControls();

    // The window opens at its minimum size.
    const double px = dgInv_->pixelsPerTwip();
    setMinimumSize(static_cast<int>(kWidthTwips * px), kHeightTwips / kTwipsPerPixel);
    resize(minimumSize());
}

void frmInventory::buildChooser(QVBoxLayout* top) {
    lblLocation_ = new QLabel(this);
    lblLocation_->setObjectName("lblLocation");
    QFont big = lblLocation_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    lblLocation_->setFont(big);
    top->addWidget(lblLocation_);
    cmbCoinType_ = new QComboBox(this);
    cmbCoinType_->setObjectName("cmbCoinType");
    cmbCoinType_->setAccessibleName("Coin type");
    // Up to 25 types are shown before the chooser's list scrolls.
    cmbCoinType_->setMaxVisibleItems(25);
    top->addWidget(cmbCoinType_);
}

void frmInventory::buildGrid(QVBoxLayout* top) {
    dgInv_ = new CoinGrid("dgInv", {kInventoryColumns.begin(), kInventoryColumns.end()}, 0, this);
    dgInv_->view()->setAccessibleName("Inventory records");
    top->addWidget(dgInv_, 1);
}

// Detail, Delete and Add share a row, and the three tool buttons sit below them. The view group
// beside them has one radio button per status.
void frmInventory::buildButtons(QVBoxLayout* top) {
    auto* middle = new QHBoxLayout;
    auto* buttons = new QGridLayout;
    btnDetail_ = new QPushButton("&Detail", this);
    btnDetail_->setObjectName("btnDetail");
    btnDelete_ = new QPushButton("Dele&te", this);
    btnDelete_->setObjectName("btnDelete");
    btnFastAdd_ = new QPushButton("&Add", this);
    btnFastAdd_->setObjectName("btnFastAdd");
    auto tool = [this](const char* name, QStyle::StandardPixmap icon, const char* tip) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolTip(tip);
        return b;
    };
    btnSearch_ = tool("btnSearch", QStyle::SP_FileDialogContentsView, "Search Inventory");
    btnReport_ = tool("btnReport", QStyle::SP_FileDialogDetailedView, "Reports");
    btnMaster_ = tool("btnMaster", QStyle::SP_DirOpenIcon, "Master Coin List");
    buttons->addWidget(btnDetail_, 0, 0);
    buttons->addWidget(btnDelete_, 0, 1);
    buttons->addWidget(btnFastAdd_, 0, 2);
    auto* pictures = new QHBoxLayout;
    pictures->addWidget(btnSearch_);
    pictures->addWidget(btnReport_);
    pictures->addWidget(btnMaster_);
    pictures->addStretch(1);
    buttons->addLayout(pictures, 1, 0, 1, 3);
    middle->addLayout(buttons);
    auto* views = new QGroupBox(this);
    views->setObjectName("fraMode");
    auto* vg = new QGridLayout(views);
    vg->setContentsMargins(6, 2, 6, 2);
    vg->setVerticalSpacing(0);
    modes_ = new QButtonGroup(this);
    // Button ids are status numbers, and idClicked passes them to setStatus. Statuses 0 to 2 go in
    // column 0, and 3 and 4 go in column 1.
    for (int i = 0; i < 5; ++i) {
        optMode_[i] = new QRadioButton(kViewCaptions[static_cast<std::size_t>(i)], views);
        optMode_[i]->setObjectName(QString("optMode%1").arg(i));
        modes_->addButton(optMode_[i], i);
        vg->addWidget(optMode_[i], i % 3, i / 3);
    }
    middle->addWidget(views, 1);
    top->addLayout(middle);
}

void frmInventory::buildStatistics(QVBoxLayout* top) {
    auto* stats = new QGroupBox(this);
    stats->setObjectName("fraStats");
    auto* sg = new QGridLayout(stats);
    sg->setContentsMargins(6, 4, 6, 4);
    lblCurrentCoin_ = new QLabel("Current Coin Statistics", stats);
    lblCurrentCoin_->setObjectName("lblCurrentCoin");
    QFont bold = lblCurrentCoin_->font();
    bold.setBold(true);
    lblCurrentCoin_->setFont(bold);
    sg->addWidget(lblCurrentCoin_, 0, 0, 1, 6);
    lblRecNo_ = FigureLabel(stats, "lblRecNo", 80);
    lblValue_ = FigureLabel(stats, "lblValue", 80);
    lblCost_ = FigureLabel(stats, "lblCost", 80);
    lblProfitDol_ = FigureLabel(stats, "lblProfitDol", 80);
    lblProfitPct_ = FigureLabel(stats, "lblProfitPct", 80);
    sg->addWidget(new QLabel("Record #", stats), 1, 0);
    sg->addWidget(lblRecNo_, 1, 1);
    sg->addWidget(new QLabel("Value", stats), 1, 2);
    sg->addWidget(lblValue_, 1, 3);
    sg->addWidget(new QLabel("Cost", stats), 1, 4);
    sg->addWidget(lblCost_, 1, 5);
    sg->addWidget(new QLabel("Profit $", stats), 2, 2);
    sg->addWidget(lblProfitDol_, 2, 3);
    sg->addWidget(new QLabel("Profit %", stats), 2, 4);
    sg->addWidget(lblProfitPct_, 2, 5);
    // Only the figure columns take extra width.
    for (int c : {1, 3, 5}) sg->setColumnStretch(c, 1);
    top->addWidget(stats);
    lblStats_ = new QLabel(this);
    lblStats_->setObjectName("lblStats");
    lblStats_->setWordWrap(true);
    top->addWidget(lblStats_);
    lblRefresh_ = new QLabel(this);
    lblRefresh_->setObjectName("lblRefresh");
    lblRefresh_->hide();
}

void frmInventory::buildMenus() {
    QMenu* file = addMenu("&File");
    connect(file->addAction("&Close Inventory Detail"), &QAction::triggered, this, [this] { closeWindow(); });
    QMenu* coin = addMenu("&Coin");
    QAction* add = coin->addAction("&Add Coin");
    add->setObjectName("mnuAddCoin");
    mnuDetail_ = coin->addAction("&Edit Coin Detail");
    mnuDetail_->setObjectName("mnuEditCoin");
    QAction* search = coin->addAction("S&earch Inventory");
    search->setObjectName("mnuSearch");
    mnuDelete_ = coin->addAction("&Delete Coin");
    mnuDelete_->setObjectName("mnuDeleteCoin");
    connect(add, &QAction::triggered, this, [this] { fastAdd(); });
    connect(search, &QAction::triggered, this, [this] { this->wm().open<frmSearch>(); });
    connect(mnuDetail_, &QAction::triggered, this, [this] { detail(); });
    connect(mnuDelete_, &QAction::triggered, this, [this] { deleteRecord(); });
    QMenu* lists = addMenu("&Lists");
    const char* listItems[] = {"Coins &Owned", "Coins &Wanted", "Coins On O&rder", "Coins To &Sell", "Coins So&ld"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = lists->addAction(listItems[i]);
        a->setObjectName(QString("mnuList%1").arg(i));
        // A list item clicks the matching mode button, so it takes the same idClicked and
        // setStatus path as the buttons themselves.
        connect(a, &QAction::triggered, this, [this, i] { optMode_[i]->click(); });
    }
    lists->addSeparator();
    QAction* master = lists->addAction("&Master Coin List");
    master->setObjectName("mnuMasterList");
    connect(master, &QAction::triggered, this, [this] { this->wm().open<frmMaster>(); });
    QAction* reports = lists->addAction("&Reports");
    reports->setObjectName("mnuReports");
    connect(reports, &QAction::triggered, this, [this] { this->wm().commands().run(command::kReports); });
    lists->addSeparator();
    mnuSortPremium_ = lists->addAction("Sort by &Premium over Melt");
    mnuSortPremium_->setObjectName("mnuSortPremium");
    mnuSortPremium_->setCheckable(true);
    // Turning the premium sort on or off rebuilds the grid in the new order.
    connect(mnuSortPremium_, &QAction::toggled, this, [this] { viewRefresh(); });
}

void frmInventory::connectControls() {
    connect(cmbCoinType_, &QComboBox::activated, this, [this](int i) { chooseType(i); });
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { setStatus(static_cast<int16_t>(id)); });
    // fillGrid and row selection move the current row while the window loads. Figures are shown
    // from these signals only once ready_ is set.
    connect(dgInv_, &CoinGrid::currentRowChanged, this, [this](int row) {
        if (ready_) showStats(row);
    });
    connect(dgInv_, &CoinGrid::activated, this, [this](int) { detail(); });
    connect(btnDetail_, &QPushButton::clicked, this, [this] { detail(); });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(btnMaster_, &QToolButton::clicked, this, [this] { showMaster(); });
    connect(btnReport_, &QToolButton::clicked, this, [this] { showReports(); });
    connect(btnFastAdd_, &QPushButton::clicked, this, [this] { fastAdd(); });
    connect(btnSearch_, &QToolButton::clicked, this, [this] { this->wm().open<frmSearch>(); });
}

// The status is clamped, so 9 becomes 4. collRef_ records which collection was asked for, so it
// can be found again after collections change. Before the first load, onLoad reads these values
// instead.
void frmInventory::request(int32_t type, int32_t collection, int16_t status, int32_t record) {
    type_ = type;
    coll_ = collection;
    collRef_ = RecordRef::At(app().user.iCollection, collection);
    status_ = std::clamp<int16_t>(status, 0, 4);
    record_ = record;
    if (isLoaded()) onLoad();
}

// Only the first load moves the subwindow. ready_ keeps chooseType from refreshing while the
// chooser fills, so there is one viewRefresh at the end. A type not in the chooser falls back to
// its first entry.
void frmInventory::onLoad() {
    if (!isLoaded() && subWindow()) subWindow()->move(16, 16);
    ready_ = false;
    {
        BusyCursor busy(app().ui);
        fillTypes();
        int entry = cmbCoinType_->findData(type_);
        chooseType(entry < 0 ? 0 : entry);
    }
    ready_ = true;
    optMode_[status_]->setChecked(true);
    viewRefresh();
}

void frmInventory::fillTypes() {
    cmbCoinType_->clear();
    for (const auto& [text, index] : TypeList(app().master, true)) cmbCoinType_->addItem(UiText(text), index);
}

// An entry outside the chooser, as with an empty chooser, leaves no type and no picture names. The
// type's picture names are handed on to detail requests.
void frmInventory::chooseType(int entry) {
    if (entry >= 0 && entry < cmbCoinType_->count()) {
        cmbCoinType_->setCurrentIndex(entry);
        type_ = cmbCoinType_->itemData(entry).toInt();
        typeRef_ = RecordRef::At(app().master.mType, type_);
        const TypeRec& t = app().master.mType[static_cast<std::size_t>(type_)];
        obverse_ = t.sObverseFile;
        reverse_ = t.sReverseFile;
    } else {
        type_ = -1;
        typeRef_ = {};
        obverse_.clear();
        reverse_.clear();
    }
    // During onLoad, ready_ is false and onLoad refreshes once itself.
    if (ready_) viewRefresh();
}

void frmInventory::setStatus(int16_t status) {
    status_ = status;
    viewRefresh();
}

// The detail and delete controls and the grid are enabled only when the view lists records.
// record_ is selected when it is listed; otherwise the first row chosen by fillGrid stays.
void frmInventory::viewRefresh() {
    BusyCursor busy(app().ui);
    setWindowTitle(UiText(InventoryCaption(app().user, coll_)));
    lblLocation_->setText(UiText(InventoryTitle(app().user, coll_, status_)));
    fillGrid();
    const auto& rows = dgInv_->model()->indexes();
    const bool any = !rows.empty();
    dgInv_->setEnabled(any);
    btnDetail_->setEnabled(any);
    btnDelete_->setEnabled(any);
    mnuDetail_->setEnabled(any);
    mnuDelete_->setEnabled(any);
    if (any) {
        auto it = std::find(rows.begin(), rows.end(), record_);
        if (it != rows.end()) {
            const int row = static_cast<int>(it - rows.begin());
            dgInv_->selectRow(row);
            dgInv_->scrollToRowTop(row);
            showStats(row);
        }
    }
    lblStats_->setText(UiText(SeriesLine(CountSeries(app().master, app().user, type_, coll_))));
    lblStats_->repaint();
}

void frmInventory::fillGrid() {
    const UserDb& u = app().user;
    const Locale& loc = app().locale;
    const MetalPrices& prices = app().metalPrices;
    // The grid asks for its cells as it paints: the index goes with it.
    auto index = std::make_shared<const MeltIndex>(app().master);
    std::vector<int32_t> rows = ListInventory(app().master, u, type_, coll_, status_);
    // Sorting happens before the rows go to the model, so the grid shows them in premium order.
    if (mnuSortPremium_->isChecked()) SortByPremium(rows, *index, prices, u);
    dgInv_->model()->setRows(std::move(rows), [&u, &loc, &prices, index](int32_t i) {
        // Indexes outside the inventory give empty cells.
        if (i < 0 || i >= u.lInventory()) return GridCells{};
        const InventoryRec& rec = u.iInventory[static_cast<std::size_t>(i)];
        InventoryRow r = InventoryRowOf(rec, loc);
        const FineMetal metal = index->Of(rec);
        GridCells c;
        // The first column has no text.
        c.text = {QString(), UiText(r.date), UiText(r.mint), UiText(r.variety), UiText(r.qty), UiText(r.grade),
                  UiText(r.value), UiText(MeltText(MeltValue(prices, metal, rec.iQty), metal.metal >= 0, loc))};
        return c;
    });
    // Starts on the first row with its figures. viewRefresh may then move the selection to
    // record_.
    dgInv_->selectRow(0);
    dgInv_->view()->scrollToTop();
    showStats(0);
}

void frmInventory::showStats(int row) {
    const int32_t idx = dgInv_->model()->indexAt(row);
    const bool in = idx >= 0 && idx < app().user.lInventory();
    // selected_ follows the record shown, so onDataChanged can select it again. A row with no
    // valid record clears it and shows the empty figures.
    selected_ = in ? RecordRef::At(app().user.iInventory, idx) : RecordRef{};
    RecordStats s = in ? RecordStatsOf(app().user.iInventory[static_cast<std::size_t>(idx)], idx, app().locale)
                       : NoRecordStats();
    lblCurrentCoin_->setText(UiText(s.heading));
    lblRecNo_->setText(UiText(s.recNo));
    lblValue_->setText(UiText(s.value));
    lblCost_->setText(UiText(s.cost));
    lblProfitDol_->setText(UiText(s.profitDol));
    lblProfitPct_->setText(UiText(s.profitPct));
}

// With no current row, currentRow is -1 and row 0 is used.
int32_t frmInventory::selectedRecord() const { return dgInv_->model()->indexAt(std::max(0, dgInv_->currentRow())); }

void frmInventory::detail() {
    const int32_t idx = selectedRecord();
    if (idx < 0) return;
    DetailRequest req;
    req.record = idx;
    req.type = type_;
    req.coin = -1;
    req.collection = coll_;
    req.status = status_;
    req.obverse = obverse_;
    req.reverse = reverse_;
    wm().open<frmInvDetail>([&](frmInvDetail& d) { d.request(req); });
}

void frmInventory::deleteRecord() {
    const int32_t idx = selectedRecord();
    if (idx < 0) return;
    const InventoryRec& r = app().user.iInventory[static_cast<std::size_t>(idx)];
    // Only an OK answer goes on to delete.
    if (app().ui.Message(DeleteRecordPrompt(r, app().locale), kDeleteRecordTitle, Icon::Exclamation, Buttons::OkCancel,
                         1) != Answer::Ok)
        return;
    ErrorInfo e;
    {
        BusyCursor busy(app().ui);
        e = DeleteInventoryRecord(app().user, idx);
    }
    if (e) ShowDatabaseError(app().ui, e);
    // The list itself follows the removal (onDataChanged).
}

void frmInventory::showReports() {
    // The inventory report for owned coins, else the list report of the
    // view's status; this window's collection either way.
    ReportPresets p;
    p.report = status_ == kOwned ? kInventoryReport : kListReport;
    p.status = status_;
    p.collection = static_cast<int16_t>(coll_);
    wm().commands().run(command::kReportPresets, p);
}

// Opens fast add for this view's type, collection and status, with the not-owned flag off.
void frmInventory::fastAdd() {
    FastAddRequest req{type_, coll_, status_, false};
    wm().open<frmFastAdd>([&](frmFastAdd& w) { w.request(req); });
}

void frmInventory::showMaster() {
    // The collection is copied into the callback by value.
    const int32_t coll = coll_;
    wm().open<frmMaster>([coll](frmMaster& m) { m.setTargetCollection(coll); });
}

void frmInventory::onDataChanged(const Change& c) {
    switch (c.table) {
        case TableId::Country:
        case TableId::Category:
        case TableId::Type: {
            // The chooser is built from all three; the type shown stays,
            // the first type takes the place of one that is gone.
            const int32_t type = typeRef_.Find(app().master.mType);
            ready_ = false;
            fillTypes();
            const int entry = type < 0 ? -1 : cmbCoinType_->findData(type);
            chooseType(entry < 0 ? 0 : entry);
            ready_ = true;
            break;
        }
        case TableId::Coin: break;  // the series line counts the coins
        case TableId::Collection:
            // A view of a deleted collection becomes a view of all of them.
            coll_ = collRef_.Find(app().user.iCollection);
            break;
        case TableId::Inventory:
        case TableId::MetalPrice:
        case TableId::ExchangeRate: break;  // the figures, the currency symbol
        // Changes to other tables leave the view as it is.
        default: return;
    }
    // The record selected stays selected where the view still lists it.
    const int32_t sel = selected_.Find(app().user.iInventory);
    // When the selected record is gone, record_ becomes inventory index 0. viewRefresh selects it
    // only if this view lists it.
    record_ = sel >= 0 ? sel : 0;
    viewRefresh();
}

bool frmInventory::onClose() {
    SaveUserDatabaseOnClose(app());
    return true;
}

void frmInventory::resizeEvent(QResizeEvent* e) {
    ChildWindow::resizeEvent(e);
    // The grid's width is converted to twips for scaleColumns. At 1/15 pixel per twip, a 476-pixel
    // window gives 7140.
    dgInv_->scaleColumns(static_cast<int>(width() / dgInv_->pixelsPerTwip()));
}

}  // namespace velmora
