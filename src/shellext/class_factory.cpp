/*
 * Serves the one static factory: QueryInterface hands out only IUnknown and IClassFactory,
 * CreateInstance passes requests on to CBurrowkitShlExt::Create, and AddRef, Release and
 * LockServer only move the library's lock count.
 */
#include "shellext/class_factory.h"

#include "shellext/burrowkit_shl_ext.h"
#include "shellext/module.h"

namespace tw {

STDMETHODIMP CClassFactory::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory is never freed; a reference only keeps the library from being unloaded under it.
STDMETHODIMP_(ULONG) CClassFactory::AddRef() {
    // The returned counts are fixed, since no count decides this object's life; only the module
    // lock moves.
    LockModule();
    return 2;
}

STDMETHODIMP_(ULONG) CClassFactory::Release() {
    UnlockModule();
    return 1;
}

STDMETHODIMP CClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    return CBurrowkitShlExt::Create(iid, object);
}

STDMETHODIMP CClassFactory::LockServer(BOOL lock) {
    if (lock)
        LockModule();
    else
        UnlockModule();
    return S_OK;
}

CClassFactory& BurrowkitClassFactory() {
    static CClassFactory factory;
    return factory;
}

}  // namespace tw
