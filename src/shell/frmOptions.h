#pragma once
// The Options window: the three options, written when it closes.

#include "shell/ChildWindow.h"

class QCheckBox;

namespace velmora {

class frmOptions : public ChildWindow {
    Q_OBJECT
public:
    frmOptions(App& app, WindowManager& wm);

protected:
    void onLoad() override;
    bool onClose() override;

private:
    QCheckBox* chkRound_;
    QCheckBox* chkInterpolate_;
    QCheckBox* chkPromptBackup_;
};

}  // namespace velmora
