// The market value exchange file: exportCVF and importCVF.

#include <vector>

#include "exchange/Exchange.h"
#include "exchange/ExchangeText.h"
#include "exchange/Import.h"
#include "store/BinaryIO.h"
#include "store/Database.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

using namespace exchange;

std::string CvfExportedText(int32_t count) {
    return "Market value export has completed successfully.  Exported prices for " + IntText(count) + " records.";
}

std::string CvfImportedText(int32_t count) {
    return "Market value update has completed successfully.  Updated prices for " + IntText(count) + " records.";
}

// Writes a header line, one line per coin in mCoin order, and an end line. Each coin line holds
// the category name, type name, year, mint, variety and then kValueColumns market values, with
// every field ended by "~". The gauge runs over lCoins() coins, and the message counts lCoins()
// records.
ExchangeResult exportCVF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    const MasterDb& m = app.master;
    const Locale& fl = FileLocale();
    Progress progress(app.ui, view, iCaller);
    progress.Begin(ExchangeView::LabelStyle::Exporting);
    progress.SetTotal(m.lCoins());

    std::string out;
    // Room for about 100 bytes per coin plus the two marker lines, so the text seldom reallocates
    // as it grows.
    out.reserve(static_cast<std::size_t>(m.lCoins()) * 100 + 64);
    Line(out, "{BEGIN CVF}");
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const CoinRec& c = m.mCoin[i];
        const TypeRec* t = TypeOf(m, c);
        // A coin whose type is not found writes empty category and type fields, and a type without
        // a category writes an empty category field; the line is still written.
        const CategoryRec* categ = t ? CategoryOf(m, *t) : nullptr;
        Field(out, categ ? Trim(categ->sName) : std::string_view());
        Field(out, t ? Trim(t->sName) : std::string_view());
        Field(out, IntText(c.iYear));
        Field(out, TrimmedOrSpace(c.sMint));
        Field(out, TrimmedOrSpace(c.sVariety));
        // The value row is taken at the coin's own position, so mValue is read as parallel to
        // mCoin, one row per coin.
        const ValueRow& row = m.mValue[i];
        // Values get two decimals and the file's "." decimal point whatever the user's settings,
        // e.g. 12.5 as 12.50.
        for (int g = 0; g < kValueColumns; ++g) Field(out, FormatSingle(row[static_cast<std::size_t>(g)], "0.00", fl));
        EndLine(out);
        progress.Advance(1, [&] {
            return "Exporting:  " + FormatNumber(c.iYear, "#", fl) + Trimmed(c.sMint) + " " + Trimmed(c.sVariety);
        });
    }
    Line(out, "{END CVF}");

    const int32_t count = m.lCoins();
    return FinishExport(app, progress, iCaller, path, out, count, CvfExportedText(count));
}

namespace {

// Reads the value lines; false when a corrupt line ended the import.
bool ReadValueLines(App& app, std::string_view bytes, Progress& progress, int32_t& processed) {
    MasterDb& m = app.master;
    LineSource lines(bytes);
    std::vector<std::string> data(17);
    InventoryRec inv;
    std::string status, lastType, lastCategory;
    int16_t type = -1;
    std::string_view line;
    // The first line is skipped without looking at what it holds; an empty file returns true with
    // nothing processed.
    if (!lines.Next(line)) return true;
    progress.Advance(static_cast<double>(line.size()));
    while (lines.Next(line)) {
        // Reading ends at the end marker or at the end of the bytes; either way the lines read so
        // far keep their values and the result is true.
        if (line == "{END CVF}") break;
        // Lines starting with # only move the gauge, which keeps showing the last coin's status.
        if (!line.empty() && line[0] == '#') {
            progress.Advance(static_cast<double>(line.size()), [&] { return status; });
            continue;
        }
        // data keeps its 17 slots across lines, so a short line leaves the previous line's fields
        // in the positions it does not reach.
        SplitFields(line, data);
        inv.sCategory = Trimmed(data[0]);
        inv.sType = Trimmed(data[1]);
        inv.iYear = ReadInt(data[2]);
        inv.sMint = TrimmedOrSpace(data[3]);
        inv.sVariety = Trimmed(data[4]);
        // An empty category is the only corruption check; it returns false after earlier lines
        // have already changed their values.
        if (inv.sCategory.empty()) {
            ShowCorrupt(app.ui, "CVF file corrupt.  modIO::importCVF::Len(invRec.sCategory) < 1 / Len(dataStrings(0)) < 0.");
            return false;
        }
        // E.g. year 1921, mint D, variety Plain, type Head, category Dimes gives "1921D Plain Head
        // Dime".
        status = FormatNumber(inv.iYear, "#", FileLocale()) + inv.sMint + " " + inv.sVariety + " " + inv.sType + " " +
                 std::string(ChopLast(inv.sCategory));
        // Lines of one type follow one another: look the type up once.
        if (inv.sType != lastType || inv.sCategory != lastCategory) {
            lastType = inv.sType;
            lastCategory = inv.sCategory;
            // Reset before the search, so a pair with no matching type keeps type at -1 for every
            // later line of that pair; those lines are counted but change nothing.
            type = -1;
            // The first type whose name and whose category's name both equal the line's wins, and
            // the loop ends once type is set; the category's and type's details are copied into
            // inv as it matches.
            for (std::size_t ti = 0; ti < m.mType.size() && type < 0; ++ti) {
                const TypeRec& t = m.mType[ti];
                if (t.sName != inv.sType) continue;
                const CategoryRec* c = CategoryOf(m, t);
                if (!c || c->sName != inv.sCategory) continue;
                type = static_cast<int16_t>(ti);
                inv.fDenomination = c->fDenomination;
                inv.iTypeStart = t.iStartYear;
                inv.fFaceValue = t.fDenomination;
                inv.bSet = c->bSet;
                inv.bBullion = c->bBullion;
                inv.bCommem = c->bCommem;
                const CountryRec* k = CountryOf(m, *c);
                inv.sCountry = k ? k->sAbbrev : std::string();
            }
        }
        // The coin lookup of the inventory: by the key of the coin the
        // line names within the type found.
        int32_t pos = -1;
        if (type >= 0) {
            CoinRec coin;
            coin.iType = type;
            coin.iYear = inv.iYear;
            coin.sMint = inv.sMint;
            coin.sVariety = inv.sVariety;
            // A position below 0 means no coin has that key within the type; a found position
            // indexes mValue as it indexes mCoin.
            pos = FindCoinByKey(m, coin, app.locale);
        }
        if (pos >= 0) {
            ValueRow& row = m.mValue[static_cast<std::size_t>(pos)];
            // Every value column of the coin is overwritten by the leading number of fields 5
            // onward, narrowed to float.
            for (int g = 0; g < kValueColumns; ++g)
                row[static_cast<std::size_t>(g)] = static_cast<float>(LeadingNumber(data[5 + static_cast<std::size_t>(g)]));
        }
        // Counted whether or not a coin was found, so the message gives lines read, not prices
        // changed.
        ++processed;
        progress.Advance(static_cast<double>(line.size()), [&] { return status; });
    }
    return true;
}

}  // namespace

namespace {

// Takes the values of the coins the file names as it reads it.
class CvfImport : public ByteImportFormat {
public:
    ImportTarget Target() const override { return ImportTarget::Catalogue; }
    bool Apply(App& app, Progress& progress) override {
        // processed_ is passed by reference, so lines read before a corrupt line are counted even
        // when the read returns false.
        const bool read = ReadValueLines(app, bytes_, progress, processed_);
        // The value table is marked edited when any line was read, even if no coin matched.
        if (processed_ > 0) app.master.Changed(Change::Edit(TableId::Value));
        return read;
    }
    int32_t Count() const override { return processed_; }
    std::string DoneText(int32_t count) const override { return CvfImportedText(count); }

private:
    int32_t processed_ = 0;
};

}  // namespace

ExchangeResult importCVF(App& app, const std::string& path, int16_t iCaller, ExchangeView* view) {
    CvfImport format;
    return RunImport(app, path, iCaller, view, format);
}

}  // namespace velmora
