#pragma once
// The exchange rates: the home currency in which values, costs and totals
// are kept, and what one unit of each other currency is worth in it as of a
// date, each change kept as a dated line of the rate history. The window
// lists every currency that has a rate or that a country of the catalogue
// uses, with its current rate and the countries, and the countries whose
// currency is not known.

#include "values/Currency.h"
#include "widgets/ChildWindow.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace velmora {

class frmExchangeRates : public ChildWindow {
    Q_OBJECT
public:
    frmExchangeRates(App& app, WindowManager& wm);

    // "&Save Rate": the typed rate becomes current (false when refused).
    bool saveRate();
    // "Change &Home Currency": asks, then makes the typed code the home
    // currency (false when refused or not confirmed).
    bool changeHome();

protected:
    void onLoad() override;
    void onDataChanged(const Change& c) override;

private:
    void buildMenus();
    void buildControls();
    void showHome();
    void fillRates();
    void pickRow(int row);

    QLineEdit* txtHome_;
    QLineEdit* txtCurrency_;
    QLineEdit* txtRate_;
    QLineEdit* txtDate_;
    QTableWidget* dgRates_;
    QLabel* lblUnknown_;
    QLabel* lblDamaged_;
};

}  // namespace velmora
