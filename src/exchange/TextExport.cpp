/*
 * Builds the catalogue and inventory exports as whole strings in memory and writes each one in a
 * single call. Each data line comes from a Row chained value by value, under a header line from
 * Header. Numbers go through ExportLocale so the decimal mark is ".", and Write shows the file
 * error box when the write fails.
 */
#include "exchange/TextExport.h"

#include "exchange/ExchangeText.h"
#include "store/BinaryIO.h"
#include "store/Outputs.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Reporting.h"
#include "store/Text.h"

namespace velmora {

namespace {

// A line of values, each followed by ";" but the last.
class Row {
public:
    // Holds a reference to the output string, so a Row must not outlive it; each line takes a
    // fresh Row, whose first_ starts the line without a separator.
    explicit Row(std::string& out) : out_(out) {}
    Row& operator()(std::string_view v) {
        if (!first_) out_ += ';';
        out_ += v;
        first_ = false;
        return *this;
    }
    void End() { out_ += "\r\n"; }

private:
    std::string& out_;
    bool first_ = true;
};

// Unlike a Row, every name is followed by ";", the last one included: three names give "a;b;c;"
// and then CRLF.
void Header(std::string& out, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        out += n;
        out += ';';
    }
    out += "\r\n";
}

const char* YesNo(int16_t flag) { return IsSet(flag) ? "yes" : "no"; }

bool Write(App& app, const std::string& path, const std::string& text) {
    ErrorInfo e;
    {
        // The busy cursor is scoped to the write alone, so it is gone before the error box
        // appears.
        BusyCursor busy(app.ui);
        e = WriteOutputFile(app, path, text);
    }
    // The box shows the description and, on the next line, the file's path.
    if (e) ShowFileError(app.ui, e.number, e.description + "\r\n" + PathText(path));
    return !e;
}

// Numbers in the file take "." whatever the regional settings, so that
// other programs read them the same everywhere; dates keep the system's
// date separator.
Locale ExportLocale(const App& app) {
    Locale l = exchange::FileLocale();
    // Only the date separator comes from the system; everything else stays as FileLocale sets it.
    l.dateSep = app.locale.dateSep;
    return l;
}

}  // namespace

std::string MasterText(const App& app) {
    const MasterDb& m = app.master;
    const Locale loc = ExportLocale(app);
    std::string out;
    Header(out, {"SeqNo", "CountryAbbrev", "CountryName", "CurrencyUnit", "Category", "CategoryStartDate",
                 "CategoryEndDate", "CategoryDenomination", "CategorySetFlag", "CategoryBullionFlag",
                 "CategoryCommemFlag", "Type", "TypeStartDate", "TypeEndDate", "TypeMetal", "TypeWeight",
                 "TypeDenomination", "Year", "Mint", "Variety", "Mintage", "RegularIssue", "ProofIssue", "SetFlag"});
    // Default-constructed records, used when a lookup returns null, so that a coin whose type,
    // category or country is not found still gets a full line from their default fields.
    static const TypeRec kNoType;
    static const CategoryRec kNoCategory;
    static const CountryRec kNoCountry;
    for (std::size_t i = 0; i < m.mCoin.size(); ++i) {
        const CoinRec& c = m.mCoin[i];
        const TypeRec* t = TypeOf(m, c);
        if (!t) t = &kNoType;
        const CategoryRec* g = CategoryOf(m, *t);
        if (!g) g = &kNoCategory;
        const CountryRec* k = CountryOf(m, *g);
        if (!k) k = &kNoCountry;
        std::string_view mintage = Trim(c.sMintage);
        // A mintage of "?" is written as it stands; any other goes through MintageOut.
        std::string mintageText = mintage == "?" ? std::string("?") : exchange::MintageOut(mintage);
        Row row(out);
        // SeqNo is the coin's 1-based position in the catalogue, not its iSeqNo.
        row(IntText(static_cast<long long>(i) + 1))(Trim(k->sAbbrev))(Trim(k->sName))(Trim(k->sCurrency));
        // Denominations and weights take three decimals; years are plain integers.
        row(Trim(g->sName))(IntText(g->iStartYear))(IntText(g->iEndYear))(FormatSingle(g->fDenomination, "0.000", loc));
        row(YesNo(g->bSet))(YesNo(g->bBullion))(YesNo(g->bCommem));
        row(Trim(t->sName))(IntText(t->iStartYear))(IntText(t->iEndYear))(IntText(t->iMetal));
        row(FormatSingle(t->fWeight, "0.000", loc))(FormatSingle(t->fDenomination, "0.000", loc));
        row(FormatNumber(c.iYear, "#", loc))(Trim(c.sMint))(Trim(c.sVariety))(mintageText);
        row(YesNo(c.bRegular))(YesNo(c.bProof))(YesNo(c.bSet)).End();
    }
    return out;
}

std::string InventoryText(const App& app) {
    const Locale loc = ExportLocale(app);
    std::string out;
    Header(out, {"SeqNo", "Collection", "Country", "Category", "Type", "Year", "Mint", "Variety", "RegularIssue",
                 "ProofIssue", "CoinSet", "Commemorative", "BullionCoin", "Denomination", "FaceValue",
                 "TypeStartDate", "Grade", "GradingService", "CatalogNo", "CertificationNo", "Qty", "Status",
                 "Value", "DateCreated", "DateBought", "Cost", "Dealer", "DateSold", "SoldTo", "SellPrice",
                 "ObverseFilename", "ReverseFilename", "Notes"});
    // Dates are month/day/year with the system separator and money takes three decimals; the
    // denominations below take four.
    auto date = [&](double d) { return FormatDate(d, "mm/dd/yyyy", loc); };
    auto money = [&](double d) { return FormatNumber(d, "0.000", loc); };
    for (std::size_t i = 0; i < app.user.iInventory.size(); ++i) {
        const InventoryRec& r = app.user.iInventory[i];
        // The notes on one line: each CR becomes two spaces and the LF after
        // it is dropped.
        std::string notes;
        std::string_view n = Trim(r.sNotes);
        // An "a", CR, LF, "b" sequence gives "a", two spaces, "b"; a bare LF also gives two
        // spaces.
        for (std::size_t p = 0; p < n.size(); ++p) {
            if (n[p] == '\r') {
                notes += "  ";
                if (p + 1 < n.size()) ++p;
            } else if (n[p] == '\n') {  // a line break without its CR
                notes += "  ";
            } else {
                notes += n[p];
            }
        }
        Row row(out);
        // SeqNo is again the record's 1-based position.
        row(IntText(static_cast<long long>(i) + 1))(Trim(r.sCollection))(Trim(r.sCountry))(Trim(r.sCategory));
        row(Trim(r.sType))(FormatNumber(r.iYear, "#", loc))(Trim(r.sMint))(Trim(r.sVariety));
        row(YesNo(r.bRegular))(YesNo(r.bProof))(YesNo(r.bSet))(YesNo(r.bCommem))(YesNo(r.bBullion));
        row(FormatSingle(r.fDenomination, "0.0000", loc))(FormatSingle(r.fFaceValue, "0.0000", loc));
        row(IntText(r.iTypeStart))(Trim(r.sGrade))(Trim(r.sService))(Trim(r.sCatalogNo))(Trim(r.sCertNo));
        row(IntText(r.iQty))(IntText(r.iStatus))(money(r.dValue))(date(r.dtCreated))(date(r.dtBought));
        row(money(r.dCost))(Trim(r.sDealer))(date(r.dtSold))(Trim(r.sSoldTo))(money(r.dSellPrice));
        row(Trim(r.sObverseFile))(Trim(r.sReverseFile))(notes).End();
    }
    return out;
}

// The whole text is built before the file is written; the result is Write's.
bool ExportMasterText(App& app, const std::string& path) { return Write(app, path, MasterText(app)); }
bool ExportInventoryText(App& app, const std::string& path) { return Write(app, path, InventoryText(app)); }

}  // namespace velmora
