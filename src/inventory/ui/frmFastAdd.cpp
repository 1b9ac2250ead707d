/*
 * Adds many inventory records of one type in one step. request() stores the type, collection and
 * status, and keeps the type and collection by identity so onDataChanged can find them again after
 * other windows change the tables. fill() resets the entries and lists the type's coins, all
 * selected. OK hands the selected coin ids and the grade, quantity and price rules to
 * FastAddCoins, reports any coins not added, and closes. adding_ makes the window ignore change
 * notices raised by its own insertions.
 */
#include "inventory/ui/frmFastAdd.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "inventory/InvDetail.h"
#include "inventory/InventoryList.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// The order gives the button ids 0 to 3, which chooseValueRule and chooseCostRule cast to
// PriceRule. fill() pairs id 0 with PriceRule::Market.
constexpr const char* kPriceChoices[] = {"Current Market Value", "Face Value", "Fixed Value",
                                         "Don't assign a value"};

// One of the "Value" and "Cost" groups: four options and the fixed amount.
QGroupBox* PriceGroup(QWidget* parent, const QString& title, const QString& name, QButtonGroup*& options,
                      SelectAllLineEdit*& fixed) {
    auto* box = new QGroupBox(title, parent);
    auto* grid = new QGridLayout(box);
    options = new QButtonGroup(box);
    for (int i = 0; i < 4; ++i) {
        auto* opt = new QRadioButton(kPriceChoices[i], box);
        opt->setObjectName(QString("opt%1%2").arg(name).arg(i));
        options->addButton(opt, i);
        grid->addWidget(opt, i, 0);
    }
    fixed = new SelectAllLineEdit(box);
    // Names the boxes txtValue and txtCost, matching the options optValue0 and optCost0 and the
    // rest.
    fixed->setObjectName("txt" + name);
    fixed->setMaximumWidth(90);
    // Row 2 puts the amount beside the third option, Fixed Value.
    grid->addWidget(fixed, 2, 1);
    return box;
}
}  // namespace

frmFastAdd::frmFastAdd(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setFixedBorder();
    setHelpContext(106);
    // This is only the first title; fill() sets it again from the request's status.
    setWindowTitle(FastAddCaption(kOwned).c_str());

    auto* prompt = new QLabel(
        "Please confirm the coins you wish to add.  Highlighted coins will be added to your inventory.  Set the "
        "data below which will be given to all coins added",
        this);
    prompt->setWordWrap(true);
    lblType_ = new QLabel(this);
    lblType_->setObjectName("lblType");
    QFont bold = lblType_->font();
    bold.setBold(true);
    lblType_->setFont(bold);
    lstCoins_ = new QListWidget(this);
    lstCoins_->setObjectName("lstCoins");
    lstCoins_->setAccessibleName("Coins to add");
    lstCoins_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstCoins_->setMinimumHeight(180);
    chkNotOwned_ = new QCheckBox("Only show coins not owned", this);
    chkNotOwned_->setObjectName("chkNotOwned");

    cmbGrade_ = new QComboBox(this);
    cmbGrade_->setObjectName("cmbGrade");
    cmbGrade_->setMinimumWidth(110);
    txtQty_ = new SelectAllLineEdit(this);
    txtQty_->setObjectName("txtQty");
    txtQty_->setMaximumWidth(60);
    auto* values = PriceGroup(this, "Value", "Value", optValue_, txtValue_);
    auto* costs = PriceGroup(this, "Cost", "Cost", optCost_, txtCost_);

    lblGauge_ = new QLabel(this);
    lblGauge_->setObjectName("lblGauge");
    btnOK_ = new QPushButton("OK, &Add", this);
    btnOK_->setObjectName("btnOK");
    btnOK_->setDefault(true);
    btnCancel_ = new QPushButton("&Cancel", this);
    btnCancel_->setObjectName("btnCancel");

    auto* entries = new QHBoxLayout;
    entries->addWidget(new QLabel("Grade", this));
    entries->addWidget(cmbGrade_);
    entries->addSpacing(12);
    entries->addWidget(new QLabel("Qty", this));
    entries->addWidget(txtQty_);
    entries->addStretch();
    auto* prices = new QHBoxLayout;
    prices->addWidget(values);
    prices->addWidget(costs);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblGauge_);
    buttons->addStretch();
    buttons->addWidget(btnOK_);
    buttons->addWidget(btnCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(lblType_);
    layout->addWidget(lstCoins_, 1);
    layout->addWidget(chkNotOwned_);
    layout->addLayout(entries);
    layout->addLayout(prices);
    layout->addLayout(buttons);

    QMenu* file = addMenu("&File");
    QAction* close = file->addAction("&Close Fast Add", this, [this] { closeWindow(); });
    close->setObjectName("mnuClose");

    // clicked fires only for the user. Its state goes into the request, and fill() resets grade,
    // quantity and both price rules as it lists the coins again.
    connect(chkNotOwned_, &QCheckBox::clicked, this, [this](bool on) {
        req_.notOwned = on;
        fill();
    });
    connect(optValue_, &QButtonGroup::idClicked, this, &frmFastAdd::chooseValueRule);
    connect(optCost_, &QButtonGroup::idClicked, this, &frmFastAdd::chooseCostRule);
    // On leaving either amount box, its text is reformatted for the locale through MoneyBoxText.
    for (SelectAllLineEdit* box : {txtValue_, txtCost_})
        connect(box, &SelectAllLineEdit::focusLost, this,
                [this, box] { box->setText(UiText(MoneyBoxText(UiBytes(box->text()), this->app().locale))); });
    connect(btnOK_, &QPushButton::clicked, this, &frmFastAdd::addCoins);
    connect(btnCancel_, &QPushButton::clicked, this, [this] { closeWindow(); });
}

// Before the window loads, the request is only stored, and onLoad fills it.
void frmFastAdd::request(const FastAddRequest& req) {
    req_ = req;
    typeRef_ = RecordRef::At(app().master.mType, req.type);
    collRef_ = RecordRef::At(app().user.iCollection, req.collection);
    if (isLoaded()) {
        BusyCursor busy(app().ui);
        fill();
    }
}

void frmFastAdd::onDataChanged(const Change& c) {
    if (adding_) return;
    switch (c.table) {
        // Only the stored collection position is updated; the list does not depend on it.
        case TableId::Collection: req_.collection = collRef_.Find(app().user.iCollection); return;
        case TableId::Inventory:
            // Inventory matters only when the list hides coins already owned.
            if (req_.notOwned) fillCoins();
            return;
        case TableId::Country:
        case TableId::Category:
        case TableId::Type:
        case TableId::Coin:
            req_.type = typeRef_.Find(app().master.mType);
            // The window closes when its type no longer exists.
            if (req_.type < 0) {
                closeWindow();
                return;
            }
            fillCoins();
            return;
        default: return;
    }
}

void frmFastAdd::onLoad() {
    CenterOnScreen();
    BusyCursor busy(app().ui);
    fill();
}

// Every call goes back to the defaults: quantity 1 and the first option, market value, for both
// value and cost. The amount boxes start disabled, and the value box is then enabled unless the
// status is kWanted.
void frmFastAdd::fill() {
    App& a = app();
    chkNotOwned_->setChecked(req_.notOwned);
    lblGauge_->hide();
    txtQty_->setText("1");
    optValue_->button(0)->setChecked(true);
    optCost_->button(0)->setChecked(true);
    valueRule_ = costRule_ = PriceRule::Market;
    txtValue_->setEnabled(false);
    txtCost_->setEnabled(false);

    setWindowTitle(UiText(FastAddCaption(req_.status)));
    fillCoins();

    cmbGrade_->clear();
    for (const GradeRec& g : a.master.mGrade) cmbGrade_->addItem(UiText(g.sName));
    // The first grade is chosen, or none when the grade table is empty.
    cmbGrade_->setCurrentIndex(cmbGrade_->count() > 0 ? 0 : -1);
    cmbGrade_->setEnabled(true);
    txtQty_->setEnabled(true);
    txtValue_->setEnabled(req_.status != kWanted);
}

void frmFastAdd::fillCoins() {
    App& a = app();
    lstCoins_->clear();
    for (const FastAddEntry& e : FastAddEntries(a.master, a.user, req_.type, req_.notOwned, a.locale)) {
        auto* item = new QListWidgetItem(UiText(e.text), lstCoins_);
        item->setData(Qt::UserRole, e.coin);
        // Every coin starts selected, so OK adds them all unless the user deselects some.
        item->setSelected(true);
    }
    lblType_->setText(UiText(FastAddTypeTitle(a.master, req_.type)));
}

void frmFastAdd::chooseValueRule(int rule) {
    valueRule_ = static_cast<PriceRule>(rule);
    // The amount box can be edited only while its rule is Fixed.
    txtValue_->setEnabled(valueRule_ == PriceRule::Fixed);
}

void frmFastAdd::chooseCostRule(int rule) {
    costRule_ = static_cast<PriceRule>(rule);
    txtCost_->setEnabled(costRule_ == PriceRule::Fixed);
}

void frmFastAdd::showCount(int32_t count) {
    lblGauge_->setText("Records Added:  " + QString::number(count));
    lblGauge_->show();
    // The repaint and the Yield let the count show during FastAddCoins's loop, which calls this
    // with each new count.
    repaint();
    app().ui.Yield();
}

void frmFastAdd::addCoins() {
    App& a = app();
    std::vector<int32_t> coins;
    // Coin ids are taken in list order from the selected items only.
    for (int i = 0; i < lstCoins_->count(); ++i)
        if (lstCoins_->item(i)->isSelected()) coins.push_back(lstCoins_->item(i)->data(Qt::UserRole).toInt());
    FastAddChoices ch;
    ch.grade = UiBytes(cmbGrade_->currentText());
    // The quantity and the fixed amounts are passed as raw text and parsed by FastAddCoins.
    ch.qty = UiBytes(txtQty_->text());
    ch.valueRule = valueRule_;
    ch.fixedValue = UiBytes(txtValue_->text());
    ch.costRule = costRule_;
    ch.fixedCost = UiBytes(txtCost_->text());
    std::vector<int32_t> inserted;
    {
        BusyCursor busy(a.ui);
        // adding_ makes onDataChanged ignore the notices of these insertions, so the list is not
        // rebuilt in the middle of the loop.
        adding_ = true;
        inserted = FastAddCoins(a, coins, req_, ch, [this](int32_t n) { showCount(n); });
        adding_ = false;
    }
    // NotAddedMessage compares the counts selected and inserted. An empty message shows nothing,
    // and the window closes either way.
    if (std::string full = NotAddedMessage(coins.size(), inserted.size()); !full.empty())
        a.ui.Message(full, "Fast Add", Icon::Exclamation, Buttons::Ok);
    closeWindow();
}

}  // namespace velmora
