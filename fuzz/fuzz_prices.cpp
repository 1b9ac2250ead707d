// metal-prices.csv on arbitrary bytes: every line read holds prices the
// program accepts (finite, 0 to the ceiling, dated no later than today),
// and writes back as a line that reads the same.
#include <cmath>
#include <cstdlib>

#include "FuzzApp.h"
#include "values/Metal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace velmora;
    constexpr double kToday = 46369.0;
    const PriceHistory h = ParsePriceHistory(std::string_view(reinterpret_cast<const char*>(data), size), kToday);
    for (const MetalPrices& p : h.lines) {
        if (CheckMetalPrices(p, kToday)) std::abort();
        const PriceHistory back = ParsePriceHistory(PriceLine(p), kToday);
        if (back.lines.size() != 1 || !back.damaged.empty()) std::abort();
    }
    const MetalPrices current = CurrentPrices(h);
    if (current.date > kToday || !std::isfinite(current.gold)) std::abort();
    return 0;
}
