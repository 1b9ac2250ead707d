#pragma once
// The rules the record editors share: uniqueness tests, what a field becomes
// when the user leaves it, and saving a record (new records through the
// ordered insertions, existing ones overwritten in place).

#include <cstdint>
#include <string>
#include <string_view>

#include "store/App.h"

namespace velmora {

// Uniqueness tests: yes at the first record whose key fields, trimmed, equal
// the trimmed values given (exact, case-sensitive).
bool CountryExists(const MasterDb& m, std::string_view abbrev);
bool CategoryExists(const MasterDb& m, std::string_view name, int16_t country);
bool TypeExists(const MasterDb& m, std::string_view name, int16_t categ);
bool CoinExists(const MasterDb& m, int16_t year, int16_t type, std::string_view mint, std::string_view variety);
bool GradeExists(const MasterDb& m, std::string_view name);
bool MintExists(const MasterDb& m, std::string_view mark, std::string_view name);
bool ServiceExists(const MasterDb& m, std::string_view abbrev);

// --- leaving a field -----------------------------------------------------

// True when the trimmed text is one whole number (sign, digits, one ".").
bool IsNumberText(std::string_view text);
// The text formatted with pattern when it is a number typed in loc's
// regional settings, else as typed.
std::string ReformatNumber(std::string_view text, std::string_view pattern, const Locale& loc);
// A mintage: the trimmed text with thousands separators when it is a
// number, else the trimmed text ("?" stays "?"); empty stays empty.
std::string FormatMintage(std::string_view text, const Locale& loc);
// A year read leniently and rounded to 16 bits.
int16_t YearOf(std::string_view text);
// A type's starting year kept within its category's years (a last year of
// 0 means the category is still issued).
std::string LeaveTypeStartYear(std::string_view start, int16_t categStart, int16_t categEnd);
// A type's ending year: not before the starting year, not after the
// category's last year; empty becomes that last year when there is one.
std::string LeaveTypeEndYear(std::string_view end, std::string_view start, int16_t categEnd);
// A coin's year kept within its type's years; a type still issued takes no
// year after the current one.
std::string LeaveCoinYear(std::string_view year, int16_t typeStart, int16_t typeEnd, int currentYear);

// --- saving --------------------------------------------------------------

enum class SaveResult { Saved, Duplicate, NotFound, Incomplete, Failed };

// Each save runs the uniqueness test on the record's trimmed key fields. A
// new record (index -1) whose key exists is refused with the duplicate
// message; an existing record whose key no record has is refused with the
// not-found message. Texts are stored trimmed. A saved new record's position
// is put into index, so that the editor goes on with the record it shows.
// Messages and errors are shown through app.ui.
SaveResult SaveCountry(App& app, int16_t& index, CountryRec rec);
SaveResult SaveCategory(App& app, int16_t& index, CategoryRec rec);
SaveResult SaveGrade(App& app, int16_t& index, GradeRec rec);
SaveResult SaveMint(App& app, int16_t& index, MintRec rec);
SaveResult SaveService(App& app, int16_t& index, ServiceRec rec);
// A new category needs a country, a new type its category (Incomplete, with
// a message, without one).
// categText is the category entry the duplicate message quotes.
SaveResult SaveType(App& app, int16_t& index, TypeRec rec, std::string_view categText);
// An existing coin keeps its stored mint mark, also for the uniqueness test.
SaveResult SaveCoin(App& app, int32_t& index, CoinRec rec);

// The type editor's category entry: the trimmed name, with " (" + the
// country's abbreviation + ")" when there are two or more countries.
std::string CategoryChoiceText(const MasterDb& m, int16_t categ);
// The last category whose entry is the trimmed text, or -1.
int16_t CategoryByChoiceText(const MasterDb& m, std::string_view text);
// The metal names in list order (alphabetical) with their codes.
struct MetalName {
    const char* name;
    int16_t code;
};
extern const MetalName kMetalList[9];

}  // namespace velmora
