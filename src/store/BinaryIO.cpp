#include "store/BinaryIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace velmora {

void ReadRec(ByteReader& r, CountryRec& x) {
    r.Text(x.sAbbrev);
    r.Text(x.sName);
    r.Text(x.sCurrency);
}
void WriteRec(ByteWriter& w, const CountryRec& x) {
    w.Text(x.sAbbrev);
    w.Text(x.sName);
    w.Text(x.sCurrency);
}

void ReadRec(ByteReader& r, CategoryRec& x) {
    r.Text(x.sName);
    r.I16(x.iStartYear);
    r.I16(x.iEndYear);
    r.I16(x.iCountry);
    r.F32(x.fDenomination);
    r.I16(x.bSet);
    r.I16(x.bBullion);
    r.I16(x.bCommem);
}
void WriteRec(ByteWriter& w, const CategoryRec& x) {
    w.Text(x.sName);
    w.I16(x.iStartYear);
    w.I16(x.iEndYear);
    w.I16(x.iCountry);
    w.F32(x.fDenomination);
    w.I16(x.bSet);
    w.I16(x.bBullion);
    w.I16(x.bCommem);
}

void ReadRec(ByteReader& r, TypeRec& x) {
    r.Text(x.sName);
    r.I16(x.iCateg);
    r.I16(x.iStartYear);
    r.I16(x.iEndYear);
    r.I16(x.iMetal);
    r.F32(x.fWeight);
    r.F32(x.fDenomination);
    r.Text(x.sGradeNotes);
    r.Text(x.sHistNotes);
    r.Text(x.sTypeNotes);
    for (auto& v : x.iMatrix) r.I16(v);
    r.Text(x.sObverseFile);
    r.Text(x.sReverseFile);
}
void WriteRec(ByteWriter& w, const TypeRec& x) {
    w.Text(x.sName);
    w.I16(x.iCateg);
    w.I16(x.iStartYear);
    w.I16(x.iEndYear);
    w.I16(x.iMetal);
    w.F32(x.fWeight);
    w.F32(x.fDenomination);
    w.Text(x.sGradeNotes);
    w.Text(x.sHistNotes);
    w.Text(x.sTypeNotes);
    for (auto v : x.iMatrix) w.I16(v);
    w.Text(x.sObverseFile);
    w.Text(x.sReverseFile);
}

void ReadRec(ByteReader& r, CoinRec& x) {
    r.I16(x.iType);
    r.I16(x.iSeqNo);
    r.I16(x.iYear);
    r.Text(x.sMint);
    r.Text(x.sVariety);
    r.Text(x.sMintage);
    r.I16(x.bRegular);
    r.I16(x.bProof);
    r.I16(x.bSet);
}
void WriteRec(ByteWriter& w, const CoinRec& x) {
    w.I16(x.iType);
    w.I16(x.iSeqNo);
    w.I16(x.iYear);
    w.Text(x.sMint);
    w.Text(x.sVariety);
    w.Text(x.sMintage);
    w.I16(x.bRegular);
    w.I16(x.bProof);
    w.I16(x.bSet);
}

void ReadRec(ByteReader& r, GradeRec& x) {
    r.Text(x.sName);
    r.Text(x.sDescrip);
    r.I16(x.iValue);
    r.I16(x.iAppliesTo);
}
void WriteRec(ByteWriter& w, const GradeRec& x) {
    w.Text(x.sName);
    w.Text(x.sDescrip);
    w.I16(x.iValue);
    w.I16(x.iAppliesTo);
}

void ReadRec(ByteReader& r, MintRec& x) {
    r.Text(x.sMark);
    r.Text(x.sName);
}
void WriteRec(ByteWriter& w, const MintRec& x) {
    w.Text(x.sMark);
    w.Text(x.sName);
}

void ReadRec(ByteReader& r, ServiceRec& x) {
    r.Text(x.sAbbrev);
    r.Text(x.sName);
}
void WriteRec(ByteWriter& w, const ServiceRec& x) {
    w.Text(x.sAbbrev);
    w.Text(x.sName);
}

void ReadRec(ByteReader& r, CollectionRec& x) {
    r.Text(x.sName);
    r.Text(x.sHousing);
    r.Text(x.sLocation);
}
void WriteRec(ByteWriter& w, const CollectionRec& x) {
    w.Text(x.sName);
    w.Text(x.sHousing);
    w.Text(x.sLocation);
}

void ReadRec(ByteReader& r, InventoryRec& x) {
    r.I16(x.bCommem);
    r.I16(x.bBullion);
    r.I16(x.bSet);
    r.F32(x.fDenomination);
    r.F32(x.fFaceValue);
    r.I16(x.iTypeStart);
    r.Text(x.sCategory);
    r.Text(x.sType);
    r.Text(x.sCountry);
    r.I16(x.iYear);
    r.Text(x.sMint);
    r.Text(x.sVariety);
    r.I16(x.bRegular);
    r.I16(x.bProof);
    r.I16(x.bCoinSet);
    r.Text(x.sCollection);
    r.Text(x.sGrade);
    r.Text(x.sService);
    r.I16(x.iQty);
    r.I16(x.iStatus);
    r.F64(x.dtCreated);
    r.F64(x.dValue);
    r.Text(x.sCatalogNo);
    r.F64(x.dtBought);
    r.F64(x.dCost);
    r.Text(x.sDealer);
    r.Text(x.sCertNo);
    r.F64(x.dSellPrice);
    r.Text(x.sSoldTo);
    r.F64(x.dtSold);
    r.Text(x.sObverseFile);
    r.Text(x.sReverseFile);
    r.Text(x.sNotes);
}
void WriteRec(ByteWriter& w, const InventoryRec& x) {
    w.I16(x.bCommem);
    w.I16(x.bBullion);
    w.I16(x.bSet);
    w.F32(x.fDenomination);
    w.F32(x.fFaceValue);
    w.I16(x.iTypeStart);
    w.Text(x.sCategory);
    w.Text(x.sType);
    w.Text(x.sCountry);
    w.I16(x.iYear);
    w.Text(x.sMint);
    w.Text(x.sVariety);
    w.I16(x.bRegular);
    w.I16(x.bProof);
    w.I16(x.bCoinSet);
    w.Text(x.sCollection);
    w.Text(x.sGrade);
    w.Text(x.sService);
    w.I16(x.iQty);
    w.I16(x.iStatus);
    w.F64(x.dtCreated);
    w.F64(x.dValue);
    w.Text(x.sCatalogNo);
    w.F64(x.dtBought);
    w.F64(x.dCost);
    w.Text(x.sDealer);
    w.Text(x.sCertNo);
    w.F64(x.dSellPrice);
    w.Text(x.sSoldTo);
    w.F64(x.dtSold);
    w.Text(x.sObverseFile);
    w.Text(x.sReverseFile);
    w.Text(x.sNotes);
}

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
