#pragma once
// The main menu panel: large picture buttons for the most used functions,
// in titled groups. Most buttons close the panel after their work; the
// status bar's menu button brings it back.

#include <functional>

#include "widgets/ChildWindow.h"

class QGridLayout;
class QToolButton;

namespace velmora {

class frmMenu : public ChildWindow {
    Q_OBJECT
public:
    frmMenu(App& app, WindowManager& wm);

protected:
    void onLoad() override;
    bool hasStandardMenus() const override { return false; }

private:
    enum class After { Close, Stay };
    enum class NeedsDatabase { No, Yes };
    QToolButton* button(QGridLayout* grid, int row, const char* name, const QString& caption,
                        const QString& description, int icon);
    void wireButtons();
    void wire(const char* name, After after, std::function<void()> action,
              NeedsDatabase needs = NeedsDatabase::No);
};

}  // namespace velmora
