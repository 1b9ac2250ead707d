#pragma once
// The collection manager: the collections with their totals and records;
// creates, renames and deletes collections and opens the inventory list.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace velmora {

class SelectAllLineEdit;

class frmCollections : public ChildWindow {
    Q_OBJECT
public:
    frmCollections(App& app, WindowManager& wm);

    // The selected lines of the record list, each with its inventory index.
    std::vector<std::pair<std::string, int32_t>> selectedLines() const;

    int32_t chosenCollection() const { return chosen_; }
    void newCollection();
    bool updateCollection();
    void openCollection();
    void deleteCollection();

protected:
    void onLoad() override;
    bool onClose() override;
    // The totals and the record list follow the inventory; the chooser
    // follows the collections, keeping the chosen one by identity
    // ("Inventory" once it is gone).
    void onDataChanged(const Change& c) override;

private:
    void buildEditor(QVBoxLayout* left);
    void buildRecordList(QVBoxLayout* left);
    void buildStatuses(QVBoxLayout* right);
    void buildStatistics(QVBoxLayout* right);
    void buildMenus();
    void connectControls();

    void fillCollections(int32_t select);
    void choose(int entry);
    void markEdited();
    void lineClicked(int row);
    void setEditsEnabled(bool on);
    void recomputeTotals();
    void refillRecords();
    // Follows one record inserted, removed or changed in the table without
    // building the whole list again.
    void followRecord(const Change& c);

    QComboBox* cmbCollections_;
    SelectAllLineEdit* txtName_;
    SelectAllLineEdit* txtLocation_;
    QComboBox* cmbHousing_;
    QPushButton* btnNew_;
    QPushButton* btnOpen_;
    QPushButton* btnDelete_;
    QPushButton* btnUpdate_;
    QListWidget* lstCoins_;
    std::array<QCheckBox*, 5> chkMode_{};
    QPushButton* btnModify_;
    QLabel* lblNumRecs_;
    QLabel* lblNumCoins_;
    QLabel* lblValue_;
    QLabel* lblCost_;
    QLabel* lblProfitDol_;
    QLabel* lblMelt_ = nullptr;
    QLabel* lblProfitPct_;
    QLabel* lblLists_;
    QAction* mnuOpen_;
    QAction* mnuDelete_;

    int32_t chosen_ = -1;
    RecordRef chosenRef_, clickedRef_;
    bool acting_ = false;  // saving or deleting a collection: it refills itself after
    bool edited_ = false;
    bool filling_ = false;
    bool warned_ = false;
    int32_t clickedType_ = 0;
    int16_t clickedStatus_ = 0;
    int32_t clickedRecord_ = 0;
};

}  // namespace velmora
