#include "shellext/burrowkit_shl_ext.h"

#include <new>

#include "platform/win32/utf16.h"
#include "shellext/main_program_launch.h"
#include "shellext/module.h"
#include "shellext/twshx_resources.h"

namespace tw {

HRESULT CBurrowkitShlExt::Create(REFIID iid, void** object) {
    auto* instance = new (std::nothrow) CBurrowkitShlExt;
    if (!instance)
        return E_OUTOFMEMORY;
    const HRESULT result = instance->QueryInterface(iid, object);
    instance->Release();  // the caller's reference is the one QueryInterface added
    return result;
}

CBurrowkitShlExt::CBurrowkitShlExt()
    : menuPicture_(LoadBitmapW(ModuleInstance(), MAKEINTRESOURCEW(IDB_MENU_PICTURE))) {
    LockModule();
}

CBurrowkitShlExt::~CBurrowkitShlExt() {
    // Released before the module may be unloaded.
    typeInfo_.Reset();
    menuPicture_.Reset();
    UnlockModule();
}

STDMETHODIMP CBurrowkitShlExt::QueryInterface(REFIID iid, void** object) {
    if (!object)
        return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
        IsEqualIID(iid, kBurrowkitIid))
        *object = static_cast<IBurrowkitShlExt*>(this);
    else if (IsEqualIID(iid, IID_IShellExtInit))
        *object = static_cast<IShellExtInit*>(this);
    else if (IsEqualIID(iid, IID_IContextMenu))
        *object = static_cast<IContextMenu*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) CBurrowkitShlExt::AddRef() {
    return ++references_;
}

STDMETHODIMP_(ULONG) CBurrowkitShlExt::Release() {
    const ULONG left = --references_;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CBurrowkitShlExt::LoadTypeInfo() {
    if (typeInfo_)
        return S_OK;
    // The library's own TYPELIB resource, so IDispatch works whether or not it is registered.
    CComPtr<ITypeLib> library;
    const HRESULT result = LoadTypeLibEx(ModuleFilePath().c_str(), REGKIND_NONE, library.Put());
    if (FAILED(result))
        return result;
    return library->GetTypeInfoOfGuid(kBurrowkitIid, typeInfo_.Put());
}

STDMETHODIMP CBurrowkitShlExt::GetTypeInfoCount(UINT* count) {
    if (!count)
        return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP CBurrowkitShlExt::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info)
        return E_POINTER;
    *info = nullptr;
    if (index != 0)
        return DISP_E_BADINDEX;
    const HRESULT result = LoadTypeInfo();
    if (FAILED(result))
        return result;
    typeInfo_->AddRef();
    *info = typeInfo_.Get();
    return S_OK;
}

STDMETHODIMP CBurrowkitShlExt::GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID,
                                             DISPID* ids) {
    if (!IsEqualIID(iid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    const HRESULT result = LoadTypeInfo();
    if (FAILED(result))
        return result;
    return DispGetIDsOfNames(typeInfo_.Get(), names, count, ids);
}

STDMETHODIMP CBurrowkitShlExt::Invoke(DISPID member, REFIID iid, LCID, WORD flags,
                                      DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                      UINT* argumentError) {
    if (!IsEqualIID(iid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    const HRESULT loaded = LoadTypeInfo();
    if (FAILED(loaded))
        return loaded;
    return DispInvoke(static_cast<IBurrowkitShlExt*>(this), typeInfo_.Get(), member, flags,
                      parameters, result, exception, argumentError);
}

STDMETHODIMP CBurrowkitShlExt::Initialize(PCIDLIST_ABSOLUTE, IDataObject* data, HKEY) {
    paths_.clear();
    if (!data)
        return E_INVALIDARG;

    FORMATETC format = {CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium = {};
    if (FAILED(data->GetData(&format, &medium)))
        return E_INVALIDARG;
    if (medium.tymed != TYMED_HGLOBAL || !medium.hGlobal) {
        ReleaseStgMedium(&medium);
        return E_INVALIDARG;
    }

    // Wide names, each as long as it is: a folder name outside the ANSI code page or longer
    // than MAX_PATH still reaches the program intact.
    const auto drop = static_cast<HDROP>(medium.hGlobal);
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        std::wstring path(length, L'\0');
        if (length != 0)
            DragQueryFileW(drop, i, path.data(), length + 1);
        paths_.push_back(Narrow(path));
    }
    ReleaseStgMedium(&medium);
    return S_OK;
}

STDMETHODIMP CBurrowkitShlExt::QueryContextMenu(HMENU menu, UINT index, UINT firstCommand, UINT,
                                                UINT flags) {
    if (flags & CMF_DEFAULTONLY)
        return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 0);

    if (!InsertMenuW(menu, index, MF_BYPOSITION | MF_STRING, firstCommand, L"Tidewrack"))
        return HRESULT_FROM_WIN32(GetLastError());
    // By command: a position past the end appends the item, and would then name no item.
    if (menuPicture_)
        SetMenuItemBitmaps(menu, firstCommand, MF_BYCOMMAND, menuPicture_.Get(), nullptr);
    return MAKE_HRESULT(SEVERITY_SUCCESS, 0, 1);
}

STDMETHODIMP CBurrowkitShlExt::InvokeCommand(CMINVOKECOMMANDINFO* info) {
    if (!info)
        return E_INVALIDARG;
    // Only the offset of our one item, never a verb given by name (whose pointer could happen
    // to have zero low bits).
    if (!IS_INTRESOURCE(info->lpVerb) || LOWORD(reinterpret_cast<UINT_PTR>(info->lpVerb)) != 0)
        return E_INVALIDARG;
    // A program that is missing or fails to start shows nothing: the menu simply closes.
    LaunchMainProgram(paths_);
    return S_OK;
}

STDMETHODIMP CBurrowkitShlExt::GetCommandString(UINT_PTR, UINT type, UINT*, CHAR* name, UINT size) {
    // No help text or verb; an empty text rather than whatever the caller's buffer held.
    if (name && size > 0 && (type == GCS_HELPTEXTA || type == GCS_VERBA))
        name[0] = '\0';
    else if (name && size > 0 && (type == GCS_HELPTEXTW || type == GCS_VERBW))
        reinterpret_cast<WCHAR*>(name)[0] = L'\0';
    return S_OK;
}

}  // namespace tw
