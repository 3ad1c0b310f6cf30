/*
 * Builds the statistics texts from plain figures.
 */
#include "search/statistics_text.h"

#include <cstdio>

#include "base/format_size.h"

namespace tw {
namespace {
constexpr const char* kFiles = "Файлов";
constexpr const char* kSize = "Размер";
}  // namespace

std::string ListFiguresText(const ListFigures& figures) {
    return std::string(kFiles) + ": " + std::to_string(figures.rows) + "\t " + kSize + ": " +
           FormatSize(static_cast<int64_t>(figures.sizeOnDisk), 3);
}

std::string FilesAnalysedText(int64_t files) {
    return std::to_string(files) + " " + kFiles;
}

std::string ElapsedText(double seconds) {
    const int64_t whole = static_cast<int64_t>(seconds);  // truncated toward zero
    char text[32];
    // The hours are taken modulo 24, and "%.2d" pads each field to two digits. For 3725.9 seconds
    // the whole 3725 gives "01:02:05", and 90000 seconds gives "01:00:00".
    std::snprintf(text, sizeof(text), "%.2d:%.2d:%.2d", static_cast<int>((whole / 3600) % 24),
                  static_cast<int>((whole / 60) % 60), static_cast<int>(whole % 60));
    return text;
}

}  // namespace tw
