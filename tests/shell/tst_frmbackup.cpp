// The backup window, its openers, the backup folder in Options.

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <filesystem>

#include "shell/frmBackup.h"
#include "shell/frmMain.h"
#include "shell/frmMenu.h"
#include "shell/frmOptions.h"
#include "store/Backup.h"
#include "store/Database.h"
#include "store/Dates.h"
#include "values/Metal.h"
#include "support/WindowFixture.h"

using namespace velmora;
using namespace velmora::test;
namespace fs = std::filesystem;

namespace {

// A program folder with a catalogue and main.inv, and the drive folder "A".
struct Backup : WindowFixture {
    fs::path drive;
    // Each fixture writes a complete program folder. It points the backup folder at "A" and adds
    // one grade so the catalogue is not empty. Marking every part changed makes SaveMaster write
    // each catalogue file. Setting main.inv and raising every user flag lets SaveUserDatabase
    // write it. Messages are cleared last so each test sees only its own.
    Backup() {
        drive = t.dir / "A";
        fs::create_directory(drive);
        SetBackupFolder(app(), drive.string());
        app().master.mGrade.push_back({"MS-65", "Gem", 65, 0});
        app().master.SetAllChanged(true);
        SaveMaster(app());
        app().user.sCurrentDB = t.Path("main.inv");
        app().user.bUserChanged.fill(true);
        SaveUserDatabase(app());
        ui().messages.clear();
    }
    // Counts every entry directly inside drive, files and folders alike, without descending into
    // subfolders.
    size_t Copies() const { return static_cast<size_t>(std::distance(fs::directory_iterator(drive), {})); }
};

}  // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void WindowLayoutAndMenus() {
        Backup fx;
        auto* w = fx.wm.open<frmBackup>();
        QCOMPARE(w->windowTitle(), QString("Backup and Restore"));
        QVERIFY(w->fixedBorder());
        QCOMPARE(w->findChild<QToolButton*>("btnBackup")->text(), QString("Backup to Folder"));
        QCOMPARE(w->findChild<QToolButton*>("btnRestore")->text(), QString("Restore from Folder"));
        QCOMPARE(Captions(w->menus()[0]), (QStringList{"&Close Backup Manager", "-", "E&xit Velmora"}));
        QCOMPARE(Captions(w->menus()[1]), (QStringList{"&Backup to Folder", "&Restore from Folder"}));
    }

    // The first question gets the scripted Cancel: one box is shown, nothing is copied and the
    // window stays open. With that answer used up, the second click's question goes ahead.
    void BackupButtonAsksThenCopiesAndCloses() {
        Backup fx;
        auto* w = fx.wm.open<frmBackup>();
        fx.ui().answers = {Answer::Cancel};
        QTest::mouseClick(w->findChild<QToolButton*>("btnBackup"), Qt::LeftButton);
        QCOMPARE(fx.ui().messages.size(), size_t(1));
        QCOMPARE(fx.ui().messages[0].title, std::string("Backup to Folder"));
        QCOMPARE(fx.Copies(), size_t(0));
        QCOMPARE(fx.wm.find<frmBackup>(), w);  // still open

        QTest::mouseClick(w->findChild<QToolButton*>("btnBackup"), Qt::LeftButton);
        Settle();
        QCOMPARE(fx.Copies(), size_t(11));  // and the record of the set
        QVERIFY(!fx.wm.find<frmBackup>());
        // The wait pointer shown during the copy must be put back once the window has closed.
        QCOMPARE(fx.ui().pointer, Pointer::Default);
    }

    // The grade name is changed only in memory after the backup. It can only read "MS-65" again if
    // the restore reloaded the catalogue from the copied files. The Options window stays open
    // across the reload, and only the backup window closes.
    void RestoreReloadsUnderTheOpenWindows() {
        Backup fx;
        BackupDatabases(fx.app(), fx.drive);
        fx.app().master.mGrade[0].sName = "changed in memory";
        fx.wm.open<frmOptions>();
        auto* w = fx.wm.open<frmBackup>();
        Item(w, "mnuRestoreFromFolder")->trigger();
        Settle();
        QVERIFY(fx.wm.find<frmOptions>());
        QVERIFY(!fx.wm.find<frmBackup>());
        QCOMPARE(fx.app().master.mGrade[0].sName, std::string("MS-65"));
    }

    // The metal prices come back with the catalogue, and are current again.
    void RestoreBringsBackTheMetalPrices() {
        Backup fx;
        const MetalPrices backedUp{ToOleDate({2026, 12, 1}), 24.5, 2010, 955};
        // SetMetalPrices gives a false result here when it succeeds, so both calls are checked to
        // have gone through.
        QVERIFY(!SetMetalPrices(fx.app(), backedUp));
        BackupDatabases(fx.app(), fx.drive);
        // Newer prices are set after the backup, so the comparison shows the restore replaced them
        // with the backed-up ones.
        QVERIFY(!SetMetalPrices(fx.app(), {ToOleDate({2026, 12, 2}), 30, 2100, 990}));
        auto* w = fx.wm.open<frmBackup>();
        Item(w, "mnuRestoreFromFolder")->trigger();
        Settle();
        QCOMPARE(fx.app().metalPrices, backedUp);
    }

    // Read-only, another program may be writing the files a restore would
    // replace: the window refuses and stays.
    void RestoreIsRefusedReadOnly() {
        Backup fx;
        BackupDatabases(fx.app(), fx.drive);
        // grade.cdb is emptied so that any restore would change it; a size still 0 afterwards
        // proves nothing was copied over it.
        fs::resize_file(fx.t.Path("grade.cdb"), 0);
        fx.app().readOnly = true;
        // Cleared after the backup so the title list holds only what the restore attempt shows.
        fx.ui().messages.clear();
        auto* w = fx.wm.open<frmBackup>();
        QTest::mouseClick(w->findChild<QToolButton*>("btnRestore"), Qt::LeftButton);
        Settle();
        QCOMPARE(fx.ui().Titles(), (std::vector<std::string>{"Read-Only"}));
        QCOMPARE(fs::file_size(fx.t.Path("grade.cdb")), std::uintmax_t(0));
        QCOMPARE(fx.wm.find<frmBackup>(), w);
    }

    // Nothing was ever copied to drive. The error naming category.cdb is the second message
    // recorded. coin.cdb still being present shows that no catalogue file was removed by the
    // failed restore. The window closes all the same.
    void RestoreWithoutBackupKeepsEverything() {
        Backup fx;
        auto* w = fx.wm.open<frmBackup>();
        QTest::mouseClick(w->findChild<QToolButton*>("btnRestore"), Qt::LeftButton);
        Settle();
        QCOMPARE(fx.ui().messages[1].text,
                 std::string("File Error 53:\r\nFile not found\r\n") + (fx.drive / "category.cdb").string());
        QVERIFY(fs::exists(fx.t.Path("coin.cdb")));
        QVERIFY(!fx.wm.find<frmBackup>());
    }

    void OptionsShowAndStoreTheBackupFolder() {
        Backup fx;
        auto* w = fx.wm.open<frmOptions>();
        auto* folder = w->findChild<QLineEdit*>("txtBackupFolder");
        QCOMPARE(folder->text(), QString::fromStdString(fx.drive.string()));
        // The next browse returns this folder. The request must ask for a folder only and start in
        // the current backup folder.
        fx.files.answers = {std::optional<QString>("/media/stick")};
        QTest::mouseClick(w->findChild<QPushButton*>("btnBrowse"), Qt::LeftButton);
        QVERIFY(fx.files.requests[0].folderOnly);
        QCOMPARE(fx.files.requests[0].folder, QString::fromStdString(fx.drive.string()));
        QCOMPARE(folder->text(), QString("/media/stick"));
        fx.files.answers = {std::nullopt};  // cancelled: unchanged
        QTest::mouseClick(w->findChild<QPushButton*>("btnBrowse"), Qt::LeftButton);
        QCOMPARE(folder->text(), QString("/media/stick"));
        // The new folder reaches the settings only when the window closes, which is why
        // BackupFolder is read after closeWindow.
        w->closeWindow();
        QCOMPARE(BackupFolder(fx.app()), std::string("/media/stick"));
    }

    // The panel's button opens the backup window and closes the panel. The main window's menu item
    // does the same through its own window manager.
    void PanelButtonAndMenuItemOpenTheWindow() {
        Backup fx;
        auto* panel = fx.wm.open<frmMenu>();
        auto* b = panel->findChild<QToolButton*>("btnBackup");
        QVERIFY(b->isEnabled());
        QTest::mouseClick(b, Qt::LeftButton);
        Settle();
        QVERIFY(fx.wm.find<frmBackup>());
        QVERIFY(!fx.wm.find<frmMenu>());

        // A second main window on the same App, with its own window manager, checked through
        // main.wm().
        frmMain main(fx.app());
        QAction* item = main.item("mnuBackup");
        QVERIFY(item->isEnabled());
        item->trigger();
        QVERIFY(main.wm().find<frmBackup>());
    }
};

QTEST_MAIN(TestBackupWindow)
#include "tst_frmbackup.moc"
