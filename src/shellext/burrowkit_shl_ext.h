#pragma once
// BurrowkitShlExt: the folder context-menu handler. It collects the folders the shell hands it,
// adds one "Tidewrack" item to the menu, and starts the program on those folders when the item
// is chosen. One instance serves one menu.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/win32/raii.h"
#include "shellext/burrowkit_ids.h"

// COM objects end through Release, never through a pointer to an interface, and the system's
// interface declarations have no virtual destructors by design.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

namespace tw {

class CBurrowkitShlExt final : public IBurrowkitShlExt, public IShellExtInit, public IContextMenu {
  public:
    // Makes an instance and asks it for `iid`.
    static HRESULT Create(REFIID iid, void** object);

    CBurrowkitShlExt(const CBurrowkitShlExt&) = delete;
    CBurrowkitShlExt& operator=(const CBurrowkitShlExt&) = delete;

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch, answered from the type library; the interface has no members to call.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale,
                               DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID member, REFIID iid, LCID locale, WORD flags, DISPPARAMS* parameters,
                        VARIANT* result, EXCEPINFO* exception, UINT* argumentError) override;

    // IShellExtInit
    STDMETHODIMP Initialize(PCIDLIST_ABSOLUTE folder, IDataObject* data, HKEY key) override;

    // IContextMenu
    STDMETHODIMP QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT lastCommand,
                                  UINT flags) override;
    STDMETHODIMP InvokeCommand(CMINVOKECOMMANDINFO* info) override;
    STDMETHODIMP GetCommandString(UINT_PTR command, UINT type, UINT* reserved, CHAR* name,
                                  UINT size) override;

  private:
    CBurrowkitShlExt();
    ~CBurrowkitShlExt();

    HRESULT LoadTypeInfo();

    std::atomic<ULONG> references_{1};
    std::vector<std::string> paths_;  // the folders of the current menu, UTF-8
    CBitmap menuPicture_;
    CComPtr<ITypeInfo> typeInfo_;  // loaded on first use
};

}  // namespace tw

#pragma GCC diagnostic pop
