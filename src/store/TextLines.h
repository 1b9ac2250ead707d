#pragma once
// Text files that grow by whole lines: the metal prices in the program
// folder and the value history beside a user database. Backups copy them
// with the databases.

#include <string>
#include <string_view>

#include "platform/FileErrors.h"
#include "store/App.h"

namespace velmora {

inline constexpr const char* kMetalPricesFile = "metal-prices.csv";
inline std::string MetalPricesPath(const App& app) { return app.DataFile(kMetalPricesFile); }
// "<database>.hist"
inline std::string HistoryPath(const std::string& database) { return database + ".hist"; }

// Adds whole lines (each ended by "\n") to the end of a text file, written
// whole beside itself and renamed over it (WriteFileAtomic): a missing or
// empty file starts with the line header, a last line without its end gets
// one; the lines already there stay as they are. A file that cannot be read
// is left alone (its error). The whole text written goes to written when
// given. For a file that only the holder of a database lock writes (the
// value history).
ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines,
                          std::string* written = nullptr);
// The same for a file that any program may write (the metal prices):
// programs adding to it take turns through its lock file (path + ".lock"),
// so that neither loses the other's lines; one that waits longer than
// lockWaitSeconds gives up with "file already open".
ErrorInfo AppendTextLinesInTurn(const std::string& path, std::string_view header, std::string_view lines,
                                std::string* written = nullptr, double lockWaitSeconds = 5);

}  // namespace velmora
