/*
 * Moves aside a settings file the document refused and tells the user. An empty name from
 * SetAsideRefusedFile means the file stayed in place and picks the other notice. %1 takes the
 * settings path and %2 the new name.
 */
#include "app/ui/unreadable_settings_notice.h"

#include <string>

#include "framework/resources.h"
#include "platform/win32/utf16.h"
#include "resource.h"

namespace tw {
namespace {

void Replace(std::wstring& text, const wchar_t* mark, const std::string& value) {
    // Only the first mark is replaced; a text without the mark is left as it is.
    const size_t at = text.find(mark);
    if (at != std::wstring::npos)
        text.replace(at, wcslen(mark), Widen(value));
}

}  // namespace

UINT SetAsideUnreadableSettings(IniDocument& ini, HWND owner) {
    if (!ini.Refused())
        return 0;
    const std::string aside = ini.SetAsideRefusedFile();
    const UINT id = aside.empty() ? IDS_SETTINGS_LEFT_ALONE : IDS_SETTINGS_SET_ASIDE;
    std::wstring text = LoadText(id);
    Replace(text, L"%1", ini.Path());
    Replace(text, L"%2", aside);
    MessageBoxW(owner, text.c_str(), L"Tidewrack", MB_OK | MB_ICONWARNING);
    return id;
}

}  // namespace tw
