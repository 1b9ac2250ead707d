/*
 * Shows the master coin list for one catalogue type, the market and melt values of the selected
 * coin, and a panel that sends that coin to an inventory detail window or a fast-add window. The
 * constructor builds the chooser, grid, add panel, value panel and menus before wiring the
 * signals, and onLoad fills them. The type and the target collection are held as RecordRef
 * identities and resolved to indexes on each use, so onDataChanged can refill the chooser and grid
 * and keep the same type and coin. showRow skips a row equal to lastRow_, so every path that must
 * redraw the panels first sets lastRow_ to -1.
 */
#include "inventory/ui/frmMaster.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "inventory/InvDetail.h"
#include "inventory/InventoryList.h"
#include "inventory/MasterList.h"
#include "inventory/ui/frmFastAdd.h"
#include "inventory/ui/frmInvDetail.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Session.h"
#include "store/Titles.h"
#include "values/Metal.h"
#include "widgets/CoinGrid.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
constexpr int kWidthTwips = 7560;
constexpr int kHeightTwips = 5760;
// The grid columns drawn as check pictures; fillGrid sets the same bits 5, 6 and 7 for regular,
// proof and set.
constexpr quint32 kCheckColumns = (1u << 5) | (1u << 6) | (1u << 7);
}  // namespace

frmMaster::frmMaster(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmMaster");
    setWindowTitle("Master Coin List");
    setHelpContext(105);

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);
    buildChooser(top);
    buildGrid(top);
    buildAddPanel(top);
    buildValuePanel(top);
    buildCheckPictures();
    buildMenus();
    connectControls();

    const double px = dgCoins_->pixelsPerTwip();
    // The width converts through the grid's pixels per twip, while the height uses integer
    // division by kTwipsPerPixel.
    setMinimumSize(static_cast<int>(kWidthTwips * px), kHeightTwips / kTwipsPerPixel);
    resize(minimumSize());
}

void frmMaster::buildChooser(QVBoxLayout* top) {
    cmbCoinType_ = new QComboBox(this);
    cmbCoinType_->setAccessibleName("Coin type");
    cmbCoinType_->setObjectName("cmbCoinType");
    cmbCoinType_->setMaxVisibleItems(25);
    top->addWidget(cmbCoinType_);
}

void frmMaster::buildGrid(QVBoxLayout* top) {
    dgCoins_ = new CoinGrid("dgCoins", {kMasterColumns.begin(), kMasterColumns.end()}, kCheckColumns, this);
    dgCoins_->view()->setAccessibleName("Coins");
    top->addWidget(dgCoins_, 1);
}

void frmMaster::buildAddPanel(QVBoxLayout* top) {
    auto* addPanel = new QFrame(this);
    addPanel->setObjectName("fraAdd");
    addPanel->setFrameShape(QFrame::StyledPanel);
    auto* addGrid = new QGridLayout(addPanel);
    addGrid->setContentsMargins(6, 6, 6, 6);
    lblAdd_ = new QLabel(addPanel);
    lblAdd_->setObjectName("lblAdd");
    lblAdd_->setFrameShape(QFrame::Panel);
    lblAdd_->setFrameShadow(QFrame::Sunken);
    lblAdd_->setMinimumHeight(lblAdd_->fontMetrics().height() + 8);
    QFont bold = lblAdd_->font();
    bold.setBold(true);
    lblAdd_->setFont(bold);
    addGrid->addWidget(lblAdd_, 0, 0, 1, 4);
    btnAdd_ = new QPushButton("&Add This Coin", addPanel);
    btnAdd_->setObjectName("btnAdd");
    btnFastAdd_ = new QPushButton("&Fast Add", addPanel);
    btnFastAdd_->setObjectName("btnFastAdd");
    // Starts disabled; setAddEnabled turns it on together with Add This Coin once showRow finds a
    // coin.
    btnFastAdd_->setEnabled(false);
    auto* collCaption = new QLabel("Collection", addPanel);
    cmbColls_ = new QComboBox(addPanel);
    cmbColls_->setObjectName("cmbColls");
    cmbColls_->setEditable(true);
    // The text can be edited, but NoInsert keeps typed text out of the items, so each item stays a
    // collection with its index as data.
    cmbColls_->setInsertPolicy(QComboBox::NoInsert);
    cmbColls_->setMinimumWidth(120);
    collCaption->setBuddy(cmbColls_);
    addGrid->addWidget(btnAdd_, 1, 0);
    addGrid->addWidget(btnFastAdd_, 1, 1);
    addGrid->addWidget(collCaption, 1, 2, Qt::AlignRight);
    addGrid->addWidget(cmbColls_, 1, 3);
    addGrid->setColumnStretch(3, 1);
    auto* modeBox = new QGroupBox(addPanel);
    modeBox->setObjectName("fraMode");
    auto* modeLayout = new QGridLayout(modeBox);
    modeLayout->setContentsMargins(6, 2, 6, 2);
    modeLayout->setVerticalSpacing(0);
    modes_ = new QButtonGroup(this);
    // Button ids 0 to 4 are the add modes stored in mode_, the same numbers menuAdd passes; i % 3
    // and i / 3 put modes 0, 1 and 2 in the first column and 3 and 4 in the second.
    for (int i = 0; i < 5; ++i) {
        optMode_[i] = new QRadioButton(kAddModeCaptions[static_cast<std::size_t>(i)], modeBox);
        optMode_[i]->setObjectName(QString("optMode%1").arg(i));
        modes_->addButton(optMode_[i], i);
        modeLayout->addWidget(optMode_[i], i % 3, i / 3);
    }
    addGrid->addWidget(modeBox, 0, 4, 2, 1);
    top->addWidget(addPanel);
}

void frmMaster::buildValuePanel(QVBoxLayout* top) {
    auto* valuePanel = new QFrame(this);
    valuePanel->setObjectName("fraValues");
    valuePanel->setFrameShape(QFrame::StyledPanel);
    auto* values = new QGridLayout(valuePanel);
    values->setContentsMargins(4, 4, 4, 4);
    values->setHorizontalSpacing(2);
    values->setVerticalSpacing(1);
    for (int g = 0; g < 11; ++g) {
        lblGrade_[g] = new QLabel(kValuePanelGrades[static_cast<std::size_t>(g)], valuePanel);
        lblGrade_[g]->setObjectName(QString("lblGrade%1").arg(g));
        lblGrade_[g]->setAlignment(Qt::AlignCenter);
        QFont bold = lblGrade_[g]->font();
        bold.setBold(true);
        lblGrade_[g]->setFont(bold);
        lblValue_[g] = new QLabel("-", valuePanel);
        lblValue_[g]->setObjectName(QString("lblValue%1").arg(g));
        lblValue_[g]->setAlignment(Qt::AlignCenter);
        lblValue_[g]->setFrameShape(QFrame::Panel);
        lblValue_[g]->setFrameShadow(QFrame::Sunken);
        // Six grades on the first pair of rows, five on the second.
        const int row = g < 6 ? 0 : 2, col = g < 6 ? g : g - 6;
        // For example g = 8 goes to rows 2 and 3 at column 2; grades 6 to 10 fill columns 0 to 4
        // of that pair.
        values->addWidget(lblGrade_[g], row, col);
        values->addWidget(lblValue_[g], row + 1, col);
    }
    // The melt value of one coin at the current metal prices, in the free
    // place of the second pair of rows.
    auto* melt = new QLabel("Melt", valuePanel);
    QFont bold = melt->font();
    bold.setBold(true);
    melt->setFont(bold);
    melt->setAlignment(Qt::AlignCenter);
    lblMelt_ = new QLabel("-", valuePanel);
    lblMelt_->setObjectName("lblMelt");
    lblMelt_->setAlignment(Qt::AlignCenter);
    lblMelt_->setFrameShape(QFrame::Panel);
    lblMelt_->setFrameShadow(QFrame::Sunken);
    values->addWidget(melt, 2, 5);
    values->addWidget(lblMelt_, 3, 5);
    for (int c = 0; c < 6; ++c) values->setColumnStretch(c, 1);
    top->addWidget(valuePanel);
}

void frmMaster::buildCheckPictures() {
    // Two hidden labels holding the cell picture for checkPicture(false) at i = 0 and
    // checkPicture(true) at i = 1.
    for (int i = 0; i < 2; ++i) {
        imgCheck_[i] = new QLabel(this);
        imgCheck_[i]->setObjectName(QString("imgCheck%1").arg(i));
        imgCheck_[i]->setPixmap(CoinGridModel::checkPicture(i == 1));
        imgCheck_[i]->hide();
    }
}

void frmMaster::buildMenus() {
    QMenu* file = addMenu("&File");
    connect(file->addAction("&Close Master List"), &QAction::triggered, this, [this] { closeWindow(); });
    QMenu* coin = addMenu("&Coin");
    mnuAddInventory_ = coin->addAction("Add to &Inventory");
    mnuAddInventory_->setObjectName("mnuAddInventory");
    // Inventory is mode 0; the four list actions below pass modes 1 to 4, so each menu item also
    // sets the matching radio button through menuAdd.
    connect(mnuAddInventory_, &QAction::triggered, this, [this] { menuAdd(0); });
    const char* names[] = {"mnuAddWant", "mnuAddOrder", "mnuAddSell", "mnuAddSold"};
    const char* captions[] = {"Add to &Want List", "Add to &Order List", "Add to &Sell List", "Add to Sol&d List"};
    for (int i = 0; i < 4; ++i) {
        QAction* a = coin->addAction(captions[i]);
        a->setObjectName(names[i]);
        const int16_t mode = static_cast<int16_t>(i + 1);
        connect(a, &QAction::triggered, this, [this, mode] { menuAdd(mode); });
    }
    coin->addSeparator();
    QAction* fast = coin->addAction("&Fast Add");
    fast->setObjectName("mnuFastAdd");
    QAction* notOwned = coin->addAction("Fast Add Coins &Not Owned");
    notOwned->setObjectName("mnuFastAddNotOwned");
    // Kept so setAddEnabled can enable and disable both fast-add actions together with the
    // buttons.
    fastAddItems_ = {fast, notOwned};
    connect(fast, &QAction::triggered, this, [this] { fastAdd(false); });
    connect(notOwned, &QAction::triggered, this, [this] { fastAdd(true); });
}

void frmMaster::connectControls() {
    // activated fires only on a user's choice, so the setCurrentIndex calls in chooseType and
    // onDataChanged do not re-enter chooseType.
    connect(cmbCoinType_, &QComboBox::activated, this, [this](int i) { chooseType(i); });
    connect(dgCoins_, &CoinGrid::currentRowChanged, this, [this](int row) { showRow(row); });
    connect(dgCoins_, &CoinGrid::activated, this, [this](int) { addThisCoin(); });
    // Only clicks update mode_; setChecked from code emits no idClicked, which is why onLoad and
    // menuAdd set mode_ themselves.
    connect(modes_, &QButtonGroup::idClicked, this, [this](int id) { mode_ = static_cast<int16_t>(id); });
    connect(cmbColls_, &QComboBox::activated, this,
            [this](int i) { setTargetCollection(cmbColls_->itemData(i).toInt()); });
    connect(btnAdd_, &QPushButton::clicked, this, [this] { addThisCoin(); });
    connect(btnFastAdd_, &QPushButton::clicked, this, [this] { fastAdd(false); });
}

void frmMaster::onLoad() {
    MoveToTopLeft();
    BusyCursor busy(app().ui);
    fillTypes();
    // Entry 0 is the first type in the chooser; with an empty chooser chooseType clears the type
    // and the picture names instead.
    chooseType(0);
    // Each load starts in mode 0, Inventory, with its radio button checked to match.
    mode_ = 0;
    optMode_[0]->setChecked(true);
    fillCollections();
    // The chooser shows no collection and no text at load, whatever target is held.
    cmbColls_->setCurrentIndex(-1);
    cmbColls_->setEditText(QString());
    // The target collection starts at -1 (constructor) unless the inventory
    // list set it just before this window was shown.
}

void frmMaster::fillCollections() {
    // The shown or typed text survives the refill: clear() would drop it, so it is saved here and
    // put back with no item selected.
    const QString text = cmbColls_->currentText();
    cmbColls_->clear();
    for (int32_t i = 0; i < app().user.iCollections(); ++i)
        cmbColls_->addItem(UiText(app().user.iCollection[static_cast<std::size_t>(i)].sName), i);
    cmbColls_->setCurrentIndex(-1);
    cmbColls_->setEditText(text);
}

void frmMaster::setTargetCollection(int32_t collection) {
    // Holds the record at that index by identity; targetCollection resolves it back to its current
    // index, and onDataChanged treats a negative result as a collection that is gone.
    targetColl_ = RecordRef::At(app().user.iCollection, collection);
}

int32_t frmMaster::targetCollection() const { return targetColl_.Find(app().user.iCollection); }

int32_t frmMaster::typeShown() const { return type_.Find(app().master.mType); }

void frmMaster::fillTypes() {
    cmbCoinType_->clear();
    // Each entry's data is the type's index in mType, which chooseType and onDataChanged read back
    // with itemData and findData.
    for (const auto& [text, index] : TypeList(app().master, true)) cmbCoinType_->addItem(UiText(text), index);
}

void frmMaster::chooseType(int entry) {
    // Any entry outside the chooser, including 0 when it is empty, leaves no type held and no
    // picture names.
    if (entry < 0 || entry >= cmbCoinType_->count()) {
        type_ = {};
        obverse_.clear();
        reverse_.clear();
    } else {
        // Needed when called from code (onLoad, a type that is gone), since only a user's pick
        // moves the shown entry by itself.
        cmbCoinType_->setCurrentIndex(entry);
        const int32_t type = cmbCoinType_->itemData(entry).toInt();
        type_ = RecordRef::At(app().master.mType, type);
        const TypeRec& t = app().master.mType[static_cast<std::size_t>(type)];
        // The picture file names are copied here so addThisCoin can pass them with its detail
        // request.
        obverse_ = t.sObverseFile;
        reverse_ = t.sReverseFile;
    }
    fillGrid();
}

void frmMaster::onDataChanged(const Change& c) {
    const MasterDb& m = app().master;
    auto currentCoin = [&] {
        // A grid with no current row (-1) reads row 0, so the coin to keep is then the first one
        // shown.
        const int32_t coin = dgCoins_->model()->indexAt(std::max(0, dgCoins_->currentRow()));
        return m.mCoin.id(coin);
    };
    switch (c.table) {
        case TableId::Country:
        case TableId::Category:
        case TableId::Type: {
            // The chooser's entries name the type, its category and country.
            const RecordId coin = currentCoin();
            fillTypes();
            // typeShown resolves the held identity, so the index may have moved while the chooser
            // was refilled.
            const int32_t type = typeShown();
            const int entry = type < 0 ? -1 : cmbCoinType_->findData(type);
            if (entry < 0) {
                chooseType(0);  // the type shown is gone
                return;
            }
            cmbCoinType_->setCurrentIndex(entry);
            const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
            obverse_ = t.sObverseFile;
            // The picture names are read again, as the changed type table may hold new ones.
            reverse_ = t.sReverseFile;
            fillGrid(coin);
            return;
        }
        case TableId::Coin: fillGrid(currentCoin()); return;
        case TableId::Value:
        case TableId::MetalPrice: {
            // lastRow_ is cleared so the repeat guard in showRow does not skip the same row;
            // values and melt are redrawn without refilling the grid.
            const int row = lastRow_;
            lastRow_ = -1;
            showRow(std::max(0, row));
            return;
        }
        case TableId::Collection: {
            // The target follows its collection; one that is gone leaves no
            // name behind in the chooser.
            const bool gone = targetColl_.Held() && targetCollection() < 0;
            fillCollections();
            if (gone) cmbColls_->setEditText(QString());
            return;
        }
        default: return;
    }
}

void frmMaster::fillGrid(RecordId keepCoin) {
    BusyCursor busy(app().ui);
    const MasterDb& m = app().master;
    const Locale& loc = app().locale;
    dgCoins_->model()->setRows(CoinsOfType(m, static_cast<int16_t>(typeShown())), [&m, &loc](int32_t i) {
        MasterRow r = MasterRowOf(m.mCoin[static_cast<std::size_t>(i)], loc);
        GridCells c;
        // The first column's text is left empty; the three check columns come from the bits set
        // below.
        c.text = {QString(), UiText(r.date), UiText(r.mint), UiText(r.variety), UiText(r.mintage)};
        c.checks = (r.regular ? 1u << 5 : 0u) | (r.proof ? 1u << 6 : 0u) | (r.set ? 1u << 7 : 0u);
        return c;
    });
    const auto& rows = dgCoins_->model()->indexes();
    const bool any = !rows.empty();
    int row = 0;
    // The selected row is the one whose coin has keepCoin's identity, else row 0; with kNoRecord
    // the loop does not run, and if the identity occurs more than once the last match wins.
    for (std::size_t r = 0; keepCoin != kNoRecord && r < rows.size(); ++r)
        if (m.mCoin.id(rows[r]) == keepCoin) row = static_cast<int>(r);
    // With lastRow_ at -1, a moved selection makes showRow run through currentRowChanged and set
    // lastRow_ to row; if no signal came, lastRow_ stays -1 and showRow is called directly.
    lastRow_ = -1;
    dgCoins_->selectRow(row);
    if (lastRow_ != row) showRow(row);  // the selection did not move
    if (row == 0) dgCoins_->view()->scrollToTop();
    // With no rows the grid and Add to Inventory stay disabled.
    dgCoins_->setEnabled(any);
    mnuAddInventory_->setEnabled(any);
}

void frmMaster::setAddEnabled(bool on) {
    btnAdd_->setEnabled(on);
    btnFastAdd_->setEnabled(on);
    for (QAction* a : fastAddItems_) a->setEnabled(on);
}

void frmMaster::showRow(int row) {
    // Negative rows and the row already shown are ignored; callers that need a redraw set lastRow_
    // to -1 first.
    if (row < 0 || row == lastRow_) return;
    lastRow_ = row;
    const int32_t coin = dgCoins_->model()->indexAt(row);
    // When the model gives no coin for this row, the add text is cleared and every add control is
    // disabled, while the value and melt panels below are still filled for the missing coin.
    if (coin < 0) {
        lblAdd_->clear();
        setAddEnabled(false);
    } else {
        lblAdd_->setText(UiText(CoinAddText(app().master.mCoin[static_cast<std::size_t>(coin)], app().locale)));
        setAddEnabled(true);
    }
    auto values = ValuePanel(app().master, coin, app().locale);
    for (int g = 0; g < 11; ++g) lblValue_[g]->setText(UiText(values[static_cast<std::size_t>(g)]));
    const MasterDb& m = app().master;
    // Without a coin the metal is default-built; MeltText is told whether a metal is known through
    // metal.metal >= 0.
    const FineMetal metal = coin < 0 ? FineMetal{} : MeltIndex::OfType(m, m.mCoin[static_cast<std::size_t>(coin)].iType);
    lblMelt_->setText(UiText(MeltText(MeltPerCoin(app().metalPrices, metal), metal.metal >= 0, app().locale)));
}

void frmMaster::menuAdd(int16_t mode) {
    mode_ = mode;
    // optMode_ is indexed by mode, so mode must be 0 to 4, as the menu actions pass.
    optMode_[mode]->setChecked(true);
    addThisCoin();
}

void frmMaster::addThisCoin() {
    // The coin of the current row, or of row 0 when none is current; nothing opens without a coin
    // or when RequireDatabase returns false.
    const int32_t coin = dgCoins_->model()->indexAt(std::max(0, dgCoins_->currentRow()));
    if (coin < 0 || !RequireDatabase(app())) return;
    DetailRequest req;
    // No existing inventory record is named (-1); targetCollection may be negative when no
    // collection is held.
    req.record = -1;
    req.type = typeShown();
    req.coin = coin;
    req.collection = targetCollection();
    req.status = mode_;
    req.obverse = obverse_;
    req.reverse = reverse_;
    wm().open<frmInvDetail>([&](frmInvDetail& d) { d.request(req); });
}

void frmMaster::fastAdd(bool notOwned) {
    if (!RequireDatabase(app())) return;
    // The same type, collection and mode as Add This Coin, with notOwned telling the two fast-add
    // menu items apart.
    FastAddRequest req{typeShown(), targetCollection(), mode_, notOwned};
    wm().open<frmFastAdd>([&](frmFastAdd& w) { w.request(req); });
}

bool frmMaster::onClose() {
    // Closing always proceeds; the user database is saved first.
    SaveUserDatabaseOnClose(app());
    return true;
}

void frmMaster::resizeEvent(QResizeEvent* e) {
    ChildWindow::resizeEvent(e);
    // The window's width in twips lets the grid scale its columns in proportion.
    dgCoins_->scaleColumns(static_cast<int>(width() / dgCoins_->pixelsPerTwip()));
}

}  // namespace velmora
