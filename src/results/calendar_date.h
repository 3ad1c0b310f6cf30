#pragma once
// Dates of the result lists: file times turned into local calendar dates, their "dd.mm.yyyy"
// text, and that text read back.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "results/row_info.h"

namespace tw {

PackedDate PackDate(int year, int month, int day);
int DateYear(PackedDate date);
int DateMonth(PackedDate date);
int DateDay(PackedDate date);

// The local date of `time`; `localBias` is what local time adds to UTC, in file-time units.
// A zero file time (never set) gives no date.
PackedDate LocalDateOf(FileTime time, std::int64_t localBias);

// "05.03.2002"; no date gives an empty text.
std::string DateText(PackedDate date);

// Reads a "day.month.year" text; anything that is not such a date gives 0 (the earliest).
PackedDate ParseDateText(std::string_view text);

}  // namespace tw
