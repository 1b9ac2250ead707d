#pragma once
// The inventory detail window: one inventory record in full, or a new
// record for a coin picked in the master coin list.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "inventory/InvDetail.h"
#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class SelectAllLineEdit;
class frmPicture;

class frmInvDetail : public ChildWindow {
    Q_OBJECT
public:
    frmInvDetail(App& app, WindowManager& wm);

    // Shows the requested record (or new record), dropping unsaved entries.
    void request(const DetailRequest& req);
    const DetailRequest& currentRequest() const { return req_; }
    bool isChanged() const { return changed_; }

    // The image window hands back the two picture names of a new record
    // (an existing record's pictures are written into the record itself).
    void setPictures(const std::string& obverse, const std::string& reverse);
    // Marks the record changed (an edit).
    void markChanged();

    // Saves the record; false (with the error shown) when it failed.
    bool save();

    // Loading: loadInvDetail.
    void loadInvDetail();

protected:
    void onLoad() override;
    bool onClose() override;
    // The record shown is held by identity: it is found again after the
    // inventory changed, reloaded when it was changed elsewhere and there
    // are no entries to keep, and when it is gone the user is told and the
    // window closes. The collection box follows the collections.
    void onDataChanged(const Change& c) override;

private:
    void buildHeadings(QVBoxLayout* top);
    void buildCoinFields(QHBoxLayout* body);
    // Investment information, status, profit and the record steps.
    void buildInvestment(QHBoxLayout* body);
    void buildButtons(QVBoxLayout* top);
    void buildMenus();
    void connectControls();

    DetailFields readFields();
    void updateProfit();
    // The melt value of the quantity typed at the current metal prices.
    void updateMelt();
    void moneyBoxLeft(SelectAllLineEdit* box);
    void okClicked();
    void updateValue();
    void openImages();
    void step(bool next);
    void fillCollections(const std::vector<std::string>& names);
    void showPictureWindow();
    void askPictures(frmPicture& p) const;

    QLabel* lblType_;
    QLabel* lblCoin_;
    QComboBox* cmbGrade_;
    SelectAllLineEdit* txtQty_;
    SelectAllLineEdit* txtValue_;
    SelectAllLineEdit* txtCatalog_;
    QComboBox* cmbService_;
    SelectAllLineEdit* txtCertNo_;
    QComboBox* cmbColls_;
    QPlainTextEdit* txtNotes_;
    SelectAllLineEdit* txtCost_;
    SelectAllLineEdit* txtDatePurchased_;
    SelectAllLineEdit* txtDealer_;
    SelectAllLineEdit* txtSellPrice_;
    SelectAllLineEdit* txtDateSold_;
    SelectAllLineEdit* txtSoldTo_;
    std::array<QRadioButton*, 5> optStatus_{};
    QButtonGroup* statuses_;
    QLabel* lblProfitDol_;
    QLabel* lblProfitPct_;
    QLabel* lblMelt_ = nullptr;
    QLabel* lblRecNo_;
    QToolButton* btnPrev_;
    QToolButton* btnNext_;
    QPushButton* btnValue_;
    QPushButton* btnPicture_;
    QPushButton* btnOK_;
    QPushButton* btnCancel_;
    QPushButton* btnUpdate_;
    QList<QAction*> navItems_;

    DetailRequest req_;
    RecordRef held_;  // the existing record shown
    std::vector<std::pair<RecordId, std::string>> colls_;  // the collection box's entries
    bool saving_ = false;
    int32_t matchedCoin_ = -1;
    bool changed_ = false;
    bool loading_ = false;
    bool warned_ = false;  // the user was told about unstorable characters
};

}  // namespace velmora
