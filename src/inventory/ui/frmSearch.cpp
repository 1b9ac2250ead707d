/*
 * Searches the inventory by type, date, mint mark and variety, lists the matching lines, and opens
 * a line's record in the detail window on a double-click. search fills results_ with the records
 * behind the lines, held so that they keep pointing at the same records while the inventory
 * changes. onDataChanged prunes the lines of removed records and refills the type chooser when the
 * catalogue tables change. typeChosen_ follows the chooser through currentIndexChanged, so the
 * chosen type can be found again after a refill.
 */
#include "inventory/ui/frmSearch.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include "inventory/ui/frmInvDetail.h"
#include "platform/qt/QtUi.h"
#include "store/App.h"
#include "store/Titles.h"
#include "widgets/Controls.h"
#include "widgets/WindowManager.h"

namespace velmora {

frmSearch::frmSearch(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setFixedBorder();
    setHelpContext(102);
    setWindowTitle("Inventory Search");

    cmbType_ = new QComboBox(this);
    cmbType_->setObjectName("cmbType");
    cmbType_->setMinimumWidth(360);
    cmbType_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtDate_ = new SelectAllLineEdit(this);
    txtDate_->setObjectName("txtDate");
    txtMint_ = new SelectAllLineEdit(this);
    txtMint_->setObjectName("txtMint");
    txtVariety_ = new SelectAllLineEdit(this);
    txtVariety_->setObjectName("txtVariety");
    txtDate_->setMaximumWidth(60);
    txtMint_->setMaximumWidth(40);
    cmdOK_ = new QPushButton("&Search", this);
    cmdOK_->setObjectName("cmdOK");
    cmdOK_->setDefault(true);
    cmdOK_->setAutoDefault(true);
    cmdClear_ = new QPushButton("&Clear", this);
    cmdClear_->setObjectName("cmdClear");
    lstResults_ = new QListWidget(this);
    lstResults_->setAccessibleName("Matches Found");
    lstResults_->setObjectName("lstResults");
    lstResults_->setMinimumSize(520, 220);
    lstResults_->setUniformItemSizes(true);

    auto* criteria = new QGridLayout;
    criteria->addWidget(new QLabel("Type", this), 0, 0);
    criteria->addWidget(cmbType_, 0, 1, 1, 5);
    criteria->addWidget(new QLabel("Date", this), 1, 0);
    criteria->addWidget(txtDate_, 1, 1);
    criteria->addWidget(new QLabel("Mintmark", this), 1, 2, Qt::AlignRight);
    criteria->addWidget(txtMint_, 1, 3);
    criteria->addWidget(new QLabel("Variety", this), 1, 4, Qt::AlignRight);
    criteria->addWidget(txtVariety_, 1, 5);
    criteria->setColumnStretch(5, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK_);
    buttons->addWidget(cmdClear_);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(criteria, 1);
    top->addLayout(buttons);
    auto* heading = new QHBoxLayout;
    heading->addWidget(new QLabel("Matches Found", this));
    heading->addStretch();
    heading->addWidget(new QLabel("(Double-click to open inventory record)", this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(heading);
    layout->addWidget(lstResults_, 1);

    QMenu* file = addMenu("&File");
    file->addAction("&Close Search", this, [this] { closeWindow(); })->setObjectName("mnuClose");

    // Mint marks are kept in upper case: the text is upper-cased when the box loses focus.
    connect(txtMint_, &SelectAllLineEdit::focusLost, this, [this] { txtMint_->setText(txtMint_->text().toUpper()); });
    connect(cmbType_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // The item data holds the type's position in mType, and the reference keeps that type by
        // identity; an empty selection gives position -1.
        typeChosen_ = RecordRef::At(this->app().master.mType, i < 0 ? -1 : cmbType_->itemData(i).toInt());
    });
    connect(cmdOK_, &QPushButton::clicked, this, &frmSearch::search);
    connect(cmdClear_, &QPushButton::clicked, this, &frmSearch::clearFields);
    connect(lstResults_, &QListWidget::itemDoubleClicked, this, &frmSearch::openResult);
    // Enter in a criteria box searches.
    for (SelectAllLineEdit* box : {txtDate_, txtMint_, txtVariety_})
        connect(box, &QLineEdit::returnPressed, this, &frmSearch::search);
}

void frmSearch::onLoad() {
    CenterOnScreen();
    fillTypes();
    // The chooser starts empty, which search sends as type -1.
    cmbType_->setCurrentIndex(-1);
    // Four characters for a year and two for a mint mark.
    txtDate_->setMaxLength(4);
    txtMint_->setMaxLength(2);
    txtVariety_->setMaxLength(40);
    clearFields();
    lstResults_->clear();
}

void frmSearch::fillTypes() {
    cmbType_->clear();
    for (const auto& [text, index] : TypeList(app().master, true)) cmbType_->addItem(UiText(text), index);
}

void frmSearch::onDataChanged(const Change& c) {
    switch (c.table) {
        case TableId::Country:
        case TableId::Category:
        case TableId::Type: {
            // The chooser holds type positions: the chosen type is found
            // again by identity before they are replaced.
            RecordRef chosen = typeChosen_;
            const int32_t type = chosen.Find(app().master.mType);
            fillTypes();
            cmbType_->setCurrentIndex(type < 0 ? -1 : cmbType_->findData(type));
            return;
        }
        case TableId::Inventory: {
            // Only a removal can drop a line. When lines_ is empty the list holds no found record,
            // so there is nothing to prune.
            if (c.kind == Change::Inserted || c.kind == Change::Changed || lines_.isEmpty()) return;
            // Positions gives each held record's current position, negative once the record is
            // removed. With three held records of which the second was removed, the second entry
            // of at is negative; the first and third lines are kept and results_ is rebuilt from
            // their two positions.
            const std::vector<int32_t> at = results_.Positions(app().user);
            std::vector<int32_t> kept;
            QStringList texts;
            for (std::size_t i = 0; i < at.size() && i < static_cast<std::size_t>(lines_.size()); ++i)
                if (at[i] >= 0) {
                    kept.push_back(at[i]);
                    texts << lines_[static_cast<qsizetype>(i)];
                }
            // None of these results was removed, so the list stays as it is.
            if (kept.size() == at.size()) return;
            results_ = HeldRecords(app().user, kept);
            lines_ = texts;
            lstResults_->clear();
            lstResults_->addItems(lines_);
            return;
        }
        default: return;
    }
}

void frmSearch::clearFields() {
    cmbType_->setCurrentIndex(-1);
    txtDate_->clear();
    txtMint_->clear();
    txtVariety_->clear();
}

void frmSearch::search() {
    lstResults_->clear();
    // Repainting now shows the emptied list while the search runs.
    lstResults_->repaint();
    SearchCriteria c;
    c.type = cmbType_->currentIndex() < 0 ? -1 : cmbType_->currentData().toInt();
    c.date = UiBytes(txtDate_->text());
    c.mint = UiBytes(txtMint_->text());
    c.variety = UiBytes(txtVariety_->text());
    std::vector<std::pair<std::string, int32_t>> lines;
    {
        // The busy cursor lasts only as long as the search itself.
        BusyCursor busy(app().ui);
        lines = SearchInventory(app(), c);
    }
    std::vector<int32_t> records;
    records.reserve(lines.size());
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    bool found = false;
    for (const auto& [text, record] : lines) {
        texts << UiText(text);
        records.push_back(record);
        // A line with a negative record, such as the no-match message, does not count as a find.
        // When nothing was found, lines_ stays empty and onDataChanged leaves the list alone.
        found = found || record >= 0;
    }
    results_ = HeldRecords(app().user, records);
    lines_ = found ? texts : QStringList();
    lstResults_->addItems(texts);
}

void frmSearch::openResult(QListWidgetItem* item) {
    int row = lstResults_->row(item);
    if (row < 0) return;
    // The list rows and results_ were built from the same lines in the same order, so a row number
    // is also an index into results_; the result is negative when no record stands behind the row.
    int32_t record = results_.Position(app().user, static_cast<std::size_t>(row));
    if (record < 0) return;  // "No matches found.", or a record removed since
    SearchOpen o = SearchOpenRequest(app(), record);
    // The picture names come from the record's type when it has one; otherwise the names from an
    // earlier opening are passed on unchanged.
    if (o.type >= 0) {
        const TypeRec& t = app().master.mType[static_cast<std::size_t>(o.type)];
        obverse_ = t.sObverseFile;
        reverse_ = t.sReverseFile;
    }
    openDetail(o);
}

void frmSearch::openDetail(const SearchOpen& o) {
    DetailRequest req;
    req.record = o.record;
    req.type = o.type;
    // The request names no catalogue coin, only the record, its type, collection and status.
    req.coin = -1;
    req.collection = o.collection;
    req.status = o.status;
    req.obverse = obverse_;
    req.reverse = reverse_;
    wm().open<frmInvDetail>([&](frmInvDetail& d) { d.request(req); });
}

}  // namespace velmora
