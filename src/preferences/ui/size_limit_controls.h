#pragma once
// The size limits of the duplicates and size pages: "Размер больше" (330) with its value (368),
// "Размер меньше" (333) with its value (373), and the unit of both (346). A value can be typed
// only while its box is ticked.
#include <windows.h>

#include <cstdint>

namespace tw {

struct SizeLimits {
    bool useLower = false;
    std::int32_t lower = 0;
    bool useUpper = false;
    std::int32_t upper = 0;
    std::int32_t unit = 0;
};

class CSizeLimitControls {
  public:
    void Show(HWND page, const SizeLimits& limits);
    // A click on one of the two boxes.
    void OnCommand(HWND page, int id);
    // The limits as the controls hold them (the page's record applies the limit rules). False when
    // a ticked value is not a whole number from 0 up (the user is told why); `limits` is then as it
    // was. A value whose box is not ticked is kept when it cannot be read.
    bool Take(HWND page, SizeLimits& limits) const;
};

}  // namespace tw
