#pragma once
// The market value editor: the coins of one type with their eleven
// standard-grade values, typed coin after coin into eleven boxes.

#include <array>
#include <cstdint>
#include <vector>

#include "store/Records.h"
#include "values/MarketSheet.h"
#include "widgets/ChildWindow.h"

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
    int16_t type() const { return sheet_.Type(); }
    // The grid row whose coin the boxes hold (from 1; 0 when none).
    int loadedRow() const { return sheet_.LoadedRow(); }
    // The coin of a grid row (rows from 1; -1 when none).
    int32_t coinOfRow(int row) const { return sheet_.CoinOfRow(row); }
    int rowCount() const { return sheet_.Rows(); }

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
    void onDataChanged(const Change& c) override;

private:
    void buildMenus();
    void buildChooser();
    void buildGrid();
    void buildValuePanel();
    void orderTabs();
    void connectControls();

    void fillTypes();
    void chooseType(int16_t type);
    void fillRows();
    void showLoaded();
    void selectRow(int row);
    void loadRow(int row);
    void enableBoxes();
    void focusFirstBox();
    void leaveBox(int box, bool forward);
    void advance();
    void setCell(int row, int box, float v);
    void placeControls();
    bool saveValues();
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

    MarketSheet sheet_;
    bool filling_ = false;
    bool writing_ = false;  // the window's own value writes
    std::vector<int> widths_;  // widths of the value columns in pixels
    int lastWidth_ = 0;
};

}  // namespace velmora
