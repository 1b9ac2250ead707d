#pragma once
// What the exchange operations show while they run: the status label and
// the percentage gauge of an import/export window. The window that starts
// an operation passes itself; quiet callers pass nothing.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Ui.h"

namespace velmora {

// Caller codes: who started an exchange operation.
namespace caller {
constexpr int16_t kQuiet = -1;       // conversion, velmora-tool: no gauge, no messages
constexpr int16_t kRebuild = -2;     // the rebuild of older databases: quiet, and it saves itself
constexpr int16_t kMaintenance = 6;  // master window opened from the database maintenance window
constexpr int16_t kMainMenu = 12;    // master window opened from the main menu panel (its default)
constexpr int16_t kInventory = 13;   // the inventory window
constexpr int16_t kMenus = 16;       // master window opened from the main window's menus: no gauge
}  // namespace caller

// Codes 6, 12 and 13 drive the gauge of the window that runs the operation.
constexpr bool DrivesGauge(int16_t code) {
    return code == caller::kMaintenance || code == caller::kMainMenu || code == caller::kInventory;
}

// The percentage the gauge shows for a fraction: halves go to the even
// number (0.125 shows 12%, 0.375 shows 38%).
inline int GaugePercent(float fraction) { return static_cast<int>(std::nearbyint(fraction * 100.0f)); }

class ExchangeView {
public:
    virtual ~ExchangeView() = default;
    enum class LabelStyle { Exporting, Importing };  // yellow left-aligned, cyan centred
    virtual void SetStatusStyle(LabelStyle) {}
    virtual void SetStatusText(std::string_view) {}
    // The gauge: shown at 0%, moved to a fraction from 0 to 1, hidden.
    virtual void InitGauge() {}
    virtual void UpdateGauge(float) {}
    virtual void HideGauge() {}
    // The user database is about to be replaced, or the catalogue's records
    // about to move, by an import: windows with unsaved entries save them
    // first. False (one stayed open) stops the import.
    virtual bool ReleaseUserDatabase() { return true; }
    virtual bool ReleaseCatalogue() { return true; }
};

// The progress of one operation. The gauge, the status label and the
// repaint are passed on only when the shown percentage moves, so a long
// file costs a hundred repaints rather than one per record.
class Progress {
public:
    Progress(Ui& ui, ExchangeView* view, int16_t code) : ui_(ui), view_(view), code_(code) {}

    void Begin(ExchangeView::LabelStyle style) {
        if (!view_) return;
        view_->SetStatusStyle(style);
        if (DrivesGauge(code_)) view_->InitGauge();
    }
    void SetTotal(double total, double done = 0) {
        total_ = total;
        done_ = done;
        shown_ = -1;
    }
    // Adds n to the done count; label() builds the status text, asked for
    // only when it is shown.
    template <class Label>
    void Advance(double n, Label&& label) {
        done_ += n;
        int pct = total_ > 0 ? static_cast<int>(done_ * 100.0 / total_) : 100;
        if (pct == shown_) return;
        shown_ = pct;
        if (view_) {
            view_->SetStatusText(label());
            if (DrivesGauge(code_)) view_->UpdateGauge(Fraction());
        }
        ui_.Yield();
    }
    void Advance(double n) {
        Advance(n, [] { return std::string(); });
    }
    void Label(std::string_view text) {
        if (view_) view_->SetStatusText(text);
    }
    void Finish() {
        if (view_ && DrivesGauge(code_)) view_->UpdateGauge(1.0f);
    }
    void Hide() {
        if (view_ && DrivesGauge(code_)) view_->HideGauge();
    }
    ExchangeView* view() const { return view_; }

private:
    float Fraction() const {
        if (total_ <= 0) return 1.0f;
        double f = done_ / total_;
        return static_cast<float>(f > 1 ? 1 : f);
    }
    Ui& ui_;
    ExchangeView* view_;
    int16_t code_;
    double total_ = 0;
    double done_ = 0;
    int shown_ = -1;
};

}  // namespace velmora
