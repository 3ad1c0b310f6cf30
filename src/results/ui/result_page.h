#pragma once
// A tab page of search results (dialog 126): a column of buttons, the list, and the counters
// of all rows and of checked rows under it.
#include <windows.h>

#include "app/settings.h"
#include "framework/anchor_layout.h"
#include "framework/dialog.h"
#include "framework/page_context.h"
#include "results/ui/duplicates_list.h"
#include "results/ui/result_list.h"

namespace tw {

class CResultPage : public CDialog {
  public:
    explicit CResultPage(const PageContext& context);
    // A page of its own template that holds the result page's controls.
    CResultPage(UINT templateId, const PageContext& context);

    virtual CResultList& GetList() { return list_; }
    const PageContext& Context() const { return context_; }
    void SetSortingEnabled(bool enabled) { GetList().SetSortingEnabled(enabled); }

  protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code, HWND control) override;
    bool OnNotify(NMHDR* header, LRESULT& result) override;
    void OnSize(UINT type, int width, int height) override;
    // Enter and Esc inside a page must not destroy it.
    void OnOK() override {}
    void OnCancel() override {}

    // Commands that act on the files or the marks of the list (copy, move, compress, delete,
    // marking, filter, export, open, properties...).
    virtual void OnFileCommand(int id);

  private:
    PageContext context_;
    CResultList list_;
    AnchorLayout layout_;
};

class CDuplicatesPage : public CResultPage {
  public:
    explicit CDuplicatesPage(const PageContext& context);

    CResultList& GetList() override { return duplicates_; }
    CDuplicatesList& Duplicates() { return duplicates_; }

  private:
    CDuplicatesList duplicates_;
};

}  // namespace tw
