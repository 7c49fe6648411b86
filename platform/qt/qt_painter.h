// The Painter of the desktop rendering: draws on a QPainter that is already scaled from
// the dialog's pixels to the screen's.
#pragma once

#include "platform/ui/painter.h"

class QPainter;

namespace platform::qt {

class QtPainter : public Painter {
public:
    explicit QtPainter(QPainter& painter) : m_painter(painter) {}

    void DrawBitmap(int bitmapId, int x, int y) override;
    void DrawText(const Rect& rect, std::u16string_view text, const TextStyle& style) override;
    void DrawLine(int x1, int y1, int x2, int y2, Color color, int width) override;
    void FillRect(const Rect& rect, Color color) override;

private:
    QPainter& m_painter;
};

}  // namespace platform::qt
