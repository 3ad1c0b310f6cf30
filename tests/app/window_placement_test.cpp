/*
 * Checks PlaceWindow, which takes a saved window rectangle, the monitors' work areas and a minimum
 * size, and returns where the window should open. One table of cases covers windows that fit and
 * stay put, and windows on a vanished monitor or off an edge that are shifted back. It also covers
 * sizes below the minimum or above a screen, inverted and extreme rectangles, and desks with no
 * usable work area.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace tw {
namespace {

TEST(PlaceWindow, KeepsAWindowThatFitsAndBringsBackOneThatDoesNot) {
    // These span the full int32 range, whose width, right minus left, does not fit in 32 bits.
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // A primary monitor with a task bar below, a second one to its right and one to its left.
    const std::vector<WindowRect> desk = {
        {0, 0, 1920, 1040}, {1920, 0, 3200, 1024}, {-1280, 0, 0, 1024}};
    // Only 400 pixels high, lower than the 432 minimum height.
    const std::vector<WindowRect> small = {{0, 0, 640, 400}};
    struct Case {
        const char* what;
        WindowRect saved;
        std::vector<WindowRect> areas;
        WindowRect expected;
    };
    // A shifted window keeps its size: the one 800 wide at 5000 is moved so that it ends at the
    // right monitor's edge, 3200, and so starts at 2400.
    const std::vector<Case> cases = {
        {"fits the primary monitor", {100, 100, 900, 700}, desk, {100, 100, 900, 700}},
        {"fits the second monitor", {2000, 100, 2800, 700}, desk, {2000, 100, 2800, 700}},
        {"a monitor that is gone, right", {5000, 100, 5800, 700}, desk, {2400, 100, 3200, 700}},
        {"a monitor that is gone, left", {-3000, 200, -2200, 800}, desk, {-1280, 200, -480, 800}},
        {"above every monitor", {100, -3000, 900, -2400}, desk, {100, 0, 900, 600}},
        {"mostly on the second monitor", {1800, 100, 2600, 700}, desk, {1920, 100, 2720, 700}},
        {"half below the task bar", {100, 700, 900, 1300}, desk, {100, 440, 900, 1040}},
        {"the minimised marker: nearest is left",
         {-32000, -32000, -31840, -31973},
         desk,
         {-1280, 0, -740, 432}},
        {"larger than any monitor", {-50, -50, 4000, 3000}, desk, {0, 0, 1920, 1040}},
        {"the whole coordinate range", {kMin, kMin, kMax, kMax}, desk, {0, 0, 1920, 1040}},
        {"inverted: the minimum at its corner", {600, 500, 100, 100}, desk, {600, 500, 1140, 932}},
        {"a first start's 1, 1, 1, 1", {1, 1, 1, 1}, desk, {1, 1, 541, 433}},
        {"a screen smaller than the minimum", {10, 10, 300, 200}, small, {10, 0, 550, 400}},
        {"no monitor known", {5000, 5000, 5100, 5100}, {}, {5000, 5000, 5540, 5432}},
        {"an empty work area is no monitor",
         {5000, 100, 5800, 700},
         {{0, 0, 0, 0}},
         {5000, 100, 5800, 700}},
    };
    for (const Case& c : cases) {
        // The minimum is 540 by 432, as the first start's 1, 1, 1, 1 shows: it grows to 1, 1, 541,
        // 433.
        const WindowRect placed = PlaceWindow(c.saved, c.areas, {540, 432});
        EXPECT_EQ(placed, c.expected) << c.what << ": " << placed.left << ", " << placed.top << ", "
                                      << placed.right << ", " << placed.bottom;
    }
}

}  // namespace
}  // namespace tw
