#pragma once
// The value history of a user database: a CSV file beside it
// ("<database>.hist") that gains one line per collection, and one for the
// whole inventory, each time the values change and once a day when the
// database is opened. The database files themselves are not touched.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/FileErrors.h"
#include "store/App.h"
#include "store/TextLines.h"

namespace velmora {

inline constexpr const char* kHistoryHeader = "date,collection,records,coins,value,cost,melt";
// The header of files written before the melt value was recorded; their
// lines (six fields) read with a melt value of 0.
inline constexpr const char* kHistoryHeaderWithoutMelt = "date,collection,records,coins,value,cost";

struct HistoryPoint {
    double date = 0;         // OLE day
    std::string collection;  // Windows-1252; "Inventory" for the whole inventory
    int32_t records = 0;
    int32_t coins = 0;
    double value = 0;
    double cost = 0;
    double melt = 0;  // of the owned coins at the metal prices of the day
    bool operator==(const HistoryPoint&) const = default;
};

struct History {
    std::vector<HistoryPoint> points;  // in file order
    int32_t skipped = 0;               // lines that were not history lines
};

// The lines of a history file; the header, blank lines and lines that do
// not read as a history line (counted in skipped) are passed over. A
// missing file, or one that cannot be read, is an empty history.
History ReadHistory(const std::string& path);
// forPeople: the collection's name safe in a spreadsheet (CsvCell), for a
// file written for the user; the history file keeps the name as it is.
std::string HistoryLine(const HistoryPoint& p, bool forPeople = false);

// The points of the open database today: the whole inventory, then every
// collection, with the collection manager's totals.
std::vector<HistoryPoint> CurrentHistoryPoints(const App& app);
// Adds the points to the end of the file (written whole to a temporary
// beside it and renamed over it); a missing file starts with the header.
// Lines already there stay as they are, damaged or not. A point whose line
// would not read back is not written (an error says so; the others are).
ErrorInfo AppendHistory(const std::string& path, const std::vector<HistoryPoint>& points);

// Records the current points of the open database (no database open: nothing).
ErrorInfo RecordValueHistory(const App& app);
// The same, only when the file holds no line of today.
ErrorInfo RecordDailyHistory(const App& app);
// Makes app record the history on its value events (see App::valueEvent).
void InstallValueHistory(App& app);

}  // namespace velmora
