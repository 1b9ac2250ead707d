#pragma once
// Bringing another program's collection into the open user database:
// read the source, match every row to a coin of the catalogue, let the
// user settle what is open (the window's preview, the tool's options),
// then import all or nothing — the catalogue additions and the inventory
// records in one commit — and tell how every row ended.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "exchange/CollectionMatch.h"
#include "exchange/CollectionSource.h"
#include "exchange/Import.h"

namespace velmora {

// The choices made before the import runs.
struct CollectionImportOptions {
    bool addMissing = false;  // rows not in the catalogue: add their coins, or skip the rows
    bool pickFirst = false;   // ambiguous rows not settled by hand: the first candidate, or skip
    std::string collection{};  // every record into this collection (created); empty: the source's
    bool storageAsCollection = false;  // the storage location names the collection (else it goes to the notes)
    std::string country{};  // the country of rows that name none
    bool again = false;   // rows imported before (by the source's id) are imported again
};

// How a row ends.
enum class RowOutcome { Matched, Added, Ambiguous, Skipped };
std::string_view RowOutcomeName(RowOutcome o);  // "matched", "added to catalogue", "ambiguous", "skipped"

struct PlannedRow {
    RowMatch match;
    int32_t chosen = -1;  // a coin chosen by hand (into mCoin), a candidate or any other
    bool skip = false;    // skipped by hand
    // After planning or importing:
    RowOutcome outcome = RowOutcome::Skipped;
    std::string reason;  // why it was skipped, or what differs from its coin
    std::string coin;    // the coin it goes to: country, type, year, mint, variety
};

struct CollectionPlan {
    CollectionSource source;
    std::vector<PlannedRow> rows;
    // The rows of this source the inventory holds already: see SourceIdKey.
    std::set<std::string> imported;
    int16_t lastYear = 0;  // the latest year a row may have (next year); 0 none
};

// The line a record brought in keeps of its source ("Imported from
// Numista, id 1234"), and the key by which a row is known to be imported
// already (the source, its id and the year).
std::string SourceIdNote(SourceFormat format, std::string_view id);
std::string SourceIdKey(SourceFormat format, std::string_view id, int16_t year);
// The rows of that format the inventory holds, by the lines of their notes.
std::set<std::string> ImportedRows(const UserDb& u, SourceFormat format);

struct ImportCounts {
    int32_t matched = 0, added = 0, ambiguous = 0, skipped = 0;
};

// The status a source's key maps to; false for a key that is not imported
// (pass, demo ...). An empty key is owned.
bool StatusOf(std::string_view key, int16_t& status);
// The catalogue's grade for a source's grade ("XF" EF-40, "UNC" MS-60,
// "Mint State-65" MS-65, "Proof-65" PR-65, "PF-63" PR-63); "" when none.
std::string GradeOf(const MasterDb& m, std::string_view grade, bool proof);

// Matches every row; a row matched again loses its choice of a coin (the
// catalogue may have moved), not its skip. step is called after each row.
void MatchRows(const MasterDb& m, CollectionPlan& plan, const CollectionImportOptions& options,
               const std::function<void()>& step = {});
// What each row would become with these options, without changing
// anything: its outcome, reason and coin. The coins the import would add
// are added to a copy of the catalogue, so that a row's coin here is the
// coin its record will be on; a row whose record would find another coin
// of the catalogue under the same key is not imported.
ImportCounts Settle(const MasterDb& m, const Locale& loc, CollectionPlan& plan, const CollectionImportOptions& options);
// The rows whose source says the same of the coin as this row's (country,
// title, face value, year, mint mark, variety, proof): the rows a choice
// made for it may be applied to, itself among them.
std::vector<std::size_t> IdenticalRows(const CollectionPlan& plan, std::size_t row);
// "matched N", "added to catalogue N", "ambiguous N", "skipped N".
std::vector<std::string> SummaryLines(const ImportCounts& counts);
// One line a source row: its row number, id, title, year, outcome, the
// coin's country, type, year, mint and variety, and the reason (UTF-8).
std::string ReportCsv(const CollectionPlan& plan);
// The rows not imported, as the report gives them.
std::string RejectedCsv(const CollectionPlan& plan);

// The import as a format of the import skeleton: Read reads the source and
// matches it, Apply adds what is missing to the catalogue and inserts the
// records, pictures saved as files in a "pictures" folder beside the user
// database. A failed save puts both databases back and removes the
// pictures written.
class CollectionImport : public ImportFormat {
public:
    CollectionImport(ContainerReader& containers, SourceFormat format, ColumnMapping mapping,
                     CollectionImportOptions options)
        : containers_(containers), format_(format), mapping_(std::move(mapping)), options_(std::move(options)) {}

    ImportTarget Target() const override { return ImportTarget::Both; }
    ErrorInfo Read(App& app, const std::string& path, Progress& progress) override;
    bool Apply(App& app, Progress& progress) override;
    void SaveFailed(App& app) override;
    int32_t Count() const override { return counts_.matched + counts_.added; }
    std::string DoneText(int32_t count) const override;

    CollectionPlan& plan() { return plan_; }
    CollectionImportOptions& options() { return options_; }
    const ImportCounts& counts() const { return counts_; }

private:
    ContainerReader& containers_;
    SourceFormat format_;
    ColumnMapping mapping_;
    CollectionImportOptions options_;
    CollectionPlan plan_;
    ImportCounts counts_;
    // Put back when the save fails.
    MasterDb masterBefore_;
    UserDb userBefore_;
    std::vector<std::string> written_;
};

}  // namespace velmora
