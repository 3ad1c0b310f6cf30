/*
 * Places the saved window rectangle on the current screens. The rectangle first grows to the
 * minimum size. It then takes the work area it overlaps most, or the nearest area by squared gap
 * when it overlaps none. Finally it is moved inside that area and shrunk where it is larger. All
 * sums use 64-bit boxes, and Narrow saturates the result back to 32 bits.
 */
#include "app/window_placement.h"

#include <algorithm>
#include <limits>

namespace tw {
namespace {

// Wide enough that no sum or difference of 32-bit coordinates overflows.
struct Box {
    std::int64_t left = 0;
    std::int64_t top = 0;
    std::int64_t right = 0;
    std::int64_t bottom = 0;
};

Box BoxOf(const WindowRect& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// Boxes that only touch or lie apart give 0. For example, (0,0,100,100) and (50,50,200,200) give
// 50 by 50, so 2500.
std::int64_t OverlapArea(const Box& a, const Box& b) {
    const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// The squared gap between two boxes that do not overlap (a double: the square of a gap between
// far-apart 32-bit coordinates does not fit 64 bits).
double GapSquared(const Box& a, const Box& b) {
    // Each term is 0 where the boxes' ranges on that axis overlap. With a.right 100 and b.left
    // 150, dx is 50.
    const auto dx =
        static_cast<double>(std::max<std::int64_t>({0, b.left - a.right, a.left - b.right}));
    const auto dy =
        static_cast<double>(std::max<std::int64_t>({0, b.top - a.bottom, a.top - b.bottom}));
    return dx * dx + dy * dy;
}

std::int32_t Narrow(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

WindowRect PlaceWindow(const WindowRect& saved, std::span<const WindowRect> workAreas,
                       WindowSize minimum) {
    Box box = BoxOf(saved);
    // An inverted rectangle has a negative width, so max gives the minimum; left and top stay as
    // saved.
    const std::int64_t width = std::max<std::int64_t>(box.right - box.left, minimum.width);
    const std::int64_t height = std::max<std::int64_t>(box.bottom - box.top, minimum.height);
    box.right = box.left + width;
    box.bottom = box.top + height;

    const WindowRect* best = nullptr;
    std::int64_t bestOverlap = 0;
    double bestGap = std::numeric_limits<double>::infinity();
    for (const WindowRect& area : workAreas) {
        const Box candidate = BoxOf(area);
        // Empty or inverted work areas can never be chosen.
        if (candidate.right <= candidate.left || candidate.bottom <= candidate.top)
            continue;
        const std::int64_t overlap = OverlapArea(box, candidate);
        const double gap = overlap > 0 ? 0 : GapSquared(box, candidate);
        // Only a strictly larger overlap wins, so ties keep the earlier area. Gaps count only
        // while no area overlaps at all.
        if (overlap > bestOverlap || (bestOverlap == 0 && overlap == 0 && gap < bestGap)) {
            best = &area;
            bestOverlap = overlap;
            bestGap = gap;
        }
    }
    if (best) {
        const Box area = BoxOf(*best);
        // The fitted size is at most the area's, so area.right - fitWidth is never below
        // area.left, as std::clamp requires. Example: area 0..1920 and box left 1800 with width
        // 400 give left 1520 and right 1920.
        const std::int64_t fitWidth = std::min(width, area.right - area.left);
        const std::int64_t fitHeight = std::min(height, area.bottom - area.top);
        box.left = std::clamp(box.left, area.left, area.right - fitWidth);
        box.top = std::clamp(box.top, area.top, area.bottom - fitHeight);
        box.right = box.left + fitWidth;
        box.bottom = box.top + fitHeight;
    }
    return {Narrow(box.left), Narrow(box.top), Narrow(box.right), Narrow(box.bottom)};
}

}  // namespace tw
