/*
 * Holds the library's module handle, set once in DllMain, and one atomic lock counter;
 * DllCanUnloadNow allows unloading only while that counter is zero, and DllGetClassObject hands
 * out the static factory only for kBurrowkitClsid.
 */
#include "shellext/module.h"

#include <atomic>

#include "platform/win32/module_path.h"
#include "shellext/burrowkit_ids.h"
#include "shellext/class_factory.h"

namespace tw {

namespace {

HINSTANCE moduleInstance = nullptr;
std::atomic<long> moduleLocks{0};

}  // namespace

HINSTANCE ModuleInstance() {
    return moduleInstance;
}

std::wstring ModuleFilePath() {
    return ModuleFileName(moduleInstance);
}

void LockModule() {
    ++moduleLocks;
}
void UnlockModule() {
    --moduleLocks;
}

}  // namespace tw

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        tw::moduleInstance = instance;
        // Thread attach and detach notices are turned off, since nothing here reacts to them.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

STDAPI DllCanUnloadNow() {
    return tw::moduleLocks == 0 ? S_OK : S_FALSE;
}

STDAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualCLSID(classId, tw::kBurrowkitClsid))
        return CLASS_E_CLASSNOTAVAILABLE;
    return tw::BurrowkitClassFactory().QueryInterface(iid, object);
}
