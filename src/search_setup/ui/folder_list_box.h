#pragma once
// A sorted list box of folders (the exclusion lists of the preference pages) with its context
// menu: add, change and delete lines through the folder dialog.
#include <windows.h>

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace tw {

class CFolderListBox {
  public:
    CFolderListBox() = default;
    ~CFolderListBox();
    CFolderListBox(const CFolderListBox&) = delete;
    CFolderListBox& operator=(const CFolderListBox&) = delete;

    // Takes over a list box (LBS_SORT keeps added lines in order); `files` and `recentFolders`
    // go to the folder dialog.
    void Attach(HWND listBox, std::vector<std::string>& recentFolders, IFileSystem& files);
    HWND Handle() const { return listBox_; }

    void SetFolders(const std::vector<std::string>& folders);
    std::vector<std::string> Folders() const;

    // The menu's commands, also sent to the list box as WM_COMMAND.
    void AddFolder();
    void ChangeSelected();
    void DeleteSelected();

  private:
    static LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);
    void Detach();
    void ShowMenu(POINT screen);
    int Selected() const;
    std::string Line(int index) const;
    // Runs the folder dialog from `path`; the chosen path, or empty after Cancel.
    std::string ChooseFolder(const std::string& path);

    HWND listBox_ = nullptr;
    std::vector<std::string>* recent_ = nullptr;
    IFileSystem* files_ = nullptr;
};

}  // namespace tw
