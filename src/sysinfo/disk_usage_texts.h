#pragma once
// The texts of the disk-usage page that the string table does not hold (UTF-8).
namespace tw::texts {

inline constexpr const char* kUsageAnalysing = "Анализ...";
inline constexpr const char* kUsageSorting = "Сортировка...";
inline constexpr const char* kUsageShareHeader = "Размер (%)";
inline constexpr const char* kUsageSlackHeader = "Потери";
inline constexpr const char* kUsageUpRow = "..";

}  // namespace tw::texts
