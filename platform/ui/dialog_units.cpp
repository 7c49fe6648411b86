/*
 * Converts dialog units to pixels: x and width scale by kBaseUnitX/4, y and height by
 * kBaseUnitY/8, and each coordinate is rounded on its own.
 */
#include "platform/ui/dialog_units.h"

namespace platform {

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c) {
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // A negative product is rounded by its magnitude, so -2*7/4 = -3.5 gives -4, just as 3.5 gives
    // 4.
    return static_cast<int>(product >= 0 ? (product + half) / c : -((-product + half) / c));
}

}  // namespace

int DialogUnitsToPixelsX(int units) { return MulDiv(units, kBaseUnitX, 4); }
int DialogUnitsToPixelsY(int units) { return MulDiv(units, kBaseUnitY, 8); }

Rect DialogUnitsToPixels(const Rect& units) {
    return {DialogUnitsToPixelsX(units.x), DialogUnitsToPixelsY(units.y), DialogUnitsToPixelsX(units.width),
            DialogUnitsToPixelsY(units.height)};
}

Size DialogUnitsToPixels(const Size& units) {
    return {DialogUnitsToPixelsX(units.width), DialogUnitsToPixelsY(units.height)};
}

}  // namespace platform
