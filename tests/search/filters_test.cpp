/*
 * Tests the selection passes and exclusions that run over a FileRecordList. IsExcluded and
 * CExclusionList match paths against folder prefixes without regard to case. FindByMask,
 * FindBySize and FindByDate report matching records through a CRowSink and take reported records
 * out of the list. Excluded matches are taken out as well but not reported. The SelectionPass
 * fixture joins the scripted file system, the observer and the sink into a PassContext, and
 * DateWindowStart fixes where a relative date window begins.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "search/exclusion.h"
#include "search/filters.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

FileRecord File(const std::string& relative, std::uint64_t size = 1) {
    FileRecord record;
    record.path = ScriptedPath(relative);
    record.size = size;
    return record;
}

FileRecord Folder(const std::string& relative, std::uint64_t size = 0) {
    FileRecord record = File(relative, size);
    record.attributes = kAttrDirectory;
    return record;
}

// Runs one pass over `records` and keeps what it reported.
struct SelectionPass : ::testing::Test {
    test::CScriptedFileSystem fs;
    test::CRecordingObserver observer;
    CRowSink rows{observer};
    PassContext context{fs, observer.progress, rows};
    FileRecordList list;

    // Flushes the sink first, so that rows it still holds reach the observer before they are read.
    std::vector<std::string> Reported(ResultListKind kind) {
        rows.Flush();
        return observer.Paths(kind);
    }
    std::vector<std::string> Left() const {
        std::vector<std::string> paths;
        for (const auto& record : list) {
            paths.push_back(record.path);
        }
        return paths;
    }
};

TEST(IsExcluded, MatchesTheFolderItsContentsAndSiblingsWithTheSamePrefix) {
    const std::string windows = ScriptedPath("Windows") + kPathSeparator;
    struct Case {
        std::string path;
        bool excluded;
    };
    // The excluded entry ends with a separator, yet it matches as a plain prefix without regard to
    // case. "windows.old" and the shorter "Win" match as well.
    const std::vector<Case> cases = {
        {ScriptedPath("Windows"), true},
        {ScriptedPath("Windows/System32/a.dll"), true},
        {ScriptedPath("WINDOWS/system32"), true},  // without regard to case
        {ScriptedPath("windows.old/x"), true},     // a sibling with the same beginning
        {ScriptedPath("Win"), true},               // shorter paths compare over their length
        {ScriptedPath("Program Files/x"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsExcluded({windows}, c.path), c.excluded) << c.path;
    }
    EXPECT_FALSE(IsExcluded({}, ScriptedPath("Windows")));
    EXPECT_FALSE(IsExcluded({"C:\\"}, "C:\\Windows"));  // a drive root excludes nothing

    // A prepared list with empty placeholders and a drive root among Cyrillic entries.
    const CExclusionList list({"", "C:\\", ScriptedPath("Папка") + kPathSeparator, "", windows});
    // Case folding covers Cyrillic, including ё. Only a prefix from the start matches, so
    // "Ёлка/Папка" is not excluded.
    const std::vector<Case> more = {
        {ScriptedPath("ПАПКА/файл.txt"), true}, {ScriptedPath("папкаё/x"), true},
        {ScriptedPath("папк"), true},           {ScriptedPath("папа/x"), false},
        {ScriptedPath("windows/ё"), true},      {ScriptedPath("Ёлка/Папка"), false},
    };
    for (const auto& c : more) {
        EXPECT_EQ(list.Covers(c.path), c.excluded) << c.path;
    }
    // Empty entries and drive roots are dropped, so this list holds nothing.
    EXPECT_TRUE(CExclusionList({"", "C:\\"}).Empty());
}

TEST_F(SelectionPass, MaskReportsMatchesWithoutRegardToCaseAndLeavesTheRest) {
    list.Append(File("a.tmp"));
    list.Append(File("b.TMP"));
    list.Append(File("c.txt"));
    MaskCriteria mask;
    mask.activePatterns = {"*.tmp"};
    FindByMask(list, mask, context);
    EXPECT_EQ(Reported(ResultListKind::kMask),
              (std::vector<std::string>{ScriptedPath("a.tmp"), ScriptedPath("b.TMP")}));
    // What the pass reports leaves the list. c.txt stays for later passes.
    EXPECT_EQ(Left(), std::vector<std::string>{ScriptedPath("c.txt")});
}

TEST_F(SelectionPass, MaskExaminesEveryRecordEvenWhenPatternsMatchScatteredNames) {
    // "~*.*" matches names in several extension groups, and "*.bak" a group after them.
    for (const char* name : {"~a.doc", "b.doc", "~c.txt", "d.bak", "~e.zip", "f.zip"}) {
        list.Append(File(name));
    }
    MaskCriteria mask;
    mask.activePatterns = {"*.bak", "~*.*"};
    FindByMask(list, mask, context);
    auto reported = Reported(ResultListKind::kMask);
    std::sort(reported.begin(), reported.end());
    EXPECT_EQ(reported, (std::vector<std::string>{ScriptedPath("d.bak"), ScriptedPath("~a.doc"),
                                                  ScriptedPath("~c.txt"), ScriptedPath("~e.zip")}));
    // Four of six records are reported, and b.doc and f.zip stay.
    EXPECT_EQ(list.Count(), 2u);
}

TEST_F(SelectionPass, MaskTakesExcludedMatchesOutWithoutReportingThem) {
    list.Append(File("keep/x.tmp"));
    list.Append(File("Skip/y.tmp"));
    MaskCriteria mask;
    mask.activePatterns = {"*.tmp"};
    mask.excludeDirs = {ScriptedPath("skip") + kPathSeparator};
    FindByMask(list, mask, context);
    EXPECT_EQ(Reported(ResultListKind::kMask),
              std::vector<std::string>{ScriptedPath("keep/x.tmp")});
    // The excluded match is taken out of the list too, so nothing is left.
    EXPECT_TRUE(list.Empty());
}

TEST_F(SelectionPass, SizeLimitsSelectFilesOnly) {
    struct Case {
        bool useLow;
        bool useHigh;
        std::vector<std::uint64_t> reported;
    };
    // Limits 10 and 20 bytes over files of these sizes, empty files not searched on their own.
    const std::vector<std::uint64_t> sizes = {0, 9, 10, 11, 19, 20, 21};
    // Unit 0 is bytes, so the limits are 10 and 20 bytes. The lower limit includes 10 and the
    // upper one excludes 20. With only the lower limit, rows arrive largest first, as recorded
    // here. With no limit, nothing is reported.
    const std::vector<Case> cases = {
        {true, true, {10, 11, 19}},
        {true, false, {21, 20, 19, 11}},
        {false, true, {0, 9, 10, 11, 19}},
        {false, false, {}},
    };
    for (const auto& c : cases) {
        test::CRecordingObserver seen;
        CRowSink sink(seen);
        PassContext pass{fs, seen.progress, sink};
        FileRecordList records;
        for (auto size : sizes) {
            records.Append(File("f" + std::to_string(size), size));
        }
        // A folder of size 15 lies between the limits but is never reported.
        records.Append(Folder("dir", 15));
        SizeCriteria criteria;
        criteria.findEmptyFiles = false;
        criteria.findEmptyDirs = false;
        criteria.sizeUnit = 0;
        criteria.useGreaterThan = c.useLow;
        criteria.greaterThan = 10;
        criteria.useLessThan = c.useHigh;
        criteria.lessThan = 20;
        FindBySize(records, criteria, pass);
        sink.Flush();
        std::vector<std::uint64_t> reported;
        for (const auto& row : seen.rows) {
            reported.push_back(row.record.size);
        }
        EXPECT_EQ(reported, c.reported) << c.useLow << c.useHigh;
    }
}

TEST_F(SelectionPass, EmptyFoldersReportOnlyTheTopOfAnEmptySubtree) {
    list.Append(File("A/B/C/empty.txt", 0));
    list.Append(Folder("A/B/C"));
    list.Append(Folder("A/B"));
    list.Append(Folder("A"));
    list.Append(Folder("A B"));  // sorts between A and its children
    list.Append(File("full/x.txt", 3));
    list.Append(Folder("full", 3));
    // notEmpty marks a folder that holds something the list does not show, so it is not reported.
    FileRecord unlisted = Folder("dotted");  // holds only a ".name": not empty
    unlisted.notEmpty = 1;
    list.Append(unlisted);
    SizeCriteria criteria;  // empty files and empty folders on, no limits
    FindBySize(list, criteria, context);
    auto reported = Reported(ResultListKind::kSize);
    // The empty file is reported first. Only "A", the top of its subtree, is listed, not A/B or
    // A/B/C. "A B" is reported although it sorts between "A" and A's children.
    EXPECT_EQ(reported, (std::vector<std::string>{ScriptedPath("A/B/C/empty.txt"),
                                                  ScriptedPath("A"), ScriptedPath("A B")}));
    EXPECT_EQ(Left(), (std::vector<std::string>{ScriptedPath("dotted"), ScriptedPath("full"),
                                                ScriptedPath("full/x.txt")}));
}

// Local time through std::mktime. tm_isdst -1 lets the library decide daylight saving.
std::int64_t LocalTime(int year, int month, int day, int hour) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

// Shifts Unix seconds by the number of seconds between the 1601 and 1970 epochs and scales them to
// 100-nanosecond ticks, the layout of a Windows FILETIME.
FileTime FromUnix(std::int64_t seconds) {
    return static_cast<FileTime>(seconds + 11644473600LL) * 10000000ULL;
}

TEST(DateWindow, StartsAtOneOClockAndRollsOverShortMonths) {
    struct Case {
        std::int32_t kind;
        std::int32_t months;
        std::int32_t days;
        std::int64_t now;
        std::int64_t expected;
    };
    // One month before 31 March 2023 is "31 February", which rolls over to 3 March because
    // February had 28 days. Each window starts at 01:00.
    const std::vector<Case> cases = {
        {kLastMonths, 1, 0, LocalTime(2023, 3, 31, 15), LocalTime(2023, 3, 3, 1)},
        {kLastMonths, 3, 0, LocalTime(2023, 2, 10, 9), LocalTime(2022, 11, 10, 1)},
        {kLastDays, 0, 10, LocalTime(2023, 3, 5, 23), LocalTime(2023, 2, 23, 1)},
    };
    for (const auto& c : cases) {
        DateCriteria criteria;
        criteria.windowKind = c.kind;
        criteria.months = c.months;
        criteria.days = c.days;
        EXPECT_EQ(DateWindowStart(criteria, c.now), c.expected);
    }
}

TEST_F(SelectionPass, DateReportsFilesAndFoldersInsideTheWindow) {
    const std::int64_t now = LocalTime(2023, 6, 15, 12);
    const auto add = [&](FileRecord record, std::int64_t created) {
        record.creation = FromUnix(created);
        list.Append(std::move(record));
    };
    add(File("old.txt"), LocalTime(2023, 1, 1, 12));
    add(File("recent.txt"), LocalTime(2023, 6, 1, 12));
    add(Folder("new-folder"), LocalTime(2023, 6, 10, 12));
    add(File("excluded/recent.txt"), LocalTime(2023, 6, 2, 12));
    DateCriteria criteria;
    criteria.windowKind = kLastMonths;
    criteria.months = 1;
    criteria.timeKind = kCreationTime;
    criteria.excludeDirs = {ScriptedPath("excluded") + kPathSeparator};
    // One month back from 15 June noon starts the window at 15 May 01:00. January is outside it,
    // and the excluded file is taken out without being reported.
    FindByDate(list, criteria, now, context);
    EXPECT_EQ(Reported(ResultListKind::kDate),
              (std::vector<std::string>{ScriptedPath("recent.txt"), ScriptedPath("new-folder")}));
    EXPECT_EQ(Left(), std::vector<std::string>{ScriptedPath("old.txt")});
}

TEST_F(SelectionPass, DateRangeIncludesItsStartAndExcludesItsEnd) {
    const std::int64_t from = LocalTime(2023, 1, 1, 0);
    const std::int64_t to = LocalTime(2023, 2, 1, 0);
    // "start" is on `from` and "end" is on `to`, so these records test both edges of the range.
    for (auto [name, time] : std::vector<std::pair<std::string, std::int64_t>>{
             {"before", from - 1}, {"start", from}, {"inside", from + 86400}, {"end", to}}) {
        FileRecord record = File(name);
        record.lastWrite = FromUnix(time);
        list.Append(record);
    }
    DateCriteria criteria;
    criteria.windowKind = kExplicitRange;
    criteria.timeKind = kLastWriteTime;
    criteria.from = from;
    criteria.to = to;
    FindByDate(list, criteria, to, context);
    // The range includes its start and excludes its end.
    EXPECT_EQ(Reported(ResultListKind::kDate),
              (std::vector<std::string>{ScriptedPath("start"), ScriptedPath("inside")}));
}

}  // namespace
}  // namespace tw
