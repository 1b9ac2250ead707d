#pragma once
// An ordered table of records addressed by position.
//
// Records live behind pointers so that inserting or deleting near the front
// of a table of 32,767 records moves 8-byte pointers, not whole records.
// References to records stay valid while other records are inserted or
// removed around them.

#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace velmora {

template <class T>
class Table {
    using Slot = std::unique_ptr<T>;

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
        Ref operator*() const { return **it_; }
        pointer operator->() const { return it_->get(); }
        Ref operator[](difference_type n) const { return *it_[n]; }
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
            for (const auto& r : o.rows_) copy.push_back(std::make_unique<T>(*r));
            rows_ = std::move(copy);
        }
        return *this;
    }

    std::size_t size() const { return rows_.size(); }
    bool empty() const { return rows_.empty(); }
    T& operator[](std::size_t i) { return *rows_[i]; }
    const T& operator[](std::size_t i) const { return *rows_[i]; }
    T& back() { return *rows_.back(); }
    const T& back() const { return *rows_.back(); }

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
        while (rows_.size() < n) rows_.push_back(std::make_unique<T>());
    }
    T& push_back(T r) {
        rows_.push_back(std::make_unique<T>(std::move(r)));
        return *rows_.back();
    }
    T& insert(std::size_t pos, T r) {
        return **rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(pos),
                              std::make_unique<T>(std::move(r)));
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
            if (!pred(static_cast<const T&>(*rows_[i]), i)) {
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

}  // namespace velmora
