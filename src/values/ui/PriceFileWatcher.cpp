#include "values/ui/PriceFileWatcher.h"

#include <QFileInfo>

#include "values/Currency.h"
#include "values/Metal.h"

namespace velmora {

PriceFileWatcher::PriceFileWatcher(App& app, QObject* parent) : QObject(parent), app_(app) {
    settle_.setSingleShot(true);
    settle_.setInterval(100);
    connect(&settle_, &QTimer::timeout, this, &PriceFileWatcher::reload);
    // The folder tells of a file created or renamed into place; the file of
    // a change written into it.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { settle_.start(); });
    watch();
}

void PriceFileWatcher::watch() {
    const QString folder = QString::fromStdString(app_.dataDir.string());
    if (!watcher_.directories().contains(folder)) watcher_.addPath(folder);
    // A file replaced by a rename is no longer watched: it is added again.
    for (const std::string& path : {MetalPricesPath(app_), CurrenciesPath(app_), ExchangeRatesPath(app_)}) {
        const QString file = QString::fromStdString(path);
        if (!watcher_.files().contains(file) && QFileInfo::exists(file)) watcher_.addPath(file);
    }
}

void PriceFileWatcher::reload() {
    watch();
    // Nothing is announced when the current prices stay the same (this
    // program's own saves).
    LoadMetalPrices(app_);
    LoadCurrencies(app_);
}

}  // namespace velmora
