/*
 * Places a control again after a resize. Each axis is worked out on its own from the anchor flags,
 * with delta as the growth of the client area since the control was recorded. Only with
 * kAnchorHideOutside is the result marked hidden when it leaves the client area.
 */
#include "base/anchor_geometry.h"

namespace tw {
namespace {

// One axis: returns the new [low, high) edges.
void PlaceAxis(bool anchorLow, bool anchorHigh, int delta, int recordedLow, int recordedHigh,
               int currentLow, int currentHigh, int& low, int& high) {
    const int currentLength = currentHigh - currentLow;
    if (anchorLow && anchorHigh) {
        low = recordedLow;
        // Stretching example: recorded 10..90 with the client grown from 100 to 150 gives 10..140.
        high = recordedHigh + delta;
    } else if (anchorHigh) {
        high = recordedHigh + delta;
        // The high edge follows the client, and the low edge keeps the current length behind it.
        low = high - currentLength;
    } else if (anchorLow) {
        low = recordedLow;
        high = low + currentLength;
    } else {
        low = currentLow;
        high = currentHigh;
    }
}

}  // namespace

AnchoredPlacement ComputeAnchoredRect(unsigned flags, Size reference, const Rect& recorded,
                                      const Rect& current, Size client) {
    AnchoredPlacement placement;
    Rect& r = placement.rect;
    PlaceAxis((flags & kAnchorLeft) != 0, (flags & kAnchorRight) != 0,
              client.width - reference.width, recorded.left, recorded.right, current.left,
              current.right, r.left, r.right);
    PlaceAxis((flags & kAnchorTop) != 0, (flags & kAnchorBottom) != 0,
              client.height - reference.height, recorded.top, recorded.bottom, current.top,
              current.bottom, r.top, r.bottom);
    if ((flags & kAnchorHideOutside) != 0) {
        // A negative left or top, or an edge past the client size, hides the control.
        placement.visible =
            r.left >= 0 && r.top >= 0 && r.right <= client.width && r.bottom <= client.height;
    }
    return placement;
}

}  // namespace tw
