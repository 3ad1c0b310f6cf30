// DllRegisterServer and DllUnregisterServer: the registry entries of the shell_integration
// table, and the type library in the library's own resources.
#include <windows.h>
#include <olectl.h>

#include "platform/win32/raii.h"
#include "platform/win32/utf16.h"
#include "shell_integration/shell_registration.h"
#include "shellext/burrowkit_ids.h"
#include "shellext/module.h"
#include "shellext/win32_shell_registry.h"

namespace tw {

namespace {

std::string RegistryText(const GUID& guid) {
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return Narrow(text);
}

ShellRegistryTable OwnRegistryTable() {
    return MakeShellRegistryTable({RegistryText(kBurrowkitClsid), RegistryText(kBurrowkitLibid)},
                                  Narrow(ModuleFilePath()));
}

HRESULT RegisterOwnTypeLibrary() {
    std::wstring path = ModuleFilePath();
    CComPtr<ITypeLib> library;
    const HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.Put());
    if (FAILED(result))
        return result;
    return RegisterTypeLib(library.Get(), path.data(), nullptr);
}

HRESULT UnregisterOwnTypeLibrary() {
    CComPtr<ITypeLib> library;
    HRESULT result = LoadTypeLibEx(ModuleFilePath().c_str(), REGKIND_NONE, library.Put());
    if (FAILED(result))
        return result;
    TLIBATTR* attributes = nullptr;
    result = library->GetLibAttr(&attributes);
    if (SUCCEEDED(result)) {
        // A library that is not registered is as removed as it can be; asking first keeps a
        // second removal from failing on whatever error the system gives for it.
        CBstr registeredPath;
        if (SUCCEEDED(QueryPathOfRegTypeLib(attributes->guid, attributes->wMajorVerNum,
                                            attributes->wMinorVerNum, attributes->lcid,
                                            registeredPath.Put()))) {
            result =
                UnRegisterTypeLib(attributes->guid, attributes->wMajorVerNum,
                                  attributes->wMinorVerNum, attributes->lcid, attributes->syskind);
        }
        library->ReleaseTLibAttr(attributes);
    }
    return result;
}

}  // namespace

}  // namespace tw

STDAPI DllRegisterServer() {
    tw::CWin32ShellRegistry registry;
    switch (tw::WriteShellRegistration(registry, tw::OwnRegistryTable())) {
        case tw::RegistrationOutcome::ApprovalDenied:
            return E_ACCESSDENIED;
        case tw::RegistrationOutcome::WriteFailed:
            return SELFREG_E_CLASS;
        case tw::RegistrationOutcome::Registered:
            break;
    }
    return tw::RegisterOwnTypeLibrary();
}

STDAPI DllUnregisterServer() {
    tw::CWin32ShellRegistry registry;
    if (tw::RemoveShellRegistration(registry, tw::OwnRegistryTable()) != 0)
        return SELFREG_E_CLASS;
    return tw::UnregisterOwnTypeLibrary();
}
