#pragma once
// The class factory of BurrowkitShlExt, the library's only class. One static object; its
// references and locks keep the library loaded.
#include <windows.h>
#include <unknwn.h>

// COM objects end through Release, never through a pointer to an interface, and the system's
// interface declarations have no virtual destructors by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace tw {

class CClassFactory final : public IClassFactory {
  public:
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // Aggregation is refused: the class has no controlling-unknown support.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;
};

CClassFactory& BurrowkitClassFactory();

}  // namespace tw

#pragma GCC diagnostic pop
