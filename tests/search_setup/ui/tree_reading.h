#pragma once
// Reading and clicking a folder tree the way a user sees it (header-only: only *_test.cpp files
// are built into the UI tests).
#include <windows.h>
#include <commctrl.h>

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/text_case.h"
#include "search_setup/folder_paths.h"
#include "platform/win32/utf16.h"
#include "ui_harness/ui_test_support.h"

namespace tw::uitest {

inline std::string TreeItemText(HWND tree, HTREEITEM item) {
    wchar_t text[MAX_PATH] = L"";
    TVITEMW data{};
    data.mask = TVIF_HANDLE | TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = ARRAYSIZE(text);
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return Narrow(text);
}

inline HTREEITEM TreeChild(HWND tree, HTREEITEM parent) {
    return reinterpret_cast<HTREEITEM>(SendMessageW(
        tree, TVM_GETNEXTITEM, parent ? TVGN_CHILD : TVGN_ROOT, reinterpret_cast<LPARAM>(parent)));
}

inline HTREEITEM TreeNext(HWND tree, HTREEITEM item) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

// The texts of the children of `parent` (null: the top items), in tree order.
inline std::vector<std::string> ChildTexts(HWND tree, HTREEITEM parent) {
    std::vector<std::string> texts;
    for (HTREEITEM item = TreeChild(tree, parent); item; item = TreeNext(tree, item))
        texts.push_back(TreeItemText(tree, item));
    return texts;
}

// The item at `path` (item texts from the top down, compared without regard to case), or null.
inline HTREEITEM FindTreeItem(HWND tree, const std::string& path) {
    HTREEITEM parent = nullptr;
    for (const std::string& level : SplitFolderPath(path)) {
        HTREEITEM found = nullptr;
        for (HTREEITEM item = TreeChild(tree, parent); item && !found; item = TreeNext(tree, item))
            if (EqualsNoCase(TreeItemText(tree, item), level))
                found = item;
        if (!found)
            return nullptr;
        parent = found;
    }
    return parent;
}

inline bool IsTicked(HWND tree, HTREEITEM item) {
    const auto state = static_cast<UINT>(
        SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_STATEIMAGEMASK));
    return (state >> 12) == 2;
}

inline void CollectTicked(HWND tree, HTREEITEM parent, const std::string& path,
                          std::vector<std::string>& out) {
    for (HTREEITEM item = TreeChild(tree, parent); item; item = TreeNext(tree, item)) {
        const std::string itemPath = path + TreeItemText(tree, item) + "\\";
        if (IsTicked(tree, item))
            out.push_back(itemPath);
        CollectTicked(tree, item, itemPath, out);
    }
}

// Every ticked item (ticked children of ticked items included), in tree order.
inline std::vector<std::string> TickedItems(HWND tree) {
    std::vector<std::string> out;
    CollectTicked(tree, nullptr, "", out);
    return out;
}

// Clicks the check box of a visible item with the left mouse button.
inline void ClickCheckBox(HWND tree, HTREEITEM item) {
    SendMessageW(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    RECT label{};
    // TVM_GETITEMRECT takes the item in the rectangle's first bytes.
    std::memcpy(&label, &item, sizeof(item));
    SendMessageW(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&label));
    const int y = (label.top + label.bottom) / 2;
    for (int x = label.left - 1; x >= 0; --x) {
        TVHITTESTINFO hit{};
        hit.pt = {x, y};
        SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        if (hit.hItem == item && (hit.flags & TVHT_ONITEMSTATEICON)) {
            PostMessageW(tree, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            PostMessageW(tree, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            Pump(150);
            return;
        }
    }
    ADD_FAILURE() << "no check box at " << TreeItemText(tree, item);
}

// Both paths name the same folder: equal without regard to case, trailing backslash ignored.
inline bool SamePath(const std::string& a, const std::string& b) {
    return EqualsNoCase(WithTrailingBackslash(a), WithTrailingBackslash(b));
}

inline bool SamePaths(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SamePath(a[i], b[i]))
            return false;
    return true;
}

}  // namespace tw::uitest
