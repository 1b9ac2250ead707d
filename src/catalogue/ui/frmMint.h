/*
 * Declares the mint-mark editor, whose two boxes hold a MintRec's mark and its name.
 */
#pragma once
// The mint mark editor.

#include "catalogue/ui/RecordEditor.h"

namespace velmora {

class frmMint : public RecordEditor {
    Q_OBJECT
public:
    frmMint(App& app, WindowManager& wm);

protected:
    void showRecord() override;
    SaveResult saveRecord() override;

private:
    QLineEdit* txtMark_;
    QLineEdit* txtMint_;
};

}  // namespace velmora
