#pragma once
// The progress texts a search shows (UTF-8).
namespace tw::texts {

inline constexpr const char* kSearching = "Поиск...";
inline constexpr const char* kAnalysing = "Анализ...";
inline constexpr const char* kSearchByMask = "Поиск по маске";
inline constexpr const char* kSearchBySize = "Поиск по размеру";
inline constexpr const char* kSearchIdentical = "Поиск одинаковых";
inline constexpr const char* kSearchIdenticalFolders = "Поиск одинаковых папок";
inline constexpr const char* kSearchByDate = "Поиск по дате";

}  // namespace tw::texts
