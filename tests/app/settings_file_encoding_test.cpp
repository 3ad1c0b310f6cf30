// How the settings file's bytes are read: cp1251 on every system (not the system's code page),
// UTF-16 with its mark, and a file that is no settings text at all is never replaced until it
// has been moved aside.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ini_encoding.h"
#include "app/settings.h"
#include "support/temp_tree.h"

namespace tw {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(std::filesystem::path(std::u8string(path.begin(), path.end())),
                     std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(std::filesystem::path(std::u8string(path.begin(), path.end())));
}

// A settings file past its first start with one excluded folder "C:\Документы\", in UTF-16.
std::string Utf16Settings(bool bigEndian) {
    const std::u16string text =
        u"[General]\r\nFirstTime=0\r\n[SearchDuplicates]\r\nExcludeDir0=C:\\Документы\\\r\n";
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char high = static_cast<char>(unit >> 8);
        const char low = static_cast<char>(unit & 0xFF);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// The same in cp1251, as earlier versions wrote it.
const std::string kCp1251Settings =
    "[General]\r\nFirstTime=0\r\n[SearchDuplicates]\r\n"
    "ExcludeDir0=C:\\\xC4\xEE\xEA\xF3\xEC\xE5\xED\xF2\xFB\\\r\n";

TEST(IniEncoding, EachKindOfFileIsToldApart) {
    struct Case {
        const char* name;
        std::string bytes;
        IniEncoding encoding;
        std::string text;
    };
    const std::string expected =
        "[General]\r\nFirstTime=0\r\n[SearchDuplicates]\r\nExcludeDir0=C:\\Документы\\\r\n";
    const std::vector<Case> cases = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + expected, IniEncoding::kUtf8, expected},
        {"UTF-8 without a mark", expected, IniEncoding::kUtf8, expected},
        {"cp1251", kCp1251Settings, IniEncoding::kCp1251, expected},
        {"UTF-16 little endian", Utf16Settings(false), IniEncoding::kUtf16, expected},
        {"UTF-16 big endian", Utf16Settings(true), IniEncoding::kUtf16, expected},
        {"empty", "", IniEncoding::kUtf8, ""},
        {"NUL bytes", std::string("[General]\r\nSafeMode=1\0\0\0", 23), IniEncoding::kNotText, ""},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\x00\x00\x00",
                     10),
         IniEncoding::kNotText, ""},
        {"UTF-16 mark with a broken surrogate", std::string("\xFF\xFE\x00\xD8\x41\x00", 6),
         IniEncoding::kNotText, ""},
        {"UTF-8 mark but not UTF-8", "\xEF\xBB\xBF[General]\r\nA=\xC4\xEE\r\n",
         IniEncoding::kNotText, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedIni decoded = DecodeIniBytes(c.bytes);
        EXPECT_EQ(decoded.encoding, c.encoding);
        EXPECT_EQ(decoded.text, c.text);
    }
}

class SettingsFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        environment_.iniPath = tree_.Path("Tidewrack.ini");
        environment_.windowsFolder = "C:\\Windows";
        environment_.now = 1000000000;
    }
    void WriteIni(const std::string& bytes) const { tree_.Write("Tidewrack.ini", bytes); }
    Settings Load() const {
        Settings settings;
        settings.LoadSettings(environment_);
        return settings;
    }

    test::TempTree tree_;
    SettingsEnvironment environment_;
};

TEST_F(SettingsFileTest, Cp1251AndUtf16FilesKeepTheirCyrillicFoldersThroughASave) {
    for (const std::string& bytes : {kCp1251Settings, Utf16Settings(false), Utf16Settings(true)}) {
        WriteIni(bytes);
        Settings settings = Load();
        ASSERT_EQ(settings.duplicates.excludeDirs, std::vector<std::string>{"C:\\Документы\\"});
        ASSERT_TRUE(settings.SaveSettings(environment_));
        // Written back as UTF-8, and read again the same.
        EXPECT_NE(ReadBytes(environment_.iniPath).find("ExcludeDir0=C:\\Документы\\"),
                  std::string::npos);
        EXPECT_EQ(Load().duplicates.excludeDirs, std::vector<std::string>{"C:\\Документы\\"});
    }
}

TEST_F(SettingsFileTest, AFileThatIsNoTextIsNeverReplacedUntilItIsMovedAside) {
    const std::string binary("\x00\x01\x02\x03garbage\xFF\x00", 13);
    WriteIni(binary);
    Settings settings = Load();
    EXPECT_TRUE(settings.ini.Refused());
    // Every key has its default, but saving leaves the file alone.
    EXPECT_TRUE(settings.general.safeMode);
    int error = 0;
    EXPECT_FALSE(settings.SaveSettings(environment_, &error));
    EXPECT_EQ(error, IniDocument::kRefusedFileError);
    EXPECT_EQ(ReadBytes(environment_.iniPath), binary);
    // Saving to another place harms nothing and is allowed.
    SettingsEnvironment elsewhere = environment_;
    elsewhere.iniPath = tree_.Path("home.ini");
    EXPECT_TRUE(settings.SaveSettings(elsewhere));

    // Moved aside, the file keeps its bytes under the new name, and saving works again.
    EXPECT_EQ(settings.ini.SetAsideRefusedFile(), environment_.iniPath + ".bad");
    EXPECT_EQ(ReadBytes(environment_.iniPath + ".bad"), binary);
    EXPECT_FALSE(Exists(environment_.iniPath));
    EXPECT_TRUE(settings.SaveSettings(environment_));
    EXPECT_FALSE(Load().ini.Refused());

    // A second bad file never replaces the first one set aside.
    const std::string other("\x00other", 6);
    WriteIni(other);
    Settings again = Load();
    EXPECT_EQ(again.ini.SetAsideRefusedFile(), environment_.iniPath + ".bad2");
    EXPECT_EQ(ReadBytes(environment_.iniPath + ".bad"), binary);
    EXPECT_EQ(ReadBytes(environment_.iniPath + ".bad2"), other);
}

}  // namespace
}  // namespace tw
