/*
 * Edits a grading service on the RecordEditor frame, filled from mService at the editor's index.
 * txtName_ holds the service's abbreviation and txtService_ holds its full name.
 */
#include "catalogue/ui/frmService.h"

#include <QFormLayout>
#include <QLineEdit>

#include "catalogue/Maintenance.h"

namespace velmora {

frmService::frmService(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Grading Service", "&Close Grading Service Editor", TableId::Service, 206) {
    setObjectName("frmService");
    auto* form = new QFormLayout;
    txtName_ = textBox("txtName", 10);
    txtService_ = textBox("txtService", 40);
    txtName_->setMaximumWidth(120);
    txtService_->setMinimumWidth(280);
    form->addRow("Abbreviation:", txtName_);
    form->addRow("Name:", txtService_);
    body()->addLayout(form);
}

void frmService::showRecord() {
    const ServiceRec& r = app().master.mService[static_cast<std::size_t>(index())];
    SetBytes(txtName_, r.sAbbrev);
    SetBytes(txtService_, r.sName);
}

// The pair goes to SaveService as abbreviation then name, and whatever SaveService leaves in i
// becomes the editor's index.
SaveResult frmService::saveRecord() {
    int16_t i = static_cast<int16_t>(index());
    SaveResult r = SaveService(app(), i, {Bytes(txtName_), Bytes(txtService_)});
    indexRef() = i;
    return r;
}

}  // namespace velmora
