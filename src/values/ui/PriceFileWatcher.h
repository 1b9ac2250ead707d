#pragma once
// Prices another program sets (velmora-tool metal-prices, a second Velmora)
// reach this one at once: the price file is watched, and read again when
// it changes, so that every open window shows the new melt values.

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include "store/App.h"

namespace velmora {

class PriceFileWatcher : public QObject {
    Q_OBJECT
public:
    PriceFileWatcher(App& app, QObject* parent);

private:
    void watch();
    void reload();

    App& app_;
    QFileSystemWatcher watcher_;
    // A change seldom comes alone (the file written beside, then renamed):
    // they make one reading.
    QTimer settle_;
};

}  // namespace velmora
