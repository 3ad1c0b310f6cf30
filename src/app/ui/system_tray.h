#pragma once
// The notification-area icon of the main window: shown while the window is hidden in the tray,
// with a menu on a right click whose default item runs on a double click.
#include <windows.h>
#include <shellapi.h>

#include <string>

namespace tw {

class CSystemTray {
  public:
    CSystemTray() = default;
    ~CSystemTray() { HideIcon(); }
    CSystemTray(const CSystemTray&) = delete;
    CSystemTray& operator=(const CSystemTray&) = delete;

    // Adds the icon. `menuId` is both the icon's identifier and the resource number of its menu;
    // the menu's commands go to `owner`. False when the shell refused the icon.
    bool Create(HWND owner, UINT callbackMessage, const std::wstring& tip, HICON icon, UINT menuId);
    bool Created() const { return created_; }

    bool ShowIcon();  // adds the icon to the tray when it is not there
    bool HideIcon();  // removes it
    bool IsShown() const { return shown_; }
    void SetIcon(HICON icon);
    void SetTooltip(const std::wstring& tip);
    const std::wstring& Tooltip() const { return tip_; }
    void SetDefaultMenuItem(UINT item, bool byPosition);

    // Animates the window into the tray area (or out of it) when the system animates windows.
    static void AnimateToTray(HWND window);
    static void AnimateFromTray(HWND window);

    // The callback message: a right click shows the menu, a double click runs the default item.
    void OnNotify(WPARAM wParam, LPARAM lParam);

  private:
    NOTIFYICONDATAW Data(UINT flags) const;
    void ShowMenu();
    void RunDefault();

    HWND owner_ = nullptr;
    UINT callbackMessage_ = 0;
    UINT menuId_ = 0;
    HICON icon_ = nullptr;
    std::wstring tip_;
    UINT defaultItem_ = 0;
    bool defaultByPosition_ = true;
    bool created_ = false;
    bool shown_ = false;
};

}  // namespace tw
