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
#include "shell/ChildWindow.h"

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

    // Collections inserted or removed elsewhere: the target collection stays
    // the same one (none when it was removed).
    void collectionInserted(int32_t pos);
    void collectionRemoved(int32_t pos);

protected:
    void onLoad() override;

private:
    void Fill();
    void ChooseValueRule(int rule);
    void ChooseCostRule(int rule);
    void Add();
    void ShowCount(int32_t count);

    FastAddRequest req_;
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
