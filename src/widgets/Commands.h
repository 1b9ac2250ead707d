#pragma once
// The commands that open windows (widgets/CommandRegistry.h), each with
// the type of its argument; Command<> takes none.

#include <cstdint>

#include "widgets/CommandRegistry.h"

namespace velmora {

struct InventoryListRequest;  // inventory/InventoryList.h
struct ReportPresets;         // reports/ReportManager.h

namespace command {

inline constexpr Command<> kMasterList{"MasterList"};
inline constexpr Command<> kMaintenance{"Maintenance"};
inline constexpr Command<> kValueEditor{"ValueEditor"};
inline constexpr Command<> kMetalPrices{"MetalPrices"};
inline constexpr Command<> kExchangeRates{"ExchangeRates"};
inline constexpr Command<> kCollections{"Collections"};
inline constexpr Command<InventoryListRequest> kInventoryList{"InventoryList"};
inline constexpr Command<> kOwnedCoins{"OwnedCoins"};  // the inventory list of every collection, owned coins
inline constexpr Command<> kStatistics{"Statistics"};
inline constexpr Command<> kInventoryExchange{"InventoryExchange"};
inline constexpr Command<> kImportCollection{"ImportCollection"};
// The caller code (exchange/ExchangeView.h).
inline constexpr Command<int16_t> kMasterExchange{"MasterExchange"};
inline constexpr Command<> kReports{"Reports"};
inline constexpr Command<ReportPresets> kReportPresets{"ReportPresets"};
inline constexpr Command<> kExportInventoryText{"ExportInventoryText"};
inline constexpr Command<> kExportMasterText{"ExportMasterText"};

}  // namespace command
}  // namespace velmora
