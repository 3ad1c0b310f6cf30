#pragma once
// Where the main window opens, from the rectangle the settings kept: the monitor it was on may
// be gone or smaller now, and a hand-edited file may hold anything.
#include <cstdint>
#include <span>

namespace tw {

// A rectangle in screen coordinates; right and bottom lie just outside it.
struct WindowRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const WindowRect&) const = default;
};

struct WindowSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// `saved` as the window opens. It is at least `minimum` in size (an empty or inverted rectangle
// keeps its top-left corner and takes that size), then it is moved inside the work area it
// overlaps most, or the nearest one when it overlaps none, and clipped to that area where it is
// larger. Without work areas it only gets its minimum size.
WindowRect PlaceWindow(const WindowRect& saved, std::span<const WindowRect> workAreas,
                       WindowSize minimum);

}  // namespace tw
