#pragma once
// The master coin list: the coins of one catalogue type, the market values
// of the selected coin, and the panel that sends a coin to the inventory or
// one of the four lists.

#include <array>
#include <cstdint>
#include <string>

#include "widgets/ChildWindow.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QAction;
class QVBoxLayout;

namespace velmora {

class CoinGrid;

class frmMaster : public ChildWindow {
    Q_OBJECT
public:
    frmMaster(App& app, WindowManager& wm);

    // The inventory list presets the collection the coins go to; the
    // chooser's text stays as it is.
    void setTargetCollection(int32_t collection);
    int32_t targetCollection() const;
    int32_t typeShown() const;
    int16_t addMode() const { return mode_; }

    // Add This Coin, and fast add (off: the Fast Add button; on: the coins
    // not owned).
    void addThisCoin();
    void fastAdd(bool notOwned);

protected:
    void onLoad() override;
    bool onClose() override;
    void resizeEvent(QResizeEvent* e) override;
    void onDataChanged(const Change& c) override;

private:
    void buildChooser(QVBoxLayout* top);
    void buildGrid(QVBoxLayout* top);
    void buildAddPanel(QVBoxLayout* top);
    void buildValuePanel(QVBoxLayout* top);
    // The two check pictures, only used as cell pictures.
    void buildCheckPictures();
    void buildMenus();
    void connectControls();

    void fillCollections();
    void fillTypes();
    void chooseType(int entry);
    void fillGrid(RecordId keepCoin = kNoRecord);
    void showRow(int row);
    void menuAdd(int16_t mode);
    void setAddEnabled(bool on);

    QComboBox* cmbCoinType_;
    CoinGrid* dgCoins_;
    QLabel* lblAdd_;
    std::array<QRadioButton*, 5> optMode_{};
    QButtonGroup* modes_;
    QPushButton* btnAdd_;
    QPushButton* btnFastAdd_;
    QComboBox* cmbColls_;
    std::array<QLabel*, 11> lblGrade_{};
    std::array<QLabel*, 11> lblValue_{};
    QLabel* lblMelt_ = nullptr;
    std::array<QLabel*, 2> imgCheck_{};
    QAction* mnuAddInventory_;
    QList<QAction*> fastAddItems_;

    mutable RecordRef type_;
    mutable RecordRef targetColl_;
    int16_t mode_ = 0;
    std::string obverse_, reverse_;
    int lastRow_ = 0;
};

}  // namespace velmora
