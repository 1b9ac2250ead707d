#pragma once
// The image window: the obverse and reverse pictures of the record open in
// the detail window, side by side; a click on one chooses another file.

#include <array>
#include <string>

#include "shell/ChildWindow.h"

class QLabel;

namespace velmora {

class frmPicture : public ChildWindow {
    Q_OBJECT
public:
    frmPicture(App& app, WindowManager& wm);

    // The two names, relative to the program folder.
    void request(const std::string& obverse, const std::string& reverse);
    const std::string& name(int side) const { return names_[static_cast<std::size_t>(side)]; }
    // Change Obverse (0) or Reverse (1) Image.
    void changePicture(int side);
    QSize sizeHint() const override { return size_; }

protected:
    void onLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPictures();

    std::array<QLabel*, 2> imgCoin_{};
    std::array<QLabel*, 2> heading_{};
    std::array<std::string, 2> names_;
    QSize size_{300, 200};
};

}  // namespace velmora
