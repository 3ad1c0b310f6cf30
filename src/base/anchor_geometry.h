#pragma once
// Where a child control goes when its parent is resized: the geometry behind AnchorLayout, free
// of any window so that it can be tested on its own.

namespace tw {

enum AnchorFlags : unsigned {
    kAnchorLeft = 1,
    kAnchorRight = 2,
    kAnchorTop = 4,
    kAnchorBottom = 8,
    kAnchorHideOutside = 16,  // hidden while the new rectangle is not wholly inside the client area
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
};

struct AnchoredPlacement {
    Rect rect;
    bool visible = true;  // false only with kAnchorHideOutside when the rectangle does not fit
};

// `reference` is the client size when the control was registered, `recorded` its rectangle then,
// `current` its rectangle now and `client` the client size now (all in client coordinates).
// Left and right together stretch; one of them alone keeps the current width; neither keeps the
// current position. The same vertically with top and bottom.
AnchoredPlacement ComputeAnchoredRect(unsigned flags, Size reference, const Rect& recorded,
                                      const Rect& current, Size client);

}  // namespace tw
