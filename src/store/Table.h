#pragma once
// An ordered table of records addressed by position.
//
// Records live behind pointers so that inserting or deleting near the front
// of a table of 32,767 records moves 8-byte pointers, not whole records.
// References to records stay valid while other records are inserted or
// removed around them.
//
// Every record carries an identity (RecordId) given when it is created and
// never given again while the program runs; a copied table keeps its
// records' identities. A window that holds a record across user actions
// holds its identity and asks find() for its position when it acts, so a
// record removed and an equal one added again is never taken for the other.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace velmora {

using RecordId = std::uint64_t;
constexpr RecordId kNoRecord = 0;

// The next identity of the process: never 0, never reused.
RecordId NextRecordId();

template <class T>
class Table {
    struct Node {
        T value;
        RecordId id;
    };
    using Slot = std::unique_ptr<Node>;
    static Slot make(T r) { return Slot(new Node{std::move(r), NextRecordId()}); }

public:
    template <class Ref, class SlotIt>
    class Iter {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = std::remove_reference_t<Ref>*;
        using reference = Ref;

        Iter() = default;
        explicit Iter(SlotIt it) : it_(it) {}
        Ref operator*() const { return (*it_)->value; }
        pointer operator->() const { return &(*it_)->value; }
        Ref operator[](difference_type n) const { return it_[n]->value; }
        Iter& operator++() { ++it_; return *this; }
        Iter operator++(int) { Iter t = *this; ++it_; return t; }
        Iter& operator--() { --it_; return *this; }
        Iter operator--(int) { Iter t = *this; --it_; return t; }
        Iter& operator+=(difference_type n) { it_ += n; return *this; }
        Iter& operator-=(difference_type n) { it_ -= n; return *this; }
        friend Iter operator+(Iter a, difference_type n) { return a += n; }
        friend Iter operator+(difference_type n, Iter a) { return a += n; }
        friend Iter operator-(Iter a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) { return a.it_ - b.it_; }
        friend bool operator==(const Iter& a, const Iter& b) { return a.it_ == b.it_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.it_ <=> b.it_; }

    private:
        SlotIt it_{};
    };
    using iterator = Iter<T&, typename std::vector<Slot>::iterator>;
    using const_iterator = Iter<const T&, typename std::vector<Slot>::const_iterator>;

    Table() = default;
    Table(const Table& o) { *this = o; }
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;
    Table& operator=(const Table& o) {
        if (this != &o) {
            std::vector<Slot> copy;
            copy.reserve(o.rows_.size());
            for (const auto& r : o.rows_) copy.push_back(Slot(new Node{r->value, r->id}));
            rows_ = std::move(copy);
        }
        return *this;
    }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    T& operator[](std::size_t i) { return rows_[i]->value; }
    const T& operator[](std::size_t i) const { return rows_[i]->value; }
    T& back() { return rows_.back()->value; }
    const T& back() const { return rows_.back()->value; }

    // The identity of the record at pos, kNoRecord outside the table.
    RecordId id(std::ptrdiff_t pos) const {
        return pos >= 0 && static_cast<std::size_t>(pos) < rows_.size() ? rows_[static_cast<std::size_t>(pos)]->id
                                                                         : kNoRecord;
    }
    // The position of the record with identity id, or -1 when it is gone;
    // hint is where it stood last (checked first).
    std::ptrdiff_t find(RecordId id, std::ptrdiff_t hint = -1) const {
        if (id == kNoRecord) return -1;
        if (this->id(hint) == id) return hint;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i]->id == id) return static_cast<std::ptrdiff_t>(i);
        return -1;
    }

    iterator begin() { return iterator(rows_.begin()); }
    iterator end() { return iterator(rows_.end()); }
    const_iterator begin() const { return const_iterator(rows_.begin()); }
    const_iterator end() const { return const_iterator(rows_.end()); }

    void clear() { rows_.clear(); }
    void reserve(std::size_t n) { rows_.reserve(n); }
    // Grows with empty records or cuts from the end.
    void resize(std::size_t n) {
        if (n < rows_.size()) {
            rows_.resize(n);
            return;
        }
        rows_.reserve(n);
        while (rows_.size() < n) rows_.push_back(make(T{}));
    }
    T& push_back(T r) {
        rows_.push_back(make(std::move(r)));
        return rows_.back()->value;
    }
    T& insert(std::size_t pos, T r) {
        return (*rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos), make(std::move(r))))->value;
    }
    void erase(std::size_t pos) { rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(pos)); }
    void erase(std::size_t first, std::size_t last) {
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                    rows_.begin() + static_cast<std::ptrdiff_t>(last));
    }
    // Removes every record for which pred(record, position) is true, keeping
    // the order of the others: one pass, whatever the number removed.
    template <class Pred>
    std::size_t erase_if(Pred pred) {
        std::size_t out = 0;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (!pred(static_cast<const T&>(rows_[i]->value), i)) {
                if (out != i) rows_[out] = std::move(rows_[i]);
                ++out;
            }
        }
        std::size_t removed = rows_.size() - out;
        rows_.resize(out);
        return removed;
    }

private:
    std::vector<Slot> rows_;
};

// A record held across changes of its table: its identity and the position
// it stood at when last found.
struct RecordRef {
    RecordId id = kNoRecord;
    std::int32_t pos = -1;

    // Holds the record at p (nothing when p is outside the table).
    template <class T>
    static RecordRef At(const Table<T>& t, std::int32_t p) {
        RecordId id = t.id(p);
        return id == kNoRecord ? RecordRef{} : RecordRef{id, p};
    }
    // Its current position, or -1 once it is gone (it stays gone).
    template <class T>
    std::int32_t Find(const Table<T>& t) {
        pos = static_cast<std::int32_t>(t.find(id, pos));
        if (pos < 0) id = kNoRecord;
        return pos;
    }
    bool Held() const { return id != kNoRecord; }
};

}  // namespace velmora
