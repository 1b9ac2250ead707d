#include "shell/frmOptions.h"

#include <QCheckBox>
#include <QMenu>
#include <QVBoxLayout>

#include "store/Settings.h"

namespace velmora {

frmOptions::frmOptions(App& app, WindowManager& wm) : ChildWindow(app, wm) {
    setObjectName("frmOptions");
    setWindowTitle("Velmora Configuration");
    setHelpContext(502);
    setFixedBorder();

    chkRound_ = new QCheckBox("Round values when updating from inventory detail window", this);
    chkRound_->setObjectName("chkRound");
    chkInterpolate_ = new QCheckBox("Interpolate values for non-standard grades", this);
    chkInterpolate_->setObjectName("chkInterpolate");
    chkPromptBackup_ = new QCheckBox("Prompt for backup when exiting Velmora", this);
    chkPromptBackup_->setObjectName("chkPromptBackup");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(10);
    layout->addWidget(chkRound_);
    layout->addWidget(chkInterpolate_);
    layout->addWidget(chkPromptBackup_);

    QMenu* file = addMenu("&File");
    QAction* close = file->addAction("&Close Options", this, [this] { closeWindow(); });
    close->setObjectName("mnuClose");
}

void frmOptions::onLoad() {
    CenterOnScreen();
    chkRound_->setChecked(app().config.bRoundValues);
    chkInterpolate_->setChecked(app().config.bInterpolate);
    chkPromptBackup_->setChecked(app().config.bPromptBackup);
}

bool frmOptions::onClose() {
    app().config.bRoundValues = chkRound_->isChecked();
    app().config.bInterpolate = chkInterpolate_->isChecked();
    app().config.bPromptBackup = chkPromptBackup_->isChecked();
    SaveConfig(app());
    return true;
}

}  // namespace velmora
