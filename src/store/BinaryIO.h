#pragma once
// Byte-exact reading and writing of the database files: little-endian
// numbers, texts as a 2-byte length and their bytes, records packed member
// by member. Whole files are read into memory and written atomically.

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
// being read and every later one keep their empty value (ended()); a text
// whose length runs past the end makes the file bad().
class ByteReader {
public:
    explicit ByteReader(std::string_view data) : d_(data) {}

    bool ended() const { return ended_; }
    bool bad() const { return bad_; }
    std::size_t pos() const { return pos_; }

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
    std::string& bytes() { return out_; }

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
template <class T>
ErrorInfo ParseTable(std::string_view bytes, bool count32, Table<T>& table, bool whole = false) {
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
        if (r.ended()) break;
        ReadRec(r, rec);
    }
    if (r.bad() || (whole && r.ended())) return MakeError(err::kBadRecordLength);
    table = std::move(fresh);
    return {};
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
    return std::move(w.bytes());
}

// The whole file; an error when it cannot be opened or read.
ErrorInfo ReadWholeFile(const std::string& path, std::string& out);
// Writes a temporary file beside path, flushes it to the disk and renames
// it over path, so that path holds either the old or the new bytes.
ErrorInfo WriteFileAtomic(const std::string& path, std::string_view bytes);
struct PendingWrite {
    std::string path;
    std::string bytes;
    ErrorInfo error;
};
// Several files written as one change. Every file goes to a temporary
// beside it and is flushed; then the commit record (a small file at
// record) lists the files and is flushed, the temporaries are renamed over
// the files, and the record is deleted. A crash before the record is
// complete leaves every file old, a crash after it is finished by
// RecoverCommit, so the files are never a mix of old and new. A file whose
// temporary cannot be written or renamed gets its error and keeps its old
// bytes; the others are still written.
void CommitFiles(std::vector<PendingWrite>& files, const std::string& record);
// Finishes a commit that a crash interrupted: with a complete record the
// renames still to do are done; with an incomplete one, or none, the
// temporaries of the record's files and of files (the files the record
// guards) are removed and the files keep their bytes. Run before the files
// are read.
void RecoverCommit(const std::string& record, const std::vector<std::string>& files = {});
// Several files each written as WriteFileAtomic writes one, with the
// flushes to the disk overlapped; each file's own outcome lands in its error.
void WriteFilesAtomic(std::vector<PendingWrite>& files);
// A seam for tests: when set, a commit asks it before each rename with the
// number of renames done, and on false stops there as a crash would,
// leaving the record and the temporaries behind. Empty to switch it off.
void SetCommitInterruption(std::function<bool(std::size_t renamesDone)> interrupt);
// Deletes a file; a missing file is not an error.
ErrorInfo DeleteFile(const std::string& path);
bool FileExists(const std::string& path);

}  // namespace velmora
