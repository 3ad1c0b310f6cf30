/*
 * Checks how IniDocument parses, looks up, converts numbers and saves, using files written byte
 * for byte into a private temp folder. The IniFileTest fixture writes raw bytes to Tidewrack.ini,
 * points a document at that path and loads it. Each test can then give its input as exact text and
 * check the result through GetText, GetInt or Sections, or as the exact bytes Save writes back.
 * The two plain TESTs use no file: they fill a document with SetText and read it back in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/ini_document.h"
#include "platform/codepage.h"
#include "support/temp_folder.h"

namespace tw {
namespace {

namespace fs = std::filesystem;

using test::ReadBytes;
using test::Utf8Of;

// A private folder under the system temp folder, removed with everything in it.
class IniFileTest : public ::testing::Test {
  protected:
    // path_ names the same file as folder_ / "Tidewrack.ini", as UTF-8 text, which is the form
    // SetPath is given here.
    void SetUp() override { path_ = Utf8Of(folder_ / "Tidewrack.ini"); }
    void WriteRaw(const std::string& bytes) {
        // Binary mode passes "\r\n" and bare "\n" to the file unchanged. On Windows, text mode
        // would turn each "\n" into "\r\n", and the mixed line endings in the tests would not
        // survive.
        std::ofstream(folder_ / "Tidewrack.ini", std::ios::binary) << bytes;
    }
    std::string ReadRaw() { return ReadBytes(folder_ / "Tidewrack.ini"); }
    // Uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros can only be used in
    // functions that return void.
    IniDocument LoadRaw(const std::string& bytes) {
        WriteRaw(bytes);
        IniDocument document;
        document.SetPath(path_);
        EXPECT_TRUE(document.Load());
        return document;
    }

    // temp_ must be declared before folder_: members are built in declaration order, so folder_'s
    // initializer reads an already constructed temp_.
    test::TempFolder temp_;
    fs::path folder_ = temp_.Path();
    std::string path_;
};

TEST_F(IniFileTest, LineRules) {
    // The lines mix CRLF and bare LF endings. Both "=empty name" and "noequals" give the entry
    // with the empty name, and the later one wins, so the value read is "oequals" rather than
    // "empty name".
    IniDocument ini = LoadRaw(
        "[[Section]]\r\n"
        "=empty name\r\n"
        "key = value \r\n"
        ";comment=not a comment\r\n"
        "\r\n"
        "noequals\r\n"
        "a=b=c\r\n"
        "[General]\n"
        "Priority=0\n"
        "Priority=2\n"
        "[Section]\n"
        "later=1\n");
    EXPECT_EQ(ini.GetText("Section", ""), "oequals");  // no "=": the line without its first char
    // Neither names nor values are trimmed: the spaces on both sides of "=" stay part of them.
    EXPECT_EQ(ini.GetText("Section", "key "), " value ");
    EXPECT_EQ(ini.GetText("Section", ";comment"), "not a comment");
    // The line is split at the first "=" only, so the value keeps the second "=".
    EXPECT_EQ(ini.GetText("Section", "a"), "b=c");
    // Both Priority lines are read, and the later one, 2, replaces 0.
    EXPECT_EQ(ini.GetInt("General", "Priority"), 2);
    // A repeated header continues the same section, and order is that of first appearance.
    ASSERT_EQ(ini.Sections().size(), 2u);
    EXPECT_EQ(ini.Sections()[0].name, "Section");
    // "later" is appended to the first section because the repeated "[Section]" header continues
    // that section.
    EXPECT_EQ(ini.Sections()[0].entries.back().name, "later");
    EXPECT_EQ(ini.Sections()[1].name, "General");
}

TEST_F(IniFileTest, EntriesBeforeAnyHeaderBelongToTheEmptySection) {
    // "x" comes before any header and "y" follows "[]", yet both end up in the one section with
    // the empty name.
    IniDocument ini = LoadRaw("x=1\n[]\ny=2\n[\n");
    EXPECT_EQ(ini.GetText("", "x"), "1");
    EXPECT_EQ(ini.GetText("", "y"), "2");
    EXPECT_EQ(ini.GetText("", ""), "");  // "[" alone is an entry with an empty name
}

TEST_F(IniFileTest, LongLinesAreReadWhole) {
    // A 5000-character value checks that a long line comes back whole, and that the line after it
    // still parses as its own entry.
    const std::string value(5000, 'v');
    IniDocument ini = LoadRaw("[S]\nlong=" + value + "\nnext=1\n");
    EXPECT_EQ(ini.GetText("S", "long"), value);
    EXPECT_EQ(ini.GetText("S", "next"), "1");
}

TEST_F(IniFileTest, EncodingsOfTheFile) {
    const std::string utf8Group = "Бэкап файлы\t*.bac";
    // The first case carries the UTF-8 byte-order mark; the second has the same text without it.
    EXPECT_EQ(LoadRaw("\xEF\xBB\xBF[SearchMask]\r\nMask0=" + utf8Group + "\r\n")
                  .GetText("SearchMask", "Mask0"),
              utf8Group);
    EXPECT_EQ(LoadRaw("[SearchMask]\r\nMask0=" + utf8Group + "\r\n").GetText("SearchMask", "Mask0"),
              utf8Group);
    // Older versions wrote the system's ANSI code page (Windows-1251 where the program's texts
    // are at home); such a file is not UTF-8 and is converted.
    const std::optional<std::string> ansi = Utf8ToAnsi("Бэкап");
    if (ansi && *ansi != "Бэкап") {
        EXPECT_EQ(LoadRaw("[SearchMask]\r\nMask0=" + *ansi + "\t*.bak\r\n")
                      .GetText("SearchMask", "Mask0"),
                  "Бэкап\t*.bak");
    }
}

TEST_F(IniFileTest, SaveWritesBomAndCrLfAndRoundTrips) {
    IniDocument ini;
    ini.SetPath(path_);
    // With the create flag true, SetText makes the missing section and key. The order of creation
    // becomes the order in the file.
    ini.SetText("General", "Language", "Русский", true);
    ini.SetInt("General", "WindowLeft", -5, true);
    // 4294967295 fits in 32 unsigned bits but not in an int32, so it is read back with GetLong.
    ini.SetUnsigned("View", "BkColor", 4294967295u, true);
    ini.SetText("Empty", "x", "", true);
    // The key already exists, so SetText succeeds without the create flag and "1" replaces the
    // empty value.
    ini.SetText("Empty", "x", "1", false);
    ASSERT_TRUE(ini.Save());
    // Save writes the byte-order mark, CRLF line ends, "name=value" with no spaces, and a blank
    // line after each section.
    EXPECT_EQ(ReadRaw(),
              "\xEF\xBB\xBF[General]\r\nLanguage=Русский\r\nWindowLeft=-5\r\n\r\n"
              "[View]\r\nBkColor=4294967295\r\n\r\n[Empty]\r\nx=1\r\n\r\n");

    IniDocument again;
    again.SetPath(path_);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetText("General", "Language"), "Русский");
    EXPECT_EQ(again.GetInt("General", "WindowLeft"), -5);
    EXPECT_EQ(again.GetLong("View", "BkColor"), 4294967295LL);
}

TEST_F(IniFileTest, SectionsWithoutEntriesAreNotWritten) {
    IniDocument ini = LoadRaw("[Lonely]\n[Full]\nk=v\n");
    // "[Lonely]" is immediately followed by another header, so it never becomes a section.
    ASSERT_EQ(ini.Sections().size(), 1u);  // a header alone records nothing
    ASSERT_TRUE(ini.Save());
    EXPECT_EQ(ReadRaw(), "\xEF\xBB\xBF[Full]\r\nk=v\r\n\r\n");
}

TEST_F(IniFileTest, MissingFileAndFailedSave) {
    IniDocument ini;
    ini.SetPath(Utf8Of(folder_ / "absent.ini"));
    EXPECT_FALSE(ini.Load());
    // A missing file makes Load return false but leaves ErrorText empty, unlike a path that cannot
    // be opened.
    EXPECT_EQ(ini.ErrorText(), "");

    // A folder where the file should be cannot be read.
    fs::create_directories(folder_ / "folder.ini");
    ini.SetPath(Utf8Of(folder_ / "folder.ini"));
    EXPECT_FALSE(ini.Load());
    EXPECT_EQ(ini.ErrorText(), IniDocument::kErrorOpen);

    // Saving into a missing folder reports the failure.
    ini.SetText("S", "k", "v", true);
    ini.SetPath(Utf8Of(folder_ / "missing" / "x.ini"));
    int error = 0;
    // Save fills the int it is given with a nonzero code when it fails.
    EXPECT_FALSE(ini.Save(&error));
    EXPECT_NE(error, 0);
}

TEST(IniDocument, LookupsAndErrorTexts) {
    IniDocument ini;
    EXPECT_FALSE(ini.SetText("S", "k", "v", false));  // no section and no create flag
    ini.SetText("S", "k", "v", true);
    // The create flag is also needed for a new key in a section that already exists.
    EXPECT_FALSE(ini.SetText("S", "other", "v", false));

    // Lookups that miss return the text "-1". ErrorText is kErrorKey when the section is missing
    // and kErrorValue when only the key is.
    EXPECT_EQ(ini.GetText("Missing", "k"), "-1");
    EXPECT_EQ(ini.ErrorText(), IniDocument::kErrorKey);
    EXPECT_EQ(ini.GetText("S", "missing"), "-1");
    EXPECT_EQ(ini.ErrorText(), IniDocument::kErrorValue);
    EXPECT_EQ(ini.GetText("s", "k"), "-1");  // names are case-sensitive
    EXPECT_EQ(ini.GetInt("S", "missing"), -1);

    std::string target = "kept";
    // On a miss GetTextInto returns false and leaves its target as it was.
    EXPECT_FALSE(ini.GetTextInto("S", "K", target));
    EXPECT_EQ(target, "kept");
    EXPECT_TRUE(ini.GetTextInto("S", "k", target));
    EXPECT_EQ(target, "v");
}

// Leading spaces are skipped and one sign is accepted. Digits are read up to the first non-digit,
// and text with no digits after the sign gives 0. GetInt saturates at the int32 limits and GetLong
// at INT64_MAX.
TEST(IniDocument, NumberConversion) {
    struct Case {
        const char* text;
        int32_t value;
    };
    const Case cases[] = {
        {"42", 42},
        {"  -7", -7},
        {"+3", 3},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"- 5", 0},
        {"-1", -1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    IniDocument ini;
    for (const Case& c : cases) {
        // Each case overwrites the same key, so one document serves every row.
        ini.SetText("S", "n", c.text, true);
        EXPECT_EQ(ini.GetInt("S", "n"), c.value) << c.text;
    }
    ini.SetText("S", "n", "99999999999999999999999", true);
    EXPECT_EQ(ini.GetLong("S", "n"), INT64_MAX);
}

}  // namespace
}  // namespace tw
