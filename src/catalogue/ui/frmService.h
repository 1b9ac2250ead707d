/*
 * Declares the grading-service editor, whose two boxes hold a ServiceRec's abbreviation and its
 * name.
 */
#pragma once
// The grading-service editor.

#include "catalogue/ui/RecordEditor.h"

namespace velmora {

class frmService : public RecordEditor {
    Q_OBJECT
public:
    frmService(App& app, WindowManager& wm);

protected:
    void showRecord() override;
    SaveResult saveRecord() override;

private:
    QLineEdit* txtName_;
    QLineEdit* txtService_;
};

}  // namespace velmora
