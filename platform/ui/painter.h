// What a dialog's OnPaint draws with. Coordinates are the dialog's own pixels as on the
// handheld (dialog units mapped by DialogUnitsToPixels, origin at the top-left corner of
// the dialog's client area); the desktop rendering scales the whole drawing on top.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/geometry.h"

namespace platform {

struct TextStyle {
    Color color = kBlack;
    int pixelHeight = 11;  // character height in pixels, as the handheld's fonts give it
    bool bold = false;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    std::u16string face{};  // a typeface by name; the dialog font where it is missing or empty
};

class Painter {
public:
    virtual ~Painter() = default;

    // Draws the bitmap with this resource id at its own pixel size (BitmapPixelSize) with
    // its top-left corner at x, y: a plain copy, no stretching. An unknown id draws nothing.
    virtual void DrawBitmap(int bitmapId, int x, int y) = 0;
    // One line of text inside the rectangle, cut at its edges.
    virtual void DrawText(const Rect& rect, std::u16string_view text, const TextStyle& style = {}) = 0;
    // A line from (x1, y1) to (x2, y2), both ends included.
    virtual void DrawLine(int x1, int y1, int x2, int y2, Color color = kBlack, int width = 1) = 0;
    virtual void FillRect(const Rect& rect, Color color) = 0;
};

}  // namespace platform
