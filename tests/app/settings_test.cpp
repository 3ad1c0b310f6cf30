#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "app/settings.h"

namespace tw {
namespace {

namespace fs = std::filesystem;
using Items = std::vector<std::string>;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(fs::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

std::string Utf8Of(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("tw-set-" + std::to_string(std::random_device{}()));
        fs::create_directories(folder_);
        environment_.iniPath = Utf8Of(folder_ / "Tidewrack.ini");
        environment_.windowsFolder = "C:\\WINDOWS";
        environment_.windowColour = 0xF0F0F0;
        environment_.windowTextColour = 0x101010;
        environment_.now = 1700000000;
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }
    void WriteIni(const std::string& text) {
        std::ofstream(folder_ / "Tidewrack.ini", std::ios::binary) << text;
    }
    std::string ReadIni() { return ReadBytes(folder_ / "Tidewrack.ini"); }
    Settings Load() {
        Settings settings;
        settings.LoadSettings(environment_);
        return settings;
    }
    // The saved file read back as a document.
    IniDocument Saved() {
        IniDocument ini;
        ini.SetPath(environment_.iniPath);
        EXPECT_TRUE(ini.Load());
        return ini;
    }

    fs::path folder_;
    SettingsEnvironment environment_;
};

TEST_F(SettingsTest, FirstStartWithoutFile) {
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
    EXPECT_EQ(saved.GetText("SearchMask", "Mask5"), "-1");
    EXPECT_EQ(saved.GetText("SearchDuplicates", "ExcludeDir0"), "C:\\WINDOWS\\");

    // The second start adds nothing again.
    Settings second = Load();
    EXPECT_EQ(second.mask.groups.size(), 5u);
    EXPECT_EQ(second.duplicates.excludeDirs, Items{"C:\\WINDOWS\\"});
}

TEST_F(SettingsTest, WindowsFolderThatIsADriveRootGetsNoSecondBackslash) {
    environment_.windowsFolder = "C:\\";
    EXPECT_EQ(Load().duplicates.excludeDirs, Items{"C:\\"});
}

TEST_F(SettingsTest, FileWithoutMaskKeysKeepsGroupsEmpty) {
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
    EXPECT_EQ(settings.window.left, 1);
    EXPECT_EQ(settings.window.top, -2);
    EXPECT_EQ(settings.general.priority, 2);
    EXPECT_EQ(settings.general.language, "English");
    EXPECT_FALSE(settings.general.safeMode);  // not a number reads as 0
}

TEST_F(SettingsTest, GuardedKeysFollowTheirSwitches) {
    WriteIni(
        "[General]\nFirstTime=0\nSaveWindowPos=0\nWindowLeft=50\nSaveLastSearch=0\n"
        "Duplicates=1\nLastDir0=D:\\\n");
    Settings settings = Load();
    EXPECT_EQ(settings.window.left, 0);  // not read
    EXPECT_FALSE(settings.lastSearch.findDuplicates);
    EXPECT_TRUE(settings.lastSearch.folders.empty());

    ASSERT_TRUE(settings.SaveSettings(environment_));
    const std::string text = ReadIni();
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
    ASSERT_TRUE(settings.SaveSettings(environment_));
    EXPECT_EQ(ReadIni().find("\nWindow"), std::string::npos);
    EXPECT_NE(ReadIni().find("\nSaveWindowPos=0\r\n"), std::string::npos);
}

TEST_F(SettingsTest, ListStopsAtTheFirstEmptyEntry) {
    WriteIni("[General]\nFirstTime=0\n[SearchMask]\nMask0=A\nMask1=\nMask2=B\n");
    Settings settings = Load();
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
    EXPECT_EQ(Load().lastSearch.folders, (Items{"C:\\A\\", "D:\\"}));
}

TEST_F(SettingsTest, MaskGroupMarks) {
    WriteIni(
        "[General]\nFirstTime=0\n[SearchMask]\n"
        "Mask0=Archive\t*.zip;*.rar;=OFF\n"
        "Mask1=Off\t*.tmp;=off\n"
        "Mask2=On\t*.bak;=on\n");
    Settings settings = Load();
    EXPECT_EQ(settings.mask.activePatterns, (Items{"*.bak", "*.rar", "*.zip"}));
    // Saving rebuilds the patterns from the groups as they are now.
    settings.mask.groups.pop_back();
    ASSERT_TRUE(settings.SaveSettings(environment_));
    EXPECT_EQ(settings.mask.activePatterns, (Items{"*.rar", "*.zip"}));
}

TEST_F(SettingsTest, RangeDatesLoadAsThatDayAtOneInTheMorning) {
    WriteIni("[General]\nFirstTime=0\n[SearchDate]\nFrom=05.03.2002\nTo=bad date\nSearchType=2\n");
    Settings settings = Load();
    const auto time = static_cast<std::time_t>(settings.date.from);
    const std::tm* local = std::localtime(&time);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->tm_mday, 5);
    EXPECT_EQ(local->tm_mon, 2);
    EXPECT_EQ(local->tm_year, 102);
    EXPECT_EQ(local->tm_hour, 1);
    EXPECT_EQ(local->tm_min, 0);
    EXPECT_EQ(settings.date.to, environment_.now);  // unreadable text: the current time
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
        EXPECT_EQ(ParseRangeDate(c.text, fallback) != fallback, c.valid) << c.text;
    }
    const int64_t time = ParseRangeDate("29.02.2004", fallback);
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
    EXPECT_EQ(text.rfind("\xEF\xBB\xBF[General]\r\nFirstTime=0\r\nLanguage=English\r\n", 0), 0u);
}

TEST_F(SettingsTest, FailedSaveIsReportedAndKeepsTheOldFile) {
    WriteIni("[General]\nFirstTime=0\nLanguage=Old\n");
    Settings settings = Load();
    settings.general.language = "New";
    environment_.iniPath = Utf8Of(folder_ / "missing" / "Tidewrack.ini");
    int error = 0;
    EXPECT_FALSE(settings.SaveSettings(environment_, &error));
    EXPECT_NE(error, 0);
    EXPECT_NE(ReadIni().find("Language=Old"), std::string::npos);
}

}  // namespace
}  // namespace tw
