#pragma once
// The image window: the obverse and reverse pictures of the record open in
// the detail window, side by side; a click on one chooses another file.

#include <array>
#include <cstdint>
#include <string>

#include "store/Table.h"
#include "widgets/ChildWindow.h"

class QLabel;

namespace velmora {

class frmPicture : public ChildWindow {
    Q_OBJECT
public:
    frmPicture(App& app, WindowManager& wm);

    // The inventory record whose pictures are shown (-1: the new record of
    // the detail window) and its two names, relative to the program folder.
    void request(int32_t record, const std::string& obverse, const std::string& reverse);
    // The position of the record shown now, -1 for none.
    int32_t record() const { return record_.pos; }
    const std::string& name(int side) const { return names_[static_cast<std::size_t>(side)]; }
    // Change Obverse (0) or Reverse (1) Image.
    void changePicture(int side);

protected:
    void onLoad() override;
    // The record is held by identity; the window closes when it is gone.
    void onDataChanged(const Change& c) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPictures();

    std::array<QLabel*, 2> imgCoin_{};
    std::array<QLabel*, 2> heading_{};
    std::array<std::string, 2> names_;
    RecordRef record_;
    bool newRecord_ = false;  // the detail window's record not saved yet
};

}  // namespace velmora
