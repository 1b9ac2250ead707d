/*
 * Reads another program's collection into a CollectionSource of uniform SourceRows, one per coin.
 * There are four readers: OpenNumismat databases through ContainerReader's SQL tables, Tellico XML
 * files or archives, Numista CSV exports read by header name, and other spreadsheets read through
 * a ColumnMapping. Every reader converts text to the single-byte form the rows hold. Values it
 * cannot place, or cannot parse, go into the row's notes as "label: value" lines, so nothing the
 * source held is lost silently. ReadCollectionSource checks the file, resolves Auto with
 * DetectSourceFormat, runs one reader and clears all rows when it fails.
 */
#include "exchange/CollectionSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "exchange/CollectionMatch.h"
#include "exchange/Delimited.h"
#include "exchange/ExchangeText.h"
#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "store/Numbers.h"
#include "store/Text.h"

namespace velmora {

using namespace exchange;

namespace {

struct FormatWord {
    SourceFormat format;
    std::string_view word;
};
// Used in both directions, by SourceFormatOf and SourceFormatName, so each word maps to one
// format.
constexpr FormatWord kFormatWords[] = {{SourceFormat::Auto, "auto"},
                                       {SourceFormat::OpenNumismat, "opennumismat"},
                                       {SourceFormat::Numista, "numista"},
                                       {SourceFormat::Tellico, "tellico"},
                                       {SourceFormat::Spreadsheet, "csv"}};

// The error number defaults to the bad-file one; callers pass another only for special cases such
// as a file that is too large.
ErrorInfo Problem(const std::string& path, std::string description, int16_t number = err::kBadFileMode) {
    ErrorInfo e = MakeError(number, path);
    e.description = std::move(description);
    return e;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Converts to the nearest single-byte characters and trims; every value taken from SQL tables and
// XML passes through here.
std::string Text(std::string_view utf8) { return std::string(Trim(Utf8ToCp1252Nearest(utf8))); }

void Note(SourceRow& row, std::string_view label, std::string_view value) {
    std::string_view v = Trim(value);
    // A blank value leaves no note, so a row's notes list only what the source actually held.
    if (v.empty()) return;
    row.notes.push_back(std::string(label) + ": " + std::string(v));
}

// A year: the digits a text starts with, followed by nothing that makes
// them another number ("1909", "1909-S", "1909 S"; not "1e9", "1964.5");
// 0 when it is none.
// A price the row keeps, or, when it cannot be read, its text in the notes.
double Price(SourceRow& row, std::string_view label, std::string_view text) {
    // Empty text reads, and SourcePrice gives 0 for it, so an empty price leaves no note.
    // Unreadable text is kept under its label, and the price is 0.
    if (PriceReads(text)) return SourcePrice(text);
    Note(row, label, text);
    return 0;
}

int16_t YearOf(std::string_view text) {
    text = Trim(text);
    std::size_t i = 0;
    int v = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && v < 100000) v = v * 10 + (text[i++] - '0');
    // Values that do not fit int16_t give 0, as does text that does not start with a digit.
    if (i == 0 || v >= 32768) return 0;
    if (i < text.size()) {
        const char c = text[i];
        const bool more = i + 1 < text.size() && (std::isdigit(static_cast<unsigned char>(text[i + 1])) ||
                                                  text[i + 1] == '+' || text[i + 1] == '-');
        // "1909-S" and "1909 S" give 1909. "1964.5", "19,5" and "1e9" give 0, while "1909e" with
        // nothing after the e still gives 1909.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ',' || ((c == 'e' || c == 'E') && more))
            return 0;
    }
    return static_cast<int16_t>(v);
}

// The whole text is one plain number ("0.25", "5", "-3"), read into v.
bool PlainNumber(std::string_view text, double& v) {
    text = Trim(text);
    // One optional sign, then digits with at most one point. "1,5" and "." are not plain numbers.
    std::size_t i = text.size() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (std::size_t k = i; k < text.size(); ++k) {
        const char c = text[k];
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    if (!digits) return false;
    v = LeadingNumber(text);
    return true;
}

// A face value: the source's number, or words to read later ("25 Cents").
void FaceValue(SourceRow& row, std::string_view text) {
    double v = 0;
    // A zero or negative number is stored as -1, which RowFaceValue treats as no face value.
    if (PlainNumber(text, v))
        row.faceValue = v > 0 ? v : -1;
    else if (!Trim(text).empty() && row.denomination.empty())
        row.denomination = std::string(Trim(text));
}

// A quantity: a whole number from 1 to 32767; none given is one piece.
void Quantity(SourceRow& row, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return;
    double v = 0;
    // "2.0" is accepted as 2. "0", "1.5" and "40000" set row.problem and leave qty unchanged.
    if (PlainNumber(text, v) && v >= 1 && v <= 32767 && v == std::floor(v)) {
        row.qty = static_cast<int16_t>(v);
        return;
    }
    // An empty text returned earlier and left qty at its default of one piece.
    row.problem = "quantity " + std::string(text) + " is not a whole number from 1 to 32,767";
}

// "1909-1958", "1909 - 1958", "1909": the first and last year.
void YearRange(std::string_view text, SourceRow& row) {
    std::string t(Trim(text));
    row.typeStart = YearOf(t);
    // The search starts after the first character. "1909 - 1958" gives 1909 and 1958, because
    // YearOf stops at the space and trims the rest.
    auto dash = t.find_first_of("-\x96", 1);
    // No separator makes a one-year range.
    row.typeEnd = dash == std::string::npos ? row.typeStart : YearOf(std::string_view(t).substr(dash + 1));
}

bool ProofMark(std::string_view text) {
    std::string t = Lower(text);
    for (auto at = t.find("proof"); at != std::string::npos; at = t.find("proof", at + 1)) {
        // Proof-like and prooflike coins are struck for circulation.
        std::string_view after = std::string_view(t).substr(at + 5);
        if (!after.empty() && (after[0] == '-' || after[0] == ' ')) after.remove_prefix(1);
        // "Proof-like", "proof like" and "prooflike" are skipped, but any other "proof" marks a
        // proof. Later occurrences are still checked after a skipped one.
        if (after.substr(0, 4) != "like") return true;
    }
    if (t.find("polierte platte") != std::string::npos || t.find("belle \xE9preuve") != std::string::npos ||
        t.find("belle epreuve") != std::string::npos)
        return true;
    // PF-65, PR65, and the German PP and French BE grades.
    std::string_view g = Trim(t);
    const std::string_view two = g.substr(0, 2);
    // "pf-65" and "pr65" count. "pp" counts only in a short grade such as "pp 65", and "be" only
    // as the whole text.
    const bool grade = two == "pf" || two == "pr" || (two == "pp" && g.size() <= 5) || g == "be";
    // The third character must not be a letter, so "prime" and "print" are not proof grades.
    return grade && (g.size() == 2 || !std::isalpha(static_cast<unsigned char>(g[2])));
}

std::string ExtensionOf(std::string_view bytes) {
    // Chooses an extension from the picture's first bytes, checking the twelve-byte form first.
    // "bin" means none of them was recognised.
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") return "webp";
    if (bytes.substr(0, 2) == "\xFF\xD8") return "jpg";
    if (bytes.substr(0, 4) == "\x89PNG") return "png";
    if (bytes.substr(0, 4) == "GIF8") return "gif";
    if (bytes.substr(0, 2) == "BM") return "bmp";
    return "bin";
}

SourcePicture Picture(std::string bytes) {
    SourcePicture p;
    // An empty or oversized picture comes back empty; TakePicture then notes it under the row's
    // side.
    if (bytes.empty() || bytes.size() > kMaxPictureBytes) return p;
    p.extension = ExtensionOf(bytes);
    p.bytes = std::move(bytes);
    return p;
}

// The first n bytes of a file (fewer when it is shorter).
std::string Head(const std::string& path, std::size_t n) {
    std::ifstream f(path, std::ios::binary);
    std::string head(n, '\0');
    f.read(head.data(), static_cast<std::streamsize>(n));
    // A short or missing file leaves fewer bytes; gcount trims the zero padding.
    head.resize(static_cast<std::size_t>(f.gcount()));
    return head;
}

// A picture the row names that could not be taken is told in the notes.
// held counts the bytes of the pictures the rows hold: past
// kMaxSourcePictureBytes a picture is not taken.
void TakePicture(SourceRow& row, SourcePicture& slot, SourcePicture picture, const std::string& id,
                 std::string_view side, std::uintmax_t& held) {
    // held is shared by all rows of one read. Once the total would pass the cap, this and any
    // larger later picture is left out, and the slot keeps its previous value.
    if (held + picture.bytes.size() > kMaxSourcePictureBytes) {
        Note(row, side, "picture " + id + " not imported (the pictures of one import hold at most " +
                            SizeText(kMaxSourcePictureBytes) + ")");
        return;
    }
    held += picture.bytes.size();
    // A picture that was named but came back empty is noted. A row that names no picture gets no
    // note.
    if (!id.empty() && picture.bytes.empty())
        Note(row, side, "picture " + id + " not imported (missing, or larger than 16 MB)");
    slot = std::move(picture);
}

ErrorInfo TooManyRows(const std::string& path) {
    return Problem(path, "More than " + std::to_string(kMaxSourceRows) + " rows: an inventory holds no more");
}

// The columns of a header row by name; a name may appear more than once.
class Header {
public:
    explicit Header(const DelimitedRow& names) {
        // Names are trimmed. A repeated name keeps all its column indices in file order, so nth =
        // 1 is its second occurrence.
        for (std::size_t i = 0; i < names.size(); ++i) cols_[std::string(Trim(names[i]))].push_back(i);
    }
    bool Has(std::string_view name) const { return cols_.count(std::string(name)) > 0; }
    // The nth column of that name in a row, or "".
    std::string_view Get(const DelimitedRow& row, std::string_view name, std::size_t nth = 0) const {
        auto it = cols_.find(std::string(name));
        if (it == cols_.end() || nth >= it->second.size()) return {};
        std::size_t c = it->second[nth];
        // A row shorter than the header gives "" for the missing columns.
        return c < row.size() ? Trim(row[c]) : std::string_view();
    }
    // The first header that starts with prefix ("Buying price (" ...), or "".
    std::string StartingWith(std::string_view prefix) const {
        // The map is sorted, so of several matching headers the alphabetically first is returned.
        for (const auto& [name, cols] : cols_)
            if (name.substr(0, prefix.size()) == prefix) return name;
        return {};
    }
    const std::map<std::string, std::vector<std::size_t>>& columns() const { return cols_; }

private:
    std::map<std::string, std::vector<std::size_t>> cols_;
};

// The text in parentheses at the end of a header: "Buying price (USD)" gives "USD".
std::string Bracketed(std::string_view header) {
    auto open = header.rfind('(');
    auto close = header.rfind(')');
    // The last "(" and the last ")" are used; without a pair in that order the result is "".
    if (open == std::string_view::npos || close == std::string_view::npos || close < open) return {};
    return std::string(header.substr(open + 1, close - open - 1));
}

ErrorInfo ReadDelimitedRows(std::string_view bytes, const std::string& path, std::vector<DelimitedRow>& rows,
                            std::size_t maxRows = kMaxSourceRows + 2) {
    // The bytes are converted to single-byte text before parsing, and the delimiter is guessed
    // from the text itself.
    const std::string text = DelimitedTextAsCp1252(bytes);
    if (std::string problem; !ParseDelimited(text, DetectDelimiter(text), rows, &problem, maxRows))
        return Problem(path, problem);
    if (rows.empty()) return Problem(path, "No header row");
    // The header row is not counted: a file with exactly kMaxSourceRows data rows is accepted.
    if (rows.size() - 1 > kMaxSourceRows) return TooManyRows(path);
    return {};
}

// Every column of the row that the reader did not take goes to the notes.
void UnusedColumns(const Header& h, const DelimitedRow& row, const std::vector<std::string_view>& used,
                   SourceRow& out) {
    // A header named in used is skipped entirely. Any other header has each of its columns noted,
    // repeated names included.
    for (const auto& [name, cols] : h.columns()) {
        if (std::find(used.begin(), used.end(), name) != used.end()) continue;
        for (std::size_t c : cols)
            if (c < row.size()) Note(out, name, row[c]);
    }
}

}  // namespace

bool SourceFormatOf(std::string_view word, SourceFormat& format) {
    for (const auto& f : kFormatWords)
        if (f.word == word) return format = f.format, true;
    return false;
}

std::string_view SourceFormatName(SourceFormat format) {
    for (const auto& f : kFormatWords)
        if (f.format == format) return f.word;
    return {};
}

double SourceDate(std::string_view text) {
    std::string_view t = Trim(text);
    int part[3] = {0, 0, 0};
    std::size_t i = 0;
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            // Exactly three numeric parts of at most four digits each, joined by "-", "/" or ".".
            if (i >= t.size() || (t[i] != '-' && t[i] != '/' && t[i] != '.')) return 0;
            ++i;
        }
        std::size_t start = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i])) && i - start < 4)
            part[k] = part[k] * 10 + (t[i++] - '0');
        if (i == start) return 0;
    }
    // What follows the date may only be a time.
    if (i < t.size() && t[i] != ' ' && t[i] != 'T') return 0;
    // A first part over 31 is read as a year ("2021-03-15"); otherwise the order is month, day,
    // year ("03/15/2021"). So "15.03.2021" has month 15 and gives 0, which callers then keep in
    // the notes.
    Ymd d = part[0] > 31 ? Ymd{part[0], part[1], part[2]} : Ymd{part[2], part[0], part[1]};
    // Impossible dates give 0, which the readers use to mean "no date".
    return IsValidDate(d) ? ToOleDate(d) : 0;
}

double SourcePrice(std::string_view text) {
    std::string_view t = Trim(text);
    std::size_t i = 0;
    while (i < t.size() && !std::isdigit(static_cast<unsigned char>(t[i])) && t[i] != '-' && t[i] != '.') ++i;
    // The decimal separator is the last of "." and "," when both appear; a
    // lone "," before one or two digits at the end ("45,00 $") is one too.
    t = t.substr(i);
    std::size_t end = 0;
    // A leading '-' is taken only at the start of the number and never later.
    while (end < t.size() && (std::isdigit(static_cast<unsigned char>(t[end])) || t[end] == ',' || t[end] == '.' ||
                              (end == 0 && t[end] == '-')))
        ++end;
    std::string_view number = t.substr(0, end);
    const std::size_t comma = number.rfind(','), point = number.rfind('.');
    // "$1,234.50" has its comma before the point, so the comma is dropped, giving 1234.5.
    // "1.234,5" has the comma last, so it is the decimal separator. "1,234" has three digits after
    // the comma and reads as 1234.
    const bool decimalComma = comma != std::string_view::npos &&
                              (point == std::string_view::npos ? number.size() - comma <= 3 : comma > point);
    std::string plain;
    for (char c : number) {
        if (c == (decimalComma ? '.' : ',')) continue;
        plain += c == ',' ? '.' : c;
    }
    double v = LeadingNumber(plain);
    // Negative or unreadable amounts give 0.
    return v > 0 ? v : 0;
}

bool PriceReads(std::string_view text) {
    text = Trim(text);
    // An empty price reads (as 0) and leaves no note.
    if (text.empty()) return true;
    const std::size_t digit = text.find_first_of("0123456789");
    if (digit == std::string_view::npos) return false;
    // A sign before the number, or an exponent after it, is no price.
    if (text.substr(0, digit).find('-') != std::string_view::npos) return false;
    for (std::size_t i = digit; i + 1 < text.size(); ++i)
        if ((text[i] == 'e' || text[i] == 'E') && std::isdigit(static_cast<unsigned char>(text[i - 1])) &&
            (std::isdigit(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '+' || text[i + 1] == '-'))
            return false;
    return std::isfinite(SourcePrice(text));
}

std::string_view SourceFormatTitle(SourceFormat format) {
    switch (format) {
        case SourceFormat::OpenNumismat: return "OpenNumismat";
        case SourceFormat::Numista: return "Numista";
        case SourceFormat::Tellico: return "Tellico";
        // Auto falls here too.
        default: return "Spreadsheet";
    }
}

// Numista's collection export: columns by header name.
ErrorInfo ReadNumistaText(std::string_view bytes, const std::string& path, CollectionSource& out) {
    std::vector<DelimitedRow> rows;
    // The header row is rows[0], and i below counts data rows from 1, so line is the data row's
    // position.
    if (ErrorInfo e = ReadDelimitedRows(bytes, path, rows)) return e;
    const Header h(rows[0]);
    // Without one of these columns no row could have a year.
    if (!h.Has("Year") && !h.Has("Gregorian year"))
        return Problem(path, "Missing required column Year (or Gregorian year)");
    // The price header carries its currency, as in "Buying price (...)", so the actual header is
    // looked up once and reused for every row.
    const std::string priceHeader = h.StartingWith("Buying price");
    // The columns this reader takes; every other column, including "Comment" and "From set", still
    // goes to the notes through UnusedColumns.
    std::vector<std::string_view> used = {"Country", "Issuer", "Face value", "Reference", "N# number (with link)",
                                          "N# number", "Title", "Type", "Year range", "Composition", "Weight", "Year",
                                          "Gregorian year", "Mintmark", "Quantity", "For exchange", "Grade",
                                          "Collection", "Private comment", "Public comment", "Storage location",
                                          "Acquisition place", "Acquisition date", "Third-party grading",
                                          "Slab number", "Internal ID", "Currency", priceHeader};
    out.format = SourceFormat::Numista;
    out.path = path;
    out.rows.reserve(rows.size() - 1);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const DelimitedRow& r = rows[i];
        SourceRow row;
        row.line = static_cast<int32_t>(i);
        row.id = std::string(h.Get(r, "Internal ID"));
        row.country = std::string(h.Get(r, "Country"));
        if (row.country.empty()) row.country = std::string(h.Get(r, "Issuer"));
        row.title = std::string(h.Get(r, "Title"));
        row.kind = std::string(h.Get(r, "Type"));
        row.currency = std::string(h.Get(r, "Currency"));
        FaceValue(row, h.Get(r, "Face value"));
        // "Gregorian year" gives the number when it reads. The "Year" text is kept as yearText,
        // because Match reads a mint mark after a dash in it.
        row.yearText = std::string(h.Get(r, "Year"));
        row.year = YearOf(h.Get(r, "Gregorian year"));
        if (row.year == 0) row.year = YearOf(row.yearText);
        if (row.yearText.empty()) row.yearText = std::string(h.Get(r, "Gregorian year"));
        row.mint = std::string(h.Get(r, "Mintmark"));
        row.catalogNo = std::string(h.Get(r, "Reference"));
        std::string_view n = h.Get(r, "N# number (with link)");
        if (n.empty()) n = h.Get(r, "N# number");
        // The number is prefixed so it cannot be confused with another program's type key.
        if (!n.empty()) row.typeKey = "N# " + std::string(n);
        YearRange(h.Get(r, "Year range"), row);
        row.metal = std::string(h.Get(r, "Composition"));
        row.fineness = FinenessOf(row.metal);
        row.weightGrams = static_cast<float>(LeadingNumber(h.Get(r, "Weight")));
        Quantity(row, h.Get(r, "Quantity"));
        // Any value other than "true", in any case, gives "owned".
        row.status = Lower(h.Get(r, "For exchange")) == "true" ? "sale" : "owned";
        row.grade = std::string(h.Get(r, "Grade"));
        // A second Grade column is the slab's.
        if (std::string_view slab = h.Get(r, "Grade", 1); !slab.empty()) {
            Note(row, "Raw grade", row.grade);
            // The first grade stays in the notes as the raw grade, so neither is lost.
            row.grade = std::string(slab);
        }
        row.service = std::string(h.Get(r, "Third-party grading"));
        row.certNo = std::string(h.Get(r, "Slab number"));
        // Numista tells a proof in the grade, the comment or the set it came from.
        row.proof = ProofMark(row.grade) || ProofMark(row.title) || ProofMark(h.Get(r, "Comment")) ||
                    ProofMark(h.Get(r, "From set"));
        row.collection = std::string(h.Get(r, "Collection"));
        if (!priceHeader.empty()) {
            row.cost = Price(row, priceHeader, h.Get(r, priceHeader));
            // The currency of the cost comes from the header text, since Numista writes it there
            // rather than in each row.
            row.costCurrency = Bracketed(priceHeader);
        }
        row.storage = std::string(h.Get(r, "Storage location"));
        row.seller = std::string(h.Get(r, "Acquisition place"));
        row.dtBought = SourceDate(h.Get(r, "Acquisition date"));
        // A date that does not read is kept as text.
        if (row.dtBought == 0) Note(row, "Acquisition date", h.Get(r, "Acquisition date"));
        Note(row, "Private comment", h.Get(r, "Private comment"));
        Note(row, "Public comment", h.Get(r, "Public comment"));
        // A second Weight column goes only to the notes; the first gave weightGrams.
        Note(row, "Weight", h.Get(r, "Weight", 1));
        UnusedColumns(h, r, used, row);
        out.rows.push_back(std::move(row));
    }
    return {};
}

// The fields a mapping may name, in the order MappingText writes them. ReadMapping refuses any
// other field.
const std::vector<std::string_view> kSpreadsheetFields = {
    "Country",  "Title",     "Type",        "Denomination", "Face value", "Year",      "Mint mark",
    "Variety",  "Proof",     "Metal",       "Weight",       "Catalog number", "Status", "Grade",
    "Grading service", "Certificate", "Quantity", "Cost", "Currency", "Sale price", "Date bought",
    "Date sold", "Seller",   "Buyer",       "Storage",      "Collection", "Notes", "Id"};

std::string MappingText(const ColumnMapping& mapping) {
    std::string out = "# Velmora column mapping: field=column header\n";
    for (std::string_view f : kSpreadsheetFields) {
        auto it = mapping.find(std::string(f));
        // Values are held single-byte and written as UTF-8; ReadMapping converts them back through
        // Text, so a saved mapping reads back unchanged. Empty entries are not written.
        if (it != mapping.end() && !it->second.empty()) out += std::string(f) + "=" + Cp1252ToUtf8(it->second) + "\n";
    }
    return out;
}

ErrorInfo ReadMapping(const std::string& path, ColumnMapping& mapping) {
    std::string bytes;
    if (ErrorInfo e = ReadWholeFile(path, bytes, 1 << 20)) return e;
    LineSource lines(bytes);
    int n = 0;
    for (std::string_view line; lines.Next(line);) {
        ++n;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto eq = line.find('=');
        // A line without '=' yields an empty field, which is not in the list and fails with its
        // line number.
        std::string field = eq == std::string_view::npos ? std::string() : std::string(Trim(line.substr(0, eq)));
        if (std::find(kSpreadsheetFields.begin(), kSpreadsheetFields.end(), field) == kSpreadsheetFields.end())
            return Problem(path, "Line " + std::to_string(n) + " names no field of a mapping");
        // A later line for the same field replaces the earlier one.
        mapping[field] = Text(line.substr(eq + 1));
    }
    return {};
}

ColumnMapping GuessMapping(const std::vector<std::string>& headers) {
    ColumnMapping m;
    for (std::string_view f : kSpreadsheetFields)
        for (const std::string& h : headers)
            if (Lower(Trim(h)) == Lower(f)) m[std::string(f)] = std::string(Trim(h));
    return m;
}

ErrorInfo SpreadsheetHeaders(const std::string& path, std::vector<std::string>& headers) {
    // The header row only: the text up to the first line end outside quotes.
    if (!FileExists(path)) return MakeError(err::kFileNotFound, path);
    // Reads two bytes past the limit, so a line end just past the limit is still seen and the
    // over-long case below can be told apart.
    std::string head = Head(path, kMaxDelimitedRowBytes + 2);
    bool quoted = false;
    std::size_t end = 0;
    while (end < head.size() && (quoted || (head[end] != '\r' && head[end] != '\n'))) quoted ^= head[end++] == '"';
    if (end > kMaxDelimitedRowBytes) return Problem(path, "Line 1 is longer than 1 MB");
    head.resize(end);
    std::vector<DelimitedRow> rows;
    // maxRows 1 parses only the header row.
    if (ErrorInfo e = ReadDelimitedRows(head, path, rows, 1)) return e;
    for (auto& h : rows[0]) headers.emplace_back(Trim(h));
    return {};
}

ErrorInfo ReadSpreadsheetText(std::string_view bytes, const std::string& path, const ColumnMapping& given,
                              CollectionSource& out) {
    std::vector<DelimitedRow> rows;
    if (ErrorInfo e = ReadDelimitedRows(bytes, path, rows)) return e;
    const Header h(rows[0]);
    ColumnMapping mapping = given;
    // An empty mapping is guessed from the headers, so a file whose headers equal the field names
    // needs no mapping.
    if (mapping.empty()) mapping = GuessMapping(rows[0]);
    std::vector<std::string_view> used;
    for (const auto& [field, header] : mapping) {
        if (header.empty()) continue;
        // Every mapped header must exist, so a mapping made for another file fails here instead of
        // reading empty values.
        if (!h.Has(header)) return Problem(path, "The mapping names a column the file lacks: " + header);
        used.push_back(header);
    }
    auto mapped = [&](std::string_view f) { return mapping.count(std::string(f)) && !mapping.at(std::string(f)).empty(); };
    if (!mapped("Year")) return Problem(path, "Missing required column Year");
    // At least one of these must be mapped, because a face value is needed to choose types.
    if (!mapped("Face value") && !mapped("Denomination") && !mapped("Type") && !mapped("Title"))
        return Problem(path, "Missing required column Face value, Denomination, Type or Title");
    out.format = SourceFormat::Spreadsheet;
    out.path = path;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const DelimitedRow& r = rows[i];
        auto get = [&](std::string_view f) -> std::string {
            auto it = mapping.find(std::string(f));
            return it == mapping.end() || it->second.empty() ? std::string() : std::string(h.Get(r, it->second));
        };
        SourceRow row;
        row.line = static_cast<int32_t>(i);
        row.country = get("Country");
        row.title = get("Title");
        row.type = get("Type");
        row.id = get("Id");
        row.denomination = get("Denomination");
        FaceValue(row, get("Face value"));
        row.yearText = get("Year");
        row.year = YearOf(row.yearText);
        row.mint = get("Mint mark");
        row.variety = get("Variety");
        std::string proof = Lower(get("Proof"));
        row.metal = get("Metal");
        row.fineness = FinenessOf(row.metal);
        row.weightGrams = static_cast<float>(LeadingNumber(get("Weight")));
        row.catalogNo = get("Catalog number");
        row.status = Lower(get("Status"));
        row.grade = get("Grade");
        // A yes/true/1 column, or a proof word or grade in either column, marks a proof.
        row.proof = proof == "yes" || proof == "true" || proof == "1" || ProofMark(proof) || ProofMark(row.grade);
        row.service = get("Grading service");
        row.certNo = get("Certificate");
        Quantity(row, get("Quantity"));
        row.cost = Price(row, "Cost", get("Cost"));
        row.costCurrency = get("Currency");
        row.salePrice = Price(row, "Sale price", get("Sale price"));
        row.dtBought = SourceDate(get("Date bought"));
        row.dtSold = SourceDate(get("Date sold"));
        if (row.dtBought == 0) Note(row, "Date bought", get("Date bought"));
        if (row.dtSold == 0) Note(row, "Date sold", get("Date sold"));
        row.seller = get("Seller");
        row.buyer = get("Buyer");
        row.storage = get("Storage");
        row.collection = get("Collection");
        Note(row, "Notes", get("Notes"));
        UnusedColumns(h, r, used, row);
        out.rows.push_back(std::move(row));
    }
    return {};
}

namespace {

// OpenNumismat's unit names in the main unit of the currency.
double UnitFactor(std::string_view unit) {
    std::string u = Lower(Trim(unit));
    struct Unit {
        std::string_view name;
        double factor;
    };
    constexpr Unit kUnits[] = {{"cent", 0.01},    {"cents", 0.01},   {"penny", 0.01},   {"pennies", 0.01},
                               {"centavo", 0.01}, {"centavos", 0.01}, {"centime", 0.01}, {"centimes", 0.01},
                               {"kopek", 0.01},   {"kopeks", 0.01},  {"pfennig", 0.01}, {"euro cent", 0.01},
                               {"mill", 0.001},   {"mills", 0.001}};
    for (const auto& k : kUnits)
        if (k.name == u) return k.factor;
    // Any other unit, including "" and the main units, leaves the value unchanged. Value 25 with
    // unit "cents" gives 0.25.
    return 1;
}

class SqlTableView {
public:
    SqlTableView(const SqlRows& rows, std::size_t r) : rows_(rows), r_(r) {}
    std::string Get(std::string_view column) const {
        // The column is looked up on every call, and a missing column gives "".
        int c = rows_.Column(column);
        if (c < 0) return {};
        const auto& v = rows_.rows[r_][static_cast<std::size_t>(c)];
        // A NULL value reads as "".
        return v ? Text(*v) : std::string();
    }
    const std::optional<std::string>* Raw(std::string_view column) const {
        int c = rows_.Column(column);
        // The raw bytes without text conversion, used for images; nullptr when the table has no
        // such column.
        return c < 0 ? nullptr : &rows_.rows[r_][static_cast<std::size_t>(c)];
    }

private:
    const SqlRows& rows_;
    std::size_t r_;
};

ErrorInfo ReadOpenNumismat(const std::string& path, ContainerReader& c, CollectionSource& out) {
    std::vector<std::string> tables;
    if (ErrorInfo e = c.SqlTables(path, tables)) return e;
    auto has = [&](std::string_view t) { return std::find(tables.begin(), tables.end(), t) != tables.end(); };
    if (!has("settings") || !has("coins")) return Problem(path, "Not an OpenNumismat collection (no settings or coins table)");
    SqlRows settings;
    if (ErrorInfo e = c.SqlTable(path, "settings", settings)) return e;
    std::string type, version;
    for (std::size_t i = 0; i < settings.rows.size(); ++i) {
        SqlTableView v(settings, i);
        // Settings are stored as title/value rows, so the two wanted rows are found by their
        // titles.
        if (v.Get("title") == "Type") type = v.Get("value");
        if (v.Get("title") == "Version") version = v.Get("value");
    }
    if (type != "OpenNumismat") return Problem(path, "Not an OpenNumismat collection (settings Type is not OpenNumismat)");
    // LeadingNumber reads the start of the version text; a missing version reads as 0 and is
    // refused.
    if (LeadingNumber(version) < 5)
        return Problem(path, "OpenNumismat collection version " + version + " is too old: versions 5 and later are read");
    SqlRows coins, photos, prices;
    if (ErrorInfo e = c.SqlTable(path, "coins", coins)) return e;
    // Checked before any row is built, so an oversized table is rejected without work.
    if (coins.rows.size() > kMaxSourceRows) return TooManyRows(path);
    if (has("photos"))
        if (ErrorInfo e = c.SqlTable(path, "photos", photos)) return e;
    if (has("prices"))
        if (ErrorInfo e = c.SqlTable(path, "prices", prices)) return e;
    std::map<std::string, std::size_t> photoRow;
    // Photos are found by id. A duplicate id keeps the last row.
    for (std::size_t i = 0; i < photos.rows.size(); ++i) photoRow[SqlTableView(photos, i).Get("id")] = i;
    auto picture = [&](const std::string& id) -> SourcePicture {
        auto it = photoRow.find(id);
        if (id.empty() || it == photoRow.end()) return {};
        const auto* raw = SqlTableView(photos, it->second).Raw("image");
        // A NULL or missing image gives an empty picture, which TakePicture notes when an id was
        // named.
        return raw && *raw ? Picture(**raw) : SourcePicture{};
    };
    std::map<std::string, std::size_t> coinRow;
    std::uintmax_t held = 0;
    out.format = SourceFormat::OpenNumismat;
    out.path = path;
    out.rows.reserve(coins.rows.size());
    for (std::size_t i = 0; i < coins.rows.size(); ++i) {
        SqlTableView v(coins, i);
        SourceRow row;
        row.line = static_cast<int32_t>(i + 1);
        row.id = v.Get("id");
        // Kept so that the prices table below can find the row of a coin by its id.
        coinRow[row.id] = i;
        row.title = v.Get("title");
        row.country = v.Get("country");
        const std::string value = v.Get("value"), unit = v.Get("unit");
        double number = 0;
        // The face value is set only from a positive plain number. The text "value unit" is kept
        // as the denomination either way, for reading by words.
        if (PlainNumber(value, number) && number > 0) row.faceValue = number * UnitFactor(unit);
        row.denomination = Trim(value + " " + unit);
        row.yearText = v.Get("year");
        row.year = YearOf(row.yearText);
        row.mint = v.Get("mintmark");
        row.variety = v.Get("variety");
        // Series, subject and title are joined to give Match more words to compare with the
        // catalogue's type names.
        row.type = v.Get("series") + " " + v.Get("subjectshort") + " " + row.title;
        row.typeKey = v.Get("type").empty() ? v.Get("series") : v.Get("type");
        row.kind = v.Get("type");
        row.metal = v.Get("material");
        row.fineness = FinenessOf(v.Get("fineness"));
        if (row.fineness == 0) row.fineness = FinenessOf(row.metal);
        row.weightGrams = static_cast<float>(LeadingNumber(v.Get("weight")));
        row.status = Lower(v.Get("status"));
        row.grade = v.Get("grade");
        row.service = v.Get("grader");
        // The barcode is taken as the certificate number only when a grader is named; otherwise it
        // is just noted.
        if (!row.service.empty())
            row.certNo = v.Get("barcode");
        else
            Note(row, "Barcode", v.Get("barcode"));
        row.proof = ProofMark(row.grade) || ProofMark(row.variety) || ProofMark(row.title) ||
                    ProofMark(v.Get("quality"));
        // Tested before clearing, so a proof named only in the variety still sets row.proof above.
        if (ProofMark(row.variety)) row.variety.clear();  // a striking, not a variety
        Quantity(row, v.Get("quantity"));
        row.dtBought = SourceDate(v.Get("paydate"));
        row.cost = Price(row, "Total paid", v.Get("totalpayprice"));
        // The total paid is preferred, and the single price is used only when the total gives 0.
        if (row.cost == 0) row.cost = Price(row, "Paid", v.Get("payprice"));
        row.seller = v.Get("saller");
        row.dtSold = SourceDate(v.Get("saledate"));
        row.salePrice = Price(row, "Sale price", v.Get("saleprice"));
        row.buyer = v.Get("buyer");
        row.storage = v.Get("storage");
        row.catalogNo = v.Get("catalognum1");
        Note(row, "Period", v.Get("period"));
        Note(row, "Mint", v.Get("mint"));
        Note(row, "Fineness", v.Get("fineness"));
        Note(row, "Mintage", v.Get("mintage"));
        Note(row, "Bought at", v.Get("payplace"));
        for (const char* k : {"catalognum2", "catalognum3", "catalognum4"}) Note(row, "Catalogue number", v.Get(k));
        Note(row, "Note", v.Get("note"));
        Note(row, "Features", v.Get("features"));
        TakePicture(row, row.obverse, picture(v.Get("obverseimg")), v.Get("obverseimg"), "Obverse", held);
        TakePicture(row, row.reverse, picture(v.Get("reverseimg")), v.Get("reverseimg"), "Reverse", held);
        out.rows.push_back(std::move(row));
    }
    // Purchases and sales kept in a table of their own: a row names its
    // coin and holds the coins table's columns for them.
    for (std::size_t i = 0; i < prices.rows.size(); ++i) {
        SqlTableView p(prices, i);
        auto it = coinRow.find(p.Get("coin_id"));
        // Rows naming an unknown coin are ignored.
        if (it == coinRow.end()) continue;
        SourceRow& row = out.rows[it->second];
        // Only fields the coins table left empty or zero are filled. Unreadable prices here give 0
        // without a note.
        if (row.dtBought == 0) row.dtBought = SourceDate(p.Get("paydate"));
        if (row.cost == 0) row.cost = SourcePrice(p.Get("totalpayprice"));
        if (row.cost == 0) row.cost = SourcePrice(p.Get("payprice"));
        if (row.seller.empty()) row.seller = p.Get("saller");
        if (row.dtSold == 0) row.dtSold = SourceDate(p.Get("saledate"));
        if (row.salePrice == 0) row.salePrice = SourcePrice(p.Get("saleprice"));
        if (row.buyer.empty()) row.buyer = p.Get("buyer");
    }
    return {};
}

std::string Base64Decode(std::string_view in) {
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    int bits = 0, acc = 0;
    for (char c : in) {
        int v = val(c);
        // Characters outside the alphabet, padding and line breaks among them, are skipped.
        if (v < 0) continue;
        acc = (acc << 6) | v;
        bits += 6;
        // A byte is written each time eight bits have gathered. The leftover bits of a partial
        // group never make a byte.
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

ErrorInfo ReadTellico(const std::string& path, ContainerReader& c, CollectionSource& out) {
    std::map<std::string, std::string> entries;
    std::string xml;
    // An archive holds the document and its pictures; anything else is read as a plain XML file.
    if (Head(path, 4) == "PK\x03\x04") {
        // The document, and the pictures no larger than a picture may be
        // (a larger one is not read; its row says so).
        auto limit = [](std::string_view name) -> std::uintmax_t {
            // The document and the entries under images/ have their own caps; any other entry gets
            // a limit of 0.
            return name == "tellico.xml" ? kMaxXmlBytes : name.substr(0, 7) == "images/" ? kMaxPictureBytes : 0;
        };
        bool xmlTooLarge = false;
        auto take = [&](const std::string& name, std::string* bytes) {
            // An entry whose bytes came back null was not read. Only the document's absence is an
            // error; a missing picture is handled per row.
            if (bytes)
                entries[name] = std::move(*bytes);
            else
                xmlTooLarge |= name == "tellico.xml";
        };
        if (ErrorInfo e = c.ZipEntries(path, limit, take)) return e;
        if (xmlTooLarge)
            return Problem(path, "The archive's tellico.xml is larger than " + SizeText(kMaxXmlBytes) +
                                     ", more than is read");
        auto it = entries.find("tellico.xml");
        if (it == entries.end()) return Problem(path, "The archive holds no tellico.xml");
        xml = std::move(it->second);
        // Removed so that only pictures remain in entries.
        entries.erase(it);
    } else if (ErrorInfo e = ReadWholeFile(path, xml, kMaxXmlBytes)) {
        return e;
    }
    XmlElement root;
    if (ErrorInfo e = c.ParseXml(xml, root)) return Problem(path, e.description);
    // The text is freed once parsed, since root now holds what is needed.
    xml.clear();
    const XmlElement* coll = root.name == "tellico" ? root.Child("collection") : nullptr;
    if (!coll) return Problem(path, "Not a Tellico collection");
    // Tellico marks its collection kind by number in this attribute, and this reader accepts only
    // "8".
    if (coll->Attribute("type") != "8") return Problem(path, "Not a Tellico coin collection (collection type is not 8)");
    // The titles of the fields, the user's own among them.
    std::map<std::string, std::string> titles;
    if (const XmlElement* fields = coll->Child("fields"))
        for (const XmlElement& f : fields->children) titles[f.Attribute("name")] = Text(f.Attribute("title"));
    // Pictures embedded in the file.
    std::map<std::string, std::string> embedded;
    if (const XmlElement* images = coll->Child("images"))
        for (const XmlElement& im : images->children)
            if (!Trim(im.text).empty()) embedded[im.Attribute("id")] = Base64Decode(im.text);
    auto picture = [&](const std::string& id) -> SourcePicture {
        if (id.empty()) return {};
        // A picture stored in the archive is preferred over one embedded in the document.
        if (auto it = entries.find("images/" + id); it != entries.end()) return Picture(it->second);
        if (auto it = embedded.find(id); it != embedded.end()) return Picture(it->second);
        return {};
    };
    // Fields read into the row, or into notes, by name below; every other field of an entry is
    // noted under its title.
    static const std::vector<std::string_view> kKnown = {
        "title",  "type",    "denomination", "years",    "year",     "mintmark", "country", "currency",
        "set",    "grade",   "service",      "pur_date", "pur_price", "location", "gift",    "comments",
        "obverse", "reverse"};
    std::uintmax_t held = 0;
    out.format = SourceFormat::Tellico;
    out.path = path;
    for (const XmlElement& entry : coll->children) {
        if (entry.name != "entry") continue;
        // Checked before each entry, so only entries, and not other children, count.
        if (out.rows.size() >= kMaxSourceRows) return TooManyRows(path);
        SourceRow row;
        row.line = static_cast<int32_t>(out.rows.size() + 1);
        row.id = entry.Attribute("id");
        auto get = [&](std::string_view name) {
            const XmlElement* e = entry.Child(name);
            return e ? Text(e->text) : std::string();
        };
        row.title = get("title");
        // Type and title are joined for Match's word comparison, while the type alone stays the
        // key.
        row.type = get("type") + " " + row.title;
        row.typeKey = get("type");
        FaceValue(row, get("denomination"));
        if (const XmlElement* years = entry.Child("years"); years && years->Child("year"))
            row.yearText = Text(years->Child("year")->text);
        else
            row.yearText = get("year");
        row.year = YearOf(row.yearText);
        row.mint = get("mintmark");
        row.country = get("country");
        row.grade = get("grade");
        row.proof = ProofMark(row.grade);
        row.service = get("service");
        row.dtBought = SourceDate(get("pur_date"));
        if (row.dtBought == 0) Note(row, "Purchase date", get("pur_date"));
        row.cost = Price(row, "Purchase price", get("pur_price"));
        row.storage = get("location");
        row.status = "owned";
        row.currency = get("currency");
        // The currency is both kept and noted.
        Note(row, "Currency", row.currency);
        Note(row, "Set", get("set"));
        if (Lower(get("gift")) == "true") row.notes.push_back("Gift");
        Note(row, "Comments", get("comments"));
        const std::string obverse = get("obverse"), reverse = get("reverse");
        TakePicture(row, row.obverse, picture(obverse), obverse, "Obverse", held);
        TakePicture(row, row.reverse, picture(reverse), reverse, "Reverse", held);
        for (const XmlElement& f : entry.children) {
            if (std::find(kKnown.begin(), kKnown.end(), f.name) != kKnown.end()) continue;
            auto t = titles.find(f.name);
            std::string value = Text(f.text);
            // A field of several values holds them in children.
            for (const XmlElement& v : f.children) value += (value.empty() ? "" : "; ") + Text(v.text);
            // The field's title labels the note, or its name when it has no title.
            Note(row, t != titles.end() && !t->second.empty() ? t->second : f.name, value);
        }
        out.rows.push_back(std::move(row));
    }
    return {};
}

bool LooksLikeNumista(const std::vector<std::string>& headers) {
    // Headers only Numista writes; members choose the columns, so any one.
    static const std::vector<std::string_view> kOwn = {"Issuer", "Gregorian year", "For exchange", "Private comment",
                                                       "Public comment", "Acquisition place", "Acquisition date",
                                                       "Storage location", "Third-party grading", "Slab number",
                                                       "Internal ID", "From set"};
    for (const auto& h : headers)
        if (h.substr(0, 3) == "N# " || h.substr(0, 14) == "Buying price (" || h.substr(0, 10) == "Estimate (" ||
            std::find(kOwn.begin(), kOwn.end(), h) != kOwn.end())
            return true;
    return false;
}

// Whether the file is an XML document whose first element is <tellico>,
// or whose document type names Tellico's. Comments and processing
// instructions of any length (within the first MB) come before it.
bool IsTellicoXml(const std::string& path) {
    constexpr std::size_t kProlog = std::size_t{1} << 20;
    std::string bytes = Head(path, 4);
    std::string_view t = bytes;
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    // A quick look at four bytes rejects most files before up to the prolog size is read.
    if (!t.starts_with('<') && !t.starts_with(' ') && !t.starts_with('\n') && !t.starts_with('\r') &&
        !t.starts_with('\t'))
        return false;
    bytes = Head(path, kProlog);
    t = bytes;
    if (t.starts_with("\xEF\xBB\xBF")) t.remove_prefix(3);
    for (;;) {
        // Leading whitespace is skipped before each construct.
        t.remove_prefix(std::min(t.size(), t.find_first_not_of(" \t\r\n")));
        auto skipPast = [&t](std::string_view end) {
            auto at = t.find(end);
            t.remove_prefix(at == std::string_view::npos ? t.size() : at + end.size());
        };
        if (t.starts_with("<?")) {
            // An unterminated instruction or comment consumes the rest, so the buffer empties and
            // the answer is false.
            skipPast("?>");
        } else if (t.starts_with("<!--")) {
            skipPast("-->");
        } else if (t.starts_with("<!DOCTYPE")) {
            auto close = t.find('>');
            // Only the text up to the first '>' is searched; a DOCTYPE naming something else is
            // skipped.
            if (close != std::string_view::npos && t.substr(0, close).find("tellico") != std::string_view::npos)
                return true;
            skipPast(">");
        } else {
            return t.starts_with("<tellico") &&
                   (t.size() == 8 || std::string_view(" \t\r\n>/").find(t[8]) != std::string_view::npos);
        }
    }
}

}  // namespace

SourceFormat DetectSourceFormat(const std::string& path) {
    const std::string bytes = Head(path, 512);
    const std::string_view head = bytes;
    // The order matters. A database header means OpenNumismat and an archive means Tellico; both
    // are checked before any text test.
    if (head.substr(0, 16) == std::string_view("SQLite format 3\0", 16)) return SourceFormat::OpenNumismat;
    if (head.substr(0, 4) == "PK\x03\x04") return SourceFormat::Tellico;
    if (IsTellicoXml(path)) return SourceFormat::Tellico;
    std::vector<std::string> headers;
    // A file whose header row cannot be read falls to Spreadsheet, and its reader then reports the
    // problem.
    if (!SpreadsheetHeaders(path, headers) && LooksLikeNumista(headers)) return SourceFormat::Numista;
    return SourceFormat::Spreadsheet;
}

ErrorInfo ReadCollectionSource(const std::string& path, SourceFormat format, ContainerReader& containers,
                               const ColumnMapping& mapping, CollectionSource& out) {
    if (!FileExists(path)) return MakeError(err::kFileNotFound, path);
    if (format == SourceFormat::Auto) format = DetectSourceFormat(path);
    // Cleared first so that no rows of an earlier read survive.
    out = CollectionSource{};
    ErrorInfo e;
    if (format == SourceFormat::OpenNumismat) {
        std::error_code ec;
        // Only the database is size-checked here. An unreadable size gives an error code and no
        // refusal. The other formats are capped by their own reads.
        if (std::filesystem::file_size(path, ec) > kMaxSourceBytes)
            return Problem(path, "The file is larger than 512 MB", err::kFileTooLarge);
        e = ReadOpenNumismat(path, containers, out);
    } else if (format == SourceFormat::Tellico) {
        e = ReadTellico(path, containers, out);
    } else {
        std::string bytes;
        e = ReadWholeFile(path, bytes, kMaxDelimitedBytes);
        if (!e)
            e = format == SourceFormat::Numista ? ReadNumistaText(bytes, path, out)
                                                : ReadSpreadsheetText(bytes, path, mapping, out);
    }
    // Errors without a path get the file's path.
    if (e && e.path.empty()) e.path = path;
    // A failed read leaves no rows at all, never a partial list.
    if (e) out.rows.clear();
    return e;
}

}  // namespace velmora
