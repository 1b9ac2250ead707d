#pragma once
// The names of the commands that open windows (WindowManager::run). The
// comment says what the command's argument is, when it takes one.

namespace velmora::command {

inline constexpr const char* kMasterList = "MasterList";
inline constexpr const char* kMaintenance = "Maintenance";
inline constexpr const char* kValueEditor = "ValueEditor";
inline constexpr const char* kMetalPrices = "MetalPrices";
inline constexpr const char* kCollections = "Collections";
inline constexpr const char* kInventoryList = "InventoryList";  // InventoryListRequest (inventory/InventoryList.h)
inline constexpr const char* kStatistics = "Statistics";
inline constexpr const char* kInventoryExchange = "InventoryExchange";
inline constexpr const char* kImportCollection = "ImportCollection";
inline constexpr const char* kMasterExchange = "MasterExchange";  // int16_t: the caller code (exchange/ExchangeView.h)
inline constexpr const char* kReports = "Reports";
inline constexpr const char* kReportPresets = "ReportPresets";  // ReportPresets (reports/ReportManager.h)
inline constexpr const char* kExportInventoryText = "ExportInventoryText";
inline constexpr const char* kExportMasterText = "ExportMasterText";

}  // namespace velmora::command
