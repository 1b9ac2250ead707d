#pragma once
// Text files beside the databases that are read and written by whole lines:
// the metal prices, the currencies and the exchange rates in the program
// folder, and the value history beside a user database. Backups copy them
// with the databases.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileErrors.h"
#include "store/App.h"

namespace velmora {

inline constexpr const char* kMetalPricesFile = "metal-prices.csv";
inline constexpr const char* kCurrenciesFile = "currencies.csv";
inline constexpr const char* kExchangeRatesFile = "exchange-rates.csv";
inline std::string MetalPricesPath(const App& app) { return app.DataFile(kMetalPricesFile); }
inline std::string CurrenciesPath(const App& app) { return app.DataFile(kCurrenciesFile); }
inline std::string ExchangeRatesPath(const App& app) { return app.DataFile(kExchangeRatesFile); }
// "<database>.hist"
inline std::string HistoryPath(const std::string& database) { return database + ".hist"; }

// ---- reading the lines ----

// The fields of a line, split at its commas, semicolons and tabs (a file
// pasted from a spreadsheet), untrimmed.
std::vector<std::string_view> SplitFields(std::string_view line);
// A heading line: its first field is name (lower case), in any case.
bool IsHeadingLine(std::string_view line, std::string_view name);
// A date written yyyy-mm-dd (blanks around it allowed), as a day count.
bool ReadIsoDate(std::string_view text, double& ole);
std::string IsoDateText(double ole);
// A finite number written with "." as the decimal point and nothing else
// (blanks around it allowed).
bool ReadFileNumber(std::string_view text, double& out);
// Calls each(number, line) for the lines of text (numbered from 1, without
// their "\r\n" or "\n") that are neither blank nor heading lines (first
// field heading).
void ForEachDataLine(std::string_view text, std::string_view heading,
                     const std::function<void(int32_t number, std::string_view line)>& each);

// ---- writing ----

// Adds whole lines (each ended by "\n") to the end of a text file, written
// whole beside itself and renamed over it (WriteFileAtomic): a missing or
// empty file starts with the line header, a last line without its end gets
// one; the lines already there stay as they are. A file that cannot be read
// is left alone (its error). The whole text written goes to written when
// given. For a file that only the holder of a database lock writes (the
// value history).
ErrorInfo AppendTextLines(const std::string& path, std::string_view header, std::string_view lines,
                          std::string* written = nullptr);
// The same for a file that any program may write (the metal prices, the
// exchange rates): programs writing it take turns through its lock file
// (path + ".lock"), so that neither loses the other's lines; one that waits
// longer than lockWaitSeconds gives up with "file already open".
ErrorInfo AppendTextLinesInTurn(const std::string& path, std::string_view header, std::string_view lines,
                                std::string* written = nullptr, double lockWaitSeconds = 5);
// Rewrites a text file that any program may write, in its turn as above:
// change gets the file's text ("" when it is missing) and makes the new
// text, which is written whole beside the file and renamed over it. A file
// that cannot be read is left alone (its error), and so is one whose text
// change leaves as it was. The whole text goes to written when given.
ErrorInfo RewriteTextInTurn(const std::string& path, const std::function<std::string(std::string_view)>& change,
                            std::string* written = nullptr, double lockWaitSeconds = 5);

}  // namespace velmora
