/*
 * Shows the database maintenance window. Seven table buttons and a Tables menu choose which table
 * is listed, a type chooser narrows the coin list, and New, Detail and Delete act on the selected
 * entry. Each list item stores its record index under Qt::UserRole. Editors open through
 * openEditorOf, which keeps one editor of each kind by closing the open one first. Data changes
 * refill the chooser and the list while keeping the chosen type, held as a RecordRef, and the
 * selected record, found again by id. Delete, a new master file and import or export all close
 * every record editor first, and stop if any stays open.
 */
#include "catalogue/ui/frmDatabase.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "catalogue/Delete.h"
#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmCategory.h"
#include "catalogue/ui/frmCoin.h"
#include "catalogue/ui/frmCountry.h"
#include "catalogue/ui/frmGrade.h"
#include "catalogue/ui/frmMint.h"
#include "catalogue/ui/frmService.h"
#include "catalogue/ui/frmType.h"
#include "catalogue/ui/RecordEditor.h"
#include "exchange/ExchangeView.h"
#include "platform/qt/QtUi.h"
#include "store/Database.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "store/Settings.h"
#include "store/Titles.h"
#include "widgets/Commands.h"
#include "widgets/WindowManager.h"

namespace velmora {

namespace {
// Icons for the table buttons: entry i goes with kMaintenanceTables[i] and button i. There are
// seven, matching the button loop.
const QStyle::StandardPixmap kTableIcons[7] = {
    QStyle::SP_DirIcon,            QStyle::SP_FileDialogDetailedView, QStyle::SP_DriveHDIcon,
    QStyle::SP_DesktopIcon,        QStyle::SP_DialogApplyButton,      QStyle::SP_FileDialogInfoView,
    QStyle::SP_FileDialogListView,
};
}  // namespace

frmDatabase::frmDatabase(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmDatabase");
    setWindowTitle("Database Maintenance");
    setHelpContext(200);
    setFixedBorder();
    buildMenus();
    buildControls();
}

void frmDatabase::buildControls() {
    auto* grid = new QHBoxLayout(this);

    auto* tables = new QVBoxLayout;
    // Button i shows table kMaintenanceTables[i]. MaintenanceButton maps a table back to this
    // position for showTable and the menu names.
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString("btnTable%1").arg(i));
        b->setText(Facts(kMaintenanceTables[static_cast<std::size_t>(i)]).title);
        b->setIcon(style()->standardIcon(kTableIcons[i]));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(true);
        // Auto-exclusive, so exactly the checked button marks the table that is shown.
        b->setAutoExclusive(true);
        connect(b, &QToolButton::clicked, this, [this, i] { showTable(kMaintenanceTables[static_cast<std::size_t>(i)]); });
        tables->addWidget(b);
        btnTable_[i] = b;
    }
    tables->addStretch();
    btnExport_ = new QPushButton("Import / Export Data", this);
    btnExport_->setObjectName("btnExport");
    btnExport_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    connect(btnExport_, &QPushButton::clicked, this, &frmDatabase::importExport);
    tables->addWidget(btnExport_);
    grid->addLayout(tables);

    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    imgIcon_ = new QLabel(this);
    imgIcon_->setObjectName("imgIcon");
    imgIcon_->setFixedSize(32, 32);
    lblTable_ = new QLabel(this);
    lblTable_->setObjectName("lblTable");
    QFont f = lblTable_->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    lblTable_->setFont(f);
    head->addWidget(imgIcon_);
    head->addWidget(lblTable_, 1);
    right->addLayout(head);

    cmbCoinType_ = new QComboBox(this);
    cmbCoinType_->setObjectName("cmbCoinType");
    cmbCoinType_->setMaxVisibleItems(20);
    // activated fires only on a user's choice, so FillChoices setting the index does not re-enter
    // chooseType.
    connect(cmbCoinType_, qOverload<int>(&QComboBox::activated), this, [this](int i) { chooseType(i); });
    right->addWidget(cmbCoinType_);

    lstChoices_ = new QListWidget(this);
    lstChoices_->setAccessibleName("Records");
    lstChoices_->setObjectName("lstChoices");
    lstChoices_->setMinimumSize(420, 320);
    // A double-click does the same as Detail.
    connect(lstChoices_, &QListWidget::itemDoubleClicked, this, [this] { editRecord(); });
    right->addWidget(lstChoices_, 1);

    auto* buttons = new QHBoxLayout;
    btnNew_ = new QPushButton("&New", this);
    btnNew_->setObjectName("btnNew");
    btnDetail_ = new QPushButton("&Detail", this);
    btnDetail_->setObjectName("btnDetail");
    btnDetail_->setDefault(true);
    btnDelete_ = new QPushButton("Dele&te", this);
    btnDelete_->setObjectName("btnDelete");
    connect(btnNew_, &QPushButton::clicked, this, &frmDatabase::newRecord);
    connect(btnDetail_, &QPushButton::clicked, this, &frmDatabase::editRecord);
    connect(btnDelete_, &QPushButton::clicked, this, &frmDatabase::deleteRecord);
    lblVersion_ = new QLabel(this);
    lblVersion_->setObjectName("lblVersion");
    buttons->addWidget(lblVersion_, 1);
    for (auto* b : {btnNew_, btnDetail_, btnDelete_}) buttons->addWidget(b);
    right->addLayout(buttons);
    grid->addLayout(right, 1);
}

void frmDatabase::buildMenus() {
    QMenu* file = addMenu("&File");
    QAction* a = file->addAction("&New Master File");
    a->setObjectName("mnuNewMaster");
    connect(a, &QAction::triggered, this, &frmDatabase::newMasterFile);
    a = file->addAction("&Close Database Editor");
    a->setObjectName("mnuClose");
    connect(a, &QAction::triggered, this, &ChildWindow::closeWindow);

    QMenu* data = addMenu("&Data");
    a = data->addAction("&New Record");
    a->setObjectName("mnuNewRecord");
    connect(a, &QAction::triggered, this, &frmDatabase::newRecord);
    mnuEdit_ = data->addAction("&Edit Record");
    mnuEdit_->setObjectName("mnuEditRecord");
    connect(mnuEdit_, &QAction::triggered, this, &frmDatabase::editRecord);
    mnuDelete_ = data->addAction("&Delete Record");
    mnuDelete_->setObjectName("mnuDeleteRecord");
    connect(mnuDelete_, &QAction::triggered, this, &frmDatabase::deleteRecord);
    data->addSeparator();
    QAction* importItem = data->addAction("&Import / Export Data");
    importItem->setObjectName("mnuImportExport");
    connect(importItem, &QAction::triggered, this, &frmDatabase::importExport);

    QMenu* tables = addMenu("&Tables");
    const std::pair<const char*, TableId> items[] = {
        {"C&ategory Table", TableId::Category}, {"&Type Table", TableId::Type},
        {"&Coin Table", TableId::Coin},         {"&Mintmark Table", TableId::Mint},
        {"&Grade Table", TableId::Grade},       {"Grading &Service Table", TableId::Service},
        {"Cou&ntry Table", TableId::Country}};
    for (auto [caption, table] : items) {
        a = tables->addAction(caption);
        // Named by button position, so a table's menu item and its button share the same number.
        a->setObjectName(QString("mnuTable%1").arg(MaintenanceButton(table)));
        connect(a, &QAction::triggered, this, [this, t = table] { showTable(t); });
    }
}

void frmDatabase::onLoad() {
    CenterOnScreen();
    // The version is read from settings, with "1.0" when none is stored.
    lblVersion_->setText("Master Database Version " +
                         UiText(app().settings.Get("Database", "Version", "1.0")));
    BusyCursor busy(app().ui);
    FillTypeChooser();
    if (cmbCoinType_->count() > 0) {
        cmbCoinType_->setCurrentIndex(0);
        // chooseType also switches to the coin table. The showTable call that follows makes the
        // category table the one shown at start.
        chooseType(0);
    }
    showTable(TableId::Category);
}

bool frmDatabase::onClose() {
    // If an editor refused to close, this window stays open too.
    if (!closeEditors()) return false;
    SaveCatalogueOnClose(app());
    return true;
}

void frmDatabase::FillTypeChooser() {
    cmbCoinType_->clear();
    // Each entry carries its type index as item data.
    for (auto& [text, type] : TypeList(app().master, true)) cmbCoinType_->addItem(UiText(text), int(type));
    int16_t type = chosenType();
    // The previous chosen type is kept while it still exists. Otherwise the first entry is used,
    // and with no entries the type is -1.
    if (type < 0 && cmbCoinType_->count() > 0) type = static_cast<int16_t>(cmbCoinType_->itemData(0).toInt());
    setChosenType(type);
}

int16_t frmDatabase::chosenType() const { return static_cast<int16_t>(chosenType_.Find(app().master.mType)); }

void frmDatabase::setChosenType(int16_t type) {
    const MasterDb& m = app().master;
    chosenType_ = RecordRef::At(m.mType, type);
    heading_.clear();
    startYear_ = endYear_ = 0;
    // Heading and years are cleared first, so an invalid type such as -1 leaves an empty heading
    // and years of 0.
    if (type < 0 || type >= m.iTypes()) return;
    const TypeRec& t = m.mType[static_cast<std::size_t>(type)];
    heading_ = UiText(CoinHeading(m, type));
    startYear_ = t.iStartYear;
    endYear_ = t.iEndYear;
}

void frmDatabase::chooseType(int entry) {
    if (entry < 0 || entry >= cmbCoinType_->count()) return;
    auto type = static_cast<int16_t>(cmbCoinType_->itemData(entry).toInt());
    // The chosen type changes even when the corruption report stops the rest; heading, years and
    // list then stay as they were.
    chosenType_ = RecordRef::At(app().master.mType, type);
    std::string corrupt = CorruptTypeText(app().master, type);
    if (!corrupt.empty()) {
        ShowCorrupt(app().ui, corrupt);
        return;
    }
    setChosenType(type);
    showTable(TableId::Coin);
}

void frmDatabase::onDataChanged(const Change& c) {
    // These tables are not listed here, so their changes need no refill.
    if (c.table == TableId::Value || c.table == TableId::Collection || c.table == TableId::Inventory) return;
    // Every catalogue table feeds the type chooser's entries or the list;
    // the chosen type and the selected record stay where they are.
    const RecordId selected = CatalogueRecordId(app().master, table_, selectedRecord());
    const int32_t hint = selectedRecord();
    FillTypeChooser();
    FillChoices();
    // Found by id with the old index as a hint. If the record is gone, the first row stays
    // selected.
    const int32_t record = FindCatalogueRecord(app().master, table_, selected, hint);
    for (int i = 0; record >= 0 && i < lstChoices_->count(); ++i)
        if (lstChoices_->item(i)->data(Qt::UserRole).toInt() == record) lstChoices_->setCurrentRow(i);
}

void frmDatabase::showTable(TableId table) {
    const int button = MaintenanceButton(table);
    // A table without a button is ignored and nothing changes.
    if (button < 0) return;
    table_ = table;
    btnTable_[button]->setChecked(true);
    lblTable_->setText(btnTable_[button]->text());
    imgIcon_->setPixmap(btnTable_[button]->icon().pixmap(32, 32));
    FillChoices();
}

void frmDatabase::setRecordActions(bool on) {
    btnDetail_->setEnabled(on);
    btnDelete_->setEnabled(on);
    mnuEdit_->setEnabled(on);
    mnuDelete_->setEnabled(on);
}

void frmDatabase::FillChoices() {
    const MasterDb& m = app().master;
    lstChoices_->clear();
    const std::vector<Choice> entries = ChoiceEntries(m, table_, chosenType());
    for (auto& [text, index] : entries) {
        auto* item = new QListWidgetItem(UiText(text), lstChoices_);
        item->setData(Qt::UserRole, index);
    }
    bool coins = table_ == TableId::Coin;
    cmbCoinType_->setVisible(coins);
    cmbCoinType_->setEnabled(coins);
    if (coins) {
        // The number of coins listed for the chosen type, handed to the coin editor for numbering
        // a new coin.
        coinsListed_ = static_cast<int32_t>(entries.size());
        // Keeps the chooser on the chosen type after the chooser has been refilled.
        int at = cmbCoinType_->findData(int(chosenType()));
        if (at >= 0) cmbCoinType_->setCurrentIndex(at);
    }
    if (!entries.empty()) lstChoices_->setCurrentRow(0);
    // An empty list disables Detail, Delete and their menu items.
    setRecordActions(!entries.empty());
}

void frmDatabase::scrollTo(TableId table, int32_t index) {
    // Other tables and new records (index -1) leave the list alone.
    if (table != table_ || index < 0) return;
    for (int i = 0; i < lstChoices_->count(); ++i) {
        QListWidgetItem* item = lstChoices_->item(i);
        if (item->data(Qt::UserRole).toInt() == index) {
            lstChoices_->scrollToItem(item, QAbstractItemView::PositionAtTop);
            lstChoices_->setCurrentItem(item);
            return;
        }
    }
}

int32_t frmDatabase::selectedRecord() const {
    QListWidgetItem* item = lstChoices_->currentItem();
    // Returns -1 when nothing is selected.
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

bool frmDatabase::closeNow(ChildWindow* w) {
    w->closeWindow();
    // A window still shown after closeWindow refused to close, and it is left as it is.
    if (!w->isHidden()) return false;
    // Gone at once, so that the same kind of editor can open again now.
    if (QMdiSubWindow* sub = w->subWindow()) {
        // Removed from the MDI area before deletion when it is still listed there.
        if (wm().area().subWindowList().contains(sub)) wm().area().removeSubWindow(sub);
        delete sub;
    } else {
        delete w;
    }
    return true;
}

bool frmDatabase::closeEditors() {
    bool allClosed = true;
    for (ChildWindow* w : wm().windows()) {
        if (!qobject_cast<RecordEditor*>(w)) continue;
        // Every editor is asked, even after one refuses. The result is false if any stays shown.
        w->closeWindow();
        allClosed = allClosed && w->isHidden();
    }
    return allClosed;
}

template <class W>
void frmDatabase::openEditorOf(int32_t record) {
    // One editor of each kind: the open one closes first, saving its changes
    // as "&OK" would, so that every editor saves to the record it shows.
    if (W* open = wm().find<W>()) {
        // The id is taken before closing, because closing may save and move records. The index is
        // then found again by that id.
        const RecordId id = CatalogueRecordId(app().master, table_, record);
        if (!closeNow(open)) return;
        if (record >= 0) {
            record = FindCatalogueRecord(app().master, table_, id, record);
            // If the record vanished while the open editor saved, no editor opens.
            if (record < 0) return;
        }
    }
    if constexpr (std::is_same_v<W, frmCoin>) {
        int16_t type = chosenType();
        wm().open<frmCoin>([&](frmCoin& w) {
            // The coin editor also gets the chosen type's heading, years and coin count.
            w.request(record, heading_, type, coinsListed_, startYear_, endYear_);
        });
    } else {
        wm().open<W>([&](W& w) { w.request(record); });
    }
}

void frmDatabase::openEditor(int32_t record) {
    switch (table_) {
        case TableId::Category: openEditorOf<frmCategory>(record); break;
        case TableId::Type: openEditorOf<frmType>(record); break;
        case TableId::Mint: openEditorOf<frmMint>(record); break;
        case TableId::Country: openEditorOf<frmCountry>(record); break;
        case TableId::Grade: openEditorOf<frmGrade>(record); break;
        case TableId::Service: openEditorOf<frmService>(record); break;
        case TableId::Coin: openEditorOf<frmCoin>(record); break;
        // Tables without an editor are ignored.
        default: break;
    }
}

void frmDatabase::newRecord() {
    if (table_ == TableId::Coin && cmbCoinType_->count() == 0) return;  // no type to add coins to
    openEditor(-1);
}

void frmDatabase::editRecord() {
    int32_t record = selectedRecord();
    if (record < 0) return;
    openEditor(record);
}

void frmDatabase::deleteRecord() {
    QListWidgetItem* item = lstChoices_->currentItem();
    if (!item) return;
    Prompt p = DeletePrompt(table_, UiBytes(item->text()));
    if (app().ui.Message(p.text, p.title, Icon::Exclamation, Buttons::OkCancel, 1) != Answer::Ok) return;
    // Open editors save first, so that none is left holding a record that
    // moves; the selected record is found again afterwards.
    const int32_t listed = item->data(Qt::UserRole).toInt();
    const RecordId id = CatalogueRecordId(app().master, table_, listed);
    if (!closeEditors()) return;
    // Found again by id, because the editors that just closed may have saved and moved records.
    int32_t record = FindCatalogueRecord(app().master, table_, id, listed);
    int16_t error = 0;
    {
        BusyCursor busy(app().ui);
        error = velmora::DeleteRecord(app(), table_, record);
    }
    // Clears the status text once the delete has finished.
    ShowStatus(app().ui, "");
    if (error != 0) {
        ShowDatabaseError(app().ui, error, CatalogueErrorText(error));
    }
}

void frmDatabase::newMasterFile() {
    if (app().ui.Message(kNewMasterPrompt, "Warning!", Icon::Exclamation, Buttons::YesNo) != Answer::Yes)
        return;
    if (!closeEditors()) return;
    // Runs only after a Yes and after every record editor has closed.
    InitMasterDatabase(app());
}

void frmDatabase::importExport() {
    // An import replaces records under the editors' feet: they close first.
    if (!closeEditors()) return;
    // Runs the exchange command with the maintenance window named as its caller.
    wm().commands().run(command::kMasterExchange, caller::kMaintenance);
}

}  // namespace velmora
