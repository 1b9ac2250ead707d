/*
 * Edits one coin category: its name, years, country, denomination and three flags. onLoad fills
 * the country list from the master table before the base load shows the record. showCurrency
 * places the chosen country's currency unit, lowercased, beside the denomination. For an existing
 * category, lockKeys disables every field but the ending year, and saveRecord starts from the
 * stored record, so only the ending year comes from the controls.
 */
#include "catalogue/ui/frmCategory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "catalogue/Maintenance.h"
#include "catalogue/ui/frmDatabase.h"
#include "platform/qt/QtUi.h"
#include "store/Numbers.h"

namespace velmora {

frmCategory::frmCategory(App& app, WindowManager& wm)
    : RecordEditor(app, wm, "Coin Category", "&Close Category Editor", TableId::Category, 201) {
    setObjectName("frmCategory");
    auto* form = new QFormLayout;
    txtName_ = textBox("txtName", 40);
    txtName_->setMinimumWidth(280);
    txtStartYear_ = textBox("txtStartYear", 4);
    txtEndYear_ = textBox("txtEndYear", 4);
    txtStartYear_->setMaximumWidth(60);
    txtEndYear_->setMaximumWidth(60);
    cmbCountry_ = new QComboBox(this);
    cmbCountry_->setObjectName("cmbCountry");
    watch(cmbCountry_);
    // Connected after watch, so a user's choice both sets the changed flag and refreshes the unit.
    connect(cmbCountry_, qOverload<int>(&QComboBox::activated), this, [this] { showCurrency(); });
    QHBoxLayout* denomination = denominationRow(txtDenomination_, lblCurrencyUnit_);
    chkSet_ = new QCheckBox("Coin Set", this);
    chkSet_->setObjectName("chkSet");
    chkBullion_ = new QCheckBox("Bullion Coin", this);
    chkBullion_->setObjectName("chkBullion");
    chkCommem_ = new QCheckBox("Commemorative", this);
    chkCommem_->setObjectName("chkCommem");
    auto* checks = new QHBoxLayout;
    for (QCheckBox* c : {chkSet_, chkBullion_, chkCommem_}) {
        watch(c);
        checks->addWidget(c);
    }
    form->addRow("Name:", txtName_);
    form->addRow("Starting Year:", txtStartYear_);
    form->addRow("Ending Year:", txtEndYear_);
    form->addRow("Country:", cmbCountry_);
    form->addRow("Denomination:", denomination);
    form->addRow(checks);
    body()->addLayout(form);
}

void frmCategory::onLoad() {
    cmbCountry_->clear();
    // Refilled on every load, so the list matches the current country table. Each entry's position
    // equals its country index.
    for (const CountryRec& c : app().master.mCountry) cmbCountry_->addItem(UiText(c.sAbbrev));
    // No country is chosen until showRecord picks one. A new category starts blank.
    cmbCountry_->setCurrentIndex(-1);
    RecordEditor::onLoad();
}

void frmCategory::showCurrency() {
    int i = cmbCountry_->currentIndex();
    const MasterDb& m = app().master;
    // With no country chosen (index -1), or an index past the table's end, the unit label is
    // blank.
    lblCurrencyUnit_->setText(i >= 0 && i < m.iCountries()
                                  ? UiText(m.mCountry[static_cast<std::size_t>(i)].sCurrency).toLower()
                                  : QString());
}

void frmCategory::showRecord() {
    const CategoryRec& r = app().master.mCategory[static_cast<std::size_t>(index())];
    SetBytes(txtName_, r.sName);
    txtStartYear_->setText(QString::number(r.iStartYear));
    // An ending year of 0 is shown as an empty box.
    txtEndYear_->setText(r.iEndYear == 0 ? QString() : QString::number(r.iEndYear));
    // Shown with four decimals. The stored value stays exact on save because saveRecord copies the
    // record.
    txtDenomination_->setText(UiText(FormatSingle(r.fDenomination, "#0.0000", this->app().locale)));
    // A stored country outside the list's range shows no choice instead of a wrong one.
    cmbCountry_->setCurrentIndex(r.iCountry >= 0 && r.iCountry < cmbCountry_->count() ? r.iCountry : -1);
    showCurrency();
    chkSet_->setChecked(IsSet(r.bSet));
    chkBullion_->setChecked(IsSet(r.bBullion));
    chkCommem_->setChecked(IsSet(r.bCommem));
}

void frmCategory::lockKeys() {
    for (QWidget* w : std::initializer_list<QWidget*>{txtName_, txtStartYear_, txtDenomination_, cmbCountry_, chkSet_,
                                                      chkBullion_, chkCommem_})
        w->setEnabled(false);
}

SaveResult frmCategory::saveRecord() {
    const MasterDb& m = app().master;
    CategoryRec c;
    // Narrowed to int16. A new record's -1 stays -1.
    int16_t i = static_cast<int16_t>(index());
    // If the index is past the table's end, the record is built from the controls as if it were
    // new.
    if (!isNew() && i < m.iCategories()) {
        // Only the ending year can change; the locked fields keep their
        // stored values exactly (the denomination shown is rounded).
        c = m.mCategory[static_cast<std::size_t>(i)];
    } else {
        c.sName = Bytes(txtName_);
        c.iStartYear = YearOf(Bytes(txtStartYear_));
        // The chosen abbreviation names the country, whatever moved in the
        // country table since the list was filled.
        c.iCountry = -1;
        std::string abbrev = UiBytes(cmbCountry_->currentText());
        // Takes the first country whose abbreviation matches. No match, or no choice, leaves -1.
        if (cmbCountry_->currentIndex() >= 0)
            for (int16_t k = 0; k < m.iCountries(); ++k)
                if (m.mCountry[static_cast<std::size_t>(k)].sAbbrev == abbrev) {
                    c.iCountry = k;
                    break;
                }
        // The text is parsed with the app's locale and narrowed to float.
        c.fDenomination = static_cast<float>(TypedNumber(Bytes(txtDenomination_), this->app().locale));
        c.bSet = Flag(chkSet_->isChecked());
        c.bBullion = Flag(chkBullion_->isChecked());
        c.bCommem = Flag(chkCommem_->isChecked());
    }
    // Read from the box in both branches; this is the only field an existing category can change.
    c.iEndYear = YearOf(Bytes(txtEndYear_));
    SaveResult r = SaveCategory(app(), i, c);
    // SaveCategory may move i, for example to a new record's position. Writing it back lets apply
    // find the saved record's id.
    indexRef() = i;
    return r;
}


}  // namespace velmora
