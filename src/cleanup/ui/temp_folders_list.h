#pragma once
// The list of the temporary-files page: one row per group of folders with its name, size and
// description, and a check box that says whether "delete contents" takes the group.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "cleanup/temp_groups.h"

namespace tw {

class CTempFoldersList {
  public:
    // Takes over the list control: styles, columns and the system's small icons.
    void Attach(HWND list);
    HWND Handle() const { return list_; }

    // Shows `groups`, one row each, check boxes clear and sizes still being counted.
    void Show(const std::vector<TempGroup>& groups);
    void ShowSize(size_t row, std::uint64_t bytes);
    // A size whose counting was cancelled: the cell is left empty.
    void ShowUncounted(size_t row);
    size_t Count() const;
    bool IsChecked(size_t row) const;
    void SetChecked(size_t row, bool checked);
    void FitColumns();

  private:
    HWND list_ = nullptr;
};

}  // namespace tw
