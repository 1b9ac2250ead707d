#pragma once
// Which coin of the catalogue a row of another program's collection is.
//
// The country by its name, abbreviation or a common form ("USA", "United
// States of America"); the face value in the country's main unit, from
// the source's number or its words ("Dime", "Half Dollar", "25 Cents");
// the types of that face value whose years hold the row's year, narrowed
// by the words the row shares with the type's and category's names and by
// the metal; then the coin of that year and mint mark (a missing mark and
// "P" stand for each other where the type has only one of them), regular
// or proof by the source's marks, and the variety the row names (none
// named: the coin without a variety).

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/CollectionSource.h"
#include "store/Records.h"

namespace velmora {

enum class MatchOutcome { Matched, Ambiguous, NotInCatalogue };

struct RowMatch {
    MatchOutcome outcome = MatchOutcome::NotInCatalogue;
    std::vector<int32_t> candidates;  // coins, into mCoin; one when matched
    int16_t country = -1;             // the country found, or -1
    std::string reason;               // why nothing matched
};

// The metal a composition names.
Metal MetalOf(std::string_view composition);
// The face value words and numbers say ("Half Dollar" 0.5, "25 Cents"
// 0.25, "Dime" 0.1); -1 when they name none.
double FaceValueOfWords(std::string_view words);

// The catalogue indexed for matching many rows; valid while the catalogue
// does not change.
class CatalogueMatcher {
public:
    explicit CatalogueMatcher(const MasterDb& m);
    RowMatch Match(const SourceRow& row) const;
    // The country a name stands for, or -1.
    int16_t FindCountry(std::string_view name) const;

private:
    struct TypeInfo {
        int16_t type;
        int16_t start, end;  // end 0: still struck
        float face;
        std::vector<std::string> words;
    };
    const MasterDb& m_;
    std::map<std::string, int16_t> countries_;  // normalised names and abbreviations
    std::vector<std::vector<TypeInfo>> typesOf_;  // by country
    std::vector<std::vector<int32_t>> coinsOf_;   // by type
};

}  // namespace velmora
