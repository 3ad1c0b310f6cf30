/*
 * Maps size-unit indices to texts and byte counts, derives the active mask patterns from the
 * stored groups, and puts size limits and date ranges in order. Each criteria normalizer passes
 * its limits through NormalizeSizeLimits or NormalizeDateRange, so the same rule holds for every
 * kind of criteria record.
 */
#include "search/criteria.h"

#include <array>
#include <utility>

#include "base/sort_no_case.h"
#include "base/split_list.h"
#include "base/text_case.h"
#include "base/trim_blanks.h"
#include "search/mask_groups.h"

namespace tw {
namespace {

struct SizeUnit {
    const char* text;
    int64_t multiplier;
};

// "МБ" and "ГБ" are 1000 and a million kilobytes, as the program has always counted them.
constexpr std::array<SizeUnit, kSizeUnitCount> kSizeUnits = {{
    {"байт", 1},
    {"КБ", 1024},
    {"МБ", 1024000},
    {"ГБ", 1024000000},
}};

// Every table look-up goes through this check, so a stored index that is negative or past the end
// gets the fallback instead of reading outside the array.
bool InTable(int32_t unit) {
    return unit >= 0 && unit < kSizeUnitCount;
}

}  // namespace

const char* SizeUnitText(int32_t unit) {
    return InTable(unit) ? kSizeUnits[static_cast<size_t>(unit)].text : "";
}

int64_t UnitMultiplier(int32_t unit) {
    return InTable(unit) ? kSizeUnits[static_cast<size_t>(unit)].multiplier : 1;
}

// The value is widened before the multiplication, so 3000 in unit 3 gives 3072000000000 instead of
// overflowing 32 bits; a negative value stays negative.
int64_t LimitInBytes(int32_t value, int32_t unit) {
    return static_cast<int64_t>(value) * UnitMultiplier(unit);
}

void RebuildActivePatterns(MaskCriteria& mask) {
    mask.activePatterns.clear();
    for (const std::string& group : mask.groups) {
        if (!MaskGroupIsOn(group))
            continue;
        const size_t tab = group.find('\t');
        // Text before the first tab is the group's name; a group with no tab is read whole as its
        // list of patterns.
        const std::string_view patterns = tab == std::string::npos
                                              ? std::string_view(group)
                                              : std::string_view(group).substr(tab + 1);
        for (const std::string& item : SplitList(patterns)) {
            std::string pattern = TrimBlanks(item);
            // The on and off markers are items of the same list, so they are dropped here along
            // with blank items.
            if (pattern.empty() || EqualsNoCase(pattern, "=ON") || EqualsNoCase(pattern, "=OFF"))
                continue;
            mask.activePatterns.push_back(std::move(pattern));
        }
    }
    SortNoCase(mask.activePatterns);
}

void NormalizeSizeLimits(bool& useLower, int32_t& lower, bool& useUpper, int32_t& upper) {
    if (lower == 0)
        useLower = false;
    if (upper == 0)
        useUpper = false;
    // For example, with both limits on, a lower of 50 and an upper of 10 become 10 and 50; when
    // either limit is off, nothing is exchanged.
    if (useLower && useUpper && lower > upper)
        std::swap(lower, upper);
}

void NormalizeSizeCriteria(SizeCriteria& size) {
    NormalizeSizeLimits(size.useGreaterThan, size.greaterThan, size.useLessThan, size.lessThan);
}

void NormalizeDuplicateCriteria(DuplicateCriteria& duplicates) {
    NormalizeSizeLimits(duplicates.useSizeAtLeast, duplicates.sizeAtLeast, duplicates.useSizeAtMost,
                        duplicates.sizeAtMost);
}

void NormalizeDateRange(int64_t& from, int64_t& to) {
    if (to < from)
        std::swap(from, to);
}

void NormalizeDateCriteria(DateCriteria& date) {
    NormalizeDateRange(date.from, date.to);
}

void NormalizeFindCriteria(FindCriteria& find) {
    NormalizeSizeLimits(find.useGreaterThan, find.greaterThan, find.useLessThan, find.lessThan);
    NormalizeDateRange(find.from, find.to);
}

}  // namespace tw
