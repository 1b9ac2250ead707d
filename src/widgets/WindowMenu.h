#pragma once
// The Window menu of the frame and of every child window: Cascade, Tile,
// Arrange Icons, then the open windows to bring to the front.

class QMenu;

namespace velmora {

class WindowManager;

class WindowMenu {
public:
    explicit WindowMenu(WindowManager& windows) : windows_(windows) {}

    void cascade();
    void tile();
    void arrangeIcons();

    // Fills a Window menu: the three commands, then the open windows.
    void fill(QMenu* menu);

private:
    WindowManager& windows_;
};

}  // namespace velmora
