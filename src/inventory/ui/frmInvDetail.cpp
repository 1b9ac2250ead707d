/*
 * Builds and runs the window that edits one inventory record, or a new record for a coin picked
 * from the master list. The build steps lay out the controls, and connectControls routes every
 * edit to markChanged, which enables Update unless loading_ is set. request and onLoad both go
 * through loadInvDetail: it takes a DetailLoad from LoadInvDetail and fills every control while
 * loading_ is set, so filling never counts as an edit. save collects the controls through
 * readFields, hands them to SaveInvDetail and rebinds held_ to the saved position. onDataChanged
 * uses held_ to find the record again after the inventory changes, and an open frmPicture window
 * is kept showing the pictures of the record shown here.
 */
#include "inventory/ui/frmInvDetail.h"

#include <cmath>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "inventory/InventoryList.h"
#include "inventory/ui/frmPicture.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Reporting.h"
#include "store/Numbers.h"
#include "values/Metal.h"
#include "store/Session.h"
#include "values/Values.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// Each control gets an object name, as every other control in this window does.
SelectAllLineEdit* Box(QWidget* parent, const char* name) {
    auto* e = new SelectAllLineEdit(parent);
    e->setObjectName(name);
    return e;
}
QLabel* Caption(const char* text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}
}  // namespace

// The build order fixes the layout: headings on top, then the coin fields and the investment
// column side by side in a 3:2 stretch, then the button row. connectControls has to run after
// every build step because it uses each control pointer they set.
frmInvDetail::frmInvDetail(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmInvDetail");
    setHelpContext(104);
    setFixedBorder();

    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    buildHeadings(top);
    auto* body = new QHBoxLayout;
    top->addLayout(body);
    buildCoinFields(body);
    buildInvestment(body);
    buildButtons(top);
    buildMenus();
    connectControls();
    // Only markChanged enables Update; loadInvDetail and a successful save disable it again.
    btnUpdate_->setEnabled(false);
    resize(640, 400);
}

// The type title is bold and 1.2 times the default size; the coin title below it is bold at the
// default size.
void frmInvDetail::buildHeadings(QVBoxLayout* top) {
    lblType_ = new QLabel(this);
    lblType_->setObjectName("lblType");
    QFont big = lblType_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    lblType_->setFont(big);
    lblCoin_ = new QLabel(this);
    lblCoin_->setObjectName("lblCoin");
    QFont bold = lblCoin_->font();
    bold.setBold(true);
    lblCoin_->setFont(bold);
    top->addWidget(lblType_);
    top->addWidget(lblCoin_);
}

// A four-column grid with two caption and control pairs per row. r only advances on the last
// widget of a row. Collection and Notes span columns 1 to 3.
void frmInvDetail::buildCoinFields(QHBoxLayout* body) {
    auto* left = new QGridLayout;
    body->addLayout(left, 3);
    cmbGrade_ = new QComboBox(this);
    cmbGrade_->setObjectName("cmbGrade");
    txtQty_ = Box(this, "txtQty");
    txtValue_ = Box(this, "txtValue");
    txtCatalog_ = Box(this, "txtCatalog");
    cmbService_ = new QComboBox(this);
    cmbService_->setObjectName("cmbService");
    txtCertNo_ = Box(this, "txtCertNo");
    cmbColls_ = new QComboBox(this);
    cmbColls_->setObjectName("cmbColls");
    // The box is editable but NoInsert: the user can type a name that is not an entry, and the
    // text is kept without adding an item. readFields reads currentText, so a typed name is what
    // gets saved.
    cmbColls_->setEditable(true);
    cmbColls_->setInsertPolicy(QComboBox::NoInsert);
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName("txtNotes");
    txtNotes_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this set, Tab moves focus to the next control instead of typing a tab into the notes.
    txtNotes_->setTabChangesFocus(true);
    int r = 0;
    left->addWidget(Caption("Grade", cmbGrade_, this), r, 0);
    left->addWidget(cmbGrade_, r, 1);
    left->addWidget(Caption("Qty", txtQty_, this), r, 2);
    left->addWidget(txtQty_, r++, 3);
    left->addWidget(Caption("Value", txtValue_, this), r, 0);
    left->addWidget(txtValue_, r, 1);
    left->addWidget(Caption("Catalog No.", txtCatalog_, this), r, 2);
    left->addWidget(txtCatalog_, r++, 3);
    left->addWidget(Caption("Grading Service", cmbService_, this), r, 0);
    left->addWidget(cmbService_, r, 1);
    left->addWidget(Caption("Certification No.", txtCertNo_, this), r, 2);
    left->addWidget(txtCertNo_, r++, 3);
    left->addWidget(Caption("Collection", cmbColls_, this), r, 0);
    left->addWidget(cmbColls_, r++, 1, 1, 3);
    left->addWidget(Caption("Notes", txtNotes_, this), r, 0, Qt::AlignTop);
    left->addWidget(txtNotes_, r++, 1, 1, 3);
    txtQty_->setMaximumWidth(60);
}

// Fills the right column: six investment boxes, the status group, then the profit, record number
// and melt figures. A trailing stretch keeps all of them at the top.
void frmInvDetail::buildInvestment(QHBoxLayout* body) {
    auto* right = new QVBoxLayout;
    body->addLayout(right, 2);
    auto* invest = new QGroupBox("Investment Information", this);
    auto* ig = new QGridLayout(invest);
    txtCost_ = Box(invest, "txtCost");
    txtDatePurchased_ = Box(invest, "txtDatePurchased");
    txtDealer_ = Box(invest, "txtDealer");
    txtSellPrice_ = Box(invest, "txtSellPrice");
    txtDateSold_ = Box(invest, "txtDateSold");
    txtSoldTo_ = Box(invest, "txtSoldTo");
    int ir = 0;
    // One grid row per caption and box pair, in the order listed.
    for (auto [caption, box] : std::initializer_list<std::pair<const char*, QWidget*>>{
             {"Cost", txtCost_}, {"Date Bought", txtDatePurchased_}, {"Dealer", txtDealer_},
             {"Sell Price", txtSellPrice_}, {"Date Sold", txtDateSold_}, {"Sold To", txtSoldTo_}}) {
        ig->addWidget(Caption(caption, box, invest), ir, 0);
        ig->addWidget(box, ir++, 1);
    }
    right->addWidget(invest);
    auto* status = new QGroupBox("Status", this);
    auto* sg = new QGridLayout(status);
    statuses_ = new QButtonGroup(this);
    // Each button's id is its status number, so checkedId in readFields reads back the status.
    // Buttons fill three rows and then wrap: statuses 0 to 2 go in column 0, and statuses 3 and 4
    // go in rows 0 and 1 of column 1.
    for (int i = 0; i < 5; ++i) {
        optStatus_[i] = new QRadioButton(kStatusNames[static_cast<std::size_t>(i)], status);
        optStatus_[i]->setObjectName(QString("optStatus%1").arg(i));
        statuses_->addButton(optStatus_[i], i);
        sg->addWidget(optStatus_[i], i % 3, i / 3);
    }
    right->addWidget(status);
    auto* profit = new QGridLayout;
    lblProfitDol_ = FigureLabel(this, "lblProfitDol", 90);
    lblProfitPct_ = FigureLabel(this, "lblProfitPct", 90);
    lblRecNo_ = FigureLabel(this, "lblRecNo", 90);
    profit->addWidget(new QLabel("Profit $", this), 0, 0);
    profit->addWidget(lblProfitDol_, 0, 1);
    profit->addWidget(new QLabel("Profit %", this), 1, 0);
    profit->addWidget(lblProfitPct_, 1, 1);
    profit->addWidget(new QLabel("Record", this), 2, 0);
    auto* recRow = new QHBoxLayout;
    btnPrev_ = new QToolButton(this);
    btnPrev_->setObjectName("btnPrev");
    btnPrev_->setArrowType(Qt::LeftArrow);
    btnPrev_->setToolTip("Previous record");
    btnNext_ = new QToolButton(this);
    btnNext_->setObjectName("btnNext");
    btnNext_->setArrowType(Qt::RightArrow);
    btnNext_->setToolTip("Next record");
    recRow->addWidget(btnPrev_);
    recRow->addWidget(lblRecNo_, 1);
    recRow->addWidget(btnNext_);
    profit->addLayout(recRow, 2, 1);
    lblMelt_ = FigureLabel(this, "lblMelt", 90);
    profit->addWidget(new QLabel("Melt Value", this), 3, 0);
    profit->addWidget(lblMelt_, 3, 1);
    right->addLayout(profit);
    right->addStretch(1);
}

void frmInvDetail::buildButtons(QVBoxLayout* top) {
    auto* buttons = new QHBoxLayout;
    btnValue_ = new QPushButton("&Update Value", this);
    btnValue_->setObjectName("btnValue");
    btnPicture_ = new QPushButton("&Images", this);
    btnPicture_->setObjectName("btnPicture");
    btnOK_ = new QPushButton("&OK", this);
    btnOK_->setObjectName("btnOK");
    // As the default button, OK is the one Enter presses.
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton("&Cancel", this);
    btnCancel_->setObjectName("btnCancel");
    btnUpdate_ = new QPushButton("&Update", this);
    btnUpdate_->setObjectName("btnUpdate");
    buttons->addWidget(btnValue_);
    buttons->addWidget(btnPicture_);
    buttons->addStretch(1);
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    buttons->addWidget(btnUpdate_);
    top->addLayout(buttons);
}

void frmInvDetail::buildMenus() {
    QMenu* file = addMenu("&File");
    connect(file->addAction("&Close Coin"), &QAction::triggered, this, [this] { closeWindow(); });
    QMenu* coin = addMenu("&Coin");
    connect(coin->addAction("&Update Value"), &QAction::triggered, this, [this] { updateValue(); });
    connect(coin->addAction("&Edit Images"), &QAction::triggered, this, [this] { openImages(); });
    coin->addSeparator();
    QAction* next = coin->addAction("&Next");
    QAction* prev = coin->addAction("&Previous");
    // These actions are kept so the load and save paths can enable them together with the arrow
    // buttons.
    navItems_ = {next, prev};
    connect(next, &QAction::triggered, this, [this] { step(true); });
    connect(prev, &QAction::triggered, this, [this] { step(false); });
}

// Every text box marks the record changed. Quantity also recalculates the melt value right away.
// Cost and value refresh the profit only when they lose focus, through moneyBoxLeft.
void frmInvDetail::connectControls() {
    for (SelectAllLineEdit* e : {txtQty_, txtValue_, txtCatalog_, txtCertNo_, txtCost_, txtDatePurchased_, txtDealer_,
                                 txtSellPrice_, txtDateSold_, txtSoldTo_})
        connect(e, &QLineEdit::textChanged, this, [this] { markChanged(); });
    connect(txtQty_, &QLineEdit::textChanged, this, [this] { updateMelt(); });
    connect(txtNotes_, &QPlainTextEdit::textChanged, this, [this] { markChanged(); });
    connect(cmbColls_, &QComboBox::editTextChanged, this, [this] { markChanged(); });
    // Picking an entry sets req_.collection to that collection's current position in iCollection,
    // found by the RecordId stored in colls_ for that row. An index outside colls_ gives -1.
    // Typing a name only marks the record changed.
    connect(cmbColls_, &QComboBox::activated, this, [this](int i) {
        const bool in = i >= 0 && static_cast<std::size_t>(i) < colls_.size();
        req_.collection =
            in ? static_cast<int32_t>(this->app().user.iCollection.find(colls_[static_cast<std::size_t>(i)].first)) : -1;
        markChanged();
    });
    connect(cmbGrade_, &QComboBox::activated, this, [this] { markChanged(); });
    connect(cmbService_, &QComboBox::activated, this, [this] { markChanged(); });
    connect(statuses_, &QButtonGroup::idClicked, this, [this] { markChanged(); });
    connect(txtCost_, &SelectAllLineEdit::focusLost, this, [this] { moneyBoxLeft(txtCost_); });
    connect(txtValue_, &SelectAllLineEdit::focusLost, this, [this] { moneyBoxLeft(txtValue_); });
    connect(btnPrev_, &QToolButton::clicked, this, [this] { step(false); });
    connect(btnNext_, &QToolButton::clicked, this, [this] { step(true); });
    connect(btnValue_, &QPushButton::clicked, this, [this] { updateValue(); });
    connect(btnPicture_, &QPushButton::clicked, this, [this] { openImages(); });
    connect(btnOK_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(btnCancel_, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(btnUpdate_, &QPushButton::clicked, this, [this] { save(); });
}

// Replaces the request outright. Once loaded, the window reloads at once, which drops unsaved
// entries. Before the first load, onLoad reads req_ instead.
void frmInvDetail::request(const DetailRequest& req) {
    req_ = req;
    if (isLoaded()) loadInvDetail();
}

void frmInvDetail::onLoad() {
    loadInvDetail();
    CenterOnScreen();
}

// loading_ is held for the whole fill, because each setText and combo change below fires the
// signals that would call markChanged. It is cleared only after changed_ and Update are reset.
void frmInvDetail::loadInvDetail() {
    loading_ = true;
    DetailLoad l = LoadInvDetail(app(), req_);
    held_ = RecordRef::At(app().user.iInventory, req_.record);
    // matchedCoin_ gives updateMelt and updateValue the coin of an existing record. A new record
    // uses req_.coin instead.
    matchedCoin_ = l.matchedCoin;
    setWindowTitle(UiText(l.caption));
    lblType_->setText(UiText(l.typeTitle));
    lblCoin_->setText(UiText(l.coinTitle));
    auto fill = [](QComboBox* box, const std::vector<std::string>& items) {
        box->clear();
        for (const std::string& s : items) box->addItem(UiText(s));
    };
    fill(cmbGrade_, l.grades);
    fill(cmbService_, l.services);
    fillCollections(l.collections);
    const DetailFields& f = l.fields;
    // findText gives -1 when the stored grade is not in the list, which leaves no grade chosen.
    cmbGrade_->setCurrentIndex(cmbGrade_->findText(UiText(f.grade), Qt::MatchExactly));
    // An empty grade is forced to no selection, so it cannot match an empty entry in the list.
    if (f.grade.empty()) cmbGrade_->setCurrentIndex(-1);
    cmbService_->setCurrentIndex(cmbService_->findText(UiText(f.service), Qt::MatchExactly));
    // Clearing the index before setting the edit text lets the stored collection name show even
    // when it is not one of the entries.
    cmbColls_->setCurrentIndex(-1);
    cmbColls_->setEditText(UiText(f.collection));
    // An out-of-range status shows as the nearest one, for example 7 as 4 and -1 as 0. A later
    // save writes that clamped value.
    optStatus_[std::clamp<int>(f.status, 0, 4)]->setChecked(true);
    txtQty_->setText(UiText(f.qty));
    txtValue_->setText(UiText(f.value));
    txtCatalog_->setText(UiText(f.catalog));
    txtCertNo_->setText(UiText(f.certNo));
    txtNotes_->setPlainText(UiText(f.notes));
    txtCost_->setText(UiText(f.cost));
    txtDatePurchased_->setText(UiText(f.bought));
    txtDealer_->setText(UiText(f.dealer));
    txtSellPrice_->setText(UiText(f.sellPrice));
    txtDateSold_->setText(UiText(f.sold));
    txtSoldTo_->setText(UiText(f.soldTo));
    lblRecNo_->setText(UiText(l.recNo));
    btnPrev_->setEnabled(l.navigation);
    btnNext_->setEnabled(l.navigation);
    for (QAction* a : navItems_) a->setEnabled(l.navigation);
    // Runs after value, cost and quantity are set, since it reads them back from the boxes. It
    // also updates the melt value.
    updateProfit();
    changed_ = false;
    btnUpdate_->setEnabled(false);
    loading_ = false;
    // Runs after loading_ is cleared, so an open image window is told about the record just
    // loaded.
    showPictureWindow();
}

// The activated handler indexes colls_ by the box's row. So names and CollectionNames must list
// the same collections in the same order.
void frmInvDetail::fillCollections(const std::vector<std::string>& names) {
    cmbColls_->clear();
    for (const std::string& s : names) cmbColls_->addItem(UiText(s));
    colls_ = CollectionNames(app().user);
}

void frmInvDetail::showPictureWindow() {
    // An open image window shows the pictures of the record shown here.
    if (auto* p = wm().find<frmPicture>()) askPictures(*p);
}

// For an existing record, the record index and the picture names held in req_ are passed on.
void frmInvDetail::askPictures(frmPicture& p) const {
    // A new record starts without pictures.
    if (req_.record >= 0)
        p.request(req_.record, req_.obverse, req_.reverse);
    else
        p.request(-1, std::string(), std::string());
}

// Edits arriving while the controls are being filled are ignored.
void frmInvDetail::markChanged() {
    if (loading_) return;
    changed_ = true;
    btnUpdate_->setEnabled(true);
}

// The names are kept in req_, so the next save passes them to SaveInvDetail.
void frmInvDetail::setPictures(const std::string& obverse, const std::string& reverse) {
    req_.obverse = obverse;
    req_.reverse = reverse;
    markChanged();
}

// The profit comes from the texts now in the value and cost boxes, not from the stored record, so
// unsaved entries show up in it.
void frmInvDetail::updateProfit() {
    ProfitTexts p = DetailProfit(UiBytes(txtValue_->text()), UiBytes(txtCost_->text()), app().locale);
    lblProfitDol_->setText(UiText(p.dollars));
    lblProfitPct_->setText(UiText(p.percent));
    updateMelt();
}

void frmInvDetail::updateMelt() {
    const MasterDb& m = app().master;
    // Example: a new record for coin 12 uses 12. An existing record uses the coin that
    // LoadInvDetail matched. A coin outside the master list gives a default FineMetal, and the
    // false metal >= 0 flag is passed to MeltText.
    const int32_t coin = req_.record < 0 ? req_.coin : matchedCoin_;
    const FineMetal metal =
        coin >= 0 && coin < m.lCoins() ? MeltIndex::OfType(m, m.mCoin[static_cast<std::size_t>(coin)].iType) : FineMetal{};
    // The typed quantity is rounded: 2.6 becomes 3, so the melt figure is 3 times the melt per
    // coin.
    const double qty = std::round(TypedNumber(UiBytes(txtQty_->text()), app().locale));
    lblMelt_->setText(UiText(MeltText(qty * MeltPerCoin(app().metalPrices, metal), metal.metal >= 0, app().locale)));
}

void frmInvDetail::moneyBoxLeft(SelectAllLineEdit* box) {
    // The text is replaced only when the formatting changes it. Otherwise setText would fire
    // textChanged and mark an untouched record as changed.
    const QString now = UiText(MoneyBoxText(UiBytes(box->text()), app().locale));
    if (now != box->text()) box->setText(now);
    updateProfit();
}

DetailFields frmInvDetail::readFields() {
    Ui& ui = app().ui;
    DetailFields f;
    // All fields share warned_, so the user is warned once about characters that cannot be stored.
    auto text = [&](const QString& s) { return StoredText(ui, s, warned_); };
    // No grade chosen is stored as an empty grade rather than as whatever text the box holds.
    f.grade = cmbGrade_->currentIndex() < 0 ? std::string() : text(cmbGrade_->currentText());
    f.qty = text(txtQty_->text());
    f.value = text(txtValue_->text());
    f.catalog = text(txtCatalog_->text());
    f.service = text(cmbService_->currentText());
    f.certNo = text(txtCertNo_->text());
    f.collection = text(cmbColls_->currentText());
    // The notes box uses bare newlines, and they are stored as CR LF pairs.
    f.notes = text(txtNotes_->toPlainText().replace("\n", "\r\n"));
    f.cost = text(txtCost_->text());
    f.bought = text(txtDatePurchased_->text());
    f.dealer = text(txtDealer_->text());
    f.sellPrice = text(txtSellPrice_->text());
    f.sold = text(txtDateSold_->text());
    f.soldTo = text(txtSoldTo_->text());
    // With no status button checked, checkedId is -1, which is stored as status 0.
    f.status = static_cast<int16_t>(std::max(0, statuses_->checkedId()));
    return f;
}

bool frmInvDetail::save() {
    BusyCursor busy(app().ui);
    DetailFields f = readFields();
    // saving_ makes onDataChanged ignore the notifications this window's own save raises, so the
    // save does not reload or renumber the window midway.
    saving_ = true;
    DetailSave s = SaveInvDetail(app(), req_, f);
    saving_ = false;
    // On failure the entries, changed_ and the Update button stay as they were, so the user can
    // try again.
    if (s.error) {
        ShowDatabaseError(app().ui, s.error);
        return false;
    }
    // held_ now follows the saved record. The number shown is 1-based: index 4 shows as 5.
    held_ = RecordRef::At(app().user.iInventory, s.index);
    lblRecNo_->setText(QString::number(s.index + 1));
    // Steps are enabled because a saved record exists in the inventory, including a record that
    // was new until now.
    btnPrev_->setEnabled(true);
    btnNext_->setEnabled(true);
    for (QAction* a : navItems_) a->setEnabled(true);
    changed_ = false;
    btnUpdate_->setEnabled(false);
    if (s.inserted) showPictureWindow();  // the new record now exists
    return true;
}

void frmInvDetail::okClicked() {
    // A new record is saved even when nothing was typed, so OK on it always adds it. If the save
    // fails, the window stays open.
    if ((changed_ || req_.record < 0) && !save()) return;
    closeWindow();
}

void frmInvDetail::updateValue() {
    const int32_t coin = req_.record < 0 ? req_.coin : matchedCoin_;
    if (coin >= 0 && coin < app().master.lCoins()) {
        // No grade chosen looks up the value with an empty grade.
        const std::string grade = cmbGrade_->currentIndex() < 0 ? std::string() : UiBytes(cmbGrade_->currentText());
        const float v = MeltFloored(app().master, app().config, &app().metalPrices, coin,
                                    GetCoinValue(app(), grade, static_cast<int16_t>(coin)));
        // The value box is written only when a value text comes back. The record is marked changed
        // either way.
        if (auto text = LookedUpValueText(v, app().locale)) {
            txtValue_->setText(UiText(*text));
            updateProfit();
        }
    }
    markChanged();
}

void frmInvDetail::openImages() {
    // The callback points the image window at this record.
    wm().open<frmPicture>([this](frmPicture& p) { askPictures(p); });
}

// A new record, or an empty inventory, has no neighbours to step to. Otherwise req_ moves to the
// next or previous index and the window reloads, which drops unsaved entries.
void frmInvDetail::step(bool next) {
    const int32_t count = app().user.lInventory();
    if (req_.record < 0 || count <= 0) return;
    const int32_t to = next ? NextRecord(req_.record, count) : PreviousRecord(req_.record, count);
    MoveRequestTo(app().user, req_, to);
    loadInvDetail();
}

void frmInvDetail::onDataChanged(const Change& c) {
    // Notifications raised by this window's own save are skipped.
    if (saving_) return;
    const UserDb& u = app().user;
    // Metal prices and types both feed the melt value.
    if (c.table == TableId::MetalPrice || c.table == TableId::Type) {
        updateMelt();
        return;
    }
    if (c.table == TableId::ExchangeRate) {  // the currency symbol
        updateProfit();
        return;
    }
    if (c.table == TableId::Collection) {
        // The box offers the collections as they are now; a name it showed
        // follows its collection (nothing once the collection is gone).
        const std::string text = FollowCollectionName(UiBytes(cmbColls_->currentText()), colls_, u);
        std::vector<std::string> names;
        for (const CollectionRec& r : u.iCollection) names.push_back(r.sName);
        // loading_ is raised around the refill, so the combo changes do not mark the record
        // changed. It is then restored to its earlier value rather than cleared, in case a load is
        // already under way.
        const bool was = loading_;
        loading_ = true;
        fillCollections(names);
        cmbColls_->setCurrentIndex(-1);
        cmbColls_->setEditText(UiText(text));
        loading_ = was;
        // req_.collection is worked out again by matching the text against the new colls_. When
        // two collections share the name, the last one wins. No match gives -1.
        req_.collection = -1;
        for (std::size_t i = 0; i < colls_.size(); ++i)
            if (colls_[i].second == text) req_.collection = static_cast<int32_t>(i);
        return;
    }
    // Only inventory changes matter from here on, and only while an existing record is shown.
    if (c.table != TableId::Inventory || !held_.Held()) return;
    const int32_t pos = held_.Find(u.iInventory);
    if (pos < 0) {
        // The record shown is gone: nothing is left to show or to save.
        req_.record = -1;
        // From here on isChanged reports false, since there is nothing left to save.
        changed_ = false;
        app().ui.Message(kRecordGoneText, kRecordGoneTitle, Icon::Information, Buttons::Ok, 0);
        closeWindow();
        return;
    }
    req_.record = pos;
    // An insert or removal elsewhere only moves the record. For example, removing a record before
    // position 5 leaves it at 4, shown as 5.
    if (c.kind == Change::Inserted || c.kind == Change::Removed) {
        lblRecNo_->setText(QString::number(pos + 1));
    } else if (c.pos < 0 || c.pos == pos) {
        // Changed elsewhere: shown again unless the user has entries here;
        // the pictures are taken either way, so a save keeps them.
        if (!changed_) {
            loadInvDetail();
        } else {
            const InventoryRec& r = u.iInventory[static_cast<std::size_t>(pos)];
            req_.obverse = r.sObverseFile;
            req_.reverse = r.sReverseFile;
        }
    }
}

// The user database is saved, and closing is always allowed.
bool frmInvDetail::onClose() {
    SaveUserDatabaseOnClose(app());
    return true;
}

}  // namespace velmora
