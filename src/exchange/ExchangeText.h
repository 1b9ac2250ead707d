#pragma once
// The pieces the exchange readers and writers share: line reading that
// takes CR LF, LF or CR as the line end, "~" fields, and the number forms.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/Exchange.h"
#include "platform/FileErrors.h"
#include "platform/Locale.h"

namespace velmora::exchange {

// The lines of a file's bytes. A last line without a line end is still a
// line; a line end at the very end of the file gives no empty line after it.
class LineSource {
public:
    explicit LineSource(std::string_view bytes) : d_(bytes) {}
    // The next line without its line end; false at the end of the file.
    bool Next(std::string_view& line);

private:
    std::string_view d_;
    std::size_t pos_ = 0;
};

// Splits a line into the fields before each "~" and stores them from
// position 0; positions the line does not reach keep what they held, fields
// beyond the last position are dropped, text after the last "~" is ignored.
void SplitFields(std::string_view line, std::vector<std::string>& data);

// Numbers in exchange files always take "." as the decimal point and ","
// for grouping, whatever the regional settings, so that they read back.
const Locale& FileLocale();

// Appends a field followed by "~".
inline void Field(std::string& out, std::string_view s) {
    out += s;
    out += '~';
}
inline void EndLine(std::string& out) { out += "\r\n"; }
inline void Line(std::string& out, std::string_view s) {
    out += s;
    out += "\r\n";
}

std::string Trimmed(std::string_view s);
// Trimmed, and a single space when that leaves nothing.
std::string TrimmedOrSpace(std::string_view s);
// A 16-bit integer field: the leading number, rounded half to even.
int16_t ReadInt(std::string_view field);
// A flag field: set (-1) when its leading number equals 1.
int16_t ReadFlag(std::string_view field);
// "1" when set, else "0".
inline const char* FlagText(int16_t flag) { return flag != 0 ? "1" : "0"; }

// Whether a text as a whole reads as a number (blanks around it and ","
// grouping allowed), and its value.
bool ReadsAsNumber(std::string_view text, double& value);

// A mintage as the catalogue file writes it (numbers without grouping) and
// as it reads it back (numbers grouped in threes).
std::string MintageOut(std::string_view stored);
std::string MintageIn(std::string_view field);

// A date as mm/dd/yyyy with the given separator, and back: month, day and
// year in that order with any separator. False when it is not a date.
std::string DateOut(double ole, const Locale& loc);
bool DateIn(std::string_view text, double& ole);

// The name without its last character, as the status texts show it.
std::string_view ChopLast(std::string_view s);

// The completion messages of the catalogue's and the inventory's files:
// "<what> database export has completed successfully.  Exported N
// records." and the import's "... Added N records to the database."
std::string DatabaseExportedText(std::string_view what, int32_t count);
std::string DatabaseImportedText(std::string_view what, int32_t count);

// The end of every export: writes the text atomically, finishes the
// gauge and, unless the caller is quiet, tells the user how it went
// (message is the completion text for count records).
ExchangeResult FinishExport(App& app, Progress& progress, int16_t iCaller, const std::string& path,
                            const std::string& text, int32_t count, const std::string& message);

// The end of every import once the database is saved: unless the caller
// is quiet, the file error or the completion message.
ExchangeResult FinishImport(App& app, Progress& progress, int16_t iCaller, const ExchangeResult& result,
                            const ErrorInfo& e, const std::string& message);

}  // namespace velmora::exchange
