#pragma once
// What the two import/export windows share: a grid of picture buttons with
// their captions, the status label and the red/grey percentage gauge, and
// the run of one operation (file dialog, status line, buttons disabled).

#include <QList>
#include <functional>

#include "exchange/ExchangeView.h"
#include "widgets/WindowManager.h"

class QFrame;
class QGridLayout;
class QLabel;
class QToolButton;

namespace velmora {

class ExchangeWindow : public ChildWindow, public ExchangeView {
    Q_OBJECT
public:
    ExchangeWindow(App& app, WindowManager& wm);

    // ExchangeView
    void SetStatusStyle(LabelStyle style) override;
    void SetStatusText(std::string_view text) override;
    void InitGauge() override;
    void UpdateGauge(float fraction) override;
    void HideGauge() override;

    // One run of an operation.
    struct Run {
        bool save = false;
        QString title;
        QString filter;         // Qt form: "Coin Standard Files (*.csf)"
        QString suffix;         // "csf"
        std::function<std::string(const std::string& path)> status;  // the status line text
        std::function<void(const std::string& path)> operation;
    };
    void run(const Run& r);

    // The status label between operations.
    static constexpr const char* kIdleText = "Ready: choose an import or an export above.";

protected:
    // A picture button with its caption, in the grid at row, column.
    QToolButton* addButton(const char* name, const QString& caption, bool importing, int row, int column);
    void onLoad() override;

private:
    void showIdle();

    QGridLayout* buttons_ = nullptr;
    QList<QToolButton*> buttonList_;
    QLabel* lblStatus_ = nullptr;
    QFrame* picGauge_ = nullptr;
    QLabel* lblGauge_ = nullptr;
    QLabel* lblPct_ = nullptr;
};

}  // namespace velmora
