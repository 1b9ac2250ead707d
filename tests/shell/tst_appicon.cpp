// Velmora's own icon on the main window, its child windows, the help window
// and message boxes once the program has started.

#include <QMdiSubWindow>
#include <QMessageBox>
#include <QtTest>

#include "exchange/Conversion.h"
#include "inventory/ui/frmMaster.h"
#include "shell/AppIcon.h"
#include "shell/frmHelp.h"
#include "shell/frmMain.h"
#include "shell/Startup.h"
#include "store/Database.h"
#include "support/StarterQuestion.h"
#include "support/WindowFixture.h"
#include "values/ui/frmMarket.h"

using namespace velmora;
using namespace velmora::test;

namespace {

// Whether an icon is Velmora's: the same picture as AppIcon() at a size.
bool IsOurs(const QIcon& icon, int size) {
    if (icon.isNull()) return false;
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32) ==
           AppIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

class TestAppIcon : public QObject {
    Q_OBJECT

private slots:
    // Every size drawn for it is built in, each a square of that size with
    // a coin in the middle (not transparent there, transparent in a corner).
    void iconHasEverySize() {
        const QIcon icon = AppIcon();
        for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QImage img = icon.pixmap(size, size).toImage();
            QCOMPARE(img.size(), QSize(size, size));
            QVERIFY2(qAlpha(img.pixel(size * 2 / 5, size * 3 / 5)) > 200, qPrintable(QString::number(size)));
            QCOMPARE(qAlpha(img.pixel(size - 1, size - 1)), 0);
        }
    }

    void startedProgramShowsItEverywhere() {
        QGuiApplication::setWindowIcon(QIcon());
        FrameUi ui;
        MemorySettings settings;
        FixedClock clock{kTestToday};
        TestApp folder;
        App app{ui, settings, clock, Locale{}, folder.dir};
        app.converter = &ExchangeConverter();
        StarterQuestion question;  // a first run: every region
        auto main = StartVelmora(app, [&ui](MainFrame* f) { ui.frame = f; });
        QVERIFY(main);
        QCOMPARE(QGuiApplication::desktopFileName(), QString(kDesktopId));
        QVERIFY(IsOurs(main->windowIcon(), 32));
        for (ChildWindow* w : {static_cast<ChildWindow*>(main->wm().open<frmMaster>()),
                               static_cast<ChildWindow*>(main->wm().open<frmMarket>())}) {
            QVERIFY(IsOurs(w->windowIcon(), 16));
            QVERIFY(IsOurs(w->subWindow()->windowIcon(), 16));
        }
        main->helpTopic(105);
        QVERIFY(IsOurs(main->help().windowIcon(), 32));
        main->help().close();
        QMessageBox box(QMessageBox::Information, "Velmora", "text", QMessageBox::Ok, main.get());
        QVERIFY(IsOurs(box.windowIcon(), 32));
        main->wm().closeAll();
        Settle();
    }
};

QTEST_MAIN(TestAppIcon)
#include "tst_appicon.moc"
