/*
 * Keeps a notification-area icon for an owner window and routes its clicks. Create stores the
 * owner, callback message, tip, icon and menu id, then ShowIcon adds the icon; SetIcon and
 * SetTooltip store new values and pass them to the shell only while the icon is shown. Data builds
 * every shell request from those fields. OnNotify turns a right click into the resource menu and a
 * double click into its default command, posted as WM_COMMAND. The animation helpers draw the
 * caption moving between the window and the taskbar's notification area.
 */
#include "app/ui/system_tray.h"

#include "platform/win32/raii.h"
#include "framework/resources.h"

namespace tw {
namespace {

RECT TrayArea() {
    RECT area{};
    // Prefers the notification area inside the taskbar, falling back to the whole taskbar
    // rectangle.
    if (HWND tray = FindWindowW(L"Shell_TrayWnd", nullptr)) {
        if (HWND notify = FindWindowExW(tray, nullptr, L"TrayNotifyWnd", nullptr))
            GetWindowRect(notify, &area);
        else
            GetWindowRect(tray, &area);
        return area;
    }
    // No taskbar: aim at the bottom right corner of the work area.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // A 32-pixel square in the corner gives the animation a small target.
    area.left = area.right - 32;
    area.top = area.bottom - 32;
    return area;
}

bool WindowAnimationOn() {
    ANIMATIONINFO info{sizeof(info), 0};
    // A failed query counts as animation off, as does a zero iMinAnimate.
    return SystemParametersInfoW(SPI_GETANIMATION, sizeof(info), &info, 0) && info.iMinAnimate;
}

}  // namespace

NOTIFYICONDATAW CSystemTray::Data(UINT flags) const {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = owner_;
    // The menu id doubles as uID, so later modify and delete requests find the icon added under
    // the same id.
    data.uID = menuId_;
    data.uFlags = flags;
    data.uCallbackMessage = callbackMessage_;
    data.hIcon = icon_;
    // lstrcpynW cuts a long tip to fit the fixed szTip buffer and keeps it terminated.
    lstrcpynW(data.szTip, tip_.c_str(), ARRAYSIZE(data.szTip));
    return data;
}

bool CSystemTray::Create(HWND owner, UINT callbackMessage, const std::wstring& tip, HICON icon,
                         UINT menuId) {
    owner_ = owner;
    callbackMessage_ = callbackMessage;
    tip_ = tip;
    icon_ = icon;
    menuId_ = menuId;
    // Set before ShowIcon, which refuses to run without it, and cleared again when the shell
    // rejects the icon.
    created_ = true;
    if (!ShowIcon()) {
        created_ = false;
        return false;
    }
    return true;
}

bool CSystemTray::ShowIcon() {
    if (!created_)
        return false;
    // Repeated calls never add a second icon.
    if (shown_)
        return true;
    NOTIFYICONDATAW data = Data(NIF_MESSAGE | NIF_ICON | NIF_TIP);
    shown_ = Shell_NotifyIconW(NIM_ADD, &data) != FALSE;
    return shown_;
}

bool CSystemTray::HideIcon() {
    if (!shown_)
        return true;
    // Deletion needs only the window and id, so no flags are set; the shell's answer is ignored
    // and the icon counts as gone.
    NOTIFYICONDATAW data = Data(0);
    Shell_NotifyIconW(NIM_DELETE, &data);
    shown_ = false;
    return true;
}

void CSystemTray::SetIcon(HICON icon) {
    icon_ = icon;
    if (!shown_)
        return;
    NOTIFYICONDATAW data = Data(NIF_ICON);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void CSystemTray::SetTooltip(const std::wstring& tip) {
    tip_ = tip;
    if (!shown_)
        return;
    NOTIFYICONDATAW data = Data(NIF_TIP);
    Shell_NotifyIconW(NIM_MODIFY, &data);
}

void CSystemTray::SetDefaultMenuItem(UINT item, bool byPosition) {
    defaultItem_ = item;
    defaultByPosition_ = byPosition;
}

void CSystemTray::AnimateToTray(HWND window) {
    if (!WindowAnimationOn())
        return;
    RECT from{}, to = TrayArea();
    GetWindowRect(window, &from);
    DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
}

void CSystemTray::AnimateFromTray(HWND window) {
    if (!WindowAnimationOn())
        return;
    RECT from = TrayArea(), to{};
    GetWindowRect(window, &to);
    DrawAnimatedRects(window, IDANI_CAPTION, &from, &to);
}

void CSystemTray::OnNotify(WPARAM wParam, LPARAM lParam) {
    // Callbacks for any other icon id are ignored.
    if (wParam != menuId_)
        return;
    switch (LOWORD(lParam)) {
        case WM_RBUTTONUP:
        case WM_CONTEXTMENU:
            ShowMenu();
            break;
        case WM_LBUTTONDBLCLK:
            RunDefault();
            break;
        default:
            break;
    }
}

void CSystemTray::ShowMenu() {
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(menuId_)));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu.Get(), 0);
    // The stored default item is marked on the popup before it opens, by position or by command as
    // set.
    SetMenuDefaultItem(popup, defaultItem_, defaultByPosition_);
    POINT at{};
    GetCursorPos(&at);
    // The owner must be foreground or the menu does not close when the user clicks elsewhere.
    SetForegroundWindow(owner_);
    // Without TPM_RETURNCMD, the chosen command arrives at the owner as an ordinary WM_COMMAND.
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, at.x, at.y, 0, owner_, nullptr);
    // The posted WM_NULL makes the owner handle a message right after the menu returns, so the
    // next opening behaves like the first.
    PostMessageW(owner_, WM_NULL, 0, 0);
}

void CSystemTray::RunDefault() {
    CMenu menu(LoadMenuW(ResourceModule(), MAKEINTRESOURCEW(menuId_)));
    if (!menu)
        return;
    HMENU popup = GetSubMenu(menu.Get(), 0);
    const UINT command =
        defaultByPosition_ ? GetMenuItemID(popup, static_cast<int>(defaultItem_)) : defaultItem_;
    if (command != static_cast<UINT>(-1))
        PostMessageW(owner_, WM_COMMAND, command, 0);
}

}  // namespace tw
