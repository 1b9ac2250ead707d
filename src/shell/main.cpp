// Velmora: the program's entry point.

#include <QApplication>
#include <QMessageBox>
#include <new>

#include "exchange/Conversion.h"
#include "platform/Clock.h"
#include "platform/Memory.h"
#include "platform/qt/core/QtCorePlatform.h"
#include "platform/qt/QtUi.h"
#include "shell/frmMain.h"
#include "shell/Startup.h"
#include "statistics/History.h"
#include "store/App.h"

namespace {

// A command that runs out of memory stops with a message instead of
// ending the program: every save is written whole or not at all, so the
// files keep what was last saved and the tables in memory stay usable.
class Application : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc&) {
            try {
                QMessageBox::critical(activeWindow(), "Out of Memory",
                                      "There was not enough memory to finish this command, so it was stopped.  "
                                      "Your databases keep what was last saved.");
            } catch (const std::bad_alloc&) {
            }
            return true;
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    velmora::PrepareHeapForLargeTables();
    Application qapp(argc, argv);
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
