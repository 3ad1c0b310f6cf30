#pragma once
// Shared by the extension's tests: the library beside the test program, loaded in-process;
// temporary folders; the registry lock that keeps registration tests from overlapping.
#include <windows.h>
#include <unknwn.h>

#include <optional>
#include <string>

namespace tw::test {

// The directory of the running test program, ending in a backslash; twshx.dll and
// stand_in_program.exe are built or copied there.
std::wstring TestProgramDirectory();
std::wstring ExtensionBesideTests();

// twshx.dll loaded from a path, with its four exports.
class CLoadedExtension {
  public:
    explicit CLoadedExtension(const std::wstring& path);
    ~CLoadedExtension();
    CLoadedExtension(const CLoadedExtension&) = delete;
    CLoadedExtension& operator=(const CLoadedExtension&) = delete;

    bool Loaded() const { return module_ != nullptr; }
    HRESULT GetClassObject(REFCLSID classId, REFIID iid, void** object) const;
    HRESULT CanUnloadNow() const;
    // A new BurrowkitShlExt through the class factory, asked for `iid`.
    HRESULT CreateInstance(REFIID iid, void** object) const;

  private:
    HMODULE module_ = nullptr;
};

// A new empty folder under the system's temporary folder whose name contains a blank; deleted
// with its files (one level deep) at the end.
class CTempFolder {
  public:
    CTempFolder();
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::wstring& Path() const { return path_; }  // ends in a backslash

  private:
    std::wstring path_;
};

// Holds a machine-wide mutex: tests that write the extension's registry entries run one at a
// time even when ctest starts them in parallel.
class CRegistryTestLock {
  public:
    CRegistryTestLock();
    ~CRegistryTestLock();
    CRegistryTestLock(const CRegistryTestLock&) = delete;
    CRegistryTestLock& operator=(const CRegistryTestLock&) = delete;

  private:
    HANDLE mutex_ = nullptr;
};

// A REG_SZ value, or nothing when the key or value is missing.
std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& key,
                                               const std::wstring& name);
bool RegistryKeyExists(HKEY root, const std::wstring& key);

// "{XXXXXXXX-XXXX-...}"
std::wstring GuidText(const GUID& guid);

// Reads a whole file as bytes, or nothing when it cannot be opened.
std::optional<std::string> ReadFileBytes(const std::wstring& path);

}  // namespace tw::test
