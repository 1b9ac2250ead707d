// Velmora: the program's entry point.

#include <QApplication>

#include "exchange/Conversion.h"
#include "platform/Clock.h"
#include "platform/Memory.h"
#include "platform/qt/core/QtCorePlatform.h"
#include "platform/qt/QtUi.h"
#include "shell/frmMain.h"
#include "shell/Startup.h"
#include "statistics/History.h"
#include "store/App.h"

int main(int argc, char* argv[]) {
    velmora::PrepareHeapForLargeTables();
    QApplication qapp(argc, argv);
    QApplication::setOrganizationName("Velmora");
    QApplication::setApplicationName("Velmora");

    velmora::QtSettingsStore settings;
    velmora::SystemClock clock;
    velmora::QtUi ui;
    velmora::App app(ui, settings, clock, velmora::SystemLocale(), velmora::DataFolder());
    app.converter = &velmora::ExchangeConverter();
    ui.setFlush([&settings] { settings.sync(); });
    velmora::InstallValueHistory(app);

    auto main = velmora::StartVelmora(app, [&ui](velmora::MainFrame* f) { ui.setFrame(f); });
    if (!main) {
        settings.sync();
        return 1;
    }
    int status = QApplication::exec();
    ui.setFrame(nullptr);
    main.reset();
    settings.sync();
    return status;
}
