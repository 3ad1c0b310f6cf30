#pragma once
// The preferences frame (dialog 130): the captions of its pages in a tree on the left, the chosen
// page on the right under a caption bar that shows its caption beside the banner, and OK,
// "Отмена" and "Помощь". A page's window is made the first time its caption is chosen. OK asks
// every page made so far to take its data; a page that refuses is shown and the frame stays.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/raii.h"
#include "preferences/ui/preferences_page.h"

namespace tw {

class CPreferencesFrame : public CDialog {
  public:
    // `openHelp` is what "Помощь" does, given the frame as the owner.
    explicit CPreferencesFrame(std::function<void(HWND owner)> openHelp);

    // Before the frame is shown; the first page added is shown first.
    void AddPage(UINT captionId, std::unique_ptr<CPreferencesPage> page);

    size_t PageCount() const { return pages_.size(); }
    CPreferencesPage& Page(size_t index) { return *pages_[index].page; }
    // The page shown now, as its index.
    size_t Shown() const { return shown_; }
    // Shows page `index`, making its window first when needed, and selects its caption.
    void ShowPage(size_t index);

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnOK() override;

  private:
    struct Entry {
        std::wstring caption;
        std::unique_ptr<CPreferencesPage> page;
        HTREEITEM item = nullptr;
    };

    bool MakePage(Entry& entry);
    void DrawCaptionBar(const DRAWITEMSTRUCT& draw);

    std::function<void(HWND)> openHelp_;
    std::vector<Entry> pages_;
    size_t shown_ = 0;
    bool showing_ = false;  // while ShowPage selects a caption itself
    CFont captionFont_;
};

}  // namespace tw
