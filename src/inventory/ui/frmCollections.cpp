/*
 * Runs the collection manager: a chooser of collections, edit fields for the chosen one's name,
 * location and housing, a list of inventory lines filtered by five status boxes, and its
 * statistics. choose() loads an entry into the fields, recomputes the totals and rebuilds the
 * list. A user edit sets edited_ and enables Update, and updateCollection() saves through
 * SaveCollection and refills the chooser. filling_ keeps markEdited quiet while code sets the
 * fields, and acting_ makes onDataChanged ignore notices raised by this window's own save or
 * delete. Changes from other windows arrive in onDataChanged, which follows one inventory record
 * at a time through followRecord where it can.
 */
#include "inventory/ui/frmCollections.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "inventory/Collections.h"
#include "inventory/InventoryList.h"
#include "inventory/ui/frmInventory.h"
#include "inventory/ui/frmModify.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/Text.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// The caption order is the order of the five shown flags handed to CollectionLines and
// CollectionLine.
constexpr std::array<const char*, 5> kModeCaptions = {"Owned", "Wanted", "On Order", "To Sell", "Sold"};
}  // namespace

// Widgets are built before connectControls, which connects to them. The menu actions kept as
// members exist before onLoad's fillCollections enables or disables them.
frmCollections::frmCollections(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmCollections");
    setWindowTitle("Kistabel - Collection Manager");
    setHelpContext(100);
    setFixedBorder();

    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);

    // Left: the collection and its edit fields, the record list.
    auto* left = new QVBoxLayout;
    // Stretch 3 against the right column's 2 gives the left side three fifths of any extra width.
    top->addLayout(left, 3);
    buildEditor(left);
    buildRecordList(left);

    // Right: the statuses listed, group modify, the statistics.
    auto* right = new QVBoxLayout;
    top->addLayout(right, 2);
    buildStatuses(right);
    buildStatistics(right);

    buildMenus();
    connectControls();
}

void frmCollections::buildEditor(QVBoxLayout* left) {
    auto* edit = new QGroupBox("Available Collections:", this);
    auto* eg = new QGridLayout(edit);
    cmbCollections_ = new QComboBox(edit);
    cmbCollections_->setObjectName("cmbCollections");
    eg->addWidget(cmbCollections_, 0, 0, 1, 4);
    txtName_ = new SelectAllLineEdit(edit);
    txtName_->setObjectName("txtName");
    txtLocation_ = new SelectAllLineEdit(edit);
    txtLocation_->setObjectName("txtLocation");
    cmbHousing_ = new QComboBox(edit);
    cmbHousing_->setObjectName("cmbHousing");
    // choose() later matches a stored housing against these entries by exact trimmed text. A value
    // not in the list leaves the combo with no selection.
    for (const char* h : kHousings) cmbHousing_->addItem(h);
    auto* nameCaption = new QLabel("Name", edit);
    nameCaption->setBuddy(txtName_);
    auto* locCaption = new QLabel("Location", edit);
    locCaption->setBuddy(txtLocation_);
    auto* housingCaption = new QLabel("Stored In", edit);
    housingCaption->setBuddy(cmbHousing_);
    eg->addWidget(nameCaption, 1, 0);
    eg->addWidget(txtName_, 1, 1, 1, 3);
    eg->addWidget(locCaption, 2, 0);
    eg->addWidget(txtLocation_, 2, 1);
    eg->addWidget(housingCaption, 2, 2);
    eg->addWidget(cmbHousing_, 2, 3);
    eg->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    btnNew_ = new QPushButton("&New", edit);
    btnNew_->setObjectName("btnNew");
    btnOpen_ = new QPushButton("&Open", edit);
    btnOpen_->setObjectName("btnOpen");
    btnDelete_ = new QPushButton("&Delete", edit);
    btnDelete_->setObjectName("btnDelete");
    btnUpdate_ = new QPushButton("&Update", edit);
    btnUpdate_->setObjectName("btnUpdate");
    for (QPushButton* b : {btnNew_, btnOpen_, btnDelete_, btnUpdate_}) buttons->addWidget(b);
    eg->addLayout(buttons, 3, 0, 1, 4);
    left->addWidget(edit);
}

void frmCollections::buildRecordList(QVBoxLayout* left) {
    lstCoins_ = new QListWidget(this);
    lstCoins_->setObjectName("lstCoins");
    lstCoins_->setAccessibleName("Records");
    // Several lines can be selected at once, and the Modify button passes every selected line.
    lstCoins_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Whole lines, however long: wider ones scroll sideways.
    lstCoins_->setTextElideMode(Qt::ElideNone);
    lstCoins_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    lstCoins_->setMinimumSize(380, 220);
    left->addWidget(lstCoins_, 1);
}

void frmCollections::buildStatuses(QVBoxLayout* right) {
    auto* modes = new QGroupBox("Show", this);
    auto* mg = new QVBoxLayout(modes);
    for (int i = 0; i < 5; ++i) {
        chkMode_[i] = new QCheckBox(kModeCaptions[static_cast<std::size_t>(i)], modes);
        chkMode_[i]->setObjectName(QString("chkMode%1").arg(i));
        mg->addWidget(chkMode_[i]);
        connect(chkMode_[i], &QCheckBox::toggled, this, [this] { refillRecords(); });
    }
    // Checking Owned here emits toggled, so refillRecords runs once during construction with
    // chosen_ still -1. All five boxes already exist by then.
    chkMode_[0]->setChecked(true);
    right->addWidget(modes);
    btnModify_ = new QPushButton("&Modify", this);
    btnModify_->setObjectName("btnModify");
    right->addWidget(btnModify_);
}

void frmCollections::buildStatistics(QVBoxLayout* right) {
    auto* stats = new QGroupBox("Collection Statistics", this);
    auto* sg = new QGridLayout(stats);
    // Each figure label is made 110 wide.
    lblNumRecs_ = FigureLabel(stats, "lblNumRecs", 110);
    lblNumCoins_ = FigureLabel(stats, "lblNumCoins", 110);
    lblValue_ = FigureLabel(stats, "lblValue", 110);
    lblCost_ = FigureLabel(stats, "lblCost", 110);
    lblProfitDol_ = FigureLabel(stats, "lblProfitDol", 110);
    lblProfitPct_ = FigureLabel(stats, "lblProfitPct", 110);
    lblMelt_ = FigureLabel(stats, "lblMelt", 110);
    int r = 0;
    // r advances once per pair, so each caption and its label share a grid row.
    for (auto [caption, label] : std::initializer_list<std::pair<const char*, QLabel*>>{
             {"Records", lblNumRecs_}, {"Coins", lblNumCoins_}, {"Total Value", lblValue_},
             {"Total Cost", lblCost_}, {"Profit $", lblProfitDol_}, {"Profit %", lblProfitPct_},
             {"Melt Value", lblMelt_}}) {
        sg->addWidget(new QLabel(caption, stats), r, 0);
        sg->addWidget(label, r++, 1);
    }
    right->addWidget(stats);
    lblLists_ = new QLabel(this);
    lblLists_->setObjectName("lblLists");
    lblLists_->setWordWrap(true);
    right->addWidget(lblLists_);
    right->addStretch(1);
}

void frmCollections::buildMenus() {
    QMenu* file = addMenu("&File");
    connect(file->addAction("&Close Collections"), &QAction::triggered, this, [this] { closeWindow(); });
    QMenu* colls = addMenu("&Collections");
    QAction* mnuNew = colls->addAction("&New Collection");
    mnuNew->setObjectName("mnuNewCollection");
    // The Open and Delete actions are kept so that their enabled state can follow the matching
    // buttons.
    mnuOpen_ = colls->addAction("&Open Collection");
    mnuOpen_->setObjectName("mnuOpenCollection");
    mnuDelete_ = colls->addAction("&Delete Collection");
    mnuDelete_->setObjectName("mnuDeleteCollection");
    connect(mnuNew, &QAction::triggered, this, [this] { newCollection(); });
    connect(mnuOpen_, &QAction::triggered, this, [this] { openCollection(); });
    connect(mnuDelete_, &QAction::triggered, this, [this] { deleteCollection(); });
}

void frmCollections::connectControls() {
    // QComboBox::activated fires only on a user choice, never on setCurrentIndex, so choose()
    // setting the index from code does not call itself again.
    connect(cmbCollections_, &QComboBox::activated, this, [this](int i) { choose(i); });
    connect(txtName_, &QLineEdit::textEdited, this, [this] { markEdited(); });
    connect(txtLocation_, &QLineEdit::textEdited, this, [this] { markEdited(); });
    connect(cmbHousing_, &QComboBox::activated, this, [this] { markEdited(); });
    connect(btnNew_, &QPushButton::clicked, this, [this] { newCollection(); });
    connect(btnOpen_, &QPushButton::clicked, this, [this] { openCollection(); });
    connect(btnModify_, &QPushButton::clicked, this, [this] {
        // The lines are copied when the button is clicked, so the modify window gets the selection
        // of that moment.
        this->wm().open<frmModify>([lines = selectedLines()](frmModify& w) { w.request(lines); });
    });
    connect(btnDelete_, &QPushButton::clicked, this, [this] { deleteCollection(); });
    connect(btnUpdate_, &QPushButton::clicked, this, [this] { updateCollection(); });
    // A single click only records the clicked record. openCollection later opens the list at it.
    connect(lstCoins_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { lineClicked(lstCoins_->row(it)); });
    connect(lstCoins_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        lineClicked(lstCoins_->row(it));
        openCollection();
    });
}

void frmCollections::onLoad() {
    MoveToTopLeft();
    BusyCursor busy(app().ui);
    // -1 picks the chooser entry whose data is -1, or entry 0 when there is none.
    fillCollections(-1);
    // Clears the status left by the choose() inside fillCollections.
    clickedStatus_ = 0;
}

void frmCollections::setEditsEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{txtName_, txtLocation_, cmbHousing_, btnUpdate_}) w->setEnabled(on);
}

// Edits, Open and Delete are enabled only when collections exist and select is not -1. The
// choose() call below then sets them again from the entry it picks. Example: select 3 finds the
// entry whose data is 3, but if findData finds nothing, max(0, -1) chooses entry 0.
void frmCollections::fillCollections(int32_t select) {
    cmbCollections_->clear();
    for (const auto& [name, index] : CollectionChoices(app().user)) cmbCollections_->addItem(UiText(name), index);
    const bool enable = app().user.iCollections() > 0 && select != -1;
    setEditsEnabled(enable);
    btnOpen_->setEnabled(enable);
    btnDelete_->setEnabled(enable);
    mnuOpen_->setEnabled(enable);
    mnuDelete_->setEnabled(enable);
    int entry = cmbCollections_->findData(enable && select >= 0 ? select : -1);
    choose(std::max(0, entry));
    edited_ = false;
    btnUpdate_->setEnabled(false);
    refillRecords();
}

// Loads one chooser entry: chosen_ takes the entry's data, and chosenRef_ keeps the collection by
// identity for onDataChanged. A negative chosen_ shows kAllInventory with the edits and Delete
// off. Otherwise the stored fields are shown and can be edited.
void frmCollections::choose(int entry) {
    // filling_ stays set while the fields are written, so markEdited does not take them as user
    // edits.
    filling_ = true;
    cmbCollections_->setCurrentIndex(entry);
    chosen_ = cmbCollections_->itemData(entry).toInt();
    chosenRef_ = RecordRef::At(app().user.iCollection, chosen_);
    btnOpen_->setEnabled(true);
    mnuOpen_->setEnabled(true);
    if (chosen_ < 0) {
        txtName_->setText(kAllInventory);
        txtLocation_->clear();
        cmbHousing_->setCurrentIndex(-1);
        setEditsEnabled(false);
        btnDelete_->setEnabled(false);
        mnuDelete_->setEnabled(false);
    } else {
        const CollectionRec& c = app().user.iCollection[static_cast<std::size_t>(chosen_)];
        txtName_->setText(UiText(c.sName));
        txtLocation_->setText(UiText(c.sLocation));
        cmbHousing_->setCurrentIndex(cmbHousing_->findText(UiText(Trim(c.sHousing)), Qt::MatchExactly));
        setEditsEnabled(true);
        btnDelete_->setEnabled(true);
        mnuDelete_->setEnabled(true);
    }
    filling_ = false;
    recomputeTotals();
    refillRecords();
    // edited_ is cleared last, after the refill, so Update starts disabled.
    edited_ = false;
    btnUpdate_->setEnabled(false);
}

// Ignored while code fills the fields, so only a user's typing or choice enables Update.
void frmCollections::markEdited() {
    if (filling_) return;
    edited_ = true;
    btnUpdate_->setEnabled(true);
}

// Clears the fields for a collection not yet saved. chosen_ -1 and an empty chosenRef_ go to
// SaveCollection when Update is pressed.
void frmCollections::newCollection() {
    chosen_ = -1;
    chosenRef_ = {};
    filling_ = true;
    // No entry is chosen while the new collection is being named, so that a
    // recompute from another window leaves the statistics empty.
    cmbCollections_->setCurrentIndex(-1);
    setEditsEnabled(true);
    txtName_->clear();
    txtLocation_->clear();
    cmbHousing_->setCurrentIndex(-1);
    for (QLabel* l : {lblNumRecs_, lblNumCoins_, lblValue_, lblCost_, lblProfitDol_, lblProfitPct_}) l->clear();
    btnOpen_->setEnabled(false);
    btnDelete_->setEnabled(false);
    mnuOpen_->setEnabled(false);
    mnuDelete_->setEnabled(false);
    filling_ = false;
    // Update stays off until the user types a name or picks a housing.
    edited_ = false;
    btnUpdate_->setEnabled(false);
    txtName_->setFocus();
}

// Returns true at once when nothing was edited and false when the save fails. openCollection and
// deleteCollection stop on false.
bool frmCollections::updateCollection() {
    if (!edited_) return true;
    Ui& ui = app().ui;
    const std::string name = StoredText(ui, txtName_->text(), warned_);
    const std::string housing = StoredText(ui, cmbHousing_->currentText(), warned_);
    const std::string location = StoredText(ui, txtLocation_->text(), warned_);
    // acting_ makes onDataChanged return at once for the notices this save raises. The
    // fillCollections(s.select) call below refills instead.
    acting_ = true;
    CollectionSave s = SaveCollection(app().user, chosen_, name, housing, location);
    acting_ = false;
    if (s.error) {
        ShowDatabaseError(ui, s.error);
        return false;
    }
    fillCollections(s.select);
    return true;
}

void frmCollections::openCollection() {
    // Pending edits are saved first, and a failed save keeps the list from opening.
    if (edited_ && !updateCollection()) return;
    // Opens the list at the last record clicked, with its type and status, in the chosen
    // collection.
    const int32_t type = clickedType_, coll = chosen_, record = clickedRecord_;
    const int16_t status = clickedStatus_;
    wm().open<frmInventory>([&](frmInventory& w) { w.request(type, coll, status, record); });
}

void frmCollections::deleteCollection() {
    // Nothing to delete while the all-inventory entry or an unsaved new collection is chosen.
    if (chosen_ < 0) return;
    if (edited_ && !updateCollection()) return;
    // Checked again because the save above can refill the chooser and change chosen_.
    if (chosen_ < 0) return;
    if (app().ui.Message(DeleteCollectionPrompt(UiBytes(txtName_->text())), kDeleteCollectionTitle, Icon::Exclamation,
                         Buttons::OkCancel, 1) != Answer::Ok)
        return;
    // The position is copied before the deletion.
    const int32_t pos = chosen_;
    ErrorInfo e;
    {
        BusyCursor busy(app().ui);
        acting_ = true;
        e = DeleteCollection(app().user, pos);
        acting_ = false;
    }
    if (e) {
        ShowDatabaseError(app().ui, e);
        return;
    }
    // -1 chooses the data -1 entry, or entry 0 when there is none.
    fillCollections(-1);
}

void frmCollections::recomputeTotals() {
    // Returns while no entry is chosen and chosen_ is negative, as during newCollection. A
    // negative chosen_ with an entry showing still computes the all-inventory totals.
    if (chosen_ < 0 && cmbCollections_->currentIndex() < 0) return;
    TotalsTexts t = TotalsTextsOf(ComputeTotals(app().user, chosen_), app().locale);
    lblNumRecs_->setText(UiText(t.numRecs));
    lblNumCoins_->setText(UiText(t.numCoins));
    lblValue_->setText(UiText(t.value));
    lblCost_->setText(UiText(t.cost));
    lblProfitDol_->setText(UiText(t.profitDol));
    lblProfitPct_->setText(UiText(t.profitPct));
    // The melt value is computed apart from the other totals, from the master and user tables with
    // the current metal prices.
    lblMelt_->setText(
        UiText(DollarTotal(CollectionMelt(app().master, app().user, chosen_, app().metalPrices), app().locale)));
    lblLists_->setText(UiText(t.lists));
}

// Rebuilds the whole list from the five status boxes. Each item's UserRole holds its inventory
// index, which followRecord, selectedLines and lineClicked read back.
void frmCollections::refillRecords() {
    std::array<bool, 5> shown{};
    for (int i = 0; i < 5; ++i) shown[static_cast<std::size_t>(i)] = chkMode_[i]->isChecked();
    RecordLines l = CollectionLines(app().master, app().user, chosen_, shown, app().locale);
    // Painting is held off while every item is added, then turned on again.
    lstCoins_->setUpdatesEnabled(false);
    lstCoins_->clear();
    for (const auto& [text, index] : l.lines) {
        auto* item = new QListWidgetItem(UiText(text));
        item->setData(Qt::UserRole, index);
        lstCoins_->addItem(item);
    }
    lstCoins_->setUpdatesEnabled(true);
    // A corrupt record is reported only after the list has been built.
    if (l.corrupt) ShowCorrupt(app().ui, CorruptCategoryText(*l.corrupt));
}

void frmCollections::followRecord(const Change& c) {
    const UserDb& u = app().user;
    lstCoins_->setUpdatesEnabled(false);
    // The record's own line goes (a changed record comes back below), and
    // the lines of the records after it take their new positions.
    for (int row = lstCoins_->count() - 1; row >= 0; --row) {
        QListWidgetItem* item = lstCoins_->item(row);
        const int32_t index = item->data(Qt::UserRole).toInt();
        if (index == c.pos && c.kind != Change::Inserted)
            delete lstCoins_->takeItem(row);
        else if (const int32_t moved = PositionAfter(c, index); moved != index)
            item->setData(Qt::UserRole, moved);
    }
    if (c.kind != Change::Removed) {
        std::array<bool, 5> shown{};
        for (int i = 0; i < 5; ++i) shown[static_cast<std::size_t>(i)] = chkMode_[i]->isChecked();
        // CollectionLine gives no line when the record falls outside this collection or the
        // checked statuses, and then nothing is inserted.
        LineOf l = CollectionLine(app().master, u, chosen_, shown, app().locale, c.pos);
        if (l.corrupt) ShowCorrupt(app().ui, CorruptCategoryText(c.pos));
        if (l.line) {
            int row = 0;
            // The new line goes in front of the first row that CollectionLineBefore does not place
            // ahead of it, which keeps the list's order.
            while (row < lstCoins_->count() &&
                   CollectionLineBefore(u, lstCoins_->item(row)->data(Qt::UserRole).toInt(), c.pos))
                ++row;
            auto* item = new QListWidgetItem(UiText(*l.line));
            item->setData(Qt::UserRole, c.pos);
            lstCoins_->insertItem(row, item);
        }
    }
    lstCoins_->setUpdatesEnabled(true);
}

// Lines come out in list order, each with its text converted back to bytes.
std::vector<std::pair<std::string, int32_t>> frmCollections::selectedLines() const {
    std::vector<std::pair<std::string, int32_t>> out;
    for (int i = 0; i < lstCoins_->count(); ++i)
        if (const QListWidgetItem* item = lstCoins_->item(i); item->isSelected())
            out.emplace_back(UiBytes(item->text()), item->data(Qt::UserRole).toInt());
    return out;
}

void frmCollections::lineClicked(int row) {
    // Both the row and the index it holds are checked, since the list can hold an index the
    // inventory no longer has.
    if (row < 0 || row >= lstCoins_->count()) return;
    const int32_t idx = lstCoins_->item(row)->data(Qt::UserRole).toInt();
    if (idx < 0 || idx >= app().user.lInventory()) return;
    const InventoryRec& r = app().user.iInventory[static_cast<std::size_t>(idx)];
    clickedRecord_ = idx;
    // clickedRef_ lets onDataChanged find the same record after positions shift.
    clickedRef_ = RecordRef::At(app().user.iInventory, idx);
    clickedStatus_ = r.iStatus;
    clickedType_ = TypeOfRecord(app().master, r, clickedType_);
}

void frmCollections::onDataChanged(const Change& c) {
    // Notices raised by this window's own save or delete are skipped, because it refills itself
    // afterwards.
    if (acting_) return;
    const UserDb& u = app().user;
    if (c.table == TableId::MetalPrice || c.table == TableId::Type || c.table == TableId::ExchangeRate) {
        recomputeTotals();
    } else if (c.table == TableId::Inventory) {
        // A clicked record that is gone gives a negative position, and max turns it into 0.
        if (clickedRef_.Held()) clickedRecord_ = std::max(0, clickedRef_.Find(u.iInventory));
        recomputeTotals();
        // The lines show no figures; one record is followed on its own.
        if (c.figuresOnly) return;
        // A replaced table or a change with no position rebuilds the whole list. A single insert,
        // remove or change is followed line by line.
        if (c.kind == Change::Replaced || c.pos < 0)
            refillRecords();
        else
            followRecord(c);
    } else if (c.table == TableId::Collection) {
        // The chosen collection is found again by identity and comes back negative once it is
        // gone.
        const int32_t chosen = chosenRef_.Find(u.iCollection);
        if (!edited_) {
            // With no edits pending, the whole chooser and view follow. A negative chosen selects
            // the data -1 entry.
            fillCollections(chosen);
            return;
        }
        // The user's entries stay; only the chooser is filled again.
        filling_ = true;
        cmbCollections_->clear();
        for (const auto& [name, index] : CollectionChoices(u)) cmbCollections_->addItem(UiText(name), index);
        chosen_ = chosen;
        // A collection that is gone leaves the chooser with no entry, while the user's typed
        // values stay.
        cmbCollections_->setCurrentIndex(chosen < 0 ? -1 : cmbCollections_->findData(chosen));
        filling_ = false;
    }
}

// Saves the user database and always lets the window close.
bool frmCollections::onClose() {
    SaveUserDatabaseOnClose(app());
    return true;
}

}  // namespace velmora
