#pragma once
// The collections of other programs and spreadsheets, read whole into rows
// in memory: OpenNumismat (SQLite), Numista's collection export (CSV),
// Tellico (.tc zip or tellico.xml) and spreadsheets (CSV/TSV with a column
// mapping). Nothing is written; every text is Windows-1252.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Containers.h"
#include "platform/FileErrors.h"

namespace velmora {

enum class SourceFormat { Auto, OpenNumismat, Numista, Tellico, Spreadsheet };
// "auto", "opennumismat", "numista", "tellico", "csv"; false for another word.
bool SourceFormatOf(std::string_view word, SourceFormat& format);
std::string_view SourceFormatName(SourceFormat format);

// The limits of what is read: a source file (larger ones are refused; see
// also kMaxDelimitedBytes and the limits of platform/Containers.h), a
// picture (a larger one is told in the notes, not taken), and the rows (an
// inventory holds at most 32767 records).
constexpr std::uintmax_t kMaxSourceBytes = std::uintmax_t{512} << 20;
constexpr std::uintmax_t kMaxPictureBytes = std::uintmax_t{16} << 20;
// The pictures the rows of one source hold together; past it a picture is
// told in the notes, not taken.
constexpr std::uintmax_t kMaxSourcePictureBytes = std::uintmax_t{256} << 20;
constexpr std::size_t kMaxSourceRows = 32767;

struct SourcePicture {
    std::string bytes;
    std::string extension;  // "webp", "jpg", "png", "gif", "bmp"
};

// One piece of the source, as the source describes it.
struct SourceRow {
    int32_t line = 0;  // the row's number in the source, data rows from 1
    std::string id;    // the source's own id, when it has one
    // What names the coin.
    std::string country;
    std::string title;
    std::string type;          // the source's type or series words
    std::string denomination;  // a face value in words ("Half Dollar", "25 Cents")
    double faceValue = -1;     // in the country's main unit; -1 unknown
    int16_t year = 0;
    std::string yearText;  // as the source wrote it
    std::string mint;
    std::string variety;
    bool proof = false;
    std::string kind;  // what the source says the piece is ("Standard circulation coin", "Token")
    std::string metal;  // the composition's words
    float weightGrams = 0;
    double fineness = 0;   // 0 to 1; 0 not stated
    std::string currency;  // the source's currency unit ("Mark", "Dollar")
    std::string typeKey;  // the source's own type (Numista N#, OpenNumismat type): one type when added
    int16_t typeStart = 0, typeEnd = 0;
    std::string catalogNo;
    // The collector's fields.
    std::string status;  // the source's key: owned, wish, sale, sold ...
    std::string grade;
    std::string service;
    std::string certNo;
    int16_t qty = 1;
    double cost = 0;
    std::string costCurrency;  // when the source names it
    double salePrice = 0;
    double dtBought = 0, dtSold = 0;  // day counts, 0 none
    std::string seller, buyer, storage, collection;
    std::vector<std::string> notes;  // "Label: value" lines, in order
    SourcePicture obverse, reverse;
    std::string problem;  // a value that cannot be read: the row is not imported for it
};

struct CollectionSource {
    SourceFormat format = SourceFormat::Auto;
    std::string path;
    std::vector<SourceRow> rows;
};

// A spreadsheet's column mapping: field name (see kSpreadsheetFields) to
// the header of its column. A mapping file holds one "field=Header" line a
// field; lines starting with "#" are comments.
using ColumnMapping = std::map<std::string, std::string>;
// The fields a spreadsheet column can be mapped to; Country and Year are
// required, and one of Face value, Denomination, Type or Title.
extern const std::vector<std::string_view> kSpreadsheetFields;
std::string MappingText(const ColumnMapping& mapping);
ErrorInfo ReadMapping(const std::string& path, ColumnMapping& mapping);
// The mapping a header row suggests: every header that is a field's name.
ColumnMapping GuessMapping(const std::vector<std::string>& headers);
// The header row of a spreadsheet (for the mapping dialog).
ErrorInfo SpreadsheetHeaders(const std::string& path, std::vector<std::string>& headers);

// Which format a file is, from its first bytes and, for delimited text,
// its header row.
SourceFormat DetectSourceFormat(const std::string& path);

// Reads the whole source. A file that is not of the format, a damaged one,
// a file or entry over its limit or a missing required column is an error
// whose path is the file and whose description names the problem.
// mapping is used for spreadsheets (an empty one is guessed from the
// headers).
ErrorInfo ReadCollectionSource(const std::string& path, SourceFormat format, ContainerReader& containers,
                               const ColumnMapping& mapping, CollectionSource& out);

// The parts of the readers that tests and the benchmark call on text.
ErrorInfo ReadNumistaText(std::string_view bytes, const std::string& path, CollectionSource& out);
ErrorInfo ReadSpreadsheetText(std::string_view bytes, const std::string& path, const ColumnMapping& mapping,
                              CollectionSource& out);

// A date the sources write: ISO (yyyy-mm-dd, with or without a time), or
// m/d/yyyy; 0 when it is none.
double SourceDate(std::string_view text);
// A price: the leading number after any currency sign; 0 when none.
double SourcePrice(std::string_view text);
// Whether a price reads as a finite number of at least 0 (an empty one does).
bool PriceReads(std::string_view text);
// The name a format gives itself in the notes of the records it brings:
// "Numista", "OpenNumismat", "Tellico", "Spreadsheet".
std::string_view SourceFormatTitle(SourceFormat format);

}  // namespace velmora
