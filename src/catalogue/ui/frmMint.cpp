/*
 * Edits a mint mark on the RecordEditor frame with two boxes, mark and mint name, filled from
 * mMint at the editor's index.
 */
#include "catalogue/ui/frmMint.h"

#include <QFormLayout>
#include <QLineEdit>

#include "catalogue/Maintenance.h"

namespace velmora {

frmMint::frmMint(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Mint Mark", "&Close Mintmark Editor", TableId::Mint, 207) {
    setObjectName("frmMint");
    auto* form = new QFormLayout;
    txtMark_ = textBox("txtMark", 2);
    txtMint_ = textBox("txtMint", 40);
    txtMark_->setMaximumWidth(50);
    txtMint_->setMinimumWidth(280);
    form->addRow("Mark:", txtMark_);
    form->addRow("Mint:", txtMint_);
    body()->addLayout(form);
}

void frmMint::showRecord() {
    const MintRec& r = app().master.mMint[static_cast<std::size_t>(index())];
    SetBytes(txtMark_, r.sMark);
    SetBytes(txtMint_, r.sName);
}

// The pair goes to SaveMint as mark then name, and whatever SaveMint leaves in i becomes the
// editor's index.
SaveResult frmMint::saveRecord() {
    int16_t i = static_cast<int16_t>(index());
    SaveResult r = SaveMint(app(), i, {Bytes(txtMark_), Bytes(txtMint_)});
    indexRef() = i;
    return r;
}

}  // namespace velmora
