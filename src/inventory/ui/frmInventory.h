#pragma once
// The inventory list: the records of one type and one status, optionally of
// one collection, with the statistics of the selected record and the
// counts of the whole series.

#include <array>
#include <cstdint>
#include <string>

#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QVBoxLayout;

namespace velmora {

class CoinGrid;

class frmInventory : public ChildWindow {
    Q_OBJECT
public:
    frmInventory(App& app, WindowManager& wm);

    // The open request: type, collection (-1 for all), status view and the
    // record to select. An open window takes it and refills.
    void request(int32_t type, int32_t collection, int16_t status, int32_t record);

    int32_t collection() const { return coll_; }
    int32_t typeShown() const { return type_; }
    int16_t statusView() const { return status_; }
    // The inventory index of the selected row, or -1.
    int32_t selectedRecord() const;

    void detail();
    void deleteRecord();

protected:
    void onLoad() override;
    // The list keeps its type, collection and selected record by identity:
    // the inventory and the collections refill it, a catalogue change
    // refills the type chooser (the first type when the one shown is gone).
    void onDataChanged(const Change& c) override;
    bool onClose() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The location heading and the coin type chooser.
    void buildChooser(QVBoxLayout* top);
    void buildGrid(QVBoxLayout* top);
    // The record buttons and the choice of list (owned, wanted, ...).
    void buildButtons(QVBoxLayout* top);
    void buildStatistics(QVBoxLayout* top);
    void buildMenus();
    void connectControls();

    void fillTypes();
    void chooseType(int entry);
    void setStatus(int16_t status);
    void viewRefresh();
    void fillGrid();
    void showStats(int row);
    void showMaster();
    void showReports();
    void fastAdd();

    QLabel* lblLocation_;
    QComboBox* cmbCoinType_;
    CoinGrid* dgInv_;
    QPushButton* btnDetail_;
    QPushButton* btnDelete_;
    QPushButton* btnFastAdd_;
    QToolButton* btnSearch_;
    QToolButton* btnReport_;
    QToolButton* btnMaster_;
    std::array<QRadioButton*, 5> optMode_{};
    QButtonGroup* modes_;
    QLabel* lblCurrentCoin_;
    QLabel* lblRecNo_;
    QLabel* lblValue_;
    QLabel* lblCost_;
    QLabel* lblProfitDol_;
    QLabel* lblProfitPct_;
    QLabel* lblStats_;
    QLabel* lblRefresh_;
    QAction* mnuDetail_;
    QAction* mnuDelete_;
    QAction* mnuSortPremium_ = nullptr;

    int32_t coll_ = -1;
    int16_t status_ = 0;
    int32_t type_ = -1;
    int32_t record_ = -1;
    // The same three held across changes of their tables.
    RecordRef typeRef_, collRef_, selected_;
    std::string obverse_, reverse_;
    bool ready_ = false;
};

}  // namespace velmora
