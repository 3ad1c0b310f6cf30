// A stand-in for twshx.dll whose registration is refused, as the registry refuses a user without
// administrator rights.
#include <windows.h>

extern "C" HRESULT __stdcall DllRegisterServer() {
    return E_ACCESSDENIED;
}
extern "C" HRESULT __stdcall DllUnregisterServer() {
    return E_ACCESSDENIED;
}
