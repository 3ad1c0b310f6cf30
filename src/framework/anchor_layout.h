#pragma once
// Keeps child controls anchored to the edges of their parent as it is resized.
#include <windows.h>

#include <vector>

#include "base/anchor_geometry.h"

namespace tw {

class AnchorLayout {
  public:
    void SetParent(HWND parent) { parent_ = parent; }
    // Flags 0 registers nothing; the first registration records the parent's client size.
    void Add(HWND control, unsigned flags);
    // Re-places every registered control; called from the parent's size notification.
    void Resize();

  private:
    struct Entry {
        HWND control;
        unsigned flags;
        Rect recorded;
    };
    HWND parent_ = nullptr;
    bool hasReference_ = false;
    Size reference_;
    std::vector<Entry> entries_;
};

}  // namespace tw
