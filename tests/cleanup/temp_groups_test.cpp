#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "cleanup/collect_contents.h"
#include "cleanup/temp_groups.h"
#include "support/scripted_file_system.h"
#include "support/scripted_paths.h"

namespace tw {
namespace {

using test::ScriptedPath;

// Answers ReadText from a map keyed by key and value name, ignoring the registry place. It lists
// no subkeys, reports no key as existing, and fails every deletion with code 5.
class FakeRegistry : public IRegistry {
  public:
    void Set(const std::string& key, const std::string& value, const std::string& text) {
        values_[{key, value}] = text;
    }
    std::optional<std::string> ReadText(RegistryPlace, const std::string& key,
                                        const std::string& value) override {
        auto it = values_.find({key, value});
        if (it == values_.end())
            return std::nullopt;
        return it->second;
    }
    std::vector<std::string> SubKeys(RegistryPlace, const std::string&) override { return {}; }
    bool KeyExists(RegistryPlace, const std::string&) override { return false; }
    int DeleteKey(RegistryPlace, const std::string&) override { return 5; }

  private:
    std::map<std::pair<std::string, std::string>, std::string> values_;
};

class FakeEnvironment : public IEnvironment {
  public:
    std::map<std::string, std::string> variables;
    std::string windows = ScriptedPath("Windows");
    // An unset name yields an empty string, because map operator[] inserts a default entry.
    std::string Variable(const std::string& name) override { return variables[name]; }
    std::string WindowsFolder() override { return windows; }
};

class TempGroups : public ::testing::Test {
  protected:
    void SetUp() override {
        fs.AddFolder(ScriptedPath("Windows/Temp"));
        fs.AddFile(ScriptedPath("Windows/Temp/a.tmp"), "12345");
        fs.AddFolder(ScriptedPath("user/Temp"));
        fs.AddFile(ScriptedPath("user/Temp/b.tmp"), "123");
        fs.AddFolder(ScriptedPath("user/Temp/sub"));
        // A 6 GiB file makes the group total pass 32 bits, so a narrower sum would come out wrong.
        fs.AddSizedFile(ScriptedPath("user/Temp/sub/big.bin"), 6ull << 30);  // past 32 bits
        fs.AddFolder(ScriptedPath("user/Recent"));
        fs.AddFile(ScriptedPath("user/Recent/doc.lnk"), "1234567");
        // A file directly under the scripted root: no group may cover the root, so this file must
        // never appear.
        fs.AddFile(ScriptedPath("root-file.txt"), "must never be listed");
        guarded.folders = {ScriptedPath("Windows"), ScriptedPath("user")};
    }

    std::vector<TempGroup> Read() {
        auto groups = ReadTempGroups(registry, environment, fs, guarded);
        OperationProgress progress;
        MeasureTempGroups(fs, groups, progress);
        return groups;
    }

    test::CScriptedFileSystem fs;
    FakeRegistry registry;
    FakeEnvironment environment;
    ProtectedFolders guarded;
};

TEST_F(TempGroups, ListsEachExistingFolderOnceWithA64BitSize) {
    registry.Set(kShellFoldersKey, "Recent", ScriptedPath("user/Recent"));
    registry.Set(kShellFoldersKey, "History", ScriptedPath("user/History"));  // missing
    environment.variables["TEMP"] = ScriptedPath("user/Temp");
    environment.variables["TMP"] = ScriptedPath("user/Temp");
    // The machine's TEMP uses %SystemRoot% and its TMP has a trailing separator. Both must resolve
    // to user/Temp or Windows/Temp, with user/Temp counted once.
    registry.Set(kEnvironmentKey, "TEMP", "%SystemRoot%" + std::string(1, kPathSeparator) + "Temp");
    registry.Set(kEnvironmentKey, "TMP", ScriptedPath("user/Temp") + kPathSeparator);

    const auto groups = Read();
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "Документы");
    // Only doc.lnk's 7 bytes count, since History does not exist and gives no folder.
    EXPECT_EQ(groups[0].size, 7u);
    EXPECT_EQ(groups[1].name, "Временные файлы Windows");
    EXPECT_EQ(groups[1].folders,
              (std::vector<std::string>{ScriptedPath("user/Temp"), ScriptedPath("Windows/Temp")}));
    // 6 GiB of big.bin plus 3 bytes of b.tmp from user/Temp plus 5 bytes of a.tmp from
    // Windows/Temp.
    EXPECT_EQ(groups[1].size, (6ull << 30) + 3 + 5);
}

TEST_F(TempGroups, EmptyRelativeOrTooBroadTemporaryFoldersAreNeverListed) {
    // Empty, relative, the scripted root and the two guarded folders themselves must each give no
    // group at all.
    for (const std::string& temp : {std::string(), std::string("Temp"), ScriptedPath(""),
                                    ScriptedPath("Windows"), ScriptedPath("user")}) {
        environment.variables["TEMP"] = temp;
        environment.variables["TMP"] = temp;
        EXPECT_TRUE(Read().empty()) << '"' << temp << '"';
    }
}

#ifdef _WIN32
TEST_F(TempGroups, FoldersDifferingOnlyInLetterCaseAreOne) {
    environment.variables["TEMP"] = ScriptedPath("user/Temp");
    // Paths that differ only in letter case name one folder on Windows, so they collapse into one
    // group with one folder.
    environment.variables["TMP"] = ScriptedPath("USER/TEMP");
    const auto groups = Read();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].folders.size(), 1u);
}
#endif

// Hidden and system files are left out, while files inside hidden or system folders are taken. The
// link folder is one entry and is never entered, and the callback rejecting in-use.tmp keeps that
// file out.
TEST(CollectContents, TakesOrdinaryFilesAndLinksAndLeavesEverythingElse) {
    test::CScriptedFileSystem fs;
    const auto p = [](const char* relative) { return ScriptedPath(relative); };
    fs.AddFile(p("t/plain.tmp"), "x");
    fs.AddFile(p("t/hidden.lock"), "", kAttrHidden);
    fs.AddFile(p("t/in-use.tmp"), "x");
    fs.AddFile(p("t/sub/deep.tmp"), "x");
    fs.AddFile(p("t/sub/system.dat"), "", kAttrSystem);
    fs.AddFolder(p("t/sub/empty"));
    fs.AddFolder(p("t/hiddendir"), kAttrHidden);
    fs.AddFile(p("t/hiddendir/inner.tmp"), "x");
    fs.AddFolder(p("t/sysdir"), kAttrSystem);
    fs.AddFile(p("t/sysdir/inner.tmp"), "x");
    fs.AddFolder(p("t/link"), kAttrReparsePoint);  // a link to a folder elsewhere
    fs.AddFile(p("t/link/target-file"), "x");      // what the link would show: never reached

    CleanupPlan plan;
    OperationProgress progress;
    CollectContents(
        fs, p("t"), [&](const std::string& path) { return path != p("t/in-use.tmp"); }, progress,
        plan);

    // Both sides are sorted because the walk's order of entries is not part of what is checked.
    std::sort(plan.entries.begin(), plan.entries.end());
    std::vector<std::string> expected{p("t/hiddendir/inner.tmp"), p("t/link"), p("t/plain.tmp"),
                                      p("t/sub/deep.tmp"), p("t/sysdir/inner.tmp")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(plan.entries, expected);

    // Folders to remove if they end up empty: never the system folder, children before parents.
    auto position = [&](const std::string& path) {
        // Gives the list's size when the path is absent, which the checks below rely on.
        return std::find(plan.folders.begin(), plan.folders.end(), path) - plan.folders.begin();
    };
    // The three folders are sub/empty, sub and hiddendir; sysdir is missing, so its position
    // equals the size.
    EXPECT_EQ(plan.folders.size(), 3u);
    EXPECT_LT(position(p("t/sub/empty")), position(p("t/sub")));
    EXPECT_LT(position(p("t/hiddendir")), static_cast<long>(plan.folders.size()));
    EXPECT_EQ(position(p("t/sysdir")), static_cast<long>(plan.folders.size()));
}

}  // namespace
}  // namespace tw
