// Velmora: the program's entry point.

#include <QApplication>

#include "platform/Clock.h"
#include "platform/Memory.h"
#include "platform/qt/QtUi.h"
#include "platform/qt/core/QtCorePlatform.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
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
    ui.SetFlush([&settings] { settings.Sync(); });
    velmora::InstallValueHistory(app);

    auto main = velmora::StartVelmora(app, [&ui](velmora::MainFrame* f) { ui.SetFrame(f); });
    if (!main) {
        settings.Sync();
        return 1;
    }
    int status = QApplication::exec();
    ui.SetFrame(nullptr);
    main.reset();
    settings.Sync();
    return status;
}
