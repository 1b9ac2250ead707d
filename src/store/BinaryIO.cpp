#include "store/BinaryIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

ErrorInfo ReadWholeFile(const std::string& path, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return ErrorFromErrno(errno, path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        int e = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        return ErrorFromErrno(e, path);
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

std::string TempPath(const std::string& path) { return path + ".tmp~"; }

// Opens the temporary file beside path and writes the bytes; -1 and the
// error when that failed (the temporary file is gone again).
int WriteTemp(const std::string& path, std::string_view bytes, ErrorInfo& error) {
    // A file the user made read-only is not replaced behind their back.
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0) {
        error = ErrorFromErrno(errno, path);
        return -1;
    }
    std::string tmp = TempPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = ErrorFromErrno(errno, path);
        return -1;
    }
    std::size_t put = 0;
    while (put < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + put, bytes.size() - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = ErrorFromErrno(errno, path);
            ::close(fd);
            ::unlink(tmp.c_str());
            return -1;
        }
        put += static_cast<std::size_t>(n);
    }
#ifdef SYNC_FILE_RANGE_WRITE
    // Start the disk writes now so that the flushes of several files overlap.
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    return fd;
}

// Flushes, closes and renames the temporary file over path.
ErrorInfo Commit(const std::string& path, int fd) {
    std::string tmp = TempPath(path);
    int e = 0;
    if (::fdatasync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::rename(tmp.c_str(), path.c_str()) != 0) e = errno;
    if (e != 0) {
        ::unlink(tmp.c_str());
        return ErrorFromErrno(e, path);
    }
    return {};
}

}  // namespace

ErrorInfo WriteFileAtomic(const std::string& path, std::string_view bytes) {
    ErrorInfo error;
    int fd = WriteTemp(path, bytes, error);
    return fd < 0 ? error : Commit(path, fd);
}

void WriteFilesAtomic(std::vector<PendingWrite>& files) { CommitFiles(files, {}); }

namespace {

std::function<bool(std::size_t)>& Interruption() {
    static std::function<bool(std::size_t)> interrupt;
    return interrupt;
}

// The commit record: a header line, each file's path ended by a NUL byte,
// and an end line that shows the record was written whole.
constexpr std::string_view kRecordHead = "VELMORA COMMIT 1\n";
constexpr std::string_view kRecordEnd = "END\n";

std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

// Makes the renames and deletions in a folder durable.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void SyncFolders(const std::vector<std::string>& paths) {
    std::vector<std::string> done;
    for (const auto& p : paths) {
        std::string folder = FolderOf(p);
        if (std::find(done.begin(), done.end(), folder) != done.end()) continue;
        SyncFolder(folder);
        done.push_back(folder);
    }
}

// Writes and flushes the record; 0 or the errno.
int WriteRecord(const std::string& record, const std::vector<std::string>& paths) {
    std::string text(kRecordHead);
    for (const auto& p : paths) {
        text += p;
        text += '\0';
    }
    text += kRecordEnd;
    int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int e = 0;
    std::size_t put = 0;
    while (put < text.size() && e == 0) {
        ssize_t n = ::write(fd, text.data() + put, text.size() - put);
        if (n < 0 && errno != EINTR) e = errno;
        if (n > 0) put += static_cast<std::size_t>(n);
    }
    if (e == 0 && ::fdatasync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) {
        ::unlink(record.c_str());
        return e;
    }
    SyncFolder(FolderOf(record));
    return 0;
}

}  // namespace

void SetCommitInterruption(std::function<bool(std::size_t)> interrupt) { Interruption() = std::move(interrupt); }

void CommitFiles(std::vector<PendingWrite>& files, const std::string& record) {
    std::vector<int> fds;
    fds.reserve(files.size());
    for (auto& f : files) fds.push_back(WriteTemp(f.path, f.bytes, f.error));
    // Every temporary is on the disk before the record names it.
    std::vector<std::size_t> ready;
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (fds[i] < 0) continue;
        int e = 0;
        if (::fdatasync(fds[i]) != 0) e = errno;
        if (::close(fds[i]) != 0 && e == 0) e = errno;
        if (e != 0) {
            ::unlink(TempPath(files[i].path).c_str());
            files[i].error = ErrorFromErrno(e, files[i].path);
            continue;
        }
        ready.push_back(i);
        paths.push_back(files[i].path);
    }
    if (ready.empty()) return;
    // One file is replaced by its rename alone.
    const bool logged = !record.empty() && ready.size() > 1;
    if (logged) {
        if (int e = WriteRecord(record, paths)) {
            for (std::size_t i : ready) {
                ::unlink(TempPath(files[i].path).c_str());
                files[i].error = ErrorFromErrno(e, record);
            }
            return;
        }
    }
    for (std::size_t k = 0; k < ready.size(); ++k) {
        PendingWrite& f = files[ready[k]];
        if (Interruption() && !Interruption()(k)) {
            for (std::size_t j = k; j < ready.size(); ++j)
                files[ready[j]].error = MakeError(err::kDeviceIo, files[ready[j]].path);
            return;
        }
        if (::rename(TempPath(f.path).c_str(), f.path.c_str()) != 0) {
            f.error = ErrorFromErrno(errno, f.path);
            ::unlink(TempPath(f.path).c_str());
        }
    }
    SyncFolders(paths);
    if (logged) {
        ::unlink(record.c_str());
        SyncFolder(FolderOf(record));
    }
}

void RecoverCommit(const std::string& record, const std::vector<std::string>& files) {
    std::string text;
    if (ReadWholeFile(record, text)) {
        // No record: a save cut off before it may have left temporaries.
        for (const auto& p : files)
            if (!p.empty()) ::unlink(TempPath(p).c_str());
        return;
    }
    std::string_view body(text);
    const bool headed = body.starts_with(kRecordHead);
    const bool complete = headed && body.size() >= kRecordHead.size() + kRecordEnd.size() && body.ends_with(kRecordEnd);
    std::vector<std::string> paths;
    if (headed) {
        body.remove_prefix(kRecordHead.size());
        // Only the paths written whole: each ends with its NUL.
        for (std::size_t nul; (nul = body.find('\0')) != std::string_view::npos; body.remove_prefix(nul + 1))
            paths.emplace_back(body.substr(0, nul));
    }
    if (!complete) paths.insert(paths.end(), files.begin(), files.end());
    for (const auto& p : paths) {
        if (p.empty()) continue;
        std::string tmp = TempPath(p);
        if (complete) {
            if (::access(tmp.c_str(), F_OK) == 0) ::rename(tmp.c_str(), p.c_str());
        } else {
            ::unlink(tmp.c_str());
        }
    }
    SyncFolders(paths);
    ::unlink(record.c_str());
    SyncFolder(FolderOf(record));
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
