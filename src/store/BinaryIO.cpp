#include "store/BinaryIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <concepts>
#include <cstdio>
#include <filesystem>
#include <type_traits>

namespace velmora {

namespace {

// Each record's members in file order, one list for reading and writing.
template <class Io, class... M>
void Each(Io& io, M&... m) {
    (io(m), ...);
}

template <class R, class Rec>
concept Is = std::same_as<std::remove_const_t<R>, Rec>;

template <class Io, Is<CountryRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sAbbrev, x.sName, x.sCurrency);
}

template <class Io, Is<CategoryRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sName, x.iStartYear, x.iEndYear, x.iCountry, x.fDenomination, x.bSet, x.bBullion, x.bCommem);
}

template <class Io, Is<TypeRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sName, x.iCateg, x.iStartYear, x.iEndYear, x.iMetal, x.fWeight, x.fDenomination,
         x.sGradeNotes, x.sHistNotes, x.sTypeNotes);
    for (auto& v : x.iMatrix) io(v);
    Each(io, x.sObverseFile, x.sReverseFile);
}

template <class Io, Is<CoinRec> R>
void Members(Io& io, R& x) {
    Each(io, x.iType, x.iSeqNo, x.iYear, x.sMint, x.sVariety, x.sMintage, x.bRegular, x.bProof, x.bSet);
}

template <class Io, Is<GradeRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sName, x.sDescrip, x.iValue, x.iAppliesTo);
}

template <class Io, Is<MintRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sMark, x.sName);
}

template <class Io, Is<ServiceRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sAbbrev, x.sName);
}

template <class Io, Is<CollectionRec> R>
void Members(Io& io, R& x) {
    Each(io, x.sName, x.sHousing, x.sLocation);
}

template <class Io, Is<InventoryRec> R>
void Members(Io& io, R& x) {
    Each(io, x.bCommem, x.bBullion, x.bSet, x.fDenomination, x.fFaceValue, x.iTypeStart, x.sCategory,
         x.sType, x.sCountry, x.iYear, x.sMint, x.sVariety, x.bRegular, x.bProof, x.bCoinSet, x.sCollection,
         x.sGrade, x.sService, x.iQty, x.iStatus, x.dtCreated, x.dValue, x.sCatalogNo, x.dtBought, x.dCost,
         x.sDealer, x.sCertNo, x.dSellPrice, x.sSoldTo, x.dtSold, x.sObverseFile, x.sReverseFile, x.sNotes);
}

}  // namespace

void ReadRec(ByteReader& r, CountryRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const CountryRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, CategoryRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const CategoryRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, TypeRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const TypeRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, CoinRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const CoinRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, GradeRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const GradeRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, MintRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const MintRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, ServiceRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const ServiceRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, CollectionRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const CollectionRec& x) { Members(w, x); }

void ReadRec(ByteReader& r, InventoryRec& x) { Members(r, x); }
void WriteRec(ByteWriter& w, const InventoryRec& x) { Members(w, x); }

namespace {

std::array<std::array<uint32_t, 256>, 8> MakeCrcTables() {
    std::array<std::array<uint32_t, 256>, 8> t{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i)
        for (std::size_t k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

}  // namespace

uint32_t Crc32(std::string_view bytes, uint32_t crc) {
    static const auto t = MakeCrcTables();
    crc = ~crc;
    auto p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    // Eight bytes a step (little-endian machine).
    for (; n >= 8; p += 8, n -= 8) {
        uint32_t lo = 0, hi = 0;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
              t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

ErrorInfo ReadWholeFile(const std::string& path, std::string& out, std::uintmax_t limit) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return ErrorFromErrno(e, path);
    }
    if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        ::close(fd);
        ErrorInfo e = MakeError(err::kFileTooLarge, path);
        e.description = "File too large (over " + SizeText(limit) + ")";
        return e;
    }
    out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            return ErrorFromErrno(e, path);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    ::close(fd);
    return {};
}

namespace {

std::function<bool(std::size_t)>& Interruption() {
    static std::function<bool(std::size_t)> interrupt;
    return interrupt;
}

std::function<int(FileStep, const std::string&)>& FaultHook() {
    static std::function<int(FileStep, const std::string&)> fault;
    return fault;
}

// The system calls of a write, each 0 or the errno, each failing when the
// test seam says so.
int Injected(FileStep step, const std::string& path) { return FaultHook() ? FaultHook()(step, path) : 0; }

int Call(FileStep step, const std::string& path, const std::function<int()>& call) {
    if (int e = Injected(step, path)) return e;
    return call() == 0 ? 0 : errno;
}

int SyncFd(int fd, const std::string& path) {
    return Call(FileStep::Sync, path, [fd] { return ::fdatasync(fd); });
}

int RenameFile(const std::string& from, const std::string& to) {
    return Call(FileStep::Rename, to, [&] { return ::rename(from.c_str(), to.c_str()); });
}

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// Makes the renames and deletions in a folder durable.
int SyncFolder(const std::string& folder) {
    if (int e = Injected(FileStep::SyncFolder, folder)) return e;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int e = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return e;
}

int SyncFolders(const std::vector<std::string>& paths) {
    std::vector<std::string> done;
    int first = 0;
    for (const auto& p : paths) {
        std::string folder = FolderOf(p);
        if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
        if (int e = SyncFolder(folder); e != 0 && first == 0) first = e;
        done.push_back(folder);
    }
    return first;
}

// A name beside path that no other process and no other write of this one
// uses: "<name>.<process>-<number><suffix>".
std::string UniqueName(const std::string& path, std::string_view suffix) {
    static std::atomic<unsigned> counter{0};
    return fmt::format("{}.{}-{}{}", path, ::getpid(), counter++, suffix);
}

// Whether name is one of the extra names a write gives path: the temporary
// or the kept old file, of this or another process, or the fixed temporary
// name of earlier versions.
bool IsExtraNameOf(std::string_view name, std::string_view file) {
    if (!name.starts_with(file)) return false;
    name.remove_prefix(file.size());
    if (name == ".tmp~") return true;
    if (!name.starts_with('.')) return false;
    name.remove_prefix(1);
    if (!name.ends_with(".tmp~") && !name.ends_with(".old~")) return false;
    name.remove_suffix(5);
    auto dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (i != dash && !std::isdigit(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

void RemoveExtraNames(const std::string& path) {
    std::error_code ec;
    const std::string file = NameOf(path);
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec))
        if (IsExtraNameOf(entry.path().filename().string(), file)) ::unlink(entry.path().c_str());
}

// Renames an old name kept beside path (see CommitFiles) back over it.
void PutBackOldNames(const std::string& path) {
    std::error_code ec;
    const std::string file = NameOf(path);
    for (const auto& entry : std::filesystem::directory_iterator(FolderOf(path), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".old~") && IsExtraNameOf(name, file)) {
            RenameFile(entry.path().string(), path);
            return;
        }
    }
}

// Writes bytes to a new file at path and flushes it; 0 or the errno (the
// file is gone again).
int WriteNewFile(const std::string& path, std::string_view bytes) {
    if (int e = Injected(FileStep::Create, path)) return e;
    // Never over an existing file: a temporary name is new, and a commit
    // record still there is a commit still to be recovered.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int e = Injected(FileStep::Write, path);
    for (std::size_t put = 0; e == 0 && put < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) put += static_cast<std::size_t>(n);
    }
    if (e == 0) e = SyncFd(fd, path);
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) ::unlink(path.c_str());
    return e;
}

// One file of a commit: where it goes, its temporary, the name its old
// bytes are kept under while the commit runs (empty when it had none), and
// what it will hold.
struct Entry {
    std::string path;
    std::string temp;
    std::string old;
    std::uintmax_t size = 0;
    uint32_t crc = 0;
};

// A path made absolute and normal, for comparing paths.
std::string Normal(const std::string& path) {
    std::error_code ec;
    return std::filesystem::absolute(path, ec).lexically_normal().string();
}

// The commit record: a header line; for each file its path relative to the
// record's folder, its temporary's and old name's file names, its new size
// and checksum, each field ended by a NUL; then an end line with the length
// of everything before it and its checksum.
constexpr std::string_view kRecordHead = "VELMORA COMMIT 2\n";
// The record of earlier versions: absolute paths, each ended by a NUL.
constexpr std::string_view kRecordHeadV1 = "VELMORA COMMIT 1\n";
constexpr std::string_view kRecordEndV1 = "END\n";
constexpr int kFields = 5;

std::string RecordText(const std::string& record, const std::vector<Entry>& entries) {
    namespace fs = std::filesystem;
    const fs::path folder = Normal(FolderOf(record));
    std::string text(kRecordHead);
    auto field = [&](std::string_view f) {
        text += f;
        text += '\0';
    };
    for (const auto& e : entries) {
        fs::path rel = fs::path(Normal(e.path)).lexically_relative(folder);
        field(rel.empty() ? Normal(e.path) : rel.string());
        field(NameOf(e.temp));
        field(e.old.empty() ? std::string() : NameOf(e.old));
        field(std::to_string(e.size));
        field(std::to_string(e.crc));
    }
    text += fmt::format("END {} {}\n", text.size(), Crc32(text));
    return text;
}

bool ParseRecordText(const std::string& record, std::string_view text, std::vector<Entry>& entries) {
    namespace fs = std::filesystem;
    const fs::path folder = FolderOf(record);
    if (text.starts_with(kRecordHeadV1)) {
        if (text.size() < kRecordHeadV1.size() + kRecordEndV1.size() || !text.ends_with(kRecordEndV1)) return false;
        std::string_view body = text.substr(kRecordHeadV1.size());
        for (std::size_t nul; (nul = body.find('\0')) != std::string_view::npos; body.remove_prefix(nul + 1)) {
            std::string p(body.substr(0, nul));
            // The fixed temporary name; old bytes were not kept.
            entries.push_back({p, p + ".tmp~", {}, 0, 0});
        }
        return true;
    }
    if (!text.starts_with(kRecordHead)) return false;
    std::size_t lastNul = text.rfind('\0');
    std::size_t end = lastNul == std::string_view::npos ? kRecordHead.size() : lastNul + 1;
    if (end < kRecordHead.size()) return false;
    if (text.substr(end) != fmt::format("END {} {}\n", end, Crc32(text.substr(0, end)))) return false;
    std::vector<std::string> fields;
    std::string_view body = text.substr(kRecordHead.size(), end - kRecordHead.size());
    for (std::size_t nul; (nul = body.find('\0')) != std::string_view::npos; body.remove_prefix(nul + 1))
        fields.emplace_back(body.substr(0, nul));
    if (fields.size() % kFields != 0) return false;
    for (std::size_t i = 0; i < fields.size(); i += kFields) {
        Entry e;
        e.path = (folder / fields[i]).string();
        const std::string dir = FolderOf(e.path);
        e.temp = (fs::path(dir) / fields[i + 1]).string();
        if (!fields[i + 2].empty()) e.old = (fs::path(dir) / fields[i + 2]).string();
        auto number = [](const std::string& f, auto& out) {
            auto [ptr, ec] = std::from_chars(f.data(), f.data() + f.size(), out);
            return ec == std::errc() && ptr == f.data() + f.size();
        };
        if (fields[i + 1].empty() || !number(fields[i + 3], e.size) || !number(fields[i + 4], e.crc)) return false;
        entries.push_back(std::move(e));
    }
    return true;
}

// What a record names: files in its own folder or among known (a restore's
// user database may lie elsewhere), with temporary and old names of the
// form a commit gives them beside each file; a record naming anything else
// is never acted on.
bool Known(const Entry& e, const std::string& record, const std::vector<std::string>& known, bool v1) {
    const std::string path = Normal(e.path);
    const bool listed =
        std::any_of(known.begin(), known.end(), [&](const std::string& f) { return !f.empty() && Normal(f) == path; });
    if (!listed && FolderOf(path) != FolderOf(Normal(record))) return false;
    if (v1) return true;
    auto beside = [&](const std::string& extra, std::string_view suffix) {
        return FolderOf(extra) == FolderOf(e.path) && extra.ends_with(suffix) &&
               IsExtraNameOf(NameOf(extra), NameOf(e.path));
    };
    return beside(e.temp, ".tmp~") && (e.old.empty() || beside(e.old, ".old~"));
}

enum class RecordState { Whole, Damaged, Foreign };

RecordState ParseRecord(const std::string& record, std::string_view text, const std::vector<std::string>& known,
                        std::vector<Entry>& entries) {
    if (!ParseRecordText(record, text, entries)) return RecordState::Damaged;
    const bool v1 = text.starts_with(kRecordHeadV1);
    for (const auto& e : entries)
        if (!Known(e, record, known, v1)) return RecordState::Foreign;
    return RecordState::Whole;
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa {}, sb {};
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Whether the file at path holds exactly size bytes with checksum crc.
bool Holds(const std::string& path, std::uintmax_t size, uint32_t crc) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || static_cast<std::uintmax_t>(st.st_size) != size) return false;
    std::string bytes;
    return !ReadWholeFile(path, bytes) && Crc32(bytes) == crc;
}

// Puts the old bytes back for the first `renamed` entries (and the kept
// name of the next one, if it was made); the temporaries go. 0 or the
// first errno.
// A file that did not exist before the commit is removed again, in a
// recovery only while it holds what the commit wrote.
int Undo(const std::vector<Entry>& entries, std::size_t renamed, bool recovering = false) {
    int first = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        int err = 0;
        if (!e.old.empty() && FileExists(e.old)) {
            // Still the same file when its replacement never came: rename
            // does nothing between two links of one file.
            if (SameFile(e.old, e.path))
                ::unlink(e.old.c_str());
            else
                err = RenameFile(e.old, e.path);
        } else if (e.old.empty() && i < renamed && (!recovering || Holds(e.path, e.size, e.crc)) &&
                   ::unlink(e.path.c_str()) != 0 && errno != ENOENT) {
            err = errno;
        }
        if (err != 0 && first == 0) first = err;
        ::unlink(e.temp.c_str());
    }
    return first;
}

std::vector<std::string> PathsOf(const std::vector<Entry>& entries) {
    std::vector<std::string> paths;
    for (const auto& e : entries) paths.push_back(e.path);
    return paths;
}

void RemoveTemporaries(const std::vector<Entry>& entries) {
    for (const auto& e : entries) ::unlink(e.temp.c_str());
}

}  // namespace

void SetCommitInterruption(std::function<bool(std::size_t)> interrupt) { Interruption() = std::move(interrupt); }

void SetFileFault(std::function<int(FileStep, const std::string&)> fault) { FaultHook() = std::move(fault); }

ErrorInfo WriteFileAtomic(const std::string& path, std::string_view bytes) {
    std::vector<PendingWrite> one{{path, std::string(bytes), {}}};
    CommitFiles(one, {});
    return one[0].error;
}

bool CommitFiles(std::vector<PendingWrite>& files, const std::string& record) {
    if (files.empty()) return true;
    auto fail = [&](std::size_t i, int e, const std::string& path) {
        files[i].error = ErrorFromErrno(e, path);
        return false;
    };
    std::vector<Entry> entries;
    const bool logged = !record.empty() && files.size() > 1;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const PendingWrite& f = files[i];
        // A file the user made read-only is not replaced behind their back,
        // nor is anything but a file.
        if (f.path.empty()) {
            RemoveTemporaries(entries);
            return fail(i, ENOENT, f.path);
        }
        struct stat st {};
        const bool exists = ::stat(f.path.c_str(), &st) == 0;
        if (exists && (!S_ISREG(st.st_mode) || ::access(f.path.c_str(), W_OK) != 0)) {
            int e = S_ISREG(st.st_mode) ? errno : EISDIR;
            RemoveTemporaries(entries);
            return fail(i, e, f.path);
        }
        Entry entry{f.path, UniqueName(f.path, ".tmp~"), {}, f.bytes.size(), logged ? Crc32(f.bytes) : 0};
        if (exists) entry.old = UniqueName(f.path, ".old~");
        if (int e = WriteNewFile(entry.temp, f.bytes)) {
            RemoveTemporaries(entries);
            return fail(i, e, f.path);
        }
        entries.push_back(std::move(entry));
    }
    // Every temporary is on the disk before the record names it.
    if (logged) {
        int e = WriteNewFile(record, RecordText(record, entries));
        if (e == 0) e = SyncFolder(FolderOf(record));
        if (e != 0) {
            ::unlink(record.c_str());
            RemoveTemporaries(entries);
            return fail(0, e, record);
        }
    }
    const std::vector<std::string> paths = PathsOf(entries);
    std::size_t renamed = 0;
    int failed = 0;
    for (; renamed < entries.size(); ++renamed) {
        const Entry& e = entries[renamed];
        if (Interruption() && !Interruption()(renamed)) {
            for (auto& f : files) f.error = MakeError(err::kDeviceIo, f.path);
            return false;  // as a crash would leave it
        }
        // The old bytes stay under a second name until the commit is done.
        if (!e.old.empty()) {
            failed = Call(FileStep::Link, e.path, [&] { return ::link(e.path.c_str(), e.old.c_str()); });
            // A file system without hard links: the old file moves aside.
            if (failed == EPERM || failed == EOPNOTSUPP || failed == EMLINK || failed == ENOSYS)
                failed = RenameFile(e.path, e.old);
            if (failed != 0) break;
        }
        if ((failed = RenameFile(e.temp, e.path)) != 0) break;
    }
    if (failed == 0) failed = SyncFolders(paths);
    if (failed != 0) {
        const std::size_t at = std::min(renamed, entries.size() - 1);
        // Put back what was renamed; the record stays when that fails, so
        // that the next recovery puts it back.
        if (Undo(entries, renamed) == 0 && SyncFolders(paths) == 0 && logged) {
            ::unlink(record.c_str());
            SyncFolder(FolderOf(record));
        }
        return fail(at, failed, entries[at].path);
    }
    if (logged) {
        // The commit is done once the renames are on the disk; a record
        // that outlives this is finished, to the same files, at the next
        // recovery.
        ::unlink(record.c_str());
        SyncFolder(FolderOf(record));
    }
    for (const auto& e : entries)
        if (!e.old.empty()) ::unlink(e.old.c_str());
    return true;
}

ErrorInfo RecoverCommit(const std::string& record, const std::vector<std::string>& files,
                        const std::vector<std::string>& alsoNamed, const TableCheck& readsAsTable) {
    std::string text;
    std::vector<Entry> entries;
    std::vector<std::string> known = files;
    known.insert(known.end(), alsoNamed.begin(), alsoNamed.end());
    RecordState state = RecordState::Damaged;
    if (!ReadWholeFile(record, text, 1 << 20)) state = ParseRecord(record, text, known, entries);
    if (state == RecordState::Foreign) {
        ErrorInfo e = MakeError(err::kFileAlreadyOpen, record);
        e.description = "An interrupted save names files of another database";
        return e;
    }
    if (state == RecordState::Damaged) {
        // No record, or one cut off while it was written (nothing was
        // renamed yet): the leftovers of the files it guards go. A record
        // damaged on the disk after the renames began cannot be followed;
        // the old bytes kept beside each file are put back instead, as they
        // are for a file that a one-file write moved aside (where the file
        // system has no hard links) and did not replace.
        const bool damaged = FileExists(record);
        for (const auto& p : files)
            if (!p.empty() && (damaged || !FileExists(p))) PutBackOldNames(p);
        for (const auto& p : files)
            if (!p.empty()) RemoveExtraNames(p);
        if (damaged && ::unlink(record.c_str()) != 0) return ErrorFromErrno(errno, record);
        return {};
    }
    // Forward when every file is in place or waiting whole in its
    // temporary; otherwise a failed commit was being put back.
    const bool v1 = text.starts_with(kRecordHeadV1);
    // The first version's record says nothing of what its files hold: a
    // file is installed only when it reads as its table.
    if (v1)
        for (const auto& e : entries) {
            if (!FileExists(e.temp)) continue;
            std::string bytes;
            if (!readsAsTable || ReadWholeFile(e.temp, bytes) || !readsAsTable(e.path, bytes)) {
                ErrorInfo left = MakeError(err::kBadRecordLength, record);
                left.description = "An interrupted save of an earlier version would install " + e.temp + " as " +
                                   e.path + ", but it does not read as that file's table: nothing was moved; the "
                                   "record and the file are left for you to look at (delete the record to go on)";
                return left;
            }
        }
    bool forward = true;
    std::vector<bool> inPlace;
    for (const auto& e : entries) {
        const bool done = v1 ? !FileExists(e.temp) : Holds(e.path, e.size, e.crc);
        inPlace.push_back(done);
        if (!done && !(v1 || Holds(e.temp, e.size, e.crc))) forward = false;
    }
    int failed = 0;
    std::string failedPath;
    if (forward) {
        for (std::size_t i = 0; i < entries.size() && failed == 0; ++i)
            if (!inPlace[i]) failedPath = entries[i].path, failed = RenameFile(entries[i].temp, entries[i].path);
    } else {
        failed = Undo(entries, entries.size(), true);
        failedPath = record;
    }
    if (failed == 0) failed = SyncFolders(PathsOf(entries)), failedPath = record;
    if (failed != 0) return ErrorFromErrno(failed, failedPath);
    if (::unlink(record.c_str()) != 0) return ErrorFromErrno(errno, record);
    SyncFolder(FolderOf(record));
    for (const auto& e : entries) {
        if (!e.old.empty()) ::unlink(e.old.c_str());
        ::unlink(e.temp.c_str());
    }
    for (const auto& p : files)
        if (!p.empty()) RemoveExtraNames(p);
    return {};
}

ErrorInfo DeleteFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ErrorFromErrno(errno, path);
    return {};
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}  // namespace velmora
