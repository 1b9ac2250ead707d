#pragma once
// Hands every change the databases announce (store/Changes.h) to the open
// windows, each in its onDataChanged.

#include "store/Changes.h"

namespace velmora {

struct App;
class WindowManager;

class ChangeRelay {
public:
    ChangeRelay(App& app, const WindowManager& windows);
    ~ChangeRelay();
    ChangeRelay(const ChangeRelay&) = delete;
    ChangeRelay& operator=(const ChangeRelay&) = delete;

private:
    void relay(const Change& c);

    App& app_;
    const WindowManager& windows_;
    int masterToken_ = 0;
    int userToken_ = 0;
};

}  // namespace velmora
