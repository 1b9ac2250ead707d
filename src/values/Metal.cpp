/*
 * Reads, checks, appends and imports the dated metal price file, and keeps app.metalPrices equal
 * to the latest line it holds. Each change of the current prices publishes a MetalPrice revalue
 * change. Writes go through AppendPriceLines, which recomputes the current prices from the whole
 * file it returns. MeltIndex maps an inventory record's names to its type's fine metal, and
 * MeltTotals sums quantity, ounces and melt by metal.
 */
#include "values/Metal.h"

#include <fmt/format.h>

#include <set>

#include "store/BinaryIO.h"
#include "store/Dates.h"
#include "store/Keys.h"
#include "store/Numbers.h"
#include "store/Text.h"
#include "store/TextLines.h"

namespace velmora {

bool IsPreciousMetal(int16_t iMetal) { return iMetal == kSilver || iMetal == kGold || iMetal == kPlatinum; }

const char* PreciousMetalName(int16_t iMetal) {
    switch (iMetal) {
        case kSilver: return "Silver";
        case kGold: return "Gold";
        case kPlatinum: return "Platinum";
        default: return "";
    }
}

namespace {

bool Price(std::string_view text, double& out) {
    // A field must read as a file number and lie in the range CheckMetalPrices allows.
    return ReadFileNumber(text, out) && out >= 0 && out <= kMaxMetalPrice;
}

bool ReadPrices(std::string_view line, MetalPrices& p) {
    const std::vector<std::string_view> f = SplitFields(line);
    // The line must have exactly four fields; a fifth field makes the line damaged.
    return f.size() == 4 && ReadIsoDate(f[0], p.date) && Price(f[1], p.silver) && Price(f[2], p.gold) &&
           Price(f[3], p.platinum);
}

}  // namespace

ErrorInfo CheckMetalPrices(const MetalPrices& p, double today) {
    auto refused = [](std::string why) {
        ErrorInfo e = MakeError(err::kBadRecordNumber);
        e.description = std::move(why);
        return e;
    };
    for (double v : {p.silver, p.gold, p.platinum})
        if (!(std::isfinite(v) && v >= 0 && v <= kMaxMetalPrice))
            return refused("A metal price is a number from 0 to 1,000,000 per troy ounce");
    // A today of 0 or less skips the date check.
    if (today > 0 && p.date > today) return refused("Metal prices cannot be dated after today");
    return {};
}

PriceHistory ParsePriceHistory(std::string_view text, double today) {
    PriceHistory h;
    ForEachDataLine(text, "date", [&](int32_t number, std::string_view line) {
        MetalPrices p;
        // A well-formed line dated after today is counted as damaged, just like one that does not
        // read.
        if (ReadPrices(line, p) && !(today > 0 && p.date > today))
            h.lines.push_back(p);
        else
            h.damaged.push_back(number);
    });
    return h;
}

ErrorInfo ReadPriceHistory(const std::string& path, PriceHistory& out, double today) {
    // The output is reset first, so both a missing file and a failed read leave an empty history.
    out = {};
    if (!FileExists(path)) return {};
    std::string bytes;
    if (ErrorInfo e = ReadWholeFile(path, bytes)) return e;
    out = ParsePriceHistory(bytes, today);
    return {};
}

std::string PriceLine(const MetalPrices& p) {
    return fmt::format("{},{:.2f},{:.2f},{:.2f}", IsoDateText(p.date), p.silver, p.gold, p.platinum);
}

MetalPrices CurrentPrices(const PriceHistory& h) {
    MetalPrices current;
    for (const MetalPrices& p : h.lines)
        if (p.date >= current.date) current = p;  // the last line of the latest date
    return current;
}


ErrorInfo LoadMetalPrices(App& app, PriceHistory* history) {
    PriceHistory h;
    ErrorInfo e = ReadPriceHistory(MetalPricesPath(app), h, app.clock.Today());
    const MetalPrices current = CurrentPrices(h);
    // After a read error, the history is empty and the current prices are left untouched. Nothing
    // is published when the prices did not change.
    if (!e && current != app.metalPrices) {
        app.metalPrices = current;
        app.master.changes.Publish(Change::Revalue(TableId::MetalPrice));
    }
    if (history) *history = std::move(h);
    return e;
}

namespace {

// Adds the lines; the current prices are then those of the whole file,
// which may hold lines another program added meanwhile.
ErrorInfo AppendPriceLines(const std::string& path, const std::vector<MetalPrices>& lines, double today,
                           MetalPrices& current) {
    std::string text, whole;
    for (const MetalPrices& p : lines) text += PriceLine(p) + "\n";
    if (ErrorInfo e = AppendTextLinesInTurn(path, kMetalPricesHeader, text, &whole)) return e;
    // The whole file is re-parsed, so the current prices reflect lines written by others too.
    current = CurrentPrices(ParsePriceHistory(whole, today));
    return {};
}

void MakeCurrent(App& app, const MetalPrices& p) {
    // Setting the same prices again publishes nothing.
    if (p == app.metalPrices) return;
    app.metalPrices = p;
    app.master.changes.Publish(Change::Revalue(TableId::MetalPrice));
}

}  // namespace

ErrorInfo SetMetalPrices(App& app, const MetalPrices& p) {
    // The line is written as the file keeps it, so that what is current is
    // what a later start reads back.
    const double today = app.clock.Today();
    if (ErrorInfo e = CheckMetalPrices(p, today)) return e;
    MetalPrices line;
    // The prices are round-tripped through the file's two-decimal text, so 24.567 is stored and
    // made current as 24.57, as a later start would read it.
    if (!ReadPrices(PriceLine(p), line)) return MakeError(err::kBadRecordNumber);
    MetalPrices current;
    if (ErrorInfo e = AppendPriceLines(MetalPricesPath(app), {line}, today, current)) return e;
    MakeCurrent(app, current);
    return {};
}

PriceImport ImportMetalPrices(App& app, const std::string& path) {
    PriceImport result;
    std::string bytes;
    if ((result.error = ReadWholeFile(path, bytes))) return result;
    const double today = app.clock.Today();
    const PriceHistory incoming = ParsePriceHistory(bytes, today);
    result.damaged = incoming.damaged;

    PriceHistory have;
    if ((result.error = ReadPriceHistory(MetalPricesPath(app), have, today))) return result;
    std::set<std::string> known;
    // Lines are compared by their formatted text, so prices that agree to two decimals are the
    // same line.
    for (const MetalPrices& p : have.lines) known.insert(PriceLine(p));
    std::vector<MetalPrices> fresh;
    for (const MetalPrices& p : incoming.lines) {
        // Because incoming lines are inserted into known too, a line repeated within the imported
        // file is added once and the rest count as same.
        if (known.insert(PriceLine(p)).second)
            fresh.push_back(p);
        else
            ++result.same;
    }
    // With nothing new, the file is not written and the current prices stay as they were.
    if (fresh.empty()) return result;
    MetalPrices current;
    if ((result.error = AppendPriceLines(MetalPricesPath(app), fresh, today, current))) return result;
    result.added = static_cast<int32_t>(fresh.size());
    MakeCurrent(app, current);
    return result;
}

// ---- melt value ----

namespace {
std::string NameKey(std::string_view country, std::string_view category, std::string_view type) {
    std::string key;
    key.reserve(country.size() + category.size() + type.size() + 2);
    // The 0x1f separator keeps neighbouring names from running together. Only the country is
    // trimmed; category and type are joined as given.
    key.append(Trim(country)).append(1, '\x1f').append(category).append(1, '\x1f').append(type);
    return key;
}
}  // namespace

MeltIndex::MeltIndex(const MasterDb& m) {
    for (const TypeRec& t : m.mType) {
        // !(fWeight > 0) also skips a NaN weight.
        if (!IsPreciousMetal(t.iMetal) || !(t.fWeight > 0)) continue;
        const CategoryRec* c = CategoryOf(m, t);
        // Types whose category or country cannot be resolved are left out of the index.
        if (!c || c->iCountry < 0 || c->iCountry >= m.iCountries()) continue;
        const std::string& country = m.mCountry[static_cast<std::size_t>(c->iCountry)].sAbbrev;
        // The first type in table order with these names, as re-pricing takes.
        byName_.try_emplace(NameKey(country, c->sName, t.sName), FineMetal{t.iMetal, t.fWeight});
    }
}

FineMetal MeltIndex::Of(const InventoryRec& r) const {
    auto it = byName_.find(NameKey(r.sCountry, r.sCategory, r.sType));
    // An unknown record gets FineMetal{}, whose metal is -1, and so adds no melt.
    return it == byName_.end() ? FineMetal{} : it->second;
}

FineMetal MeltIndex::OfType(const MasterDb& m, int16_t iType) {
    if (iType < 0 || iType >= m.iTypes()) return {};
    const TypeRec& t = m.mType[static_cast<std::size_t>(iType)];
    if (!IsPreciousMetal(t.iMetal) || !(t.fWeight > 0)) return {};
    return {t.iMetal, t.fWeight};
}

std::string MeltText(double melt, bool precious, const Locale& loc) {
    return precious ? FormatNumber(melt, "#,##0.00", loc) : std::string("-");
}

std::string MeltCsv(const MeltTotals& t) {
    std::string out = "metal,coins,ounces,melt\n";
    auto line = [&](const char* name, const MetalHolding& h) {
        // For example, 10 coins, 7.234 ounces and 180.5 melt give "Silver,10,7.2340,180.50".
        out += fmt::format("{},{},{:.4f},{:.2f}\n", name, h.coins, h.ounces, h.melt);
    };
    for (const MetalHolding& h : t.metals) line(PreciousMetalName(h.metal), h);
    line("Total", t.total);
    return out;
}

void MetalHolding::Add(const MetalHolding& h) {
    records += h.records;
    coins += h.coins;
    ounces += h.ounces;
    melt += h.melt;
}

void MeltTotals::Add(const FineMetal& m, const InventoryRec& r, const MetalPrices& p) {
    if (m.metal < 0) return;
    // One record counts as 1 record and r.iQty coins. The ounces are the quantity times the fine
    // weight, so 4 coins of 0.7734 oz give 3.0936 oz.
    MetalHolding h{m.metal, 1, r.iQty, static_cast<double>(r.iQty) * m.ounces, MeltValue(p, m, r.iQty)};
    metals[static_cast<std::size_t>(m.metal - kSilver)].Add(h);
    total.Add(h);
}

}  // namespace velmora
