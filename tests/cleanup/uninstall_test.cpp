/*
 * Tests two cleanup helpers: turning an uninstall command line into a program path and its
 * arguments, and collecting uninstall entries from several registry places. The command tests hand
 * ResolveUninstallCommand a context with a fake file check, fake environment variables and a
 * system folder, then compare each line with the program and arguments it should give, or with no
 * result at all. The entry test fills an in-memory registry keyed by place and key path, then
 * checks which entries ReadUninstallEntries returns, in what order, and with which place and key
 * path.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cleanup/uninstall_command.h"
#include "cleanup/uninstall_entries.h"

namespace tw {
namespace {

// One line to resolve and what it should give; when program is null, resolution must fail and
// arguments are not checked.
struct CommandCase {
    const char* line;
    const char* program;  // nullptr: nothing may be started
    const char* arguments;
};

TEST(UninstallCommand, ResolvesTheProgramBeforeAnythingIsStarted) {
    // The fake fileExists answers true for these four paths and for no others.
    const std::set<std::string> existing{
        "C:\\Program.exe",  // planted: must never be chosen for "C:\Program Files\..."
        "C:\\Program Files\\Foo App\\uninst.exe",
        "C:\\Program Files (x86)\\Bar\\unins000.exe",
        "C:\\Users\\bob\\AppData\\Local\\Baz\\Update.exe",
    };
    UninstallCommandContext context;
    context.fileExists = [&](const std::string& path) { return existing.count(path) > 0; };
    // Only LOCALAPPDATA and ProgramFiles have values; any other name reads as empty, which is what
    // makes the "%UNSET%" case expect no program.
    context.variable = [](const std::string& name) -> std::string {
        if (name == "LOCALAPPDATA")
            return "C:\\Users\\bob\\AppData\\Local";
        if (name == "ProgramFiles")
            return "C:\\Program Files";
        return "";
    };
    // The msiexec and rundll32 lines expect a path in this folder with a lowercase name and
    // ".exe", e.g. both "MsiExec.exe" and "msiexec" give "C:\Windows\System32\msiexec.exe".
    context.systemFolder = "C:\\Windows\\System32";

    const CommandCase cases[] = {
        {"\"C:\\Program Files (x86)\\Bar\\unins000.exe\" /SILENT",
         "C:\\Program Files (x86)\\Bar\\unins000.exe", "/SILENT"},
        {"\"C:\\Program Files\\Foo App\\uninst.exe\"", "C:\\Program Files\\Foo App\\uninst.exe",
         ""},
        {"C:\\Program Files\\Foo App\\uninst.exe /S", "C:\\Program Files\\Foo App\\uninst.exe",
         "/S"},
        {"C:\\Program Files\\Foo App\\uninst.exe", "C:\\Program Files\\Foo App\\uninst.exe", ""},
        {"  %ProgramFiles%\\Foo App\\uninst.exe  /S /norestart ",
         "C:\\Program Files\\Foo App\\uninst.exe", "/S /norestart"},
        {"%LOCALAPPDATA%\\Baz\\Update.exe --uninstall",
         "C:\\Users\\bob\\AppData\\Local\\Baz\\Update.exe", "--uninstall"},
        {"MsiExec.exe /X{6A1B2C3D-0000-1111-2222-333344445555}",
         "C:\\Windows\\System32\\msiexec.exe", "/X{6A1B2C3D-0000-1111-2222-333344445555}"},
        {"msiexec /I{ABC}", "C:\\Windows\\System32\\msiexec.exe", "/I{ABC}"},
        {"RunDll32 advpack.dll,LaunchINFSection foo.inf,DefaultUninstall",
         "C:\\Windows\\System32\\rundll32.exe",
         "advpack.dll,LaunchINFSection foo.inf,DefaultUninstall"},
        {"\"rundll32.exe\" shell32.dll,Control_RunDLL", "C:\\Windows\\System32\\rundll32.exe",
         "shell32.dll,Control_RunDLL"},
        // Nothing that names an existing program: never started, never searched for.
        {"C:\\Program Files\\Gone\\uninst.exe /S", nullptr, nullptr},
        {"uninst.exe /S", nullptr, nullptr},
        {"\"uninst.exe\" /S", nullptr, nullptr},
        {"%UNSET%\\uninst.exe", nullptr, nullptr},
        {"", nullptr, nullptr},
        {"   ", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto resolved = ResolveUninstallCommand(c.line, context);
        if (!c.program) {
            // The message is only built when the expectation fails, that is when resolved holds a
            // value, so the dereference cannot touch an empty result.
            EXPECT_FALSE(resolved) << c.line << " -> " << resolved->program;
            continue;
        }
        // ASSERT rather than EXPECT, because the next two lines dereference resolved.
        ASSERT_TRUE(resolved) << c.line;
        EXPECT_EQ(resolved->program, c.program) << c.line;
        EXPECT_EQ(resolved->arguments, c.arguments) << c.line;
    }
}

TEST(UninstallCommand, ExpandsKnownVariablesAndKeepsUnknownOnes) {
    const auto variable = [](const std::string& name) -> std::string {
        return name == "A" ? "x" : "";
    };
    // %A% expands to "x" on both sides, %B% stays as typed because its value is empty, and the
    // lone percent in "100%" is kept as text.
    EXPECT_EQ(ExpandVariables("%A%\\%B%\\100%\\%A%", variable), "x\\%B%\\100%\\x");
    // The first percent stays as text and expansion starts at the second, so "%%A%" gives "%x".
    EXPECT_EQ(ExpandVariables("%%A%", variable), "%x");
}

// In-memory registry: each key is stored under its place index and full path, with its values as a
// map from name to text.
class TableRegistry : public IRegistry {
  public:
    using Key = std::pair<int, std::string>;  // place index, key path
    static int Index(RegistryPlace place) {
        // Packs hive and view into one number, e.g. hive 1 and view 1 give 3.
        return static_cast<int>(place.hive) * 2 + static_cast<int>(place.view);
    }
    void Add(RegistryPlace place, const std::string& sub,
             std::map<std::string, std::string> values) {
        // Every key goes under kUninstallKey, the key the entry reader lists.
        keys_[{Index(place), std::string(kUninstallKey) + "\\" + sub}] = std::move(values);
    }
    std::optional<std::string> ReadText(RegistryPlace place, const std::string& key,
                                        const std::string& value) override {
        auto it = keys_.find({Index(place), key});
        if (it == keys_.end() || !it->second.count(value))
            return std::nullopt;
        return it->second.at(value);
    }
    std::vector<std::string> SubKeys(RegistryPlace place, const std::string& key) override {
        std::vector<std::string> names;
        for (const auto& [k, values] : keys_) {
            // Keeps keys at this place that begin with key plus a backslash, and returns the rest
            // of the path as the subkey name.
            if (k.first == Index(place) && k.second.rfind(key + "\\", 0) == 0) {
                names.push_back(k.second.substr(key.size() + 1));
            }
        }
        return names;
    }
    bool KeyExists(RegistryPlace place, const std::string& key) override {
        return keys_.count({Index(place), key}) > 0;
    }
    int DeleteKey(RegistryPlace place, const std::string& key) override {
        // Returns 0 when a key was removed and 2 when no such key was stored.
        return keys_.erase({Index(place), key}) ? 0 : 2;
    }

  private:
    std::map<Key, std::map<std::string, std::string>> keys_;
};

TEST(UninstallEntries, ReadsBothMachineViewsAndTheUserAndRemembersWhere) {
    const RegistryPlace native{RegistryHive::kLocalMachine, RegistryView::kNative};
    const RegistryPlace wow{RegistryHive::kLocalMachine, RegistryView::k32Bit};
    const RegistryPlace user{RegistryHive::kCurrentUser, RegistryView::kNative};
    TableRegistry registry;
    registry.Add(native, "A", {{"DisplayName", "Native A"}, {"UninstallString", "a.exe"}});
    registry.Add(native, "NoName", {{"DisplayName", ""}, {"UninstallString", "x.exe"}});
    registry.Add(native, "NoCommand", {{"DisplayName", "Listed nowhere"}});
    registry.Add(wow, "B", {{"DisplayName", "Old B"}, {"UninstallString", "b.exe"}});
    registry.Add(wow, "A",
                 {{"DisplayName", "Native A"}, {"UninstallString", "a.exe"}});  // same view
    registry.Add(user, "C", {{"DisplayName", "User C"}, {"UninstallString", ""}});

    const auto entries = ReadUninstallEntries(registry);
    // Of the six keys, three are expected to be dropped: NoName with an empty DisplayName,
    // NoCommand with no UninstallString, and the 32-bit A that repeats native A. That leaves
    // native, then 32-bit, then user.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].displayName, "Native A");
    EXPECT_EQ(entries[0].place, native);
    EXPECT_EQ(entries[1].displayName, "Old B");
    EXPECT_EQ(entries[1].place, wow);
    EXPECT_EQ(entries[1].keyPath, std::string(kUninstallKey) + "\\B");
    EXPECT_EQ(entries[2].displayName, "User C");  // an empty command is still a command
    EXPECT_EQ(entries[2].place, user);
}

}  // namespace
}  // namespace tw
