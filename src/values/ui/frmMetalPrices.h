#pragma once
// The metal prices: silver, gold and platinum per troy ounce as of a date,
// each change kept as a dated line of the price history, which the window
// lists (latest first) and into which a price file can be imported.

#include "values/Metal.h"
#include "widgets/ChildWindow.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velmora {

class frmMetalPrices : public ChildWindow {
    Q_OBJECT
public:
    frmMetalPrices(App& app, WindowManager& wm);

    // "&Save Prices": the typed prices become current (false when refused).
    bool savePrices();
    // "&Import...": adds the lines of a chosen price file.
    void importPrices();

protected:
    void onLoad() override;
    void onDataChanged(const Change& c) override;

private:
    void buildMenus();
    void buildControls();
    void showPrices();
    void fillHistory();

    QLineEdit* txtPrice_[3];
    QLineEdit* txtDate_;
    QTableWidget* dgHistory_;
    QLabel* lblDamaged_;
};

}  // namespace velmora
