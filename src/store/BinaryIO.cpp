#include "store/BinaryIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

void WriteFilesAtomic(std::vector<PendingWrite>& files) {
    std::vector<int> fds;
    fds.reserve(files.size());
    for (auto& f : files) fds.push_back(WriteTemp(f.path, f.bytes, f.error));
    for (std::size_t i = 0; i < files.size(); ++i)
        if (fds[i] >= 0) files[i].error = Commit(files[i].path, fds[i]);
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
