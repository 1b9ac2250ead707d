#include "shell/Startup.h"

#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "platform/qt/QtUi.h"
#include "shell/Hooks.h"
#include "shell/frmMain.h"
#include "store/App.h"
#include "store/Session.h"

namespace velmora {

std::unique_ptr<frmMain> StartVelmora(App& app, QtUi& ui) {
    ui.SetPointer(Pointer::Hourglass);
    std::unique_ptr<frmMain> main;
    try {
        main = std::make_unique<frmMain>(app);
        ui.SetFrame(main.get());
        QCoreApplication::processEvents();

        if (NoMasterFiles(app)) InstallStarterCatalogue(app);
        if (!InitDatabases(app)) {
            ui.SetFrame(nullptr);
            ui.SetPointer(Pointer::Default);
            return nullptr;
        }
        main->showMaximized();
        main->activateWindow();
        main->raise();
    } catch (const std::exception& e) {
        ui.SetFrame(nullptr);
        ui.SetPointer(Pointer::Default);
        QMessageBox::information(nullptr, QString(), QString::fromLocal8Bit(e.what()));
        return nullptr;
    }
    ui.SetPointer(Pointer::Default);
    return main;
}

}  // namespace velmora
