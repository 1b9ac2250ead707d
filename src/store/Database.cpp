#include "store/Database.h"

#include <array>
#include <filesystem>

#include "store/BinaryIO.h"
#include "store/Check.h"
#include "store/Locks.h"
#include "store/Reporting.h"
#include "store/Settings.h"

namespace velmora {

namespace {

struct MasterFileInfo {
    MasterFile flag;
    const char* file;
    const char* readError;
    const char* writeError;
};

constexpr std::array<MasterFileInfo, 8> kFiles = {{
    {kFlagCategory, "category.cdb", "Error reading category master file.", "Error writing to category master file."},
    {kFlagType, "type.cdb", "Error reading type master file.", "Error writing to type master file."},
    {kFlagMint, "mintmark.cdb", "Error reading mintmark master file.", "Error writing to mintmark master file."},
    {kFlagCountry, "country.cdb", "Error reading country master file.", "Error writing to country master file."},
    {kFlagGrade, "grade.cdb", "Error reading grade master file.", "Error writing to grade master file."},
    {kFlagService, "service.cdb", "Error reading service master file.", "Error writing to service master file."},
    {kFlagCoin, "coin.cdb", "Error reading coin master file.", "Error writing to coin master file."},
    {kFlagValue, "value.cdb", "Error reading coin value master file.", "Error writing to coin value master file."},
}};

const MasterFileInfo& Info(MasterFile f) { return kFiles[static_cast<std::size_t>(f)]; }

// The file's own message. It is shown for every failure, also for the
// permission and path errors that lie outside 52 to 60 here, so that the
// user learns which file could not be read or written.
void FileMessage(Ui& ui, const char* text, bool reading) {
    ui.Message(text, reading ? "Read Error" : "Write Error", Icon::None, Buttons::Ok);
}

// Reads one record file into its table; the table keeps its rows on failure.
// old is set when the file lacks the version trailer after its records.
template <class T>
ErrorInfo ReadMasterTable(App& app, MasterFile f, Table<T>& table, bool& old, bool count32 = false) {
    std::string bytes;
    const std::string path = MasterFilePath(app, f);
    std::size_t end = 0;
    ErrorInfo e = ReadWholeFile(path, bytes);
    if (!e) e = ParseTable(bytes, count32, table, false, &end);
    if (!e && !CurrentFormat(bytes, end)) old = true;
    if (e) {
        e.path = path;
        FileMessage(app.ui, Info(f).readError, true);
    }
    return e;
}

// Reads the value rows of the coins just read; the matrix keeps its rows
// when the file cannot be read.
ErrorInfo ReadValues(App& app, bool& old) {
    MasterDb& m = app.master;
    std::string bytes;
    ErrorInfo e = ReadWholeFile(MasterFilePath(app, kFlagValue), bytes);
    if (e) {
        FileMessage(app.ui, Info(kFlagValue).readError, true);
        // The matrix still has one row per coin.
        m.mValue.resize(m.mCoin.size());
        return e;
    }
    Table<ValueRow> values;
    values.resize(m.mCoin.size());
    ByteReader r(bytes);
    for (auto& row : values) {
        for (int c = 0; c < kValueColumns && !r.Ended(); ++c) r.F32(row[static_cast<std::size_t>(c)]);
        if (r.Ended()) break;
    }
    if (!CurrentFormat(bytes, r.Pos())) old = true;
    m.mValue = std::move(values);
    return {};
}

std::string SerializeValues(const MasterDb& m) {
    ByteWriter w;
    for (const auto& row : m.mValue)
        for (int c = 0; c < kValueColumns; ++c) w.F32(row[static_cast<std::size_t>(c)]);
    w.Trailer();
    return std::move(w.Bytes());
}

}  // namespace

std::string MasterFilePath(const App& app, MasterFile f) { return app.DataFile(Info(f).file); }

std::string MasterCommitRecord(const App& app) { return app.DataFile("master.commit"); }

std::string UserCommitRecord(const std::string& inventoryPath) { return inventoryPath + ".commit"; }

namespace {

std::vector<std::string> UserFiles(const std::string& inventoryPath) {
    if (inventoryPath.empty()) return {};
    return {CollectionsPath(inventoryPath), inventoryPath};
}

}  // namespace

namespace {

// Whether bytes read as the table of the database file at path: every
// record of a catalogue or user database file to its last one, value rows
// whole. An earlier version's commit record installs nothing else.
bool ReadsAsTable(const App& app, const std::string& inventoryPath, const std::string& path, std::string_view bytes) {
    auto whole = [&]<class T>(Table<T>&& table, bool count32) { return !ParseTable(bytes, count32, table, true); };
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    auto is = [&](const std::string& other) { return std::filesystem::path(other).lexically_normal().string() == normal; };
    if (!inventoryPath.empty() && is(inventoryPath)) return whole(Table<InventoryRec>{}, true);
    if (!inventoryPath.empty() && is(CollectionsPath(inventoryPath))) return whole(Table<CollectionRec>{}, false);
    for (const auto& info : kFiles) {
        if (!is(MasterFilePath(app, info.flag))) continue;
        switch (info.flag) {
            case kFlagCountry: return whole(Table<CountryRec>{}, false);
            case kFlagCategory: return whole(Table<CategoryRec>{}, false);
            case kFlagType: return whole(Table<TypeRec>{}, false);
            case kFlagCoin: return whole(Table<CoinRec>{}, true);
            case kFlagGrade: return whole(Table<GradeRec>{}, false);
            case kFlagMint: return whole(Table<MintRec>{}, false);
            case kFlagService: return whole(Table<ServiceRec>{}, false);
            case kFlagValue: {
                std::string_view rows = bytes;
                if (rows.ends_with(kVersion)) rows.remove_suffix(std::string_view(kVersion).size());
                return rows.size() % (kValueColumns * sizeof(float)) == 0;
            }
        }
    }
    return false;
}

}  // namespace

ErrorInfo RecoverCatalogue(const App& app, const std::string& inventoryPath) {
    // A program that could only open the files read-only leaves them to
    // the one that holds them.
    if (app.readOnly) return {};
    std::vector<std::string> files;
    for (const auto& info : kFiles) files.push_back(MasterFilePath(app, info.flag));
    return RecoverCommit(MasterCommitRecord(app), files, UserFiles(inventoryPath),
                         [&](const std::string& path, std::string_view bytes) {
                             return ReadsAsTable(app, inventoryPath, path, bytes);
                         });
}

ErrorInfo RecoverPending(const App& app, const std::string& inventoryPath) {
    // The catalogue's record first: a restore's names the user files too.
    if (ErrorInfo e = RecoverCatalogue(app, inventoryPath)) return e;
    if (app.readOnly || inventoryPath.empty()) return {};
    return RecoverCommit(UserCommitRecord(inventoryPath), UserFiles(inventoryPath), {},
                         [&](const std::string& path, std::string_view bytes) {
                             return ReadsAsTable(app, inventoryPath, path, bytes);
                         });
}

int16_t LoadMaster(App& app, CheckReport* check) {
    MasterDb& m = app.master;
    // A save that was cut off is finished or undone before anything is read
    // (the user database's own, once its lock is held, when it is opened).
    // At start-up no database is open yet: a restore names the remembered one.
    const std::string inventory = app.user.sCurrentDB.empty() ? CurrentDbSetting(app) : app.user.sCurrentDB;
    if (ErrorInfo e = RecoverCatalogue(app, inventory)) {
        ShowDatabaseError(app.ui, e);
        return e.number;
    }
    ErrorInfo failure;
    auto note = [&](ErrorInfo e) {
        if (e) failure = std::move(e);
    };
    bool old = false;
    note(ReadMasterTable(app, kFlagCategory, m.mCategory, old));
    note(ReadMasterTable(app, kFlagCountry, m.mCountry, old));
    note(ReadMasterTable(app, kFlagType, m.mType, old));
    note(ReadMasterTable(app, kFlagCoin, m.mCoin, old, true));
    note(ReadValues(app, old));
    note(ReadMasterTable(app, kFlagMint, m.mMint, old));
    note(ReadMasterTable(app, kFlagGrade, m.mGrade, old));
    note(ReadMasterTable(app, kFlagService, m.mService, old));
    if (failure) ShowDatabaseError(app.ui, failure);
    m.SetAllChanged(false);
    AnnounceCatalogueReplaced(m);

    if (CheckMaster(app, check)) {
        ShowFatal(app.ui, kMsgCorruptMaster);
        app.ui.EndProgram(1);
    }

    // The files say their format: a setting that is missing or wrong never
    // converts a current catalogue.
    if (app.converter && old && !failure) {
        app.ui.ShowMainMenu();
        app.ui.Message(
            "Your master database file is an older format than is supported by this version of Velmora.  Click OK "
            "and Velmora will automatically convert it for you.  This may take a few minutes.",
            "Old Master Database File", Icon::None, Buttons::Ok);
        app.converter->ConvertMaster(app);
    }
    ShowPriceDate(app);
    return failure.number;
}

namespace {

// The files of one save, each with the message its write failure shows.
struct SaveSet {
    std::vector<PendingWrite> writes;
    std::vector<const char*> texts;
};

// The flagged catalogue files, in their order of writing.
void AddMasterWrites(App& app, SaveSet& set) {
    MasterDb& m = app.master;
    auto add = [&](MasterFile f, auto&& serialize) {
        if (!m.bMasterChanged[f]) return;
        // The price date changes with every write of the value file, even
        // one that then fails.
        if (f == kFlagValue) StampPriceDate(app);
        set.writes.push_back({MasterFilePath(app, f), serialize(), {}});
        set.texts.push_back(Info(f).writeError);
    };
    add(kFlagCategory, [&] { return SerializeTable(m.mCategory, false); });
    add(kFlagCountry, [&] { return SerializeTable(m.mCountry, false); });
    add(kFlagType, [&] { return SerializeTable(m.mType, false); });
    add(kFlagCoin, [&] { return SerializeTable(m.mCoin, true); });
    add(kFlagValue, [&] { return SerializeValues(m); });
    add(kFlagMint, [&] { return SerializeTable(m.mMint, false); });
    add(kFlagGrade, [&] { return SerializeTable(m.mGrade, false); });
    add(kFlagService, [&] { return SerializeTable(m.mService, false); });
}

// The flagged files of the open user database.
void AddUserWrites(App& app, SaveSet& set) {
    UserDb& u = app.user;
    const std::string colPath = CollectionsPath(u.sCurrentDB);
    // A database is always a pair: a write also puts down the other file
    // when it is missing, so that the database opens again.
    bool writeCol = u.bUserChanged[kFlagCollections];
    bool writeInv = u.bUserChanged[kFlagInventory];
    if (writeCol || writeInv) {
        writeCol = writeCol || !FileExists(colPath);
        writeInv = writeInv || !FileExists(u.sCurrentDB);
    }
    if (writeCol) {
        set.writes.push_back({colPath, SerializeTable(u.iCollection, false), {}});
        set.texts.push_back("Error writing collections table.");
    }
    if (writeInv) {
        set.writes.push_back({u.sCurrentDB, SerializeTable(u.iInventory, true), {}});
        set.texts.push_back("Error writing inventory table.");
    }
}

// Every file of the set or none; each failed file's message, then the
// error. saved tells whether the files were written.
ErrorInfo CommitSet(App& app, SaveSet& set, const std::string& record, bool& saved) {
    saved = CommitFiles(set.writes, record);
    ErrorInfo failure;
    for (std::size_t i = 0; i < set.writes.size(); ++i) {
        if (!set.writes[i].error) continue;
        FileMessage(app.ui, set.texts[i], false);
        failure = std::move(set.writes[i].error);
    }
    if (failure) {
        ShowStatus(app.ui, "");
        ShowDatabaseError(app.ui, failure);
    }
    return failure;
}

}  // namespace

int16_t SaveMaster(App& app) {
    if (app.readOnly) return SkipReadOnlySave(app);
    BusyCursor busy(app.ui);
    ShowStatus(app.ui, "Updating master database...");
    SaveSet set;
    AddMasterWrites(app, set);
    // Every flagged file or none; on failure the flags stay set, so that
    // the next save writes them all again.
    bool saved = false;
    ErrorInfo failure = CommitSet(app, set, MasterCommitRecord(app), saved);
    app.settings.Set(setting::kDatabase, setting::kVersion, kVersion);
    if (saved) app.master.SetAllChanged(false);
    ShowStatus(app.ui, "");
    return failure.number;
}

void InitMasterDatabase(App& app) {
    ShowStatus(app.ui, "Initializing master database...");
    app.master.Clear();
    // Every file is rewritten empty, all in one commit: deleting them first
    // would leave no catalogue at all if the save then failed.
    app.master.SetAllChanged(true);
    AnnounceCatalogueReplaced(app.master);
    if (SaveMaster(app) != 0) ShowFixedFatal(app.ui, kMsgMasterWrite);
    ShowStatus(app.ui, "");
}

std::string CollectionsPath(const std::string& inventoryPath) {
    namespace fs = std::filesystem;
    std::size_t keep = inventoryPath.size() >= 4 ? inventoryPath.size() - 4 : 0;
    std::string cut = inventoryPath.substr(0, keep) + ".col";
    // The cut stays in the inventory file's folder for every name of four
    // characters or more; a shorter one gets ".col" in place of its
    // extension, or added.
    const fs::path path(inventoryPath);
    if (fs::path(cut).parent_path() == path.parent_path()) return cut;
    fs::path col = path;
    if (path.has_extension())
        col.replace_extension(".col");
    else
        col += ".col";
    return col.string();
}

int16_t OpenUserDatabase(App& app) {
    UserDb& u = app.user;
    ErrorInfo failure = RecoverPending(app, u.sCurrentDB);
    // Both files are read; the tables take them only when both could be
    // read, so that memory never holds half of one database and half of
    // another.
    Table<CollectionRec> collections;
    Table<InventoryRec> inventory;
    // Files without the version trailer after their records are of an
    // older format; the setting is not asked, so that a missing or wrong
    // one never converts a current database.
    bool old = false;
    auto read = [&](const std::string& path, auto& table, bool count32) {
        std::string bytes;
        std::size_t end = 0;
        ErrorInfo e = ReadWholeFile(path, bytes);
        if (!e) e = ParseTable(bytes, count32, table, false, &end);
        if (e) {
            e.path = path;
            failure = std::move(e);
        } else if (!CurrentFormat(bytes, end)) {
            old = true;
        }
    };
    if (!failure) {
        read(CollectionsPath(u.sCurrentDB), collections, false);
        read(u.sCurrentDB, inventory, true);
    }
    if (!failure) {
        u.iCollection = std::move(collections);
        u.iInventory = std::move(inventory);
        AnnounceUserReplaced(u);
    }

    u.bClosed = static_cast<bool>(failure);
    if (failure) {
        app.ui.HideDatabaseMenus();
        app.ui.SetDatabaseLabel("");
        ShowDatabaseError(app.ui, failure);
    } else {
        app.ui.ShowDatabaseMenus();
        app.ui.SetDatabaseLabel(PathText(u.sCurrentDB));
        app.settings.Set(setting::kDatabase, setting::kCurrentDB, u.sCurrentDB);
        if (app.converter && old) {
            app.ui.ShowMainMenu();
            app.ui.Message(
                "Your inventory database file is an older format (v1.5 or lower) than is supported by this version "
                "of Velmora.  Click OK and Velmora will automatically convert it for you.  This may take a few "
                "minutes.",
                "Old Inventory Database File", Icon::None, Buttons::Ok);
            app.converter->ConvertInventory(app);
        }
    }
    u.bUserChanged.fill(false);
    return failure.number;
}

int16_t SaveUserDatabase(App& app) {
    if (app.readOnly) return SkipReadOnlySave(app);
    UserDb& u = app.user;
    if (u.bClosed) return 0;
    BusyCursor busy(app.ui);
    ShowStatus(app.ui, "Updating user database...");
    SaveSet set;
    AddUserWrites(app, set);
    bool saved = false;
    ErrorInfo failure = CommitSet(app, set, UserCommitRecord(u.sCurrentDB), saved);
    if (saved) u.bUserChanged.fill(false);
    ShowStatus(app.ui, "");
    app.settings.Set(setting::kDatabase, setting::kInventoryVersion, kVersion);
    return failure.number;
}

int16_t SaveDatabases(App& app) {
    if (app.readOnly) return SkipReadOnlySave(app);
    if (app.user.bClosed) return SaveMaster(app);
    BusyCursor busy(app.ui);
    ShowStatus(app.ui, "Updating master database...");
    SaveSet set;
    AddMasterWrites(app, set);
    AddUserWrites(app, set);
    // One commit under the catalogue's record, which may name the user
    // database's files (as a restore's does): a save cut off is finished or
    // undone for both before either is read again.
    bool saved = false;
    ErrorInfo failure = CommitSet(app, set, MasterCommitRecord(app), saved);
    app.settings.Set(setting::kDatabase, setting::kVersion, kVersion);
    app.settings.Set(setting::kDatabase, setting::kInventoryVersion, kVersion);
    if (saved) {
        app.master.SetAllChanged(false);
        app.user.bUserChanged.fill(false);
    }
    ShowStatus(app.ui, "");
    return failure.number;
}

void InitUserDatabase(App& app) {
    app.user.Clear();
    AnnounceUserReplaced(app.user);
    // Both files are rewritten empty in one commit rather than deleted, so
    // that an empty pair is on the disk at once and a failed save leaves
    // the old pair.
    app.user.bUserChanged.fill(true);
    if (SaveUserDatabase(app) != 0) ShowFixedFatal(app.ui, kMsgUserWrite);
}

}  // namespace velmora
