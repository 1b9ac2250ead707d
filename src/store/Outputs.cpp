/*
 * Keeps the user's output files off the program's own data and checks that the system will let
 * them be written, before they are written. DataFiles lists every catalogue, user-database,
 * history and metal-price file of the open data, with the role shown to the user. DataFileRole
 * compares a target with that list and with the caller's source files, after both are resolved by
 * the system. CheckOutputPath refuses a file that has a role, then checks the folder and any file
 * already there. WriteOutputFile runs that check before each atomic write.
 */
#include "store/Outputs.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Locks.h"
#include "store/Settings.h"
#include "store/TextLines.h"

namespace velmora {

namespace {

namespace fs = std::filesystem;

// If either resolving step reports an error, the absolute path with "." and ".." removed by text
// alone is used instead.
std::string Resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    return (ec ? fs::absolute(path).lexically_normal() : p).string();
}

// The open data's files with what each is.
std::vector<std::pair<std::string, std::string>> DataFiles(const App& app) {
    std::vector<std::pair<std::string, std::string>> files;
    // Walks the master file codes from kFlagCategory through kFlagValue.
    for (int f = kFlagCategory; f <= kFlagValue; ++f)
        files.emplace_back(MasterFilePath(app, static_cast<MasterFile>(f)), "a catalogue file");
    files.emplace_back(CatalogueLockPath(app), "the catalogue's lock file");
    files.emplace_back(MasterCommitRecord(app), "the catalogue's commit record");
    files.emplace_back(app.DataFile("master.dmp"), "the catalogue's dump");
    files.emplace_back(MetalPricesPath(app), "the metal prices");
    files.emplace_back(MetalPricesPath(app) + ".lock", "the metal prices' lock file");
    // Both the database in memory and the remembered one are guarded; an empty path is skipped.
    std::vector<std::string> databases = {app.user.sCurrentDB, CurrentDbSetting(app)};
    for (const std::string& db : databases) {
        if (db.empty()) continue;
        files.emplace_back(db, "the user database");
        files.emplace_back(CollectionsPath(db), "the user database's collections file");
        files.emplace_back(UserLockPath(db), "the user database's lock file");
        files.emplace_back(UserCommitRecord(db), "the user database's commit record");
        files.emplace_back(HistoryPath(db), "the value history");
        files.emplace_back(HistoryPath(db) + ".lock", "the value history's lock file");
    }
    return files;
}

// Whether name is file's name with what a save adds on the way
// (".<process>-<n>.tmp~", ".old~", ".tmp~").
bool SaveNameOf(std::string_view name, std::string_view file) {
    // With file "main.inv", "main.inv.old~" matches, while "main.inv~" does not, since the
    // character after the name must be a dot.
    return name.size() > file.size() && name.starts_with(file) && name[file.size()] == '.' && name.ends_with('~');
}

}  // namespace

std::string DataFileRole(const App& app, const std::string& path, const std::vector<std::string>& sources) {
    const fs::path out = Resolved(path);
    // Sources are checked first, so a source that is also a data file is reported as the file
    // being read.
    for (const std::string& s : sources)
        if (!s.empty() && Resolved(s) == out) return "the file being read";
    for (const auto& [file, role] : DataFiles(app)) {
        const fs::path data = Resolved(file);
        if (data == out) return role;
        // A save name counts only in the data file's own folder.
        if (data.parent_path() == out.parent_path() &&
            SaveNameOf(out.filename().string(), data.filename().string()))
            return role;
    }
    return {};
}

ErrorInfo CheckOutputPath(const App& app, const std::string& path, const std::vector<std::string>& sources) {
    const std::string role = DataFileRole(app, path, sources);
    if (!role.empty()) {
        ErrorInfo e = MakeError(err::kKeptFile, path);
        e.description = "Not written: the file is " + role + ", which the program keeps; choose another file";
        return e;
    }
    // What the write would meet: a folder that is there and may be written,
    // and no file there but a regular one that may be replaced.
    const fs::path p = fs::absolute(path);
    std::error_code ec;
    const fs::path folder = p.parent_path();
    // Checks run in this order: a kept file, a missing folder, a folder that may not be written,
    // something other than a regular file in the way, then a file that may not be written.
    if (!fs::is_directory(folder, ec)) return ErrorFromErrno(ENOENT, path);
    if (::access(folder.c_str(), W_OK) != 0) return ErrorFromErrno(errno, path);
    // If the status cannot be read, the path is treated as having no file, so only the folder
    // checks apply.
    const auto status = fs::status(p, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) return ErrorFromErrno(EISDIR, path);
        if (::access(p.c_str(), W_OK) != 0) return ErrorFromErrno(errno, path);
    }
    return {};
}

ErrorInfo WriteOutputFile(const App& app, const std::string& path, std::string_view bytes,
                          const std::vector<std::string>& sources) {
    if (ErrorInfo e = CheckOutputPath(app, path, sources)) return e;
    return WriteFileAtomic(path, bytes);
}

}  // namespace velmora
