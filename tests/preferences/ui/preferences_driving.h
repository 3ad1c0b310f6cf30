#pragma once
// Driving the preferences frame the way a user does: choosing pages by their captions, reading
// and setting controls, and answering the message boxes and dialogs they open (header-only:
// only *_test.cpp files are built into the UI tests).
#include <windows.h>
#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "resource.h"
#include "ui_harness/ui_test_support.h"

namespace tw::uitest {

inline std::vector<std::wstring> TreeCaptions(HWND frame) {
    HWND tree = GetDlgItem(frame, IDC_PREFS_TREE);
    std::vector<std::wstring> captions;
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item; item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                               reinterpret_cast<LPARAM>(item)))) {
        wchar_t text[128] = L"";
        TVITEMW data{};
        data.mask = TVIF_HANDLE | TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = ARRAYSIZE(text);
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        captions.push_back(text);
    }
    return captions;
}

// The page shown now: the frame's visible child dialog.
inline HWND ShownPage(HWND frame) {
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        GetClassNameW(child, className, ARRAYSIZE(className));
        if (std::wstring(className) == L"#32770" && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// The child dialogs the frame has made so far.
inline int MadePages(HWND frame) {
    int count = 0;
    for (HWND child = GetWindow(frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = L"";
        GetClassNameW(child, className, ARRAYSIZE(className));
        count += std::wstring(className) == L"#32770";
    }
    return count;
}

// Chooses the page with `caption` in the tree, as a click on it does; returns the page.
inline HWND ChoosePage(HWND frame, const std::wstring& caption) {
    HWND tree = GetDlgItem(frame, IDC_PREFS_TREE);
    for (auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
         item; item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                               reinterpret_cast<LPARAM>(item)))) {
        wchar_t text[128] = L"";
        TVITEMW data{};
        data.mask = TVIF_HANDLE | TVIF_TEXT;
        data.hItem = item;
        data.pszText = text;
        data.cchTextMax = ARRAYSIZE(text);
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        if (caption == text) {
            SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
            return ShownPage(frame);
        }
    }
    return nullptr;
}

inline bool Ticked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}
inline bool Enabled(HWND page, int id) {
    return IsWindowEnabled(GetDlgItem(page, id)) != FALSE;
}
inline void SetItemText(HWND page, int id, const std::wstring& text) {
    SetDlgItemTextW(page, id, text.c_str());
}
inline std::wstring ComboText(HWND page, int id) {
    HWND combo = GetDlgItem(page, id);
    const auto index = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return L"";
    wchar_t text[64] = L"";
    SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// The texts of a message box (or any dialog's static texts), joined.
inline std::wstring StaticTexts(HWND dialog) {
    std::wstring texts;
    EnumChildWindows(
        dialog,
        [](HWND child, LPARAM data) -> BOOL {
            wchar_t className[16] = L"";
            GetClassNameW(child, className, ARRAYSIZE(className));
            if (_wcsicmp(className, L"Static") == 0)
                *reinterpret_cast<std::wstring*>(data) += WindowText(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// Runs `action`; a dialog it opens (other than `except`) is closed with its first button after
// its texts were kept. The texts, or "" when nothing opened.
inline std::wstring MessageAfter(const std::function<void()>& action, std::vector<HWND> except) {
    std::wstring shown;
    bool answered = false;
    AnswerNextDialog(
        [&](HWND box) {
            shown = StaticTexts(box);
            answered = true;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        },
        std::move(except));
    action();
    PumpUntil([&] { return answered; }, 300);
    AnswerNextDialog({}, {});  // nothing may answer a later dialog
    return shown;
}

// The whole file; "" when it cannot be read.
inline std::string FileBytes(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    std::string bytes(static_cast<size_t>(size), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(size));
    return bytes;
}

// The folder of the running test program, with its trailing backslash.
inline std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH] = L"";
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder = path;
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

}  // namespace tw::uitest
