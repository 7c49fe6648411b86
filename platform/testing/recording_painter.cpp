/*
 * Records each drawing primitive as a DrawCall instead of drawing it, so tests can read back and
 * compare what a dialog painted. Every call keeps its kind and origin in x and y, with a rect
 * where the primitive has one, appended in drawing order.
 */
#include "platform/testing/recording_painter.h"

#include "platform/ui/bitmaps.h"

namespace headless {

void RecordingPainter::DrawBitmap(int bitmapId, int x, int y) {
    DrawCall call;
    call.kind = DrawCall::Kind::Bitmap;
    call.bitmap = bitmapId;
    call.x = x;
    call.y = y;
    // A bitmap whose size is unknown is recorded with zero width and height.
    const auto size = platform::BitmapPixelSize(bitmapId);
    call.rect = {x, y, size ? size->width : 0, size ? size->height : 0};
    m_calls.push_back(call);
}

void RecordingPainter::DrawText(const platform::Rect& rect, std::u16string_view text,
                                const platform::TextStyle& style) {
    DrawCall call;
    call.kind = DrawCall::Kind::Text;
    call.rect = rect;
    call.x = rect.x;
    call.y = rect.y;
    call.text = text;
    call.color = style.color;
    call.style = style;
    m_calls.push_back(call);
}

// The line width is not recorded, so lines that differ only in width record alike.
void RecordingPainter::DrawLine(int x1, int y1, int x2, int y2, platform::Color color, int /*width*/) {
    DrawCall call;
    call.kind = DrawCall::Kind::Line;
    call.x = x1;
    call.y = y1;
    call.x2 = x2;
    call.y2 = y2;
    call.color = color;
    m_calls.push_back(call);
}

void RecordingPainter::FillRect(const platform::Rect& rect, platform::Color color) {
    DrawCall call;
    call.kind = DrawCall::Kind::Fill;
    call.rect = rect;
    call.x = rect.x;
    call.y = rect.y;
    call.color = color;
    m_calls.push_back(call);
}

// Keeps the drawing order and repeats, one id per bitmap drawn.
std::vector<int> BitmapsOf(const std::vector<DrawCall>& calls) {
    std::vector<int> ids;
    for (const DrawCall& c : calls)
        if (c.kind == DrawCall::Kind::Bitmap) ids.push_back(c.bitmap);
    return ids;
}

std::vector<int> RecordingPainter::Bitmaps() const { return BitmapsOf(m_calls); }

}  // namespace headless
