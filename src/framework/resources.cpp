#include "framework/resources.h"

namespace tw {

HINSTANCE ResourceModule() {
    return GetModuleHandleW(nullptr);
}

std::wstring LoadText(UINT id) {
    const wchar_t* text = nullptr;
    // With a zero buffer length LoadStringW hands out a read-only pointer into the resource.
    const int length = LoadStringW(ResourceModule(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return {};
    return std::wstring(text, static_cast<size_t>(length));
}

}  // namespace tw
