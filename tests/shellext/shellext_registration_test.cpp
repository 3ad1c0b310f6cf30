// The extension registered and removed by regsvr32, the way the program's preferences do it, and
// its registry entries read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/utf16.h"
#include "shell_integration/shell_registry_table.h"
#include "shell_integration/ui/integrate_into_shell.h"
#include "shellext/burrowkit_ids.h"
#include "shellext_test_support.h"

namespace tw::test {
namespace {

// The machine-wide list in which registration records the class id: a value named by the braced
// CLSID text whose data is the extension's display name.
const std::wstring kApproved =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Shell Extensions\\Approved";

// Only LocalMachine maps to HKEY_LOCAL_MACHINE; every other hive in the table is read under
// HKEY_CLASSES_ROOT.
HKEY RootOf(ShellRegistryHive hive) {
    return hive == ShellRegistryHive::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CLASSES_ROOT;
}

// Members are built in declaration order, so the lock is taken last and held until the fixture is
// destroyed, which comes after TearDown; the unregistration in TearDown therefore still runs under
// the lock.
class ShellExtensionRegistration : public ::testing::Test {
  protected:
    void TearDown() override {
        // Whatever a test did, the next one starts unregistered.
        RunRegistrationTool(library, false);
    }

    // The library beside the test program: the one IntegrateIntoShell finds beside "the program".
    std::wstring library = ExtensionBesideTests();
    // Braced GUID text, used both as a registry key name and as a value name.
    std::wstring clsid = GuidText(kBurrowkitClsid);
    std::wstring classKey = L"CLSID\\" + clsid;
    std::wstring typeLibKey = L"TypeLib\\" + GuidText(kBurrowkitLibid);
    // The expected entries, built from this fixture's class id, type library id and library path,
    // so each test can walk them instead of listing every key by hand.
    ShellRegistryTable table =
        MakeShellRegistryTable({Narrow(clsid), Narrow(GuidText(kBurrowkitLibid))}, Narrow(library));
    CRegistryTestLock lock;
};

TEST_F(ShellExtensionRegistration, RegisterWritesEveryEntryAndUnregisterRemovesThem) {
    ASSERT_TRUE(IntegrateIntoShell(true));

    // An entry with no value name only needs its key to exist; one with a value name must also
    // hold exactly the entry's data.
    for (const RegistryEntry& entry : table.entries) {
        const std::wstring key = Widen(entry.key);
        EXPECT_TRUE(RegistryKeyExists(RootOf(entry.hive), key)) << entry.key;
        if (entry.valueName) {
            EXPECT_EQ(ReadRegistryString(RootOf(entry.hive), key, Widen(*entry.valueName)),
                      Widen(entry.data))
                << entry.key << " " << *entry.valueName;
        }
    }
    // These checks do not go through the table, so a table and a registration that drift apart
    // together still fail here.
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT,
                                 L"Folder\\shellex\\ContextMenuHandlers\\Tidewrack", L""),
              clsid);
    EXPECT_EQ(ReadRegistryString(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32", L""), library);
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, kApproved, clsid),
              L"Tidewrack Shell Extension");
    // The type library is looked for under its version subkey.
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, typeLibKey + L"\\1.0"));

    // Unregistration goes through the same entry point with false.
    ASSERT_TRUE(IntegrateIntoShell(false));

    // The handler key and both program id keys, versioned and unversioned, must be gone.
    for (const char* gone : {"Folder\\shellex\\ContextMenuHandlers\\Tidewrack",
                             "Tidewrack.TidewrackShlExt.1", "Tidewrack.TidewrackShlExt"})
        EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, Widen(gone))) << gone;
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, typeLibKey));
    EXPECT_EQ(ReadRegistryString(HKEY_LOCAL_MACHINE, kApproved, clsid), std::nullopt);
    // Parent keys that other software shares must survive: unregistration removes only the
    // extension's own subkeys, not the path above them.
    for (const wchar_t* shared :
         {L"Folder", L"Folder\\shellex", L"Folder\\shellex\\ContextMenuHandlers", L"CLSID"})
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, shared)) << Narrow(shared);
}

// Unregistration must not depend on the approval value: with it deleted by hand the tool still
// reports success and clears the rest, and a second run with nothing left also succeeds.
TEST_F(ShellExtensionRegistration, UnregisterSucceedsWhenTheApprovalIsAlreadyGone) {
    ASSERT_TRUE(RunRegistrationTool(library, true));
    HKEY approved = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kApproved.c_str(), 0, KEY_SET_VALUE, &approved),
              ERROR_SUCCESS);
    ASSERT_EQ(RegDeleteValueW(approved, clsid.c_str()), ERROR_SUCCESS);
    RegCloseKey(approved);

    EXPECT_TRUE(RunRegistrationTool(library, false));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey));
    EXPECT_FALSE(
        RegistryKeyExists(HKEY_CLASSES_ROOT, L"Folder\\shellex\\ContextMenuHandlers\\Tidewrack"));
    // And once more with nothing left to remove.
    EXPECT_TRUE(RunRegistrationTool(library, false));
}

// A LocalServer32 subkey left under the class key must be gone after registration, while
// InprocServer32 is written.
TEST_F(ShellExtensionRegistration, RegisterReplacesWhatAnOlderRegistrationLeft) {
    HKEY stale = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, (classKey + L"\\LocalServer32").c_str(), 0,
                              nullptr, 0, KEY_WRITE, nullptr, &stale, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(stale);

    ASSERT_TRUE(RunRegistrationTool(library, true));
    EXPECT_FALSE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey + L"\\LocalServer32"));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, classKey + L"\\InprocServer32"));
}

// A user who may not write the approval list gets a refusal and no half-made registration.
TEST_F(ShellExtensionRegistration, RegisterWritesNothingWhenTheApprovalCannotBeWritten) {
    // WRITE_DAC lets the test replace the key's access list, and READ_CONTROL lets it save the
    // original one for restoring.
    HKEY approved = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kApproved.c_str(), 0,
                            READ_CONTROL | WRITE_DAC | KEY_READ, &approved),
              ERROR_SUCCESS);
    DWORD size = 0;
    // Called with no buffer only to learn how many bytes the saved descriptor needs.
    RegGetKeySecurity(approved, DACL_SECURITY_INFORMATION, nullptr, &size);
    std::vector<BYTE> original(size);
    ASSERT_EQ(RegGetKeySecurity(approved, DACL_SECURITY_INFORMATION, original.data(), &size),
              ERROR_SUCCESS);
    // An empty access list grants nothing to anyone.
    ACL empty = {};
    // Sized to the bare ACL header, so the list can hold no entries.
    ASSERT_TRUE(InitializeAcl(&empty, sizeof empty, ACL_REVISION));
    SECURITY_DESCRIPTOR denyAll = {};
    ASSERT_TRUE(InitializeSecurityDescriptor(&denyAll, SECURITY_DESCRIPTOR_REVISION));
    // A present but empty DACL denies every access, unlike a null DACL, which would allow every
    // access.
    ASSERT_TRUE(SetSecurityDescriptorDacl(&denyAll, TRUE, &empty, FALSE));
    ASSERT_EQ(RegSetKeySecurity(approved, DACL_SECURITY_INFORMATION, &denyAll), ERROR_SUCCESS);

    HKEY probe = nullptr;
    // Where this open succeeds despite the empty list, the test cannot show a refusal and is
    // skipped after the key is restored.
    const bool enforced = RegOpenKeyExW(HKEY_LOCAL_MACHINE, kApproved.c_str(), 0, KEY_SET_VALUE,
                                        &probe) == ERROR_ACCESS_DENIED;
    if (probe)
        RegCloseKey(probe);
    // The short circuit keeps the tool from running when the denial is not in force.
    const bool registered = enforced && RunRegistrationTool(library, true);
    const bool classWritten = RegistryKeyExists(HKEY_CLASSES_ROOT, classKey);

    // The original access list goes back before any result is judged or the test skipped, and
    // EXPECT rather than ASSERT lets the key still be closed.
    EXPECT_EQ(RegSetKeySecurity(approved, DACL_SECURITY_INFORMATION, original.data()),
              ERROR_SUCCESS);
    RegCloseKey(approved);
    if (!enforced)
        GTEST_SKIP() << "this system does not enforce registry access lists";
    EXPECT_FALSE(registered);
    EXPECT_FALSE(classWritten);
    EXPECT_FALSE(
        RegistryKeyExists(HKEY_CLASSES_ROOT, L"Folder\\shellex\\ContextMenuHandlers\\Tidewrack"));
}

// A library path that does not exist must make the tool report failure.
TEST_F(ShellExtensionRegistration, ToolReportsALibraryThatIsNotThere) {
    EXPECT_FALSE(RunRegistrationTool(TestProgramDirectory() + L"no such folder\\twshx.dll", true));
}

}  // namespace
}  // namespace tw::test
