#pragma once
// Fast add: adds the highlighted coins of one type to the inventory (or to
// one of the lists), all with the same grade, quantity, value and cost.
//
// Opening it (the master coin list and the inventory list):
//   FastAddRequest req{type, collection, status, notOwned};
//   wm.open<frmFastAdd>([&](frmFastAdd& w) { w.request(req); });
// A request made while the window is open refills it for the new request.

#include <QWidget>

#include "inventory/FastAdd.h"
#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velmora {

class SelectAllLineEdit;

class frmFastAdd : public ChildWindow {
    Q_OBJECT
public:
    frmFastAdd(App& app, WindowManager& wm);

    void request(const FastAddRequest& req);
    const FastAddRequest& currentRequest() const { return req_; }

protected:
    void onLoad() override;
    // The target collection is held by identity (none once it is gone); the
    // type too: the coin list follows the catalogue, and the window closes
    // when its type is gone. With "not owned" the list follows the inventory.
    void onDataChanged(const Change& c) override;

private:
    void fill();
    void fillCoins();
    void chooseValueRule(int rule);
    void chooseCostRule(int rule);
    void addCoins();
    void showCount(int32_t count);

    FastAddRequest req_;
    RecordRef typeRef_, collRef_;
    bool adding_ = false;
    PriceRule valueRule_ = PriceRule::Market;
    PriceRule costRule_ = PriceRule::Market;

    QLabel* lblType_;
    QListWidget* lstCoins_;
    QCheckBox* chkNotOwned_;
    QComboBox* cmbGrade_;
    SelectAllLineEdit* txtQty_;
    QButtonGroup* optValue_;
    QButtonGroup* optCost_;
    SelectAllLineEdit* txtValue_;
    SelectAllLineEdit* txtCost_;
    QLabel* lblGauge_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
};

}  // namespace velmora
