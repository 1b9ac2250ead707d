/*
 * Edits a country's abbreviation, name and base currency unit. For an existing country, the
 * abbreviation box is locked. saveRecord passes all three box texts to SaveCountry and takes the
 * index that SaveCountry leaves in i as the editor's index.
 */
#include "catalogue/ui/frmCountry.h"

#include <QFormLayout>
#include <QLineEdit>

#include "catalogue/Maintenance.h"

namespace velmora {

frmCountry::frmCountry(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Country", "&Close Country Editor", TableId::Country, 204) {
    setObjectName("frmCountry");
    auto* form = new QFormLayout;
    txtName_ = textBox("txtName", 10);
    txtCountry_ = textBox("txtCountry", 40);
    txtUnit_ = textBox("txtUnit", 40);
    txtName_->setMaximumWidth(120);
    txtCountry_->setMinimumWidth(280);
    form->addRow("Abbreviation:", txtName_);
    form->addRow("Country:", txtCountry_);
    form->addRow("Base Currency Unit:", txtUnit_);
    body()->addLayout(form);
}

void frmCountry::showRecord() {
    const CountryRec& r = app().master.mCountry[static_cast<std::size_t>(index())];
    SetBytes(txtName_, r.sAbbrev);
    SetBytes(txtCountry_, r.sName);
    SetBytes(txtUnit_, r.sCurrency);
}

void frmCountry::lockKeys() { txtName_->setEnabled(false); }

SaveResult frmCountry::saveRecord() {
    int16_t i = static_cast<int16_t>(index());
    // The record is built in the order abbreviation, country name, currency unit. SaveCountry may
    // move i to the saved record's position.
    SaveResult r = SaveCountry(app(), i, {Bytes(txtName_), Bytes(txtCountry_), Bytes(txtUnit_)});
    indexRef() = i;
    return r;
}

}  // namespace velmora
