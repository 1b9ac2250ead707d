#pragma once
// Byte-exact reading and writing of the database files: little-endian
// numbers, texts as a 2-byte length and their bytes, records packed member
// by member. Whole files are read into memory and written atomically.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"
#include "store/Records.h"

namespace velmora {

// Reads members from a file's bytes. When the bytes run out, the member
// being read and every later one keep their empty value (Ended()); a text
// whose length runs past the end makes the file Bad().
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : d_(data) {}

    bool Ended() const { return ended_; }
    bool Bad() const { return bad_; }
    std::size_t Pos() const { return pos_; }

    void I16(int16_t& v) { Raw(&v, 2); }
    void I32(int32_t& v) { Raw(&v, 4); }
    void F32(float& v) { Raw(&v, 4); }
    void F64(double& v) { Raw(&v, 8); }
    // Members by type: one member list per record reads and writes it.
    void operator()(int16_t& v) { I16(v); }
    void operator()(int32_t& v) { I32(v); }
    void operator()(float& v) { F32(v); }
    void operator()(double& v) { F64(v); }
    void operator()(std::string& s) { Text(s); }

    void Text(std::string& s) {
        uint16_t n = 0;
        if (!Raw(&n, 2)) return;
        if (n > d_.size() - pos_) {
            bad_ = true;
            ended_ = true;
            return;
        }
        s.assign(d_.data() + pos_, n);
        pos_ += n;
    }

private:
    // Little-endian machine: the bytes are the value.
    bool Raw(void* v, std::size_t n) {
        if (ended_ || d_.size() - pos_ < n) {
            ended_ = true;
            return false;
        }
        std::memcpy(v, d_.data() + pos_, n);
        pos_ += n;
        return true;
    }

    std::string_view d_;
    std::size_t pos_ = 0;
    bool ended_ = false;
    bool bad_ = false;
};

class ByteWriter {
public:
    std::string& Bytes() { return out_; }

    void I16(int16_t v) { Raw(&v, 2); }
    void I32(int32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    void operator()(int16_t v) { I16(v); }
    void operator()(int32_t v) { I32(v); }
    void operator()(float v) { F32(v); }
    void operator()(double v) { F64(v); }
    void operator()(const std::string& s) { Text(s); }

    // Texts longer than a 2-byte length can say are cut.
    void Text(std::string_view s) {
        auto n = static_cast<uint16_t>(s.size() > 0xFFFF ? 0xFFFF : s.size());
        Raw(&n, 2);
        out_.append(s.data(), n);
    }
    void Trailer() { out_ += kVersion; }

private:
    void Raw(const void* v, std::size_t n) { out_.append(static_cast<const char*>(v), n); }
    std::string out_;
};

static_assert(sizeof(float) == 4 && sizeof(double) == 8);

// Members of each record in file order.
void ReadRec(ByteReader& r, CountryRec& x);
void ReadRec(ByteReader& r, CategoryRec& x);
void ReadRec(ByteReader& r, TypeRec& x);
void ReadRec(ByteReader& r, CoinRec& x);
void ReadRec(ByteReader& r, GradeRec& x);
void ReadRec(ByteReader& r, MintRec& x);
void ReadRec(ByteReader& r, ServiceRec& x);
void ReadRec(ByteReader& r, CollectionRec& x);
void ReadRec(ByteReader& r, InventoryRec& x);
void WriteRec(ByteWriter& w, const CountryRec& x);
void WriteRec(ByteWriter& w, const CategoryRec& x);
void WriteRec(ByteWriter& w, const TypeRec& x);
void WriteRec(ByteWriter& w, const CoinRec& x);
void WriteRec(ByteWriter& w, const GradeRec& x);
void WriteRec(ByteWriter& w, const MintRec& x);
void WriteRec(ByteWriter& w, const ServiceRec& x);
void WriteRec(ByteWriter& w, const CollectionRec& x);
void WriteRec(ByteWriter& w, const InventoryRec& x);

// Reads a record file: the count (2 or 4 bytes), then that many records.
// A file shorter than its count leaves the missing records empty; a
// negative or impossible count, or a text running past the end, is error 59.
// With whole set, a file that ends before its last record is error 59 too.
// On failure the table keeps what it held.
// end, when given, receives the position after the last record read.
template <class T>
ErrorInfo ParseTable(std::string_view bytes, bool count32, Table<T>& table, bool whole = false,
                     std::size_t* end = nullptr) {
    ByteReader r(bytes);
    int32_t count = 0;
    if (!bytes.empty()) {
        if (count32) {
            r.I32(count);
        } else {
            int16_t c16 = 0;
            r.I16(c16);
            count = c16;
        }
    }
    if (count < 0 || count > kMaxRecords) return MakeError(err::kBadRecordLength);
    Table<T> fresh;
    fresh.resize(static_cast<std::size_t>(count));
    for (auto& rec : fresh) {
        if (r.Ended()) break;
        ReadRec(r, rec);
    }
    if (r.Bad() || (whole && r.Ended())) return MakeError(err::kBadRecordLength);
    if (end) *end = r.Pos();
    table = std::move(fresh);
    return {};
}

// Whether a file's bytes are of the current format: empty, or carrying the
// version trailer right after the records that end at end.
inline bool CurrentFormat(std::string_view bytes, std::size_t end) {
    return bytes.empty() || bytes.substr(std::min(end, bytes.size())).starts_with(kVersion);
}

template <class T>
std::string SerializeTable(const Table<T>& table, bool count32) {
    ByteWriter w;
    if (count32)
        w.I32(static_cast<int32_t>(table.size()));
    else
        w.I16(static_cast<int16_t>(table.size()));
    for (const auto& rec : table) WriteRec(w, rec);
    w.Trailer();
    return std::move(w.Bytes());
}

// CRC-32 (the zip and PNG checksum) of bytes, continuing from crc.
uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

// No file the program reads whole may be larger than this: a bigger one is
// refused before anything is read (err::kFileTooLarge).
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{512} << 20;

// The whole file; an error when it cannot be opened or read, or when it is
// larger than limit.
ErrorInfo ReadWholeFile(const std::string& path, std::string& out, std::uintmax_t limit = kMaxFileBytes);
// Writes a temporary file beside path, flushes it to the disk, renames it
// over path and flushes the folder, so that path holds either the old or
// the new bytes; an error when any step failed.
ErrorInfo WriteFileAtomic(const std::string& path, std::string_view bytes);
struct PendingWrite {
    std::string path;
    std::string bytes;
    ErrorInfo error;
};
// Several files written as one change: every file or none.
//
// 1. Each file goes to a temporary of its own beside it (a name no other
//    process uses) and is flushed to the disk.
// 2. The commit record (a small file at record) names the files, their
//    temporaries and the bytes they will hold, and is flushed with its
//    folder.
// 3. Each file is kept under a second name and its temporary renamed over
//    it.
// 4. The folders are flushed, the record deleted, the second names removed.
//
// When any step fails, nothing further is renamed and the files renamed so
// far are put back: every file keeps its old bytes, the failing file gets
// the error (a failed record, the first file) and false is returned. A
// crash is finished or undone by RecoverCommit. With one file, or no record
// path, the rename alone replaces it.
bool CommitFiles(std::vector<PendingWrite>& files, const std::string& record);
// Finishes or undoes a commit that a crash or a failure interrupted: with a
// whole record whose every file is either in place or waiting in its
// temporary, the renames still to do are done; otherwise every file gets
// its old bytes back. files are the files the record guards: without a
// record, or with one cut off while it was written, nothing is moved and
// the leftover temporaries of files are removed. A record that names a file
// outside its own folder other than files and alsoNamed is left alone and
// reported. The record is deleted only when every file could be settled; an
// error otherwise, and the next recovery tries again. Run before the files
// are read, holding the lock of their folder.
//
// A record of the first version holds no sizes or checksums: its files are
// installed only when readsAsTable says the bytes waiting for each read as
// the table of that file; otherwise (or without readsAsTable) nothing is
// moved, the record stays and the error says why.
using TableCheck = std::function<bool(const std::string& path, std::string_view bytes)>;
ErrorInfo RecoverCommit(const std::string& record, const std::vector<std::string>& files,
                        const std::vector<std::string>& alsoNamed = {}, const TableCheck& readsAsTable = {});
// A seam for tests: when set, a commit asks it before each rename with the
// number of renames done, and on false stops there as a crash would,
// leaving the record and the temporaries behind. Empty to switch it off.
void SetCommitInterruption(std::function<bool(std::size_t renamesDone)> interrupt);
// The steps of a write, for the seam below.
enum class FileStep { Create, Write, Sync, Link, Rename, SyncFolder };
// A seam for tests: when set, asked before every step of every write with
// the file it is about; a non-zero errno makes that step fail with it.
void SetFileFault(std::function<int(FileStep, const std::string& path)> fault);
// Deletes a file; a missing file is not an error.
ErrorInfo DeleteFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace velmora
