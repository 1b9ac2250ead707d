#pragma once
// Which coin of the catalogue a row of another program's collection is.
//
// The country by its name, abbreviation or a common form ("USA", "United
// States of America"); the face value in the country's main unit, from
// the source's number, else its words ("Dime", "Half Dollar", "Twenty-Five
// Cents"); the types of that face value whose years hold the row's year,
// narrowed by the words the row shares with the type's, category's and
// varieties' names (a row whose own words the best type shares fewer than
// half of is another design) and by the metal; then the coin of that year
// and mint mark (a missing mark and "P" stand for each other), regular or
// proof by the source's marks (a coin struck only the other way is taken,
// and the difference noted), and the variety the row names (none named:
// the coin without a variety).
//
// A row without a face value, or one that says it is a token, round,
// medal, elongated coin, banknote or pattern, is no coin of the catalogue:
// it may only be the catalogue's own piece without a face value (one an
// earlier import added).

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
    std::string note;                 // a difference between the row and its coin
    std::string notACoin;             // "token", "medal" ... when the row says so
};

// The metal a composition names; a plated, deposited or gilt surface, or
// "Nordic gold", is no precious metal.
Metal MetalOf(std::string_view composition);
// The fineness a composition or fineness field states ("Silver (.900)",
// "925", "0.999", "90%"), 0 to 1; 0 when it states none.
double FinenessOf(std::string_view text);
// Fine troy ounces of a coin of that gross weight in a precious metal.
double FineOunces(double grams, double fineness);
// The face value words and numbers say ("Half Dollar" 0.5, "25 Cents"
// 0.25, "Twenty-Five Cents" 0.25, "Dime" 0.1); -1 when they name none.
double FaceValueOfWords(std::string_view words);
// The face value of a row in its country's main unit: the source's number,
// else the words of its denomination, else of its title and type; -1 none.
double RowFaceValue(const SourceRow& row);
// "token", "round", "medal", "elongated", "banknote", "pattern" when the
// row's title, type or kind says it is one; "" for a coin.
std::string_view NotACoin(const SourceRow& row);

// The country a name stands for (its name, abbreviation or a common form),
// or -1.
int16_t FindCountryNamed(const MasterDb& m, std::string_view name);

// The catalogue indexed for matching many rows; valid while the catalogue
// does not change.
class CatalogueMatcher {
public:
    explicit CatalogueMatcher(const MasterDb& m);
    // defaultCountry stands for the country of a row that names none.
    RowMatch Match(const SourceRow& row, std::string_view defaultCountry = {}) const;
    // The country a name stands for, or -1.
    int16_t FindCountry(std::string_view name) const;

private:
    struct TypeInfo {
        int16_t type;
        int16_t start, end;  // end 0: still struck
        float face;
        std::vector<std::string> words;  // of the type, its category and its coins' varieties
    };
    const MasterDb& m_;
    std::map<std::string, int16_t> countries_;  // normalised names and abbreviations
    std::vector<std::vector<TypeInfo>> typesOf_;  // by country
    std::vector<std::vector<int32_t>> coinsOf_;   // by type
};

}  // namespace velmora
