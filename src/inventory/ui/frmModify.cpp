/*
 * Applies one change to a group of inventory records: a new status, a move to another collection,
 * a value update or deletion. request builds a GroupModify from the given lines, and the list
 * shows those of its lines still alive in the user database. Each action sets acting_ while it
 * runs so onDataChanged ignores the changes it causes, then closes the window. The chosen
 * collection is held by identity in chosenRef_ so a refill of the collections can find it again.
 */
#include "inventory/ui/frmModify.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "inventory/InventoryList.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// The id of the last radio button, No Change; moveRecords turns it into status -1.
constexpr int kNoStatusChange = 5;
constexpr int32_t kNothingChosen = -2;  // -1 is "Inventory"
constexpr const char* kModes[] = {"Owned", "Wanted", "On Order", "To Sell", "Sold", "No Change"};
}  // namespace

frmModify::frmModify(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setFixedBorder();
    setHelpContext(103);
    setWindowTitle("Modify Coins");

    lstCoins_ = new QListWidget(this);
    lstCoins_->setAccessibleName("Coins to modify");
    lstCoins_->setObjectName("lstCoins");
    lstCoins_->setMinimumSize(420, 200);

    auto* status = new QGroupBox("Change Status for Selected Coin(s) To:", this);
    auto* statusGrid = new QGridLayout(status);
    optMode_ = new QButtonGroup(status);
    // Ids 0 to 5 follow kModes; i % 3 and i / 3 put Owned, Wanted and On Order in the first column
    // and the rest in the second.
    for (int i = 0; i < 6; ++i) {
        auto* opt = new QRadioButton(kModes[i], status);
        opt->setObjectName(QString("optMode%1").arg(i));
        optMode_->addButton(opt, i);
        statusGrid->addWidget(opt, i % 3, i / 3);
    }

    auto* move = new QGroupBox("Move Selected Coin(s) To:", this);
    auto* moveGrid = new QGridLayout(move);
    cmbColls_ = new QComboBox(move);
    cmbColls_->setObjectName("cmbColls");
    cmbColls_->setMinimumWidth(200);
    chkNoChange_ = new QCheckBox("No Change", move);
    chkNoChange_->setObjectName("chkNoChange");
    moveGrid->addWidget(new QLabel("Collection", move), 0, 0);
    moveGrid->addWidget(cmbColls_, 0, 1);
    moveGrid->addWidget(chkNoChange_, 1, 1);

    btnMove_ = new QPushButton("&Move", this);
    btnMove_->setObjectName("btnMove");
    btnDelete_ = new QPushButton("&Delete", this);
    btnDelete_->setObjectName("btnDelete");
    btnValue_ = new QPushButton("&Update Value", this);
    btnValue_->setObjectName("btnValue");
    btnCancel_ = new QPushButton("&Cancel", this);
    btnCancel_->setObjectName("btnCancel");

    auto* choices = new QHBoxLayout;
    choices->addWidget(status);
    choices->addWidget(move);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* b : {btnMove_, btnDelete_, btnValue_, btnCancel_}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstCoins_, 1);
    layout->addLayout(choices);
    layout->addLayout(buttons);

    QMenu* file = addMenu("&File");
    file->addAction("&Close Group Modify", this, [this] { closeWindow(); })->setObjectName("mnuClose");
    QMenu* coins = addMenu("&Coins");
    coins->addAction("&Modify Coins", this, &frmModify::moveRecords)->setObjectName("mnuModify");
    coins->addAction("&Delete Coins", this, &frmModify::deleteRecords)->setObjectName("mnuDelete");
    coins->addAction("&Update Coin Values", this, &frmModify::updateValue)->setObjectName("mnuValue");

    // A new window changes neither status nor collection until the user picks otherwise.
    optMode_->button(kNoStatusChange)->setChecked(true);
    chkNoChange_->setChecked(true);
    connect(chkNoChange_, &QCheckBox::toggled, this, [this](bool noChange) {
        // Ticking clears the choice, so ChosenCollection then reads kNothingChosen.
        if (noChange) cmbColls_->setCurrentIndex(-1);
        cmbColls_->setEnabled(!noChange);
    });
    connect(btnMove_, &QPushButton::clicked, this, &frmModify::moveRecords);
    connect(btnDelete_, &QPushButton::clicked, this, &frmModify::deleteRecords);
    connect(btnValue_, &QPushButton::clicked, this, &frmModify::updateValue);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(cmbColls_, &QComboBox::currentIndexChanged, this, [this] {
        // Runs on every index change, including clear and refill, so the held identity follows
        // whatever the chooser shows.
        const int32_t chosen = ChosenCollection();
        chosenRef_ = RecordRef::At(this->app().user.iCollection, chosen);
    });
}

void frmModify::request(std::vector<std::pair<std::string, int32_t>> lines) {
    group_ = GroupModify(app().user, std::move(lines));
    // Before loading, onLoad fills the window instead.
    if (isLoaded()) fill();
}

void frmModify::onLoad() {
    CenterOnScreen();
    fill();
}

void frmModify::onDataChanged(const Change& c) {
    // Changes made by this window's own actions are skipped.
    if (acting_) return;
    if (c.table == TableId::Collection) {
        const int32_t chosen = ChosenCollection();
        int32_t now = chosen;
        // Only a real collection (index 0 or above) is looked up again by identity; one that is
        // gone leaves nothing chosen, while Inventory (-1) and kNothingChosen pass through
        // unchanged.
        if (chosen >= 0) {
            now = chosenRef_.Find(app().user.iCollection);
            if (now < 0) now = kNothingChosen;
        }
        fillCollections(now);
    } else if (c.table == TableId::Inventory && c.kind != Change::Inserted && c.kind != Change::Changed) {
        fillLines();
    }
}

int32_t frmModify::ChosenCollection() const {
    // With no selection the result is kNothingChosen, else the item's data, which is -1 for
    // Inventory.
    return cmbColls_->currentIndex() < 0 ? kNothingChosen : cmbColls_->currentData().toInt();
}

void frmModify::fillCollections(int32_t chosen) {
    cmbColls_->clear();
    for (const auto& [name, index] : ModifyCollectionChoices(app().user)) cmbColls_->addItem(UiText(name), index);
    // A value not among the items makes findData return -1, leaving nothing selected.
    cmbColls_->setCurrentIndex(chosen == kNothingChosen ? -1 : cmbColls_->findData(chosen));
}

void frmModify::fill() {
    fillCollections(kNothingChosen);
    // The list is disabled as the ticked "No Change" box has it.
    chkNoChange_->setChecked(true);
    // If the box was already ticked, setChecked emits no toggled signal, so the chooser is
    // disabled here as well.
    cmbColls_->setEnabled(false);
    fillLines();
}

void frmModify::fillLines() {
    lstCoins_->clear();
    for (const std::string& text : group_.LiveLines(app().user)) lstCoins_->addItem(UiText(text));
}

void frmModify::moveRecords() {
    int mode = optMode_->checkedId();
    // No checked button (-1) or No Change (5) gives status -1.
    int16_t status = mode >= 0 && mode < kNoStatusChange ? static_cast<int16_t>(mode) : -1;
    std::optional<int32_t> collection;
    // A collection is passed only when the box is unticked and an entry is chosen; Inventory
    // passes as -1.
    if (!chkNoChange_->isChecked() && ChosenCollection() != kNothingChosen) collection = ChosenCollection();
    acting_ = true;
    group_.Move(app().user, status, collection);
    acting_ = false;
    finish();
}

void frmModify::updateValue() {
    {
        // The busy cursor ends with this scope, before finish closes the window.
        BusyCursor busy(app().ui);
        acting_ = true;
        group_.UpdateValues(app());
        acting_ = false;
    }
    finish();
}

void frmModify::deleteRecords() {
    // Any answer but Yes closes the window without deleting.
    if (app().ui.Message(kDeleteCoinsPrompt, kDeleteCoinsTitle, Icon::Exclamation, Buttons::YesNo, 1) != Answer::Yes) {
        closeWindow();
        return;
    }
    {
        BusyCursor busy(app().ui);
        acting_ = true;
        group_.Delete(app().user);
        acting_ = false;
    }
    finish();
}

// Every action ends by closing the window.
void frmModify::finish() { closeWindow(); }

}  // namespace velmora
