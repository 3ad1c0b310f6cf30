/*
 * Tests WriteShellRegistration and RemoveShellRegistration against CMemoryRegistry, which keeps
 * keys as lowercased paths prefixed with their hive and can refuse writes below chosen keys. The
 * fixture seeds entries owned by another extension, so tests can prove that only this extension's
 * keys change, mostly by comparing whole Snapshot maps before and after. CMemoryRegistryReader
 * exposes the same map through the read interface, so ShellExtensionRegisteredAt is checked
 * against exactly what the writer left. The last test maps the registration tool's exit codes to
 * IntegrationFailure values.
 */
#include "shell_integration/shell_registration.h"

#include "shell_integration/integration_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw {
namespace {

// A registry in memory: keys are case-insensitive paths, each with its string values. Writes under
// a denied key fail with ERROR_ACCESS_DENIED (5), as they do for a user without the right.
class CMemoryRegistry : public CShellRegistry {
  public:
    using Values = std::map<std::string, std::string>;
    using Keys = std::map<std::string, Values>;

    static constexpr int kAccessDenied = 5;
    // Returned only by DeleteValue, for a missing key or value; the removal tests require
    // RemoveShellRegistration to accept it and still return 0.
    static constexpr int kNotFound = 2;

    void Deny(ShellRegistryHive hive, const std::string& key) { denied_.insert(Path(hive, key)); }

    // A denied key fails before anything is touched, so a refused write leaves the map exactly as
    // it was.
    int CreateKey(ShellRegistryHive hive, const std::string& key) override {
        if (IsDenied(hive, key))
            return kAccessDenied;
        // Parents come into being with the key, as RegCreateKeyEx makes them.
        const std::string path = Path(hive, key);
        // Each backslash marks a parent: for "hkcr\a\b" this creates "hkcr", then "hkcr\a", then
        // the full path; operator[] only inserts where no entry exists, so existing values stay.
        for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            keys_[path.substr(0, at)];
        keys_[path];
        return 0;
    }

    int SetString(ShellRegistryHive hive, const std::string& key, const std::string& name,
                  const std::string& data) override {
        // Going through CreateKey gives value writes the same denial check and parent creation;
        // value names are lowered so they match without regard to case.
        if (const int error = CreateKey(hive, key))
            return error;
        keys_[Path(hive, key)][Lower(name)] = data;
        return 0;
    }

    int DeleteTree(ShellRegistryHive hive, const std::string& key) override {
        if (IsDenied(hive, key))
            return kAccessDenied;
        const std::string path = Path(hive, key);
        // Matching on the path plus a backslash removes "hkcr\a" and "hkcr\a\b" but not a sibling
        // "hkcr\ab".
        std::erase_if(keys_, [&](const auto& entry) {
            return entry.first == path || entry.first.starts_with(path + "\\");
        });
        return 0;
    }

    int DeleteValue(ShellRegistryHive hive, const std::string& key,
                    const std::string& name) override {
        if (IsDenied(hive, key))
            return kAccessDenied;
        const auto found = keys_.find(Path(hive, key));
        // A missing key and a missing value both give kNotFound; nothing is created.
        if (found == keys_.end() || found->second.erase(Lower(name)) == 0)
            return kNotFound;
        return 0;
    }

    bool HasKey(ShellRegistryHive hive, const std::string& key) const {
        return keys_.contains(Path(hive, key));
    }

    // The data of a value, or "<missing>".
    std::string Read(ShellRegistryHive hive, const std::string& key,
                     const std::string& name) const {
        const auto found = keys_.find(Path(hive, key));
        if (found == keys_.end())
            return "<missing>";
        const auto value = found->second.find(Lower(name));
        return value == found->second.end() ? "<missing>" : value->second;
    }

    // Parents created by CreateKey are part of the map, so any stray key makes a snapshot
    // comparison fail.
    const Keys& Snapshot() const { return keys_; }

  private:
    static std::string Lower(std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }
    static std::string Path(ShellRegistryHive hive, const std::string& key) {
        // Both hives share one map, told apart by the prefix; lowering the whole path makes
        // "CLSID" and "clsid" one key.
        return Lower((hive == ShellRegistryHive::ClassesRoot ? "HKCR\\" : "HKLM\\") + key);
    }
    bool IsDenied(ShellRegistryHive hive, const std::string& key) const {
        const std::string path = Path(hive, key);
        // Denied "hklm\a" blocks "hklm\a" and "hklm\a\b" but not "hklm\ab".
        return std::any_of(denied_.begin(), denied_.end(), [&](const std::string& denied) {
            return path == denied || path.starts_with(denied + "\\");
        });
    }

    Keys keys_;
    std::set<std::string> denied_;
};

constexpr const char* kClsid = "{3D7C2A94-58E1-4B6F-A0D3-C1E9F8B27A45}";
constexpr const char* kLibid = "{9A3E5D21-7B64-4C0F-8E12-5F4D6B7A8C90}";
constexpr const char* kLibrary = "C:\\Program Files\\Tidewrack\\twshx.dll";
constexpr const char* kApproved =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";
constexpr ShellRegistryHive HKCR = ShellRegistryHive::ClassesRoot;
constexpr ShellRegistryHive HKLM = ShellRegistryHive::LocalMachine;

class ShellRegistration : public ::testing::Test {
  protected:
    // What every system has before the extension comes: the shared keys, a neighbouring handler
    // and class, and the (empty) approval list.
    void SetUp() override {
        // Written through SetString, so the Folder and CLSID parent chains exist before every test
        // and belong to each "before" snapshot.
        registry.SetString(HKCR, "Folder\\shellex\\ContextMenuHandlers\\Other", "", "{other}");
        registry.SetString(HKCR, "CLSID\\{other}\\InprocServer32", "", "C:\\other.dll");
        registry.CreateKey(HKLM, kApproved);
        registry.SetString(HKLM, kApproved, "{other}", "Other Extension");
    }

    CMemoryRegistry registry;
    // Every expected entry below derives from this class id, type library id and library path.
    ShellRegistryTable table = MakeShellRegistryTable({kClsid, kLibid}, kLibrary);
};

TEST_F(ShellRegistration, WritesTheApprovalAndEveryClassEntry) {
    ASSERT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::Registered);

    const std::string cls = std::string("CLSID\\") + kClsid;
    struct Expected {
        std::string key, name, data;
    };
    // Default values use the empty name; the only named value is the threading model under
    // InprocServer32.
    const std::vector<Expected> expected = {
        {"Folder\\shellex\\ContextMenuHandlers\\Tidewrack", "", kClsid},
        {"Tidewrack.TidewrackShlExt.1", "", "TidewrackShlExt Class"},
        {"Tidewrack.TidewrackShlExt.1\\CLSID", "", kClsid},
        {"Tidewrack.TidewrackShlExt", "", "TidewrackShlExt Class"},
        {"Tidewrack.TidewrackShlExt\\CLSID", "", kClsid},
        {"Tidewrack.TidewrackShlExt\\CurVer", "", "Tidewrack.TidewrackShlExt.1"},
        {cls, "", "TidewrackShlExt Class"},
        {cls + "\\ProgID", "", "Tidewrack.TidewrackShlExt.1"},
        {cls + "\\VersionIndependentProgID", "", "Tidewrack.TidewrackShlExt"},
        {cls + "\\InprocServer32", "", kLibrary},
        {cls + "\\InprocServer32", "ThreadingModel", "Apartment"},
        {cls + "\\TypeLib", "", kLibid},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(registry.Read(HKCR, e.key, e.name), e.data) << e.key << " " << e.name;
    EXPECT_TRUE(registry.HasKey(HKCR, cls + "\\Programmable"));
    EXPECT_EQ(registry.Read(HKLM, kApproved, kClsid), "Tidewrack Shell Extension");
    EXPECT_EQ(registry.Read(HKLM, kApproved, "{other}"), "Other Extension");
}

TEST_F(ShellRegistration, ReplacesWhatAnOlderRegistrationLeftBelowItsKeys) {
    const std::string cls = std::string("CLSID\\") + kClsid;
    // Leftovers below keys this extension owns must disappear on rewrite, while the other
    // extension's handler must stay.
    registry.SetString(HKCR, cls + "\\LocalServer32", "", "C:\\old\\server.exe");
    registry.SetString(HKCR, cls + "\\Programmable\\Stale", "", "x");
    registry.SetString(HKCR, "Folder\\shellex\\ContextMenuHandlers\\Tidewrack\\Stale", "", "x");
    registry.SetString(HKCR, cls + "\\InprocServer32", "", "C:\\old\\twshx.dll");

    ASSERT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::Registered);

    EXPECT_FALSE(registry.HasKey(HKCR, cls + "\\LocalServer32"));
    EXPECT_FALSE(registry.HasKey(HKCR, cls + "\\Programmable\\Stale"));
    EXPECT_FALSE(registry.HasKey(HKCR, "Folder\\shellex\\ContextMenuHandlers\\Tidewrack\\Stale"));
    EXPECT_EQ(registry.Read(HKCR, cls + "\\InprocServer32", ""), kLibrary);
    EXPECT_EQ(registry.Read(HKCR, "Folder\\shellex\\ContextMenuHandlers\\Other", ""), "{other}");
}

TEST_F(ShellRegistration, DeniedApprovalLeavesTheRegistryUntouched) {
    registry.Deny(HKLM, kApproved);
    // Taken before the write, so even one created parent key would break the comparison.
    const CMemoryRegistry::Keys before = registry.Snapshot();

    EXPECT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::ApprovalDenied);
    EXPECT_EQ(registry.Snapshot(), before);
}

TEST_F(ShellRegistration, ReportsAClassEntryThatCannotBeWritten) {
    // Only InprocServer32 is refused, so the approval write can succeed and the outcome must be
    // WriteFailed, not ApprovalDenied.
    registry.Deny(HKCR, std::string("CLSID\\") + kClsid + "\\InprocServer32");
    EXPECT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::WriteFailed);
}

TEST_F(ShellRegistration, RemovalGivesBackTheRegistryAsItWasWithOrWithoutTheApproval) {
    const CMemoryRegistry::Keys before = registry.Snapshot();
    // The second round deletes the approval first, so removal meets a missing value and must still
    // return 0 and restore the snapshot.
    for (const bool approvalRemovedFirst : {false, true}) {
        ASSERT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::Registered);
        if (approvalRemovedFirst) {
            ASSERT_EQ(registry.DeleteValue(HKLM, kApproved, kClsid), 0);
        }

        EXPECT_EQ(RemoveShellRegistration(registry, table), 0) << approvalRemovedFirst;
        EXPECT_EQ(registry.Snapshot(), before) << approvalRemovedFirst;
    }
    // Removing what is not there is no failure either.
    EXPECT_EQ(RemoveShellRegistration(registry, table), 0);
    EXPECT_EQ(registry.Snapshot(), before);
}

TEST_F(ShellRegistration, SharedKeysSurviveRemovalEvenWhenOnlyOurEntryWasInThem) {
    // No fixture entries here: the shared parents exist only because the writer created them, and
    // removal must still keep them.
    CMemoryRegistry bare;
    ASSERT_EQ(WriteShellRegistration(bare, table), RegistrationOutcome::Registered);
    ASSERT_EQ(RemoveShellRegistration(bare, table), 0);

    for (const char* shared :
         {"Folder", "Folder\\shellex", "Folder\\shellex\\ContextMenuHandlers", "CLSID"})
        EXPECT_TRUE(bare.HasKey(HKCR, shared)) << shared;
    EXPECT_FALSE(bare.HasKey(HKCR, "Folder\\shellex\\ContextMenuHandlers\\Tidewrack"));
    EXPECT_FALSE(bare.HasKey(HKCR, std::string("CLSID\\") + kClsid));
    EXPECT_FALSE(bare.HasKey(HKCR, "Tidewrack.TidewrackShlExt"));
    EXPECT_FALSE(bare.HasKey(HKCR, "Tidewrack.TidewrackShlExt.1"));
}

// The memory registry read the way the preferences read the real one.
class CMemoryRegistryReader : public CShellRegistryReader {
  public:
    // Holds a reference, so the registry must outlive the reader; reads see later writes at once.
    explicit CMemoryRegistryReader(const CMemoryRegistry& registry) : registry_(registry) {}
    std::optional<std::string> ReadString(ShellRegistryHive hive, const std::string& key,
                                          const std::string& name) override {
        std::string data = registry_.Read(hive, key, name);
        if (data == "<missing>")
            return std::nullopt;
        return data;
    }

  private:
    const CMemoryRegistry& registry_;
};

TEST_F(ShellRegistration, StateReadBackIsThisCopysRegistrationOnly) {
    CMemoryRegistryReader reader(registry);
    EXPECT_FALSE(ShellExtensionRegisteredAt(reader, kLibrary));

    ASSERT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::Registered);
    EXPECT_TRUE(ShellExtensionRegisteredAt(reader, kLibrary));
    EXPECT_TRUE(ShellExtensionRegisteredAt(reader, "c:\\program files\\TIDEWRACK\\twshx.dll"));
    // Another copy of the program (a portable one) is not the registered one.
    EXPECT_FALSE(ShellExtensionRegisteredAt(reader, "E:\\Portable\\twshx.dll"));

    // A menu entry whose class is gone shows no menu item: not registered.
    registry.DeleteTree(HKCR, std::string("CLSID\\") + kClsid);
    // Only the class tree is gone; the menu handler key alone does not count as registered.
    EXPECT_FALSE(ShellExtensionRegisteredAt(reader, kLibrary));

    ASSERT_EQ(WriteShellRegistration(registry, table), RegistrationOutcome::Registered);
    ASSERT_EQ(RemoveShellRegistration(registry, table), 0);
    EXPECT_FALSE(ShellExtensionRegisteredAt(reader, kLibrary));
}

// Codes 3, 4 and 5 each map to their own failure, 0 to none, and the other codes checked, 1 and
// 259, fall into kOther.
TEST(RegistrationExit, CodesOfTheRegistrationTool) {
    EXPECT_EQ(FailureOfRegistrationExit(0), IntegrationFailure::kNone);
    EXPECT_EQ(FailureOfRegistrationExit(3), IntegrationFailure::kLibraryNotLoaded);
    EXPECT_EQ(FailureOfRegistrationExit(4), IntegrationFailure::kNotAnExtension);
    EXPECT_EQ(FailureOfRegistrationExit(5), IntegrationFailure::kRefused);
    EXPECT_EQ(FailureOfRegistrationExit(1), IntegrationFailure::kOther);
    EXPECT_EQ(FailureOfRegistrationExit(259), IntegrationFailure::kOther);  // STILL_ACTIVE
}

}  // namespace
}  // namespace tw
