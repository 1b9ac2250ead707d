/*
 * Edits a coin type on the RecordEditor frame through a form of category, name, years, face value,
 * metal and weight, two pictures with their file names, and three note boxes. Choosing a category,
 * by hand or from showRecord, copies its years, face value, currency unit and bullion flag into
 * the editor. showWeight then decides from that flag and the metal whether the weight row shows,
 * how it is labelled and how many decimals it keeps. Pictures are named relative to the data
 * folder and are chosen by double-clicking them. saveRecord starts from the stored type and sets
 * category, name, start year and face value only for a new type, which are the same four boxes
 * lockKeys disables.
 */
#include "catalogue/ui/frmType.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTextEdit>

#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmDatabase.h"
#include "inventory/Pictures.h"
#include "platform/qt/QtUi.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "values/Metal.h"
#include "widgets/WindowManager.h"

namespace velmora {

frmType::frmType(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Coin Type", "&Close Type Editor", TableId::Type, 202) {
    setObjectName("frmType");
    auto* columns = new QHBoxLayout;
    auto* form = new QFormLayout;
    cmbCategory_ = new QComboBox(this);
    cmbCategory_->setObjectName("cmbCategory");
    cmbCategory_->setMinimumWidth(260);
    // watch is applied to both combo boxes. cmbCategory_ also drives chooseCategory.
    watch(cmbCategory_);
    // activated fires only on a choice by the user, not on setCurrentIndex, so showRecord calls
    // chooseCategory itself.
    connect(cmbCategory_, qOverload<int>(&QComboBox::activated), this, &frmType::chooseCategory);
    txtName_ = textBox("txtName", 40);
    txtStartYear_ = textBox("txtStartYear", 4);
    txtEndYear_ = textBox("txtEndYear", 4);
    txtStartYear_->setMaximumWidth(60);
    txtEndYear_->setMaximumWidth(60);
    // Leaving the start-year box rewrites it through LeaveTypeStartYear against the category's
    // years, which chooseCategory keeps in categStart_ and categEnd_.
    OnLeave(txtStartYear_, [this] {
        txtStartYear_->setText(UiText(LeaveTypeStartYear(Bytes(txtStartYear_), categStart_, categEnd_)));
    });
    // The end year is checked against the start year box as it stands and the category's last
    // year.
    OnLeave(txtEndYear_, [this] {
        txtEndYear_->setText(UiText(LeaveTypeEndYear(Bytes(txtEndYear_), Bytes(txtStartYear_), categEnd_)));
    });
    QHBoxLayout* face = denominationRow(txtDenomination_, lblCurrencyUnit_);
    cmbMetal_ = new QComboBox(this);
    cmbMetal_->setObjectName("cmbMetal");
    for (const MetalName& metal : kMetalList) cmbMetal_->addItem(metal.name, int(metal.code));
    watch(cmbMetal_);
    // Any metal change, including the -1 set by onLoad, reruns showWeight so the label and
    // visibility follow the metal.
    connect(cmbMetal_, &QComboBox::currentIndexChanged, this, [this] { showWeight(); });
    txtWeight_ = textBox("txtWeight", 0);
    txtWeight_->setMaximumWidth(80);
    // On leaving, the weight is reformatted with weightPattern. That means four decimals for a
    // fine weight and two otherwise, so the text always matches the current label.
    OnLeave(txtWeight_, [this] {
        txtWeight_->setText(UiText(ReformatNumber(Bytes(txtWeight_), weightPattern(), this->app().locale)));
    });
    lblWeight_ = new QLabel("Weight:", this);
    lblWeight_->setObjectName("lblWeight");
    lblOz_ = new QLabel("oz.", this);
    auto* weight = new QHBoxLayout;
    weight->addWidget(txtWeight_);
    weight->addWidget(lblOz_, 1);
    form->addRow("Category:", cmbCategory_);
    form->addRow("Type Name:", txtName_);
    form->addRow("Starting Year:", txtStartYear_);
    form->addRow("Ending Year:", txtEndYear_);
    form->addRow("Face Value:", face);
    form->addRow("Metal:", cmbMetal_);
    form->addRow(lblWeight_, weight);
    columns->addLayout(form, 1);

    auto* pictures = new QGridLayout;
    const char* headings[2] = {"Obverse", "Reverse"};
    for (int side = 0; side < 2; ++side) {
        auto* heading = new QLabel(headings[side], this);
        heading->setAlignment(Qt::AlignCenter);
        imgCoin_[side] = new QLabel(this);
        imgCoin_[side]->setObjectName(QString("imgCoin%1").arg(side));
        imgCoin_[side]->setFixedSize(140, 140);
        imgCoin_[side]->setFrameShape(QFrame::StyledPanel);
        imgCoin_[side]->setScaledContents(true);
        imgCoin_[side]->setToolTip("Double-click to choose the picture");
        // eventFilter takes the double-clicks on these labels.
        imgCoin_[side]->installEventFilter(this);
        txtFile_[side] = textBox(side == 0 ? "txtObvFile" : "txtRevFile", 80);
        txtFile_[side]->setAccessibleName(side == 0 ? "Obverse picture file" : "Reverse picture file");
        pictures->addWidget(heading, 0, side);
        pictures->addWidget(imgCoin_[side], 1, side);
        pictures->addWidget(txtFile_[side], 2, side);
    }
    columns->addLayout(pictures);
    body()->addLayout(columns);

    auto* notes = new QFormLayout;
    txtGradeNotes_ = notesBox("txtGradeNotes");
    txtHistNotes_ = notesBox("txtHistNotes");
    txtTypeNotes_ = notesBox("txtTypeNotes");
    for (QTextEdit* e : {txtGradeNotes_, txtHistNotes_, txtTypeNotes_}) e->setFixedHeight(70);
    notes->addRow("Grading:", txtGradeNotes_);
    notes->addRow("History:", txtHistNotes_);
    notes->addRow("Type Notes:", txtTypeNotes_);
    body()->addLayout(notes);
}

// A double-click on either picture opens the file chooser for that side and is consumed. Every
// other event goes on to RecordEditor.
bool frmType::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick)
        for (int side = 0; side < 2; ++side)
            if (o == imgCoin_[side]) {
                choosePicture(side);
                return true;
            }
    return RecordEditor::eventFilter(o, e);
}

// The chooser is refilled from the catalogue on each load, with each entry's data set to the
// category's position. Category, metal, pictures and bullion_ are reset before
// RecordEditor::onLoad runs.
void frmType::onLoad() {
    const MasterDb& m = app().master;
    cmbCategory_->clear();
    // The list is rebuilt so the category positions in the item data match the current catalogue.
    for (int16_t i = 0; i < m.iCategories(); ++i) cmbCategory_->addItem(UiText(CategoryChoiceText(m, i)), int(i));
    cmbCategory_->setCurrentIndex(-1);
    cmbMetal_->setCurrentIndex(-1);
    for (int side = 0; side < 2; ++side) imgCoin_[side]->clear();
    // With bullion_ false and no metal chosen, fineWeight is false, so the weight row stays hidden
    // until a category or metal shows it.
    bullion_ = false;
    showWeight();
    RecordEditor::onLoad();
}

// Maps a chooser entry to a category through its item data. An entry of -1, for example from a
// findData miss, or a position past the table returns with nothing changed.
void frmType::chooseCategory(int entry) {
    const MasterDb& m = app().master;
    int16_t k = entry < 0 ? -1 : static_cast<int16_t>(cmbCategory_->itemData(entry).toInt());
    if (k < 0 || k >= m.iCategories()) return;
    const CategoryRec& c = m.mCategory[static_cast<std::size_t>(k)];
    setChanged(true);
    categStart_ = c.iStartYear;
    categEnd_ = c.iEndYear;
    // The face value shown is the category's, with three decimals. showRecord then overwrites it
    // with the type's own value.
    txtDenomination_->setText(UiText(FormatSingle(c.fDenomination, "#0.000", this->app().locale)));
    const CountryRec* country = CountryOf(m, c);
    // The currency unit is lower-cased and left empty when the category's country is not found.
    lblCurrencyUnit_->setText(country ? UiText(country->sCurrency).toLower() : QString());
    bullion_ = IsSet(c.bBullion);
    showWeight();
}

// True only when the category is not bullion and the chosen metal is precious. With no metal
// chosen, -1 is tested.
bool frmType::fineWeight() const {
    const int metal = cmbMetal_->currentIndex() < 0 ? -1 : cmbMetal_->currentData().toInt();
    return !bullion_ && IsPreciousMetal(static_cast<int16_t>(metal));
}

// Four decimals for a fine weight, two for any other.
const char* frmType::weightPattern() const { return fineWeight() ? "#0.0000" : "#0.00"; }

// For example, a bullion category of any metal shows "Weight:", a gold type in another category
// shows "Fine weight:", and a copper type in another category hides the whole row.
void frmType::showWeight() {
    const bool fine = fineWeight();
    lblWeight_->setText(fine ? "Fine weight:" : "Weight:");
    for (QWidget* w : std::initializer_list<QWidget*>{lblWeight_, txtWeight_, lblOz_}) w->setVisible(bullion_ || fine);
}

// Order matters here. The category comes first so chooseCategory sets bullion_ and the category's
// years. The metal comes next so weightPattern sees both before the weight is formatted. The face
// value comes after the category so the type's own value replaces the category's.
void frmType::showRecord() {
    const MasterDb& m = app().master;
    const TypeRec& t = m.mType[static_cast<std::size_t>(index())];
    SetBytes(txtName_, t.sName);
    int entry = cmbCategory_->findData(int(t.iCateg));
    cmbCategory_->setCurrentIndex(entry);
    chooseCategory(entry);
    cmbMetal_->setCurrentIndex(cmbMetal_->findData(int(t.iMetal)));
    txtStartYear_->setText(QString::number(t.iStartYear));
    txtDenomination_->setText(UiText(FormatSingle(t.fDenomination, "#0.000", this->app().locale)));
    txtWeight_->setText(UiText(FormatSingle(t.fWeight, weightPattern(), this->app().locale)));
    // An end year of 0 shows as an empty box.
    txtEndYear_->setText(t.iEndYear == 0 ? QString() : QString::number(t.iEndYear));
    txtGradeNotes_->setPlainText(UiText(t.sGradeNotes));
    txtHistNotes_->setPlainText(UiText(t.sHistNotes));
    txtTypeNotes_->setPlainText(UiText(t.sTypeNotes));
    SetBytes(txtFile_[0], t.sObverseFile);
    SetBytes(txtFile_[1], t.sReverseFile);
    loadPicture(0);
    loadPicture(1);
}

// The category, name, start year and face value of an existing type cannot be edited. saveRecord
// keeps them from the stored record.
void frmType::lockKeys() {
    for (QWidget* w : std::initializer_list<QWidget*>{cmbCategory_, txtName_, txtStartYear_, txtDenomination_})
        w->setEnabled(false);
}

// The file name is trimmed and resolved through PictureFile under the data folder. An empty name
// clears the picture.
void frmType::loadPicture(int side) {
    std::string name(Trim(Bytes(txtFile_[side])));
    QPixmap picture;
    if (!name.empty()) picture.load(QString::fromStdString(PictureFile(app().dataDir, name).string()));
    imgCoin_[side]->setPixmap(picture);  // a picture that cannot be loaded stays empty
}

// A cancelled choice, or a file that does not exist, leaves the box, the picture and the changed
// state untouched.
void frmType::choosePicture(int side) {
    FileRequest request;
    request.title = "Open Image File";
    request.folder = QString::fromStdString(app().dataDir.string());
    request.filter = "Bitmap Images (*.bmp);;PNG and JPEG Images (*.png *.jpg *.jpeg);;"
                     "All Pictures (*.bmp *.png *.jpg *.jpeg)";
    request.defaultSuffix = "bmp";
    request.fileName = "*.bmp";
    std::optional<QString> chosen = wm().files().choose(request);
    if (!chosen || !QFileInfo::exists(*chosen)) return;
    // The box stores the name PictureName makes relative to the data folder, not the full path the
    // chooser returned.
    txtFile_[side]->setText(UiText(PictureName(app().dataDir, chosen->toStdString())));
    setChanged(true);
    loadPicture(side);
}

// An existing type is copied first so that its locked fields, and any field not on the form, keep
// their stored values.
SaveResult frmType::saveRecord() {
    const MasterDb& m = app().master;
    TypeRec t;
    int16_t i = static_cast<int16_t>(index());
    if (!isNew() && i < m.iTypes()) t = m.mType[static_cast<std::size_t>(i)];
    std::string categText = UiBytes(cmbCategory_->currentText());
    if (isNew()) {
        // Found by its entry, whatever moved in the category table since the
        // list was filled.
        t.iCateg = cmbCategory_->currentIndex() < 0 ? int16_t(-1) : CategoryByChoiceText(m, categText);
        t.sName = Bytes(txtName_);
        t.iStartYear = YearOf(Bytes(txtStartYear_));
        t.fDenomination = static_cast<float>(TypedNumber(Bytes(txtDenomination_), this->app().locale));
    }
    t.iEndYear = YearOf(Bytes(txtEndYear_));
    // With no metal chosen, kOther is stored.
    t.iMetal = cmbMetal_->currentIndex() < 0 ? int16_t(kOther) : static_cast<int16_t>(cmbMetal_->currentData().toInt());
    t.fWeight = static_cast<float>(TypedNumber(Bytes(txtWeight_), this->app().locale));
    t.sObverseFile = Bytes(txtFile_[0]);
    t.sReverseFile = Bytes(txtFile_[1]);
    // Each note's lines are stored separated by CR LF.
    t.sGradeNotes = CrLfLines(UiBytes(txtGradeNotes_->toPlainText()));
    t.sHistNotes = CrLfLines(UiBytes(txtHistNotes_->toPlainText()));
    t.sTypeNotes = CrLfLines(UiBytes(txtTypeNotes_->toPlainText()));
    // The category's text goes along with the record, and whatever SaveType leaves in i becomes
    // the editor's index.
    SaveResult r = SaveType(app(), i, t, categText);
    indexRef() = i;
    return r;
}


}  // namespace velmora
