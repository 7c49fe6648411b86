// Dialog units to pixels, as the handheld maps them: its dialog font has a base unit of
// 7 pixels across and 13 down, a dialog unit is a quarter of the first and an eighth of
// the second. The desktop rendering multiplies the result by its whole-window scale.
#pragma once

#include "platform/ui/geometry.h"

namespace platform {

inline constexpr int kBaseUnitX = 7;
inline constexpr int kBaseUnitY = 13;

// Each of x, y, width and height is mapped on its own and rounded to the nearest pixel
// (halves away from zero), as the handheld's dialog manager does.
int DialogUnitsToPixelsX(int units);
int DialogUnitsToPixelsY(int units);
Rect DialogUnitsToPixels(const Rect& units);
Size DialogUnitsToPixels(const Size& units);

}  // namespace platform
