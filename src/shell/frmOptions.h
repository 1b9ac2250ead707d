#pragma once
// The Options window: the three options and the backup folder, written
// when it closes.

#include "widgets/ChildWindow.h"

class QCheckBox;
class QLineEdit;

namespace velmora {

class frmOptions : public ChildWindow {
    Q_OBJECT
public:
    frmOptions(App& app, WindowManager& wm);

    void browseBackupFolder();

protected:
    void onLoad() override;
    bool onClose() override;

private:
    QCheckBox* chkRound_;
    QCheckBox* chkInterpolate_;
    QCheckBox* chkPromptBackup_;
    QCheckBox* chkMeltFloor_;
    QLineEdit* txtBackupFolder_;
};

}  // namespace velmora
