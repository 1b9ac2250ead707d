/*
 * Builds the grade editor's form on the RecordEditor frame: three text boxes for name, value and
 * description, and three options for what the grade applies to. showRecord copies the grade at the
 * editor's index from app().master.mGrade into the form. saveRecord builds a fresh GradeRec from
 * the form and hands it to SaveGrade with the position in i, then makes whatever SaveGrade leaves
 * in i the editor's index.
 */
#include "catalogue/ui/frmGrade.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

#include "catalogue/Maintenance.h"
#include "store/Numbers.h"

namespace velmora {

frmGrade::frmGrade(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Grade", "&Close Grade Editor", TableId::Grade, 205) {
    setObjectName("frmGrade");
    auto* form = new QFormLayout;
    txtName_ = textBox("txtName", 10);
    txtValue_ = textBox("txtValue", 2);
    txtDescrip_ = textBox("txtDescrip", 40);
    txtName_->setMaximumWidth(120);
    txtValue_->setMaximumWidth(50);
    txtDescrip_->setMinimumWidth(280);
    form->addRow("Grade:", txtName_);
    form->addRow("Grade Value:", txtValue_);
    form->addRow("Description:", txtDescrip_);
    // The group makes the three options exclusive, and each button's id equals the iAppliesTo
    // value it stands for.
    auto* group = new QButtonGroup(this);
    auto* options = new QHBoxLayout;
    const char* captions[3] = {"Regular Grade", "Proof Grade", "Misc. Grade"};
    for (int i = 0; i < 3; ++i) {
        optAppliesTo_[i] = new QRadioButton(captions[i], this);
        optAppliesTo_[i]->setObjectName(QString("optAppliesTo%1").arg(i));
        group->addButton(optAppliesTo_[i], i);
        options->addWidget(optAppliesTo_[i]);
        // Only a click by the user marks the record changed; setChecked in showRecord does not
        // emit clicked.
        connect(optAppliesTo_[i], &QRadioButton::clicked, this, [this] { setChanged(true); });
    }
    form->addRow(options);
    body()->addLayout(form);
}

void frmGrade::showRecord() {
    const GradeRec& r = app().master.mGrade[static_cast<std::size_t>(index())];
    SetBytes(txtName_, r.sName);
    txtValue_->setText(QString::number(r.iValue));
    SetBytes(txtDescrip_, r.sDescrip);
    // A stored value outside 0..2 leaves the options as they were instead of indexing past the
    // array.
    if (r.iAppliesTo >= 0 && r.iAppliesTo <= 2) optAppliesTo_[r.iAppliesTo]->setChecked(true);
}

SaveResult frmGrade::saveRecord() {
    GradeRec g;
    g.sName = Bytes(txtName_);
    g.sDescrip = Bytes(txtDescrip_);
    // The value is the number the box's text starts with, as LeadingNumber reads it, rounded to a
    // 16-bit integer by RoundToInt16.
    g.iValue = RoundToInt16(LeadingNumber(Bytes(txtValue_)));
    // With no option checked, iAppliesTo keeps GradeRec's default.
    for (int16_t i = 0; i < 3; ++i)
        if (optAppliesTo_[i]->isChecked()) g.iAppliesTo = i;
    int16_t i = static_cast<int16_t>(index());
    SaveResult r = SaveGrade(app(), i, g);
    indexRef() = i;
    return r;
}

}  // namespace velmora
