/*
 * Declares the category editor, a RecordEditor whose controls are built in the constructor. It
 * overrides onLoad to fill the country list before loading, and showCurrency keeps the unit label
 * matched to the chosen country.
 */
#pragma once
// The category editor.

#include "catalogue/ui/RecordEditor.h"

class QLabel;

namespace velmora {

class frmCategory : public RecordEditor {
    Q_OBJECT
public:
    frmCategory(App& app, WindowManager& wm);

protected:
    void onLoad() override;
    void showRecord() override;
    void lockKeys() override;
    SaveResult saveRecord() override;

private:
    void showCurrency();

    QLineEdit* txtName_;
    QLineEdit* txtStartYear_;
    QLineEdit* txtEndYear_;
    QComboBox* cmbCountry_;
    QLineEdit* txtDenomination_;
    QLabel* lblCurrencyUnit_;
    QCheckBox* chkSet_;
    QCheckBox* chkBullion_;
    QCheckBox* chkCommem_;
};

}  // namespace velmora
