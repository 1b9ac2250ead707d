#include "shell/Startup.h"

#include <QApplication>
#include <QScreen>
#include <exception>

#include "shell/AppIcon.h"
#include "shell/Hooks.h"
#include "shell/frmAbout.h"
#include "shell/frmMain.h"
#include "shell/frmStarterRegions.h"
#include "store/App.h"
#include "store/Locks.h"
#include "store/Reporting.h"
#include "store/Session.h"
#include "values/Currency.h"
#include "values/Metal.h"
#include "values/ui/PriceFileWatcher.h"

namespace velmora {

std::unique_ptr<frmMain> StartVelmora(App& app, const std::function<void(MainFrame*)>& attach) {
    Ui& ui = app.ui;
    UseAppIcon();
    ui.SetPointer(Pointer::Hourglass);
    std::unique_ptr<frmMain> main;
    // Outlives the start-up work, so that an error box has it as owner.
    std::unique_ptr<frmAbout> splash;
    auto fail = [&] {
        attach(nullptr);
        main.reset();
        ui.SetPointer(Pointer::Default);
    };
    try {
        splash = std::make_unique<frmAbout>(app, true);
        splash->show();
        QCoreApplication::processEvents();

        main = std::make_unique<frmMain>(app);
        attach(main.get());
        // Before the catalogue is touched: when another program has it, the
        // user chooses between read-only and not starting at all.
        if (!LockCatalogueOrGoReadOnly(app)) {
            fail();
            return nullptr;
        }
        if (!app.readOnly && NoMasterFiles(app)) {
            // A first run: the user chooses the coins they collect.
            ui.SetPointer(Pointer::Default);
            const StarterRegions regions = AskStarterRegions(main.get());
            ui.SetPointer(Pointer::Hourglass);
            InstallStarterCatalogue(app, regions);
        }
        if (!InitDatabases(app)) {
            fail();
            return nullptr;
        }
        // Prices that cannot be read are no reason not to start: the melt
        // values stay 0 and the Metal Prices window tells what was skipped.
        LoadMetalPrices(app);
        // So with the currencies and the exchange rates: a coin whose
        // currency has no rate has no face-value floor. A first run leaves
        // the currency file for the user to edit.
        if (!app.readOnly) WriteDefaultCurrencies(app);
        LoadCurrencies(app);
        new PriceFileWatcher(app, main.get());
        if (app.readOnly) {
            const std::string_view words = app.readOnlyFolder ? kTitleReadOnlyFolder : kTitleReadOnly;
            main->setWindowTitle(main->windowTitle() + QString::fromUtf8(words.data(), static_cast<qsizetype>(words.size())));
            if (app.readOnlyFolder) ShowStatus(app.ui, std::string(kMsgReadOnlyFolder));
        }
        // Maximised; the geometry also fills the screen where no window
        // manager maximises.
        if (QScreen* s = QGuiApplication::primaryScreen()) main->setGeometry(s->availableGeometry());
        main->showMaximized();
        main->activateWindow();
        main->raise();
        splash->close();
    } catch (const std::exception& e) {
        ui.SetPointer(Pointer::Default);
        ui.Message(e.what(), "", Icon::None, Buttons::Ok);
        fail();
        return nullptr;
    }
    ui.SetPointer(Pointer::Default);
    return main;
}

}  // namespace velmora
