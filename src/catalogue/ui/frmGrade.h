/*
 * Declares the grade editor, a RecordEditor that moves one GradeRec between its three boxes and
 * three applies-to options.
 */
#pragma once
// The grade editor.

#include "catalogue/ui/RecordEditor.h"

class QRadioButton;

namespace velmora {

class frmGrade : public RecordEditor {
    Q_OBJECT
public:
    frmGrade(App& app, WindowManager& wm);

protected:
    void showRecord() override;
    SaveResult saveRecord() override;

private:
    QLineEdit* txtName_;
    QLineEdit* txtValue_;
    QLineEdit* txtDescrip_;
    QRadioButton* optAppliesTo_[3];
};

}  // namespace velmora
