/*
 * Reads and appends the CSV value history of a user database. ParseHistory splits the text into
 * lines, and ReadPoint checks each one through SplitCsv, Number and ReadDate. HistoryLine writes
 * the same layout, and AppendHistory parses every line it writes back through ReadPoint, so only
 * lines the reader accepts reach the file. CurrentHistoryPoints gathers the day's totals,
 * RecordValueHistory and RecordDailyHistory append them for the open database, and
 * InstallValueHistory hooks both onto app.valueEvent.
 */
#include "statistics/History.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

#include "inventory/Collections.h"
#include "statistics/Statistics.h"
#include "store/BinaryIO.h"
#include "platform/Cp1252.h"
#include "store/Dates.h"
#include "store/TextLines.h"

namespace velmora {


namespace {

// The fields of one CSV line; false when a quote is left open.
bool SplitCsv(std::string_view line, std::vector<std::string>& fields) {
    // Starts with one empty field, so an empty line gives one field and n commas give n+1. A quote
    // opens quoted text at any position; inside it a doubled quote adds a single quote and commas
    // are kept. For example, a,"b,""c""" gives the fields a and b,"c".
    fields.assign(1, std::string());
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            if (ch != '"')
                fields.back() += ch;
            else if (i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else
                quoted = false;
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == ',') {
            fields.emplace_back();
        } else {
            fields.back() += ch;
        }
    }
    // An unclosed quote, as in "abc, fails the whole line.
    return !quoted;
}

template <class T>
bool Number(const std::string& text, T& out) {
    // from_chars must consume the whole text, so empty text, spaces, a leading + or 12x all fail.
    // For doubles it also accepts inf and nan, which the callers refuse separately.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool ReadDate(const std::string& text, double& ole) {
    Ymd d;
    // Only the YYYY-MM-DD form is read: ten characters with dashes at positions 4 and 7. The parts
    // are then parsed, and the day is checked with IsValidDate before it becomes an OLE day.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!Number(text.substr(0, 4), d.year) || !Number(text.substr(5, 2), d.month) || !Number(text.substr(8, 2), d.day))
        return false;
    if (!IsValidDate(d)) return false;
    ole = ToOleDate(d);
    return true;
}

bool ReadPoint(std::string_view line, HistoryPoint& p) {
    std::vector<std::string> f;
    // Six fields is the older layout without melt, in which melt stays 0; seven fields carry melt.
    // A date that fails to read, or an empty collection name, rejects the line.
    if (!SplitCsv(line, f) || (f.size() != 6 && f.size() != 7)) return false;
    if (!ReadDate(f[0], p.date) || f[1].empty()) return false;
    p.collection = Utf8ToCp1252(f[1]);
    p.melt = 0;
    if (f.size() == 7 && (!Number(f[6], p.melt) || !std::isfinite(p.melt))) return false;
    // Refuses negative counts and the infinite or not-a-number amounts that from_chars lets
    // through.
    return Number(f[2], p.records) && Number(f[3], p.coins) && Number(f[4], p.value) && Number(f[5], p.cost) &&
           p.records >= 0 && p.coins >= 0 && std::isfinite(p.value) && std::isfinite(p.cost);
}

History ParseHistory(std::string_view text) {
    History h;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // One trailing carriage return is dropped, so CRLF files read the same as LF files. A
        // final newline gives no extra empty line, because start then equals the size and the loop
        // ends.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Either header is passed over wherever it appears, not only on the first line, and
        // headers are not counted as skipped.
        if (line.empty() || line == kHistoryHeader || line == kHistoryHeaderWithoutMelt) continue;
        HistoryPoint p;
        if (ReadPoint(line, p))
            h.points.push_back(std::move(p));
        else
            ++h.skipped;
    }
    return h;
}

}  // namespace

History ReadHistory(const std::string& path) {
    std::string bytes;
    // A missing file and a read error both give an empty history with skipped at 0.
    if (!FileExists(path) || ReadWholeFile(path, bytes)) return {};
    return ParseHistory(bytes);
}

std::string HistoryLine(const HistoryPoint& p, bool forPeople) {
    const Ymd d = FromOleDate(p.date);
    // Always writes seven fields with amounts to two decimals, so every new line carries the melt
    // column; for example, a value of 12.5 is written as 12.50.
    return fmt::format("{:04}-{:02}-{:02},{},{},{},{:.2f},{:.2f},{:.2f}", d.year, d.month, d.day,
                       forPeople ? CsvCell(p.collection) : CsvField(p.collection), p.records, p.coins, p.value, p.cost,
                       p.melt);
}

std::vector<HistoryPoint> CurrentHistoryPoints(const App& app) {
    const double today = app.clock.Today();
    std::vector<HistoryPoint> out;
    // Each point takes its totals from ComputeTotals and its melt from CollectionMelt at
    // app.metalPrices, and every point gets the same date, today.
    auto add = [&](std::string name, int32_t collection) {
        const CollectionTotals t = ComputeTotals(app.user, collection);
        out.push_back({today, std::move(name), t.records, t.coins, t.value, t.cost,
                       CollectionMelt(app.master, app.user, collection, app.metalPrices)});
    };
    // The whole inventory comes first, as collection index -1, followed by each collection in
    // index order.
    add(kAllInventory, -1);
    for (int32_t i = 0; i < app.user.iCollections(); ++i) add(app.user.iCollection[static_cast<std::size_t>(i)].sName, i);
    return out;
}

ErrorInfo AppendHistory(const std::string& path, const std::vector<HistoryPoint>& points) {
    // Only lines that read back: a point whose line would not (a number
    // that is no number, a name with a line break) is left out and told.
    std::string text;
    ErrorInfo left;
    for (const HistoryPoint& p : points) {
        const std::string line = HistoryLine(p);
        HistoryPoint back;
        // Each line is parsed back before it is kept. A name holding a line break would split the
        // record, and an inf or nan amount fails ReadPoint, so either point is dropped.
        if (line.find_first_of("\r\n") == std::string::npos && ReadPoint(line, back)) {
            text += line + "\n";
        } else if (!left) {
            left = MakeError(err::kBadRecordNumber, path);
            left.description = "The value history of " + Cp1252ToUtf8(p.collection) +
                               " holds a figure that is no number; the day is not recorded for it";
        }
    }
    // An error from writing the file takes precedence over the dropped-point error. The kept lines
    // are written even when some points were dropped.
    if (ErrorInfo e = AppendTextLines(path, kHistoryHeader, text)) return e;
    return left;
}

ErrorInfo RecordValueHistory(const App& app) {
    // A closed database, or one with no path, records nothing and returns no error.
    if (app.user.bClosed || app.user.sCurrentDB.empty()) return {};
    return AppendHistory(HistoryPath(app.user.sCurrentDB), CurrentHistoryPoints(app));
}

ErrorInfo RecordDailyHistory(const App& app) {
    if (app.user.bClosed || app.user.sCurrentDB.empty()) return {};
    const double today = app.clock.Today();
    // A single line dated today, for any collection, is enough to stop. Dates are compared as OLE
    // day values, and an unreadable file counts as holding no line of today.
    for (const HistoryPoint& p : ReadHistory(HistoryPath(app.user.sCurrentDB)).points)
        if (p.date == today) return {};
    return RecordValueHistory(app);
}

void InstallValueHistory(App& app) {
    // The history is a convenience: a file that cannot be written costs its
    // point and nothing else.
    app.valueEvent = [](App& a, ValueEvent e) {
        // Read-only, no file of the database is written, its history neither.
        if (a.readOnly) return;
        // Opening a database records at most once a day, while every other value event appends a
        // full new set of lines.
        if (e == ValueEvent::Opened)
            RecordDailyHistory(a);
        else
            RecordValueHistory(a);
    };
}

}  // namespace velmora
