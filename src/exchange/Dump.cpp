/*
 * Writes a text dump of the master catalogue: a version line, then one section per table with a
 * key line and then a data line for each record, by position. DumpWriter gathers everything in one
 * string. Its F, I, S and B members each append one field followed by "~" and return the writer,
 * so a record's fields chain. Section walks a table twice, first through its key callback and then
 * through its data callback, which writes into the same writer.
 */
#include "exchange/Dump.h"

#include "platform/Cp1252.h"
#include "store/BinaryIO.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Settings.h"

namespace velmora {

namespace {

struct DumpWriter {
    const Locale& loc;
    std::string out;

    void Line(std::string_view s) {
        out += s;
        out += "\r\n";
    }
    // One data field followed by "~".
    DumpWriter& F(std::string_view s) {
        out += s;
        out += '~';
        return *this;
    }
    DumpWriter& I(int16_t v) { return F(IntText(v)); }
    // Floats get three decimals in the writer's locale, e.g. 1.5 as 1.500 where "." is the decimal
    // point.
    DumpWriter& S(float v) { return F(FormatSingle(v, "0.000", loc)); }
    // Any value IsSet accepts is written as -1, and anything else as 0.
    DumpWriter& B(int16_t v) { return F(IsSet(v) ? "-1" : "0"); }

    template <class T, class Key, class Data>
    void Section(const char* name, const Table<T>& table, Key key, Data data) {
        Line(std::string("[") + name + "]========================================");
        for (std::size_t i = 0; i < table.size(); ++i)
            Line(FormatNumber(static_cast<double>(i), "00000", loc) + ":KEY: " + key(table[i]));
        for (std::size_t i = 0; i < table.size(); ++i) {
            out += FormatNumber(static_cast<double>(i), "00000", loc) + ":DATA:";
            // The data callback appends its fields to out through the writer it captured by
            // reference.
            data(table[i]);
            out += "\r\n";
        }
        Line("");
    }
};

}  // namespace

std::string MasterDumpText(const App& app) {
    const MasterDb& m = app.master;
    const Locale& loc = app.locale;
    // The dump formats with the user's locale, not the fixed file locale of the exchange files.
    DumpWriter w{loc, {}};
    w.Line("Master Database Version " +
           Utf8ToCp1252(app.settings.Get(setting::kDatabase, setting::kVersion, "1.0")));
    w.Section("COUNTRY", m.mCountry, [](const CountryRec& r) { return CountryKey(r, true); },
              [&](const CountryRec& r) { w.F(r.sAbbrev).F(r.sName).F(r.sCurrency); });
    w.Section("CATEGORY", m.mCategory, [&](const CategoryRec& r) { return CategoryKey(m, r, true, loc); },
              [&](const CategoryRec& r) {
                  w.F(r.sName).I(r.iStartYear).I(r.iEndYear).I(r.iCountry).S(r.fDenomination).B(r.bSet).B(
                      r.bBullion).B(r.bCommem);
              });
    w.Section("TYPE", m.mType, [&](const TypeRec& r) { return TypeKey(m, r, true, loc); },
              [&](const TypeRec& r) {
                  w.F(r.sName).I(r.iCateg).I(r.iStartYear).I(r.iEndYear).I(r.iMetal).S(r.fWeight).S(
                      r.fDenomination);
                  w.F(r.sGradeNotes).F(r.sHistNotes).F(r.sTypeNotes).F(r.sObverseFile).F(r.sReverseFile);
              });
    w.Section("COIN", m.mCoin, [&](const CoinRec& r) { return CoinKey(m, r, true, loc); },
              [&](const CoinRec& r) {
                  w.I(r.iType).I(r.iSeqNo).I(r.iYear).F(r.sMint).F(r.sVariety).F(r.sMintage).B(r.bRegular).B(
                      r.bProof).B(r.bSet);
              });
    w.Section("GRADE", m.mGrade, [](const GradeRec& r) { return GradeKey(r, true); },
              [&](const GradeRec& r) { w.F(r.sName).F(r.sDescrip).I(r.iValue).I(r.iAppliesTo); });
    w.Section("MINTMARK", m.mMint, [](const MintRec& r) { return MintKey(r, true); },
              [&](const MintRec& r) { w.F(r.sMark).F(r.sName); });
    w.Section("SERVICE", m.mService, [](const ServiceRec& r) { return ServiceKey(r, true); },
              [&](const ServiceRec& r) { w.F(r.sAbbrev).F(r.sName); });
    return std::move(w.out);
}

void DumpMaster(App& app) {
    // The busy cursor lasts until the function returns, so it covers building the text and writing
    // it.
    BusyCursor busy(app.ui);
    // A file that cannot be written is left alone without a message.
    (void)WriteFileAtomic(app.DataFile("master.dmp"), MasterDumpText(app));
}

}  // namespace velmora
