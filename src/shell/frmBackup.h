#pragma once
// The backup window: both databases to the backup folder and back.

#include "widgets/ChildWindow.h"

class QGridLayout;
class QToolButton;

namespace velmora {

class frmBackup : public ChildWindow {
    Q_OBJECT
public:
    frmBackup(App& app, WindowManager& wm);

    void runBackup();
    void runRestore();

protected:
    void onLoad() override;

private:
    QToolButton* addButton(QGridLayout* grid, int row, const char* name, const QString& caption,
                           const QString& line, int icon);
};

}  // namespace velmora
