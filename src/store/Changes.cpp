#include "store/Changes.h"

#include <algorithm>
#include <array>

namespace velmora {

std::int32_t PositionAfter(const Change& c, std::int32_t pos) {
    if (pos < 0) return pos;
    switch (c.kind) {
        case Change::Inserted: return pos >= c.pos ? pos + 1 : pos;
        case Change::Removed: return pos == c.pos ? -1 : pos > c.pos ? pos - 1 : pos;
        case Change::Changed: return pos;
        case Change::Replaced: return -1;
    }
    return pos;
}

int ChangeHub::Subscribe(Listener l) {
    listeners_.emplace_back(next_, std::move(l));
    return next_++;
}

void ChangeHub::Unsubscribe(int token) {
    std::erase_if(listeners_, [token](const auto& p) { return p.first == token; });
}

void ChangeHub::Publish(const Change& c) {
    if (depth_ > 0)
        held_.push_back(c);
    else
        Deliver(c);
}

void ChangeHub::ReplaceAll(std::initializer_list<TableId> tables) {
    for (TableId t : tables) Publish(Change::Replace(t));
}

void ChangeHub::End() {
    if (depth_ == 0 || --depth_ > 0) return;
    std::vector<Change> held;
    held.swap(held_);
    std::array<bool, kTableIds> touched{}, replaced{};
    for (const Change& c : held) {
        touched[static_cast<std::size_t>(c.table)] = true;
        if (c.kind == Change::Replaced) replaced[static_cast<std::size_t>(c.table)] = true;
    }
    if (held.size() > kBatchLimit) {
        // Too many to follow one by one: every table touched is replaced,
        // in table order (parents before children).
        for (int t = 0; t < kTableIds; ++t)
            if (touched[static_cast<std::size_t>(t)]) Deliver(Change::Replace(static_cast<TableId>(t)));
        return;
    }
    // A listener reads the table as the whole batch left it, at the
    // positions of the change it is told: they hold only while no later
    // insert or removal of the table moves records. A table in which a
    // record was inserted or changed at a position and records then moved
    // is told as replaced, where its first change stood.
    std::array<bool, kTableIds> reads{}, moved{}, told{};
    for (const Change& c : held) {
        const auto t = static_cast<std::size_t>(c.table);
        if (replaced[t]) continue;
        if (reads[t] && (c.kind == Change::Inserted || c.kind == Change::Removed)) moved[t] = true;
        if (c.kind == Change::Inserted || (c.kind == Change::Changed && c.pos >= 0)) reads[t] = true;
    }
    // A table replaced in the batch is told so where it was replaced; its
    // changes before that say nothing more.
    for (const Change& c : held) {
        const auto t = static_cast<std::size_t>(c.table);
        if (moved[t]) {
            if (!told[t]) Deliver(Change::Replace(c.table));
            told[t] = true;
            continue;
        }
        auto& r = replaced[t];
        if (!r)
            Deliver(c);
        else if (c.kind == Change::Replaced) {
            Deliver(c);
            r = false;
        }
    }
}

void ChangeHub::Deliver(const Change& c) {
    // A listener may subscribe or unsubscribe others (a window closing on
    // the change): walk a copy of the tokens and skip those gone since.
    std::vector<int> tokens;
    tokens.reserve(listeners_.size());
    for (const auto& [token, l] : listeners_) tokens.push_back(token);
    for (int token : tokens) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [token](const auto& p) { return p.first == token; });
        if (it == listeners_.end()) continue;
        Listener l = it->second;  // the listener may unsubscribe itself
        l(c);
    }
}

}  // namespace velmora
