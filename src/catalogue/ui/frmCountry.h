/*
 * Declares the country editor, a RecordEditor with three text boxes; lockKeys disables the
 * abbreviation box.
 */
#pragma once
// The country editor.

#include "catalogue/ui/RecordEditor.h"

namespace velmora {

class frmCountry : public RecordEditor {
    Q_OBJECT
public:
    frmCountry(App& app, WindowManager& wm);

protected:
    void showRecord() override;
    void lockKeys() override;
    SaveResult saveRecord() override;

private:
    QLineEdit* txtName_;
    QLineEdit* txtCountry_;
    QLineEdit* txtUnit_;
};

}  // namespace velmora
