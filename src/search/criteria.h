#pragma once

// The records that describe a search: what to look for and where, one criteria record per kind of
// search, and the criteria of the find page. Plain values, copied as one unit.

#include <cstdint>
#include <string>
#include <vector>

namespace tw {

// Which kinds of search to run and where.
struct SearchRequest {
    std::vector<std::string> folders;  // full paths ending in "\"
    bool findDuplicates = false;
    bool findByMask = false;
    bool findByDate = false;
    bool findBySize = false;
    bool findImages = false;  // never read by a search pass and never stored
};

struct DuplicateCriteria {
    int32_t sizeUnit = 0;  // index into the size-unit table of both limits
    int32_t sizeAtLeast = 0;
    int32_t sizeAtMost = 0;
    bool useSizeAtLeast = false;
    bool useSizeAtMost = false;
    bool removeUnpaired = false;
    bool compareFiles = true;  // true: identical files, false: identical folders
    std::vector<std::string> excludeDirs;
};

struct SizeCriteria {
    bool findEmptyFiles = true;
    bool findEmptyDirs = true;
    bool useLessThan = false;
    bool useGreaterThan = false;
    int32_t lessThan = 0;
    int32_t greaterThan = 0;
    int32_t sizeUnit = 1;
};

struct MaskCriteria {
    std::vector<std::string> excludeDirs;
    std::vector<std::string> groups;          // "name<TAB>patterns[;=on|;=off]"
    std::vector<std::string> activePatterns;  // derived by RebuildActivePatterns, never stored
};

enum DateWindowKind : int32_t { kLastMonths = 0, kLastDays = 1, kExplicitRange = 2 };
enum FileTimeKind : int32_t { kCreationTime = 0, kLastAccessTime = 1, kLastWriteTime = 2 };

struct DateCriteria {
    int32_t days = 0;
    int32_t months = 1;
    int32_t windowKind = kLastMonths;
    std::vector<std::string> excludeDirs;
    int64_t from = 0;  // seconds since 1970 (UTC)
    int64_t to = 0;    // seconds since 1970 (UTC)
    int32_t timeKind = kCreationTime;
};

// The criteria a search reads, copied from the settings when it starts.
struct SearchCriteriaSet {
    DuplicateCriteria duplicates;
    SizeCriteria size;
    MaskCriteria mask;
    DateCriteria date;
    bool safeMode = true;
};

// Criteria of the find page; not stored in the settings.
struct FindCriteria {
    std::string where;     // folders separated by ";"
    std::string nameMask;  // ";"-separated wildcard patterns
    std::string duplicateOf;
    bool duplicateOfChecked = false;
    bool useGreaterThan = false;
    bool useLessThan = false;
    int32_t greaterThan = 0;
    int32_t lessThan = 0;
    int32_t sizeUnit = 0;
    int32_t timeKind = kCreationTime;
    bool lastMonths = false;
    bool lastDays = false;
    bool range = false;
    int32_t months = 0;
    int32_t days = 0;
    int64_t from = 0;  // seconds since 1970 (UTC)
    int64_t to = 0;    // seconds since 1970 (UTC)
    bool nameActive = false;
    bool sizeActive = false;
    bool dateActive = false;
    bool duplicateActive = false;
};

// Size-unit table: "байт", "КБ", "МБ", "ГБ".
inline constexpr int kSizeUnitCount = 4;
const char* SizeUnitText(int32_t unit);  // "" for an index outside the table
// Bytes per unit: 1, 1024, 1024000, 1024000000; 1 for any other index.
int64_t UnitMultiplier(int32_t unit);
// A limit in bytes: the 32-bit value widened to 64 bits times the unit's multiplier.
int64_t LimitInBytes(int32_t value, int32_t unit);

// Derives activePatterns from groups: every pattern of every group not marked ";=off", sorted
// without regard to case.
void RebuildActivePatterns(MaskCriteria& mask);

// A size limit of 0 is switched off; when both limits are on and non-zero and the lower exceeds the
// upper (signed comparison), the two values are exchanged.
void NormalizeSizeLimits(bool& useLower, int32_t& lower, bool& useUpper, int32_t& upper);
void NormalizeSizeCriteria(SizeCriteria& size);
void NormalizeDuplicateCriteria(DuplicateCriteria& duplicates);
// Exchanges from and to when to is earlier than from.
void NormalizeDateRange(int64_t& from, int64_t& to);
void NormalizeDateCriteria(DateCriteria& date);
// Applies the size and date rules of the find dialog.
void NormalizeFindCriteria(FindCriteria& find);

}  // namespace tw
