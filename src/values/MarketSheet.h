#pragma once
// The value matrix as the market value editor edits it: the coins of one
// type, the coin loaded into the boxes, the copy buffer, rare marking and
// paste. Coins are held by identity, so that coins inserted or removed
// elsewhere while the editor is open never make a typed value land on
// another coin. Every value written sets the value file's change flag and is
// announced.

#include <array>
#include <cstdint>
#include <vector>

#include "store/Records.h"

namespace velmora {

class MarketSheet {
public:
    explicit MarketSheet(MasterDb& m) : m_(m) {}

    // Shows the coins of the type at position type (-1: none).
    void ChooseType(int16_t type);
    // The type shown (its current position), -1 when none or gone.
    int16_t Type() const;

    // Rows count from 1, in table order.
    int Rows() const { return static_cast<int>(rows_.size()); }
    // The coin of a row (its current position), -1 when gone or outside.
    int32_t CoinOfRow(int row) const;
    const ValueRow* ValuesOfRow(int row) const;

    // Loads a row into the boxes; false (nothing loaded) outside the rows.
    bool Load(int row);
    int LoadedRow() const { return loaded_; }
    // The loaded coin, nullptr when none.
    const CoinRec* LoadedCoin() const;

    // Writes a value of the loaded coin (box 0..10); the same value again
    // changes nothing.
    void SetValue(int box, float v);
    // Every box of the loaded coin becomes rare.
    void MarkRare();
    // Copies the values the boxes hold; Paste writes them to the loaded
    // coin and returns what was written.
    void Copy(const std::array<float, kValueColumns>& boxes) { copy_ = boxes; }
    std::array<float, kValueColumns> Paste();

    // What a change of the catalogue means for the editor.
    enum class Effect { None, Values, Rows, Types };
    // Keeps the rows and the loaded coin true after a change: Types when the
    // type list must be filled again (the type shown may be gone: Type()
    // is then -1), Rows when the rows moved (the loaded row follows its
    // coin, or is 0 when the coin is gone), Values when only values changed.
    Effect Follow(const Change& c);

private:
    void Rebuild();
    void RebuildKeepingLoaded();
    ValueRow* LoadedValues();

    MasterDb& m_;
    mutable RecordRef type_;
    std::vector<RecordId> rows_;
    mutable std::vector<int32_t> where_;  // last known positions of rows_
    int loaded_ = 0;
    std::array<float, kValueColumns> copy_{};
};

}  // namespace velmora
