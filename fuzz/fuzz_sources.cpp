// The delimited collection sources on arbitrary bytes: a Numista export
// (first byte even) or a spreadsheet with a column mapping (odd). Whatever
// the bytes, the readers end, every row is within the limits of delimited
// text, and no text holds a NUL.
#include <cstdlib>

#include "FuzzApp.h"
#include "exchange/CollectionSource.h"
#include "exchange/Delimited.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    static const ColumnMapping kMapping = {{"Country", "Country"}, {"Year", "Year"},   {"Title", "Title"},
                                           {"Face value", "Value"}, {"Cost", "Cost"},  {"Date bought", "Bought"},
                                           {"Notes", "Notes"},      {"Quantity", "Qty"}, {"Grade", "Grade"}};
    CollectionSource out;
    ErrorInfo e = data[0] % 2 == 0 ? ReadNumistaText(bytes, "input", out)
                                   : ReadSpreadsheetText(bytes, "input", (data[0] & 2) ? kMapping : ColumnMapping{}, out);
    if (!e && out.rows.size() > kMaxSourceRows) std::abort();
    for (const SourceRow& r : out.rows)
        for (const std::string* t : {&r.country, &r.title, &r.denomination, &r.grade})
            if (t->find('\0') != std::string::npos || t->size() > exchange::kMaxDelimitedRowBytes) std::abort();
    std::vector<exchange::DelimitedRow> rows;
    if (exchange::ParseDelimited(bytes, ',', rows))
        for (const auto& row : rows)
            if (row.size() > exchange::kMaxDelimitedRowFields) std::abort();
    return 0;
}
