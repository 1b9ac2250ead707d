/*
 * Reads and writes the line-based files: it splits fields, spots heading lines, parses yyyy-mm-dd
 * dates and plain numbers, and walks data lines with their line numbers in the file. Writers read
 * the whole file, build the new text and hand it to WriteFileAtomic. The InTurn variants first
 * take the path's .lock file through TakeTurn. That lock is held in a FileLock local to the
 * caller, so the read and the write fall inside one turn.
 */
#include "store/TextLines.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "platform/FileLock.h"
#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "store/Text.h"

namespace velmora {

// Every separator ends a field. So "a,,b" gives three fields, a trailing comma adds an empty last
// field, and an empty line gives one empty field.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> f;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= line.size(); ++i)
        if (i == line.size() || line[i] == ',' || line[i] == ';' || line[i] == '\t') {
            f.push_back(line.substr(start, i - start));
            start = i + 1;
        }
    return f;
}

bool IsHeadingLine(std::string_view line, std::string_view name) {
    const std::string_view first = Trim(line.substr(0, line.find_first_of(",;\t")));
    if (first.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if ((first[i] | 0x20) != name[i]) return false;
    return true;
}

bool ReadIsoDate(std::string_view text, double& ole) {
    text = Trim(text);
    Ymd d;
    auto part = [&](std::size_t at, std::size_t n, int& v) {
        auto [p, ec] = std::from_chars(text.data() + at, text.data() + at + n, v);
        return ec == std::errc() && p == text.data() + at + n;
    };
    // The length of 10 and both dashes are checked before any part is read. Each part must be
    // consumed whole by from_chars, then IsValidDate rejects impossible months and days.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !part(0, 4, d.year) || !part(5, 2, d.month) ||
        !part(8, 2, d.day) || !IsValidDate(d))
        return false;
    ole = ToOleDate(d);
    return true;
}

std::string IsoDateText(double ole) {
    const Ymd d = FromOleDate(ole);
    return fmt::format("{:04}-{:02}-{:02}", d.year, d.month, d.day);
}

bool ReadFileNumber(std::string_view text, double& out) {
    text = Trim(text);
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    // from_chars also accepts "inf" and "nan", which isfinite turns away. A leading "+" or a
    // thousands separator stops the parse before the end, so the number fails.
    return !text.empty() && ec == std::errc() && p == end && std::isfinite(out);
}

void ForEachDataLine(std::string_view text, std::string_view heading,
                     const std::function<void(int32_t number, std::string_view line)>& each) {
    std::size_t start = 0;
    // number counts every line, skipped ones too, so it matches the line's place in the file. A
    // final line feed adds no empty last line, because the loop stops once start reaches the end.
    for (int32_t number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || IsHeadingLine(line, heading)) continue;
        each(number, line);
    }
}

ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines,
                          std::string* written) {
    std::string bytes;
    if (FileExists(path)) {
        if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    }
    // A missing file reads as empty, so it too starts with the header line; bytes is non-empty
    // from here on, which keeps back() below valid.
    if (bytes.empty()) bytes = std::string(header) + "\n";
    if (bytes.back() != '\n') bytes += '\n';
    bytes += lines;
    if (ErrorInfo e = WriteFileAtomic(path, bytes)) return e;
    if (written) *written = std::move(bytes);
    return {};
}

namespace {

// The turn of this program to write path: its lock file taken.
ErrorInfo TakeTurn(FileLock& lock, const std::string& path, double lockWaitSeconds) {
    const LockOutcome turn = lock.Acquire(path + ".lock", lockWaitSeconds, "Velmora");
    if (turn.state == LockState::Busy) return MakeError(err::kFileAlreadyOpen, path);
    if (!turn.Taken()) {
        // The lock's own reason: a read-only disk is no permission problem.
        ErrorInfo e = MakeError(err::kPermissionDenied, path);
        // Busy was handled above, so this covers every other failure to take the lock, reported
        // with the lock's own error text.
        e.description = "The file cannot be locked for writing (" + path + ".lock: " + turn.error + ")";
        return e;
    }
    return {};
}

}  // namespace

ErrorInfo AppendTextLinesInTurn(const std::string& path, std::string_view header, std::string_view lines,
                                std::string* written, double lockWaitSeconds) {
    FileLock lock;
    if (ErrorInfo e = TakeTurn(lock, path, lockWaitSeconds)) return e;
    return AppendTextLines(path, header, lines, written);
}

ErrorInfo RewriteTextInTurn(const std::string& path, const std::function<std::string(std::string_view)>& change,
                            std::string* written, double lockWaitSeconds) {
    FileLock lock;
    if (ErrorInfo e = TakeTurn(lock, path, lockWaitSeconds)) return e;
    std::string bytes;
    const bool exists = FileExists(path);
    if (exists) {
        if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    }
    std::string text = change(bytes);
    // A missing file is written even when change returns empty text. written still receives the
    // text when an unchanged file is not rewritten.
    if (!exists || text != bytes) {
        if (ErrorInfo e = WriteFileAtomic(path, text)) return e;
    }
    if (written) *written = std::move(text);
    return {};
}

}  // namespace velmora
