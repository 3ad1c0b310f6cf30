#include <gtest/gtest.h>

#include "base/anchor_geometry.h"

namespace tw {
namespace {

constexpr Size kReference{400, 300};
constexpr Rect kRecorded{300, 20, 380, 50};  // 20 px from the right edge, 80 wide

TEST(AnchorGeometry, HorizontalAnchors) {
    struct Case {
        unsigned flags;
        Rect current;
        Rect expected;
    };
    const Case cases[] = {
        // Right edge only: keeps its distance from the right edge and its current width.
        {kAnchorRight, kRecorded, {400, 20, 480, 50}},
        {kAnchorRight, {300, 20, 350, 50}, {430, 20, 480, 50}},
        // Left and right: stretches with the parent.
        {kAnchorLeft | kAnchorRight, kRecorded, {300, 20, 480, 50}},
        // Left only: back to the recorded left edge with the current width.
        {kAnchorLeft, {310, 20, 370, 50}, {300, 20, 360, 50}},
        // Neither: stays where it is now.
        {kAnchorTop, {310, 25, 370, 55}, {310, 20, 370, 50}},
    };
    for (const Case& c : cases) {
        const AnchoredPlacement placement =
            ComputeAnchoredRect(c.flags, kReference, kRecorded, c.current, {500, 300});
        EXPECT_EQ(placement.rect, c.expected) << "flags " << c.flags;
        EXPECT_TRUE(placement.visible);
    }
}

TEST(AnchorGeometry, AllFourEdgesStretchBothWays) {
    const Rect tab{0, 40, 400, 300};
    const auto placement = ComputeAnchoredRect(
        kAnchorLeft | kAnchorRight | kAnchorTop | kAnchorBottom, kReference, tab, tab, {640, 480});
    EXPECT_EQ(placement.rect, (Rect{0, 40, 640, 480}));
}

TEST(AnchorGeometry, BottomAnchorMovesWithTheHeight) {
    const auto placement = ComputeAnchoredRect(kAnchorBottom, kReference, {10, 250, 90, 280},
                                               {10, 250, 90, 280}, {400, 200});
    EXPECT_EQ(placement.rect, (Rect{10, 150, 90, 180}));
}

TEST(AnchorGeometry, HideOutsideHidesUntilTheControlFitsAgain) {
    const unsigned flags = kAnchorLeft | kAnchorTop | kAnchorHideOutside;
    const Rect control{300, 20, 380, 50};
    // Shrunk below the control's right edge: hidden.
    auto placement = ComputeAnchoredRect(flags, kReference, control, control, {350, 300});
    EXPECT_FALSE(placement.visible);
    EXPECT_EQ(placement.rect, control);
    // Exactly fitting again: shown.
    placement = ComputeAnchoredRect(flags, kReference, control, control, {380, 300});
    EXPECT_TRUE(placement.visible);
    // Without the flag it never asks to hide.
    placement =
        ComputeAnchoredRect(kAnchorLeft | kAnchorTop, kReference, control, control, {100, 100});
    EXPECT_TRUE(placement.visible);
}

}  // namespace
}  // namespace tw
