/*
 * Helpers for the extension's tests: finding the test program's folder and the library beside it,
 * loading that library and calling its exports directly, making and removing a uniquely named
 * temporary folder, serialising registry tests through a named mutex, and reading registry strings
 * and whole files. CLoadedExtension looks an export up on each call and returns E_FAIL when the
 * export or the library is absent. The lock, the temporary folder and the loaded library each
 * release what they hold in their destructors.
 */
#include "shellext_test_support.h"

#include <atomic>
#include <vector>

#include "shellext/burrowkit_ids.h"

namespace tw::test {

// Keeps everything up to and including the last backslash; with no backslash, find_last_of gives
// npos, npos + 1 wraps to 0 and the result is empty.
std::wstring TestProgramDirectory() {
    std::vector<wchar_t> path(MAX_PATH * 4);
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    std::wstring directory(path.data(), length);
    return directory.substr(0, directory.find_last_of(L'\\') + 1);
}

std::wstring ExtensionBesideTests() {
    return TestProgramDirectory() + L"twshx.dll";
}

namespace {

// An export as the function type it has; void (*)() is the one type any function converts to
// without a warning.
template <typename Function>
Function Export(HMODULE module, const char* name) {
    // A null result from GetProcAddress stays null through both casts, which is what the callers
    // test before calling.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

}  // namespace

// A failed load leaves module_ null, which Loaded reports.
CLoadedExtension::CLoadedExtension(const std::wstring& path)
    : module_(LoadLibraryW(path.c_str())) {}

CLoadedExtension::~CLoadedExtension() {
    if (module_)
        FreeLibrary(module_);
}

HRESULT CLoadedExtension::GetClassObject(REFCLSID classId, REFIID iid, void** object) const {
    using Function = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    const auto function = Export<Function>(module_, "DllGetClassObject");
    return function ? function(classId, iid, object) : E_FAIL;
}

HRESULT CLoadedExtension::CanUnloadNow() const {
    using Function = HRESULT(STDAPICALLTYPE*)();
    const auto function = Export<Function>(module_, "DllCanUnloadNow");
    return function ? function() : E_FAIL;
}

// The factory is released whether or not CreateInstance succeeds; the object it returns, if any,
// belongs to the caller.
HRESULT CLoadedExtension::CreateInstance(REFIID iid, void** object) const {
    IClassFactory* factory = nullptr;
    HRESULT result =
        GetClassObject(kBurrowkitClsid, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result))
        return result;
    result = factory->CreateInstance(nullptr, iid, object);
    factory->Release();
    return result;
}

// The process id keeps concurrent test programs apart and the static counter keeps folders of one
// process apart, so the second folder made in process 4120 ends in "tw shellext 4120-2".
CTempFolder::CTempFolder() {
    static std::atomic<int> counter{0};
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"tw shellext " + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(++counter) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
}

CTempFolder::~CTempFolder() {
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            // The . and .. entries carry the directory attribute, so they are skipped along with
            // any subfolder.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW((path_ + found.cFileName).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
}

// The Global prefix makes the mutex visible across sessions; if creation fails, the tests run
// without being serialised.
CRegistryTestLock::CRegistryTestLock()
    : mutex_(CreateMutexW(nullptr, FALSE, L"Global\\TidewrackShellExtensionRegistryTests")) {
    // A mutex left behind by a process that died while holding it is still granted, as
    // WAIT_ABANDONED, so a crashed run does not block later ones.
    if (mutex_)
        WaitForSingleObject(mutex_, INFINITE);
}

CRegistryTestLock::~CRegistryTestLock() {
    if (mutex_) {
        ReleaseMutex(mutex_);
        CloseHandle(mutex_);
    }
}

std::optional<std::wstring> ReadRegistryString(HKEY root, const std::wstring& key,
                                               const std::wstring& name) {
    DWORD bytes = 0;
    // An empty name selects the key's default value.
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    // The first call passes no buffer and only learns the size in bytes, terminator included;
    // RRF_RT_REG_SZ makes a value of any other type count as missing.
    if (RegGetValueW(root, key.c_str(), valueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring data(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(root, key.c_str(), valueName, RRF_RT_REG_SZ, nullptr, data.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // Cuts at the first null, dropping the terminator: for "abc" the size is 8 bytes, the buffer
    // holds 4 characters, and the string is trimmed to 3.
    data.resize(wcsnlen(data.c_str(), data.size()));
    return data;
}

bool RegistryKeyExists(HKEY root, const std::wstring& key) {
    HKEY opened = nullptr;
    // A key that exists but refuses KEY_READ counts as missing.
    if (RegOpenKeyExW(root, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    RegCloseKey(opened);
    return true;
}

std::wstring GuidText(const GUID& guid) {
    // A braced GUID is 38 characters plus the terminator, so 40 is enough.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return text;
}

std::optional<std::string> ReadFileBytes(const std::wstring& path) {
    // FILE_SHARE_WRITE lets a file that is still open for writing elsewhere be read.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    // Stops at end of file or on a read error; whatever was read before an error is still
    // returned.
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

}  // namespace tw::test
