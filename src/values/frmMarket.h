#pragma once
// The market value editor: the coins of one type with their eleven
// standard-grade values, typed coin after coin into eleven boxes.

#include <array>
#include <cstdint>
#include <vector>

#include "shell/ChildWindow.h"
#include "store/Records.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QAction;

namespace velmora {

class frmMarket : public ChildWindow {
    Q_OBJECT
public:
    frmMarket(App& app, WindowManager& wm);

    // The type shown, as an index into mType (-1 before the list is filled).
    int16_t type() const { return type_; }
    // The grid row whose coin the boxes hold (from 1; 0 when none).
    int loadedRow() const { return loadedRow_; }
    // The coin of a grid row (rows from 1).
    int32_t coinOfRow(int row) const { return rowMap_[static_cast<std::size_t>(row - 1)]; }

    void copyRow();
    void pasteRow();
    void markRare();
    void save();
    void updateAllPrices();

    QSize sizeHint() const override;

protected:
    void onLoad() override;
    bool onClose() override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseType(int16_t type);
    void selectRow(int row);
    void loadRow(int row);
    void enableBoxes();
    void focusFirstBox();
    void leaveBox(int box, bool forward);
    void advance();
    void setCell(int row, int box, float v);
    void markChanged();
    void placeControls();
    bool saveValues();
    const CoinRec& loadedCoin() const;
    bool enableAll() const;

    QComboBox* cmbType_ = nullptr;
    QTableWidget* dgCoin_ = nullptr;
    QWidget* panel_ = nullptr;
    QLabel* lblCoin_ = nullptr;
    std::array<QLabel*, 11> labels_{};
    std::array<QLineEdit*, 11> txtGrade_{};
    QPushButton* cmdRare_ = nullptr;
    QPushButton* cmdSave_ = nullptr;
    QCheckBox* chkAll_ = nullptr;

    int16_t type_ = -1;
    std::vector<int32_t> rowMap_;
    int loadedRow_ = 0;
    bool filling_ = false;
    std::array<float, 11> copyBuffer_{};
    std::vector<int> widths_;  // widths of the value columns in pixels
    int lastWidth_ = 0;
};

}  // namespace velmora
