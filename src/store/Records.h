#pragma once
// The records of the catalogue (master database) and of the user database,
// with the tables that hold them while the program runs.
//
// Texts hold Windows-1252 bytes exactly as the files hold them. Yes/no
// flags are kept as the 16-bit values read from the files (-1 yes, 0 no,
// any non-zero reads as yes) so that a file read and written again keeps its
// bytes; use IsSet() to test them.

#include <array>
#include <cstdint>
#include <string>

#include "store/Changes.h"
#include "store/Table.h"

namespace velmora {

constexpr int16_t kYes = -1;
constexpr int16_t kNo = 0;
constexpr bool IsSet(int16_t flag) { return flag != 0; }
constexpr int16_t Flag(bool b) { return b ? kYes : kNo; }

// The version mark written after every database file and into the settings.
inline constexpr const char* kVersion = "1.81";
// A table is addressed by 16-bit positions.
constexpr int32_t kMaxRecords = 32767;

struct CountryRec {
    std::string sAbbrev;
    std::string sName;
    std::string sCurrency;
    bool operator==(const CountryRec&) const = default;
};

struct CategoryRec {
    std::string sName;
    int16_t iStartYear = 0;
    int16_t iEndYear = 0;
    int16_t iCountry = 0;
    float fDenomination = 0;
    int16_t bSet = 0;
    int16_t bBullion = 0;
    int16_t bCommem = 0;
    bool operator==(const CategoryRec&) const = default;
};

enum Metal : int16_t {
    kCopper = 0, kNickel, kSilver, kGold, kPlatinum, kZinc, kBronze, kClad, kOther
};

struct TypeRec {
    std::string sName;
    int16_t iCateg = 0;
    int16_t iStartYear = 0;
    int16_t iEndYear = 0;
    int16_t iMetal = 0;
    float fWeight = 0;
    float fDenomination = 0;
    std::string sGradeNotes;
    std::string sHistNotes;
    std::string sTypeNotes;
    std::array<int16_t, 31> iMatrix{};  // reserved block, carried unchanged
    std::string sObverseFile;
    std::string sReverseFile;
    bool operator==(const TypeRec&) const = default;
};

struct CoinRec {
    int16_t iType = 0;
    int16_t iSeqNo = 0;
    int16_t iYear = 0;
    std::string sMint;
    std::string sVariety;
    std::string sMintage;
    int16_t bRegular = 0;
    int16_t bProof = 0;
    int16_t bSet = 0;
    bool operator==(const CoinRec&) const = default;
};

struct GradeRec {
    std::string sName;
    std::string sDescrip;
    int16_t iValue = 0;
    int16_t iAppliesTo = 0;  // 0 regular, 1 proof, 2 misc.
    bool operator==(const GradeRec&) const = default;
};

struct MintRec {
    std::string sMark;
    std::string sName;
    bool operator==(const MintRec&) const = default;
};

struct ServiceRec {
    std::string sAbbrev;
    std::string sName;
    bool operator==(const ServiceRec&) const = default;
};

// One row of the value matrix: columns 0..10 are the standard grades,
// column 11 exists in memory only. 0 = no value, negative = rare.
using ValueRow = std::array<float, 12>;
constexpr int kValueColumns = 11;
constexpr float kRare = -1.0f;
// The standard grade of each value column.
inline constexpr std::array<const char*, 11> kValueGrades = {
    "G-4", "VG-8", "F-12", "VF-20", "EF-40", "AU-50", "MS-60", "MS-63", "MS-65", "PR-60", "PR-65"};

// Row counts of the master tables, in their member order.
struct RecordCounts {
    int16_t iCountries = 0;
    int16_t iServices = 0;
    int16_t iMints = 0;
    int16_t iGrades = 0;
    int16_t iCategories = 0;
    int16_t iTypes = 0;
    int32_t lCoins = 0;
};

// The catalogue. The tables are the only record of their row counts, so a
// count can never disagree with its table; Counts() gives them all at once.
struct MasterDb {
    Table<CountryRec> mCountry;
    Table<CategoryRec> mCategory;
    Table<TypeRec> mType;
    Table<CoinRec> mCoin;
    Table<ValueRow> mValue;  // one row per coin, moves with mCoin
    Table<GradeRec> mGrade;
    Table<MintRec> mMint;
    Table<ServiceRec> mService;
    std::array<bool, 8> bMasterChanged{};
    // Announces every change of these tables (see Changes.h).
    ChangeHub changes;

    // Sets the change flag of the table and announces the change; coins and
    // value rows move together, so a coin inserted or removed flags both.
    void Changed(const Change& c);

    int16_t iCountries() const { return static_cast<int16_t>(mCountry.size()); }
    int16_t iCategories() const { return static_cast<int16_t>(mCategory.size()); }
    int16_t iTypes() const { return static_cast<int16_t>(mType.size()); }
    int32_t lCoins() const { return static_cast<int32_t>(mCoin.size()); }
    int16_t iGrades() const { return static_cast<int16_t>(mGrade.size()); }
    int16_t iMints() const { return static_cast<int16_t>(mMint.size()); }
    int16_t iServices() const { return static_cast<int16_t>(mService.size()); }
    RecordCounts Counts() const {
        return {iCountries(), iServices(), iMints(), iGrades(), iCategories(), iTypes(), lCoins()};
    }
    void Clear();
    void SetAllChanged(bool v) { bMasterChanged.fill(v); }
};

// Inventory status codes.
enum Status : int16_t { kOwned = 0, kWanted = 1, kOnOrder = 2, kToBeSold = 3, kSold = 4 };
// The name each status has in lists, and its label in the report manager.
inline constexpr std::array<const char*, 5> kStatusNames = {"Owned", "Wanted", "On Order", "To Be Sold", "Sold"};
inline constexpr std::array<const char*, 5> kStatusReportLabels = {"Owned", " Wanted", "On Order", "To Sell", "Sold"};
// The "Stored In" choices of a collection.
inline constexpr std::array<const char*, 9> kHousings = {
    "2x2 holders", "Album", "Assorted", "Coin Tubes", "Folder", "Miscellaneous", "Other", "Rolls", "Slabs"};

struct CollectionRec {
    std::string sName;
    std::string sHousing;
    std::string sLocation;
    bool operator==(const CollectionRec&) const = default;
};

struct InventoryRec {
    int16_t bCommem = 0;
    int16_t bBullion = 0;
    int16_t bSet = 0;
    float fDenomination = 0;
    float fFaceValue = 0;
    int16_t iTypeStart = 0;
    std::string sCategory;
    std::string sType;
    std::string sCountry;
    int16_t iYear = 0;
    std::string sMint;
    std::string sVariety;
    int16_t bRegular = 0;
    int16_t bProof = 0;
    int16_t bCoinSet = 0;
    std::string sCollection;
    std::string sGrade;
    std::string sService;
    int16_t iQty = 0;
    int16_t iStatus = 0;
    double dtCreated = 0;
    double dValue = 0;
    std::string sCatalogNo;
    double dtBought = 0;
    double dCost = 0;
    std::string sDealer;
    std::string sCertNo;
    double dSellPrice = 0;
    std::string sSoldTo;
    double dtSold = 0;
    std::string sObverseFile;
    std::string sReverseFile;
    std::string sNotes;
    bool operator==(const InventoryRec&) const = default;
};

struct UserCounts {
    int16_t iCollections = 0;
    int32_t lInventory = 0;
};

// The open user database: its two tables, their change flags and the path
// of the inventory file (a native path, not a Windows-1252 text).
struct UserDb {
    Table<CollectionRec> iCollection;
    Table<InventoryRec> iInventory;
    std::array<bool, 2> bUserChanged{};
    std::string sCurrentDB;
    ChangeHub changes;

    // Sets the change flag of the table and announces the change.
    void Changed(const Change& c) {
        if (Facts(c.table).flag >= 0) bUserChanged[static_cast<std::size_t>(Facts(c.table).flag)] = true;
        changes.Publish(c);
    }
    // No database is open (closed, or none could be opened): the tables may
    // still hold the last one, but nothing writes them to any file.
    bool bClosed = false;

    int16_t iCollections() const { return static_cast<int16_t>(iCollection.size()); }
    int32_t lInventory() const { return static_cast<int32_t>(iInventory.size()); }
    UserCounts Counts() const { return {iCollections(), lInventory()}; }
    void Clear() {
        iCollection.clear();
        iInventory.clear();
    }
};

// The three options.
struct ConfigRec {
    bool bInterpolate = true;
    bool bRoundValues = true;
    bool bPromptBackup = true;
    bool bMeltFloor = false;  // re-pricing values no coin below its melt value
};

// The prices of the precious metals per troy ounce in the catalogue's
// currency, as of a date (0: no price set).
struct MetalPrices {
    double date = 0;
    double silver = 0;
    double gold = 0;
    double platinum = 0;
    // The price of a metal code; 0 for the metals without a price.
    double Of(int16_t metal) const {
        return metal == kSilver ? silver : metal == kGold ? gold : metal == kPlatinum ? platinum : 0;
    }
    bool operator==(const MetalPrices&) const = default;
};

// The report manager's current choice.
struct CurrentSel {
    int16_t iReportDest = 0;  // 0 printer, 1 file, 2 clipboard
    int16_t iReportStatus = 0;
    int16_t iReportColl = -1;  // -1 all collections
    int16_t iReportType = -1;  // -1 all types
    std::string sReportFile;
};

inline void MasterDb::Changed(const Change& c) {
    if (Facts(c.table).catalogue) bMasterChanged[static_cast<std::size_t>(Facts(c.table).flag)] = true;
    if (c.table == TableId::Coin && c.kind != Change::Changed) bMasterChanged[kFlagValue] = true;
    changes.Publish(c);
}

// Announces every table of a database as replaced (a load, an import).
inline void AnnounceCatalogueReplaced(MasterDb& m) {
    m.changes.ReplaceAll({TableId::Country, TableId::Category, TableId::Type, TableId::Coin, TableId::Value,
                          TableId::Grade, TableId::Mint, TableId::Service});
}
inline void AnnounceUserReplaced(UserDb& u) { u.changes.ReplaceAll({TableId::Collection, TableId::Inventory}); }

inline void MasterDb::Clear() {
    mCountry.clear();
    mCategory.clear();
    mType.clear();
    mCoin.clear();
    mValue.clear();
    mGrade.clear();
    mMint.clear();
    mService.clear();
}

// Calls f with the catalogue table that t names (a table of the user
// database is not asked for here; it gets the coin table).
template <class Db, class F>
decltype(auto) WithCatalogueTable(Db& m, TableId t, F&& f) {
    switch (t) {
        case TableId::Country: return f(m.mCountry);
        case TableId::Category: return f(m.mCategory);
        case TableId::Type: return f(m.mType);
        case TableId::Value: return f(m.mValue);
        case TableId::Grade: return f(m.mGrade);
        case TableId::Mint: return f(m.mMint);
        case TableId::Service: return f(m.mService);
        default: return f(m.mCoin);
    }
}

// The number of records in a table.
inline int32_t RecordCount(const MasterDb& m, const UserDb& u, TableId t) {
    if (t == TableId::Collection) return u.iCollections();
    if (t == TableId::Inventory) return u.lInventory();
    return WithCatalogueTable(m, t, [](const auto& table) { return static_cast<int32_t>(table.size()); });
}

}  // namespace velmora
