#pragma once
// Prices and exchange rates another program sets (velmora-tool metal-prices
// and exchange-rates, a second Velmora, an editor on the currency file)
// reach this one at once: their files are watched, and read again when one
// changes, so that every open window shows the new melt values and values.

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
