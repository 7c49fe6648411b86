// A painter that draws nothing and remembers every call, so that tests can read what a
// dialog painted, in order.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/painter.h"

namespace headless {

struct DrawCall {
    enum class Kind { Bitmap, Text, Line, Fill };
    Kind kind = Kind::Bitmap;
    int bitmap = 0;       // Bitmap: the resource id
    int x = 0, y = 0;     // Bitmap: top-left corner; Line: first end
    int x2 = 0, y2 = 0;   // Line: second end
    platform::Rect rect;  // Text, Fill; Bitmap: the area it covers (its size from the bitmap table)
    std::u16string text;  // Text
    platform::Color color;
    platform::TextStyle style;  // Text
};

class RecordingPainter : public platform::Painter {
public:
    void DrawBitmap(int bitmapId, int x, int y) override;
    void DrawText(const platform::Rect& rect, std::u16string_view text, const platform::TextStyle& style) override;
    void DrawLine(int x1, int y1, int x2, int y2, platform::Color color, int width) override;
    void FillRect(const platform::Rect& rect, platform::Color color) override;

    const std::vector<DrawCall>& Calls() const { return m_calls; }
    // The bitmap ids drawn, in order.
    std::vector<int> Bitmaps() const;

private:
    std::vector<DrawCall> m_calls;
};

// The bitmap ids of a list of calls, in order.
std::vector<int> BitmapsOf(const std::vector<DrawCall>& calls);

}  // namespace headless
