#pragma once
// What an operation changed in the tables, announced once it has finished.
//
// Every operation that changes a table announces it through the hub of its
// database: records inserted at a position, removed from one, changed in
// place, or the whole table replaced (a load, an import, a cascade too large
// to list). The window manager listens and relays each change to the open
// windows; a window that holds records by identity (RecordId) finds them
// again, a window that shows a table reloads what it shows.
//
// Changes made inside a ChangeBatch are held back until the outermost batch
// ends; a batch that changed many records announces each table it touched
// as replaced instead of record by record.

#include <cstdint>
#include <functional>
#include <vector>

namespace velmora {

enum class TableId : std::uint8_t {
    Country, Category, Type, Coin, Value, Grade, Mint, Service,  // the catalogue
    Collection, Inventory,                                       // the user database
    MetalPrice,                                                  // the metal prices (no file flag)
};
constexpr int kTableIds = 11;

struct Change {
    enum Kind : std::uint8_t { Inserted, Removed, Changed, Replaced };
    TableId table{};
    Kind kind = Replaced;
    std::int32_t pos = -1;  // Inserted, Removed, Changed; -1 with Changed: any record
    bool figuresOnly = false;  // Changed: only money figures (values) changed

    static Change Insert(TableId t, std::int32_t p) { return {t, Inserted, p}; }
    static Change Remove(TableId t, std::int32_t p) { return {t, Removed, p}; }
    static Change Edit(TableId t, std::int32_t p = -1) { return {t, Changed, p}; }
    static Change Revalue(TableId t) { return {t, Changed, -1, true}; }
    static Change Replace(TableId t) { return {t, Replaced, -1}; }
    bool operator==(const Change&) const = default;
};

// A position held in a table after the change: shifted over an insert or a
// removal before it; -1 when the record at the position was removed or the
// table was replaced.
std::int32_t PositionAfter(const Change& c, std::int32_t pos);

class ChangeHub {
public:
    using Listener = std::function<void(const Change&)>;

    ChangeHub() = default;
    // Listeners belong to the object, not to its value: a database assigned
    // from another keeps its own listeners.
    ChangeHub(const ChangeHub&) {}
    ChangeHub& operator=(const ChangeHub&) { return *this; }

    int subscribe(Listener l);
    void unsubscribe(int token);

    void publish(const Change& c);
    void replaceAll(std::initializer_list<TableId> tables);

    // Batches; see ChangeBatch.
    void begin() { ++depth_; }
    void end();

    // More changes than this in one batch announce their tables replaced.
    static constexpr std::size_t kBatchLimit = 64;

private:
    void deliver(const Change& c);

    std::vector<std::pair<int, Listener>> listeners_;
    std::vector<Change> held_;
    int next_ = 1;
    int depth_ = 0;
};

// Holds back the changes of the hubs given until it goes out of scope.
class ChangeBatch {
public:
    explicit ChangeBatch(std::initializer_list<ChangeHub*> hubs) : hubs_(hubs) {
        for (ChangeHub* h : hubs_) h->begin();
    }
    ~ChangeBatch() {
        for (ChangeHub* h : hubs_) h->end();
    }
    ChangeBatch(const ChangeBatch&) = delete;
    ChangeBatch& operator=(const ChangeBatch&) = delete;

private:
    std::vector<ChangeHub*> hubs_;
};

}  // namespace velmora
