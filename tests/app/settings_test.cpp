/*
 * Runs Settings::LoadSettings and SaveSettings against a real file in a private temp folder. A
 * SettingsEnvironment fixes the Windows folder, the system colours and the current time, so every
 * default is known in advance. Tests write the ini text by hand, load it and check the Settings
 * record; saved output is checked by reading it back as an IniDocument or by comparing exact
 * bytes. The SettingKeys table is walked through ValueOf and DefaultOf, so each key's default and
 * range are tested without being named. One test feeds the loaded criteria to RunSearch over a
 * scripted file system, to show that values out of range reach the search as their defaults.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "app/settings.h"
#include "support/temp_folder.h"
#include "app/settings_keys.h"
#include "search/search_run.h"
#include "support/recording_observer.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

using test::ReadBytes;
using test::Utf8Of;

class SettingsTest : public ::testing::Test {
  protected:
    // These values come back as defaults. windowsFolder becomes the first-start exclude folder
    // with a backslash added, the two colours become the background and hidden-file colours, and
    // now becomes both ends of the date range.
    void SetUp() override {
        environment_.iniPath = Utf8Of(folder_ / "Tidewrack.ini");
        environment_.windowsFolder = "C:\\WINDOWS";
        environment_.windowColour = 0xF0F0F0;
        environment_.windowTextColour = 0x101010;
        environment_.now = 1700000000;
    }
    // Binary mode keeps the hand-written bare "\n" endings as written.
    void WriteIni(const std::string& text) {
        std::ofstream(folder_ / "Tidewrack.ini", std::ios::binary) << text;
    }
    std::string ReadIni() { return ReadBytes(folder_ / "Tidewrack.ini"); }
    // A fresh record for every load, so nothing from an earlier load or save carries over.
    Settings Load() {
        Settings settings;
        settings.LoadSettings(environment_);
        return settings;
    }
    // The saved file read back as a document.
    IniDocument Saved() {
        IniDocument ini;
        ini.SetPath(environment_.iniPath);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns
        // void.
        EXPECT_TRUE(ini.Load());
        return ini;
    }

    test::TempFolder temp_;
    fs::path folder_ = temp_.Path();
    SettingsEnvironment environment_;
};

TEST_F(SettingsTest, FirstStartWithoutFile) {
    // With no file, the load counts as a first start: the exclude list gets the Windows folder and
    // the mask list gets the built-in groups.
    Settings settings = Load();
    EXPECT_EQ(settings.duplicates.excludeDirs, Items{"C:\\WINDOWS\\"});
    EXPECT_EQ(settings.mask.groups, BuiltInMaskGroups());
    ASSERT_EQ(settings.mask.groups.size(), 5u);
    EXPECT_EQ(settings.mask.groups[2], "Бэкап файлы\t*.bac;*.bak;*.bup");
    EXPECT_EQ(settings.mask.activePatterns.size(), 24u);
    EXPECT_EQ(settings.mask.activePatterns.front(), "*.asd");
    EXPECT_EQ(settings.mask.activePatterns.back(), "~*.*");

    // Defaults of every section.
    EXPECT_EQ(settings.general.language, "English");
    EXPECT_TRUE(settings.general.useSystemDiskOperations);
    EXPECT_TRUE(settings.general.safeMode);
    EXPECT_FALSE(settings.general.integrate);
    EXPECT_EQ(settings.general.priority, 1);
    EXPECT_EQ(settings.window.left, 1);
    EXPECT_EQ(settings.window.bottom, 1);
    EXPECT_TRUE(settings.lastSearch.findDuplicates && settings.lastSearch.findBySize);
    EXPECT_TRUE(settings.duplicates.compareFiles);
    EXPECT_EQ(settings.size.sizeUnit, 1);
    EXPECT_EQ(settings.date.months, 1);
    EXPECT_EQ(settings.date.from, environment_.now);
    EXPECT_EQ(settings.date.to, environment_.now);
    EXPECT_EQ(settings.colours.background, 0xF0F0F0u);
    EXPECT_EQ(settings.colours.hiddenFile, 0x101010u);
    EXPECT_EQ(settings.colours.systemFile, 255u);
    EXPECT_EQ(settings.colours.compressedFile, 16711680u);
    EXPECT_EQ(settings.colours.duplicate, 9342606u);

    ASSERT_TRUE(settings.SaveSettings(environment_));
    IniDocument saved = Saved();
    EXPECT_EQ(saved.GetText("General", "FirstTime"), "0");
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(saved.GetText("SearchMask", "Mask" + std::to_string(n)),
                  BuiltInMaskGroups()[static_cast<size_t>(n)]);
    }
    // Only five mask keys are written; "-1" is what GetText returns for a key that is missing.
    EXPECT_EQ(saved.GetText("SearchMask", "Mask5"), "-1");
    EXPECT_EQ(saved.GetText("SearchDuplicates", "ExcludeDir0"), "C:\\WINDOWS\\");

    // The second start adds nothing again.
    Settings second = Load();
    // The saved file now holds FirstTime=0, so the second load adds neither the groups nor the
    // Windows folder again.
    EXPECT_EQ(second.mask.groups.size(), 5u);
    EXPECT_EQ(second.duplicates.excludeDirs, Items{"C:\\WINDOWS\\"});
}

// A member's value as the table's default would set it, as a number or a text.
struct KeyValue {
    std::int64_t number = 0;
    std::string text;
    std::vector<std::string> list;
    bool operator==(const KeyValue&) const = default;
};

KeyValue ValueOf(const SettingKey& key, Settings& settings) {
    KeyValue value;
    std::visit(
        [&](auto member) {
            const auto& field = member(settings);
            using Field = std::remove_cvref_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, std::string>)
                value.text = field;
            else if constexpr (std::is_same_v<Field, std::vector<std::string>>)
                value.list = field;
            else
                value.number = static_cast<std::int64_t>(field);
        },
        key.member);
    return value;
}

KeyValue DefaultOf(const SettingKey& key, const SettingsEnvironment& environment) {
    KeyValue value;
    value.text = std::string(key.defaultText);
    // Colours and the current time take the environment's value in place of defaultValue, as
    // LoadSettings does.
    switch (key.systemDefault) {
        case SystemDefault::kWindowColour:
            value.number = environment.windowColour;
            break;
        case SystemDefault::kWindowTextColour:
            value.number = environment.windowTextColour;
            break;
        case SystemDefault::kNow:
            value.number = environment.now;
            break;
        case SystemDefault::kNone:
            value.number = key.defaultValue;
            break;
    }
    return value;
}

TEST_F(SettingsTest, EveryKeyStartsAtItsDefault) {
    // Not a first start, so no list gets the first start's entries.
    WriteIni("[General]\nFirstTime=0\n");
    Settings loaded = Load();
    // A default-constructed record that is never loaded, so it shows the record's own initial
    // values.
    Settings built;
    for (const SettingKey& key : SettingKeys()) {
        const KeyValue expected = DefaultOf(key, environment_);
        EXPECT_EQ(ValueOf(key, loaded), expected) << key.section << " " << key.key;
        // The record as built agrees with the table, except where the system supplies the
        // default and for the keys a switch guards, which start at zero until they are read.
        if (key.systemDefault == SystemDefault::kNone && key.guard == SettingGuard::kNone) {
            EXPECT_EQ(ValueOf(key, built), expected) << key.section << " " << key.key;
        }
    }
}

TEST_F(SettingsTest, MinusOneAndNumbersOutOfRangeReadAsTheDefault) {
    // Every key that is neither a list nor a text, written as -1.
    const auto numeric = [](const SettingKey& key) {
        // A "%d" in the key name marks a numbered list key, and a non-empty default text marks a
        // text key. Everything else is a number.
        return key.key.find("%d") == std::string_view::npos && key.defaultText.empty();
    };
    std::string text = "[General]\nFirstTime=0\n";
    for (const SettingKey& key : SettingKeys()) {
        // Each key gets its own header line. A repeated header continues the same section, so the
        // file is still one section per name.
        if (numeric(key))
            text += "[" + std::string(key.section) + "]\n" + std::string(key.key) + "=-1\n";
    }
    WriteIni(text);
    Settings minusOne = Load();
    for (const SettingKey& key : SettingKeys()) {
        if (numeric(key)) {
            EXPECT_EQ(ValueOf(key, minusOne), DefaultOf(key, environment_)) << key.key;
        }
    }

    for (const SettingKey& key : SettingKeys()) {
        // A key allowed the whole int32 range has no value just outside it to try.
        if (key.minimum == std::numeric_limits<std::int32_t>::min() &&
            key.maximum == std::numeric_limits<std::int32_t>::max())
            continue;
        for (const std::int64_t outside :
             {std::int64_t{key.minimum} - 1, std::int64_t{key.maximum} + 1}) {
            WriteIni("[General]\nFirstTime=0\n[" + std::string(key.section) + "]\n" +
                     std::string(key.key) + "=" + std::to_string(outside) + "\n");
            Settings settings = Load();
            EXPECT_EQ(ValueOf(key, settings), DefaultOf(key, environment_))
                << key.key << "=" << outside;
        }
        WriteIni("[General]\nFirstTime=0\n[" + std::string(key.section) + "]\n" +
                 std::string(key.key) + "=" + std::to_string(key.maximum) + "\n");
        Settings settings = Load();
        // The maximum itself is inside the range and is kept.
        EXPECT_EQ(ValueOf(key, settings).number, key.maximum) << key.key;
    }
}

// A hand-edited file with a size unit and date kinds outside their tables: the search runs with
// the defaults (kilobytes, the last months, creation times) instead of an unknown unit or window.
TEST_F(SettingsTest, EnumeratedValuesOutOfRangeSearchAsTheirDefaults) {
    WriteIni(
        "[General]\nFirstTime=0\nSafeMode=0\n"
        "[SearchSize]\nFindEmptyFiles=0\nFindEmptyDirs=0\nLessThen=1\nLessThenSize=5\n"
        "SizePrefix=77\n"
        "[SearchDate]\nSearchType=7\nDateType=9\nDays=3\nMonths=1\nFrom=01.01.2000\n"
        "To=01.01.2001\n");
    Settings settings = Load();
    EXPECT_EQ(settings.size.sizeUnit, 1);
    EXPECT_EQ(settings.date.windowKind, kLastMonths);
    EXPECT_EQ(settings.date.timeKind, kCreationTime);

    const auto created = [](std::int64_t unixTime) {
        // A Unix time in seconds is converted to a Windows FILETIME: add the seconds from 1601 to
        // 1970, then multiply by 10^7 hundred-nanosecond ticks. All three times are equal, so the
        // date check does not depend on which time kind is used.
        const auto time = static_cast<FileTime>((unixTime + 11644473600LL) * 10000000LL);
        return FileTimes{time, time, time};
    };
    const std::int64_t day = 86400;
    const std::int64_t now = environment_.now;
    test::CScriptedFileSystem files;
    // The size rule is less than 5 kilobytes, i.e. 5120 bytes. Only small.bin, at 100 bytes,
    // passes; large.bin at 10000 bytes and the two 8000-byte files do not.
    files.AddFile(test::ScriptedPath("small.bin"), std::string(100, 's'), 0,
                  created(now - 3000 * day));
    files.AddFile(test::ScriptedPath("large.bin"), std::string(10000, 'l'), 0,
                  created(now - 700 * day));
    // For the last month, week.txt at 10 days old is inside it. small.bin (3000 days), large.bin
    // (700 days) and in2000.txt are outside it, and a window of Days=3 would have missed week.txt
    // too.
    files.AddFile(test::ScriptedPath("week.txt"), std::string(8000, 'w'), 0,
                  created(now - 10 * day));
    files.AddFile(test::ScriptedPath("in2000.txt"), std::string(8000, 'y'), 0,
                  created(ParseRangeDate("01.06.2000", 0)));
    SearchRequest request;
    request.folders = {test::ScriptedFolder()};
    request.findBySize = request.findByDate = true;
    test::CRecordingObserver observer;
    // The same now as the environment's, so the date window is measured from the time the files
    // were dated against.
    RunSearch(files, request, CriteriaOf(settings), observer, now);
    // 5 units of kilobytes, not 5 bytes.
    EXPECT_EQ(observer.Paths(ResultListKind::kSize),
              std::vector<std::string>{test::ScriptedPath("small.bin")});
    // The last month: neither the last three days nor the year 2000.
    EXPECT_EQ(observer.Paths(ResultListKind::kDate),
              std::vector<std::string>{test::ScriptedPath("week.txt")});
}

TEST_F(SettingsTest, WindowsFolderThatIsADriveRootGetsNoSecondBackslash) {
    // A drive root already ends in a backslash, so the first-start exclude folder stays "C:\".
    environment_.windowsFolder = "C:\\";
    EXPECT_EQ(Load().duplicates.excludeDirs, Items{"C:\\"});
}

TEST_F(SettingsTest, FileWithoutMaskKeysKeepsGroupsEmpty) {
    // FirstTime=0 marks this as a later start, so missing mask keys leave the groups empty instead
    // of filling in the built-in ones.
    WriteIni("[General]\nFirstTime=0\n[SearchDuplicates]\nExcludeDir0=D:\\Keep\\\n");
    Settings settings = Load();
    EXPECT_TRUE(settings.mask.groups.empty());
    EXPECT_TRUE(settings.mask.activePatterns.empty());
    EXPECT_EQ(settings.duplicates.excludeDirs, Items{"D:\\Keep\\"});
}

TEST_F(SettingsTest, MinusOneMeansDefaultAndRepeatedKeysTakeTheLastValue) {
    WriteIni(
        "[General]\nFirstTime=0\nWindowLeft=-1\nWindowTop=-2\nPriority=0\nPriority=2\n"
        "Language=\nSafeMode=abc\n");
    Settings settings = Load();
    // Only -1 stands for the default: WindowLeft=-1 reads as 1 while WindowTop=-2 is kept.
    EXPECT_EQ(settings.window.left, 1);
    EXPECT_EQ(settings.window.top, -2);
    EXPECT_EQ(settings.general.priority, 2);
    // An empty value falls back to the default language.
    EXPECT_EQ(settings.general.language, "English");
    EXPECT_FALSE(settings.general.safeMode);  // not a number reads as 0
}

TEST_F(SettingsTest, GuardedKeysFollowTheirSwitches) {
    WriteIni(
        "[General]\nFirstTime=0\nSaveWindowPos=0\nWindowLeft=50\nSaveLastSearch=0\n"
        "Duplicates=1\nLastDir0=D:\\\n");
    Settings settings = Load();
    // With SaveWindowPos=0 the window keys are not read, so left stays at the record's starting 0
    // rather than its default 1.
    EXPECT_EQ(settings.window.left, 0);  // not read
    EXPECT_FALSE(settings.lastSearch.findDuplicates);
    EXPECT_TRUE(settings.lastSearch.folders.empty());

    ASSERT_TRUE(settings.SaveSettings(environment_));
    const std::string text = ReadIni();
    // Each key is searched with a leading "\n" so that, for example, "Mask=" cannot match inside
    // "SearchMask" or "Mask0=".
    for (const char* key : {"\nWindowLeft=", "\nWindowTop=", "\nWindowRight=", "\nWindowBottom=",
                            "\nDuplicates=", "\nMask=", "\nOld=", "\nSize=", "\nLastDir0="}) {
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    }
}

TEST_F(SettingsTest, SwitchingSaveWindowPosOffRemovesTheWindowKeys) {
    WriteIni(
        "[General]\nFirstTime=0\nWindowLeft=10\nWindowTop=20\nWindowRight=600\n"
        "WindowBottom=500\n");
    Settings settings = Load();
    EXPECT_EQ(settings.window.right, 600);
    settings.general.saveWindowPos = false;
    // The saved file no longer holds the window keys that were read from it; only the switch is
    // written, as 0.
    ASSERT_TRUE(settings.SaveSettings(environment_));
    EXPECT_EQ(ReadIni().find("\nWindow"), std::string::npos);
    EXPECT_NE(ReadIni().find("\nSaveWindowPos=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, ListStopsAtTheFirstEmptyEntry) {
    WriteIni("[General]\nFirstTime=0\n[SearchMask]\nMask0=A\nMask1=\nMask2=B\n");
    Settings settings = Load();
    // Reading stops at the empty Mask1, so Mask2=B is lost. The next save writes only Mask0.
    EXPECT_EQ(settings.mask.groups, Items{"A"});
    ASSERT_TRUE(settings.SaveSettings(environment_));
    IniDocument saved = Saved();
    EXPECT_EQ(saved.GetText("SearchMask", "Mask0"), "A");
    EXPECT_EQ(saved.GetText("SearchMask", "Mask1"), "-1");
    EXPECT_EQ(saved.GetText("SearchMask", "Mask2"), "-1");
}

TEST_F(SettingsTest, EmptyListItemsAreLeftOutSoTheRestSurvives) {
    Settings settings = Load();
    settings.lastSearch.folders = {"", "C:\\A\\", "", "D:\\"};
    ASSERT_TRUE(settings.SaveSettings(environment_));
    // Reading stops at the first empty or missing entry, so the kept items must be saved numbered
    // without gaps. Here that is LastDir0 and LastDir1, or the second folder would not load.
    EXPECT_EQ(Load().lastSearch.folders, (Items{"C:\\A\\", "D:\\"}));
}

TEST_F(SettingsTest, MaskGroupMarks) {
    WriteIni(
        "[General]\nFirstTime=0\n[SearchMask]\n"
        "Mask0=Archive\t*.zip;*.rar;=OFF\n"
        "Mask1=Off\t*.tmp;=off\n"
        "Mask2=On\t*.bak;=on\n");
    Settings settings = Load();
    // Only the lowercase "=off" mark turns a group off; the capitalised "=OFF" does not. So the
    // patterns come from Archive and On, merged and sorted.
    EXPECT_EQ(settings.mask.activePatterns, (Items{"*.bak", "*.rar", "*.zip"}));
    // Saving rebuilds the patterns from the groups as they are now.
    settings.mask.groups.pop_back();
    ASSERT_TRUE(settings.SaveSettings(environment_));
    // Removing the On group and saving drops *.bak from the patterns.
    EXPECT_EQ(settings.mask.activePatterns, (Items{"*.rar", "*.zip"}));
}

TEST_F(SettingsTest, RangeDatesLoadAsThatDayAtOneInTheMorning) {
    WriteIni("[General]\nFirstTime=0\n[SearchDate]\nFrom=05.03.2002\nTo=bad date\nSearchType=2\n");
    Settings settings = Load();
    const auto time = static_cast<std::time_t>(settings.date.from);
    const std::tm* local = std::localtime(&time);
    ASSERT_NE(local, nullptr);
    // tm_mon counts from 0 and tm_year from 1900, so 2 and 102 mean March 2002.
    EXPECT_EQ(local->tm_mday, 5);
    EXPECT_EQ(local->tm_mon, 2);
    EXPECT_EQ(local->tm_year, 102);
    EXPECT_EQ(local->tm_hour, 1);
    EXPECT_EQ(local->tm_min, 0);
    EXPECT_EQ(settings.date.to, environment_.now);  // unreadable text: the current time
    // SearchType=2 reads as the explicit range.
    EXPECT_EQ(settings.date.windowKind, kExplicitRange);

    ASSERT_TRUE(settings.SaveSettings(environment_));
    EXPECT_EQ(Saved().GetText("SearchDate", "From"), "05.03.2002");
}

TEST(RangeDate, Texts) {
    const int64_t fallback = 123;
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"05.03.2002", true},  {"5.3.2002", true},    {"31.12.2030", true}, {"", false},
        {"31.02.2002", false}, {"05.13.2002", false}, {"05.03", false},     {"05.03.2002x", false},
        {"05/03/2002", false}, {"00.03.2002", false},
    };
    for (const Case& c : cases) {
        // A text is counted as valid when the result differs from the fallback that ParseRangeDate
        // returns for text it cannot read.
        EXPECT_EQ(ParseRangeDate(c.text, fallback) != fallback, c.valid) << c.text;
    }
    const int64_t time = ParseRangeDate("29.02.2004", fallback);
    // A leap day survives parsing and formatting unchanged.
    EXPECT_EQ(FormatRangeDate(time), "29.02.2004");
}

TEST_F(SettingsTest, EverythingSurvivesASaveAndALoad) {
    Settings settings = Load();
    settings.duplicates.sizeUnit = 2;
    settings.duplicates.sizeAtLeast = 7;
    settings.duplicates.useSizeAtLeast = true;
    settings.duplicates.compareFiles = false;
    settings.size.lessThan = -4;
    settings.size.sizeUnit = 3;
    settings.mask.excludeDirs = {"E:\\Папка\\"};
    settings.date.excludeDirs = {"F:\\"};
    settings.date.timeKind = kLastWriteTime;
    settings.general.language = "Русский";
    settings.general.priority = 0;
    settings.colours.readOnlyFile = 0x00ABCDEF;
    settings.colours.autoArrange = false;
    settings.window = {10, 20, 700, 560};
    settings.lastSearch.findByMask = false;
    settings.lastSearch.folders = {"C:\\", "D:\\Игры\\"};
    settings.commonFolders = {"X:\\"};
    ASSERT_TRUE(settings.SaveSettings(environment_));

    Settings loaded = Load();
    EXPECT_EQ(loaded.duplicates.sizeUnit, 2);
    EXPECT_EQ(loaded.duplicates.sizeAtLeast, 7);
    EXPECT_TRUE(loaded.duplicates.useSizeAtLeast);
    EXPECT_FALSE(loaded.duplicates.compareFiles);
    EXPECT_EQ(loaded.size.lessThan, -4);
    EXPECT_EQ(loaded.size.sizeUnit, 3);
    EXPECT_EQ(loaded.mask.excludeDirs, Items{"E:\\Папка\\"});
    EXPECT_EQ(loaded.date.excludeDirs, Items{"F:\\"});
    EXPECT_EQ(loaded.date.timeKind, kLastWriteTime);
    EXPECT_EQ(loaded.general.language, "Русский");
    EXPECT_EQ(loaded.general.priority, 0);
    EXPECT_EQ(loaded.colours.readOnlyFile, 0x00ABCDEFu);
    EXPECT_FALSE(loaded.colours.autoArrange);
    EXPECT_EQ(loaded.window.right, 700);
    EXPECT_FALSE(loaded.lastSearch.findByMask);
    EXPECT_TRUE(loaded.lastSearch.findByDate);
    EXPECT_EQ(loaded.lastSearch.folders, (Items{"C:\\", "D:\\Игры\\"}));
    EXPECT_EQ(loaded.commonFolders, Items{"X:\\"});
}

// sizeUnit here defaults to 0, bytes, unlike the size section's 1. Any value other than 2 or 3, -1
// included, reads as 0, while SizeAtLeast is kept as written.
TEST_F(SettingsTest, DuplicateSizeUnitOfOlderFilesAndOddValuesIsBytes) {
    struct Case {
        const char* line;  // in [SearchDuplicates]
        int32_t unit;
    };
    const Case cases[] = {
        {"", 0},  // written before the unit was kept: the limits were bytes
        {"SizePrefix=2\n", 2},
        {"SizePrefix=3\n", 3},
        {"SizePrefix=4\n", 0},
        {"SizePrefix=-7\n", 0},
        {"SizePrefix=-1\n", 0},
    };
    for (const Case& c : cases) {
        WriteIni(std::string("[General]\nFirstTime=0\n[SearchDuplicates]\nSizeAtLeast=10\n") +
                 c.line);
        Settings settings = Load();
        EXPECT_EQ(settings.duplicates.sizeUnit, c.unit) << c.line;
        EXPECT_EQ(settings.duplicates.sizeAtLeast, 10) << c.line;
    }
}

TEST_F(SettingsTest, OrderOfSectionsInTheFile) {
    Settings settings = Load();
    ASSERT_TRUE(settings.SaveSettings(environment_));
    const std::string text = ReadIni();
    const size_t general = text.find("[General]");
    const size_t duplicates = text.find("[SearchDuplicates]");
    const size_t size = text.find("[SearchSize]");
    const size_t mask = text.find("[SearchMask]");
    const size_t date = text.find("[SearchDate]");
    const size_t view = text.find("[View]");
    EXPECT_TRUE(general < duplicates && duplicates < size && size < mask && mask < date &&
                date < view && view != std::string::npos);
    EXPECT_EQ(text.find("[Common]"), std::string::npos);  // never a section without entries
    // rfind with position 0 is a starts-with test: the file opens with the byte-order mark,
    // [General], then FirstTime and Language.
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[General]\r\nFirstTime=0\r\nLanguage=English\r\n", 0), 0u);
}

// A record where every stored value differs from its default.
Settings Unusual(int64_t rangeDay) {
    Settings settings;
    settings.duplicates.sizeUnit = 2;
    settings.duplicates.sizeAtLeast = 7;
    settings.duplicates.sizeAtMost = 900;
    settings.duplicates.useSizeAtLeast = true;
    settings.duplicates.useSizeAtMost = true;
    settings.duplicates.removeUnpaired = true;
    settings.duplicates.compareFiles = false;
    settings.duplicates.excludeDirs = {"C:\\WINDOWS\\", "D:\\Кэш\\"};
    // Positional initialisation. The saved [SearchSize] lines show the mapping: find empty files,
    // find empty dirs, less-than flag, greater-than flag, less-than size, greater-than size, unit.
    settings.size = {false, false, true, true, 500, -3, 2};
    settings.mask.groups = {"Архив\t*.zip;*.rar;=off", "Temp\t*.tmp;=on"};
    settings.mask.excludeDirs = {"E:\\"};
    settings.date.days = 12;
    settings.date.months = 3;
    settings.date.windowKind = kExplicitRange;
    settings.date.excludeDirs = {"F:\\Old\\"};
    settings.date.from = rangeDay;
    // 5 March plus 40 days is 14 April (26 days left in March, then 14). Starting at 01:00 keeps a
    // one-hour daylight-saving shift on the same day.
    settings.date.to = rangeDay + 40 * 86400;
    settings.date.timeKind = kLastWriteTime;
    settings.general.useSystemDiskOperations = false;
    settings.general.removeToRecycleBin = false;
    settings.general.safeMode = false;
    settings.general.integrate = true;
    settings.general.soundAfterFinish = false;
    settings.general.priority = 2;
    settings.general.language = "Русский";
    // Positional initialisation. The saved [View] values show which colour each takes: the second,
    // 0x040506 = 263430, is written as SysColor, and the sixth, 0x101112 = 1052946, as
    // DefaultColor.
    settings.colours = {0x00010203, 0x00040506, 0x00070809, 0x000A0B0C, 0x000D0E0F,
                        0x00101112, 0xFFFFFFFF, 0x00131415, false};
    // Left, top, right and bottom, as the saved WindowLeft through WindowBottom show.
    settings.window = {-5, 10, 1300, 900};
    settings.lastSearch.findDuplicates = true;
    settings.lastSearch.findByMask = false;
    settings.lastSearch.findByDate = true;
    settings.lastSearch.findBySize = false;
    settings.lastSearch.folders = {"C:\\", "D:\\Игры\\"};
    settings.commonFolders = {"G:\\Общие\\"};
    return settings;
}

// The file written for a record must not change from one version of the program to the next:
// other tools and older versions read it.
TEST_F(SettingsTest, SavedFileKeepsItsBytes) {
    const int64_t day = ParseRangeDate("05.03.2002", 0);  // 01:00 local: the same day anywhere
    Settings unusual = Unusual(day);
    ASSERT_TRUE(unusual.SaveSettings(environment_));
    // 0xFFFFFFFF is written unsigned as 4294967295. SearchType=2 and DateType=2 are the explicit
    // range and the last-write time set above, and every list is numbered from 0.
    EXPECT_EQ(ReadIni(),
              "\xEF\xBB\xBF[General]\r\n"
              "FirstTime=0\r\n"
              "Language=Русский\r\n"
              "UseSystemDiskOperations=0\r\n"
              "RemoveToRecycleBin=0\r\n"
              "SoundAfterFinish=0\r\n"
              "Priority=2\r\n"
              "SafeMode=0\r\n"
              "Integrate=1\r\n"
              "SaveWindowPos=1\r\n"
              "WindowLeft=-5\r\n"
              "WindowTop=10\r\n"
              "WindowRight=1300\r\n"
              "WindowBottom=900\r\n"
              "SaveLastSearch=1\r\n"
              "Duplicates=1\r\n"
              "Mask=0\r\n"
              "Old=1\r\n"
              "Size=0\r\n"
              "LastDir0=C:\\\r\n"
              "LastDir1=D:\\Игры\\\r\n"
              "\r\n"
              "[SearchDuplicates]\r\n"
              "DeleteNotDuplicatedFromList=1\r\n"
              "FindFiles=0\r\n"
              "MatchSizeAtLeast=1\r\n"
              "MatchSizeAtMost=1\r\n"
              "SizeAtLeast=7\r\n"
              "SizeAtMost=900\r\n"
              "SizePrefix=2\r\n"
              "ExcludeDir0=C:\\WINDOWS\\\r\n"
              "ExcludeDir1=D:\\Кэш\\\r\n"
              "\r\n"
              "[SearchSize]\r\n"
              "FindEmptyFiles=0\r\n"
              "FindEmptyDirs=0\r\n"
              "LessThen=1\r\n"
              "GreaterThen=1\r\n"
              "LessThenSize=500\r\n"
              "GreaterThenSize=-3\r\n"
              "SizePrefix=2\r\n"
              "\r\n"
              "[SearchMask]\r\n"
              "Mask0=Архив\t*.zip;*.rar;=off\r\n"
              "Mask1=Temp\t*.tmp;=on\r\n"
              "ExcludeDir0=E:\\\r\n"
              "\r\n"
              "[SearchDate]\r\n"
              "SearchType=2\r\n"
              "DateType=2\r\n"
              "Days=12\r\n"
              "Months=3\r\n"
              "From=05.03.2002\r\n"
              "To=14.04.2002\r\n"
              "ExcludeDir0=F:\\Old\\\r\n"
              "\r\n"
              "[View]\r\n"
              "BkColor=66051\r\n"
              "DefaultColor=1052946\r\n"
              "ArchiveColor=1250325\r\n"
              "HiddenColor=658188\r\n"
              "SysColor=263430\r\n"
              "CompressedColor=4294967295\r\n"
              "ReadOnlyColor=460809\r\n"
              "DuplicatesColor=855567\r\n"
              "AutoArrange=0\r\n"
              "\r\n"
              "[Common]\r\n"
              "Dir0=G:\\Общие\\\r\n"
              "\r\n");

    // With both switches off the guarded keys go, and so does the empty Common section.
    unusual.general.saveWindowPos = false;
    unusual.general.saveLastSearch = false;
    unusual.commonFolders.clear();
    ASSERT_TRUE(unusual.SaveSettings(environment_));
    const std::string text = ReadIni();
    // The text up to the first blank line is the whole [General] section. The window keys and the
    // last-search keys are gone, but both switches are still written, as 0.
    EXPECT_EQ(text.substr(0, text.find("\r\n\r\n")),
              "\xEF\xBB\xBF[General]\r\n"
              "FirstTime=0\r\n"
              "Language=Русский\r\n"
              "UseSystemDiskOperations=0\r\n"
              "RemoveToRecycleBin=0\r\n"
              "SoundAfterFinish=0\r\n"
              "Priority=2\r\n"
              "SafeMode=0\r\n"
              "Integrate=1\r\n"
              "SaveWindowPos=0\r\n"
              "SaveLastSearch=0");
    // The file ends with [View] because an empty [Common] is not written.
    EXPECT_TRUE(text.ends_with("AutoArrange=0\r\n\r\n"));
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    WriteIni("[General]\nFirstTime=0\nLanguage=Old\n");
    Settings settings = Load();
    settings.general.language = "New";
    // The save goes into a folder that does not exist. ReadIni still reads the original file,
    // which the failed save leaves with Language=Old.
    environment_.iniPath = Utf8Of(folder_ / "missing" / "Tidewrack.ini");
    int error = 0;
    EXPECT_FALSE(settings.SaveSettings(environment_, &error));
    EXPECT_NE(error, 0);
    EXPECT_NE(ReadIni().find("Language=Old"), std::string::npos);
}

}  // namespace
}  // namespace tw
