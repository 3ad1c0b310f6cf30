/*
 * Implements the test data object that hands the extension a file-name list. QueryGetData decides
 * whether its single format is on offer, and GetData checks it first, then builds a fresh global
 * block on each call.
 */
#include "drop_data_object.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace tw::test {

CDropDataObject::CDropDataObject(std::vector<std::wstring> paths, bool offersDrop)
    : paths_(std::move(paths)), offersDrop_(offersDrop) {}

STDMETHODIMP CDropDataObject::QueryInterface(REFIID iid, void** object) {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDataObject)) {
        *object = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CDropDataObject::QueryGetData(FORMATETC* format) {
    // Only CF_HDROP in global memory is offered, and nothing at all when offersDrop_ is false.
    return offersDrop_ && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL)
               ? S_OK
               : DV_E_FORMATETC;
}

STDMETHODIMP CDropDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (QueryGetData(format) != S_OK)
        return DV_E_FORMATETC;

    // DROPFILES, then every name with its zero, then one more zero.
    std::wstring names;
    for (const std::wstring& path : paths_)
        names += path + L'\0';
    names += L'\0';
    // For paths "D:\A" and "D:\B", names holds 4+1+4+1+1 = 11 wide characters, so the block is the
    // DROPFILES header plus 22 bytes.
    const size_t bytes = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!memory)
        return E_OUTOFMEMORY;
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // pFiles is the offset of the name list from the header's start, and fWide marks the names as
    // UTF-16.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(memory);

    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = memory;
    medium->pUnkForRelease = nullptr;  // the receiver frees it
    return S_OK;
}

}  // namespace tw::test
