/*
 * Checks the mapping from dialog units to pixels against a table of rectangles, and checks that a
 * size maps the same way as a rectangle's coordinates.
 */
#include <gtest/gtest.h>

#include "platform/ui/dialog_units.h"

namespace {

// One case: units in, the expected pixels out, and a name printed when they differ.
struct UnitCase {
    const char* name;
    platform::Rect units;
    platform::Rect pixels;
};

// Across a unit is 7/4 pixel, down 13/8; halves round away from zero.
const UnitCase kCases[] = {
    {"origin", {0, 0, 0, 0}, {0, 0, 0, 0}},
    {"one unit rounds up", {1, 1, 1, 1}, {2, 2, 2, 2}},
    {"a half rounds away from zero", {2, 4, 2, 4}, {4, 7, 4, 7}},
    {"whole base units are exact", {4, 8, 8, 16}, {7, 13, 14, 26}},
    {"a quarter rounds down", {3, 3, 3, 3}, {5, 5, 5, 5}},
    {"dashboard size", {0, 0, 136, 159}, {0, 0, 238, 258}},
    {"banner placeholder", {2, 0, 106, 26}, {4, 0, 186, 42}},
    {"lights column", {108, 86, 28, 21}, {189, 140, 49, 34}},
    {"negative halves round away from zero", {-2, -4, 0, 0}, {-4, -7, 0, 0}},
};

TEST(DialogUnits, MapEachCoordinateOnItsOwn) {
    for (const UnitCase& c : kCases) EXPECT_EQ(platform::DialogUnitsToPixels(c.units), c.pixels) << c.name;
}

TEST(DialogUnits, SizesMapAsRectangles) {
    // 141 × 7/4 = 246.75 rounds to 247, and 144 × 13/8 = 234 exactly.
    EXPECT_EQ(platform::DialogUnitsToPixels(platform::Size{141, 144}), (platform::Size{247, 234}));
}

}  // namespace
