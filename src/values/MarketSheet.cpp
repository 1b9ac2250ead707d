/*
 * Keeps the market editor's view of one type's coins in step with the catalogue. rows_ holds each
 * row's coin identity and where_ the parallel last known position, which CoinOfRow refreshes on
 * every read. Writes go through the loaded row to the value table, and each write announces a
 * value edit for that coin. Follow must see every catalogue change so that the rows and loaded_
 * are rebuilt before the next read.
 */
#include "values/MarketSheet.h"

#include "values/MarketEditor.h"

namespace velmora {

void MarketSheet::ChooseType(int16_t type) {
    type_ = RecordRef::At(m_.mType, type);
    Rebuild();
    // The loaded row is cleared after Rebuild, because a row number of the old type means nothing
    // in the new row list.
    loaded_ = 0;
}

int16_t MarketSheet::Type() const { return static_cast<int16_t>(type_.Find(m_.mType)); }

void MarketSheet::Rebuild() {
    rows_.clear();
    where_.clear();
    const int16_t type = Type();
    // When the type is gone (position -1), the sheet is left with no rows.
    if (type < 0) return;
    where_ = CoinsOfType(m_, type);
    rows_.reserve(where_.size());
    for (int32_t p : where_) rows_.push_back(m_.mCoin.id(p));
}

int32_t MarketSheet::CoinOfRow(int row) const {
    if (row < 1 || row > Rows()) return -1;
    const auto i = static_cast<std::size_t>(row - 1);
    // The position is looked up again from the row's identity, given the last known position. The
    // result is stored back, which is why where_ is mutable.
    where_[i] = static_cast<int32_t>(m_.mCoin.find(rows_[i], where_[i]));
    return where_[i];
}

const ValueRow* MarketSheet::ValuesOfRow(int row) const {
    const int32_t coin = CoinOfRow(row);
    // The value table is bounds-checked separately, so a coin past its end gives nullptr rather
    // than a row.
    return coin >= 0 && static_cast<std::size_t>(coin) < m_.mValue.size() ? &m_.mValue[static_cast<std::size_t>(coin)]
                                                                          : nullptr;
}

bool MarketSheet::Load(int row) {
    // loaded_ 0 stands for nothing loaded, since rows count from 1.
    loaded_ = CoinOfRow(row) >= 0 ? row : 0;
    return loaded_ != 0;
}

const CoinRec* MarketSheet::LoadedCoin() const {
    const int32_t coin = CoinOfRow(loaded_);
    return coin >= 0 ? &m_.mCoin[static_cast<std::size_t>(coin)] : nullptr;
}

ValueRow* MarketSheet::LoadedValues() { return const_cast<ValueRow*>(ValuesOfRow(loaded_)); }

void MarketSheet::SetValue(int box, float v) {
    ValueRow* values = LoadedValues();
    // Writing a value already held returns early, so no change flag is set and nothing is
    // announced.
    if (!values || box < 0 || box >= kValueColumns || (*values)[static_cast<std::size_t>(box)] == v) return;
    (*values)[static_cast<std::size_t>(box)] = v;
    m_.Changed(Change::Edit(TableId::Value, CoinOfRow(loaded_)));
}

void MarketSheet::MarkRare() {
    ValueRow* values = LoadedValues();
    if (!values) return;
    for (int k = 0; k < kValueColumns; ++k) (*values)[static_cast<std::size_t>(k)] = kRare;
    m_.Changed(Change::Edit(TableId::Value, CoinOfRow(loaded_)));
}

std::array<float, kValueColumns> MarketSheet::Paste() {
    ValueRow* values = LoadedValues();
    // With nothing loaded, an all-zero array is returned and nothing is written or announced.
    if (!values) return {};
    for (int k = 0; k < kValueColumns; ++k) (*values)[static_cast<std::size_t>(k)] = copy_[static_cast<std::size_t>(k)];
    m_.Changed(Change::Edit(TableId::Value, CoinOfRow(loaded_)));
    return copy_;
}

void MarketSheet::RebuildKeepingLoaded() {
    // The loaded coin's identity is taken before Rebuild clears rows_. Afterwards it is searched
    // for, so loaded_ becomes its new row or 0 when the coin left the type.
    const RecordId loadedCoin = loaded_ ? rows_[static_cast<std::size_t>(loaded_ - 1)] : kNoRecord;
    Rebuild();
    loaded_ = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i] == loadedCoin) loaded_ = static_cast<int>(i) + 1;
}

MarketSheet::Effect MarketSheet::Follow(const Change& c) {
    switch (c.table) {
        case TableId::Country:
        case TableId::Category:
        case TableId::Type:
            // The type list is built from all three; the rows follow the type.
            RebuildKeepingLoaded();
            return Effect::Types;
        case TableId::Coin:
            RebuildKeepingLoaded();
            return Effect::Rows;
        // A value change leaves the row list as it was, so no rebuild is needed.
        case TableId::Value: return Effect::Values;
        default: return Effect::None;
    }
}

}  // namespace velmora
