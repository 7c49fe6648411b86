/*
 * Implements QtPainter's drawing calls on the wrapped QPainter, in the dialog's own pixel
 * coordinates. The text and line calls wrap their font, pen and clip changes in save and restore,
 * so each call leaves the painter as it found it and no setting leaks into the next call.
 */
#include "platform/qt/qt_painter.h"

#include <QPainter>

#include "platform/qt/artwork.h"
#include "platform/qt/qt_text.h"

namespace platform::qt {

void QtPainter::DrawBitmap(int bitmapId, int x, int y) {
    // The bitmap keeps its natural size, with its top-left corner at (x, y).
    Artwork::Draw(m_painter, bitmapId, QRectF(QPointF(x, y), QSizeF(Artwork::SizeOf(bitmapId))));
}

// Text is one line in the scale-1 dialog font, trying the style's face before the dialog family,
// and is clipped to the rect; any alignment other than Left or Right centres it.
void QtPainter::DrawText(const Rect& rect, std::u16string_view text, const TextStyle& style) {
    m_painter.save();
    QFont font = DialogFont();
    if (!style.face.empty()) font.setFamilies({ToQString(style.face), font.family()});
    font.setPixelSize(style.pixelHeight);
    font.setBold(style.bold);
    m_painter.setFont(font);
    m_painter.setPen(ToQColor(style.color));
    int flags = Qt::TextSingleLine;
    flags |= style.align == HAlign::Left    ? Qt::AlignLeft
             : style.align == HAlign::Right ? Qt::AlignRight
                                            : Qt::AlignHCenter;
    flags |= style.valign == VAlign::Top      ? Qt::AlignTop
             : style.valign == VAlign::Bottom ? Qt::AlignBottom
                                              : Qt::AlignVCenter;
    const QRect r(rect.x, rect.y, rect.width, rect.height);
    m_painter.setClipRect(r, Qt::IntersectClip);
    m_painter.drawText(r, flags, ToQString(text));
    m_painter.restore();
}

void QtPainter::DrawLine(int x1, int y1, int x2, int y2, Color color, int width) {
    m_painter.save();
    // A one-pixel line of the handheld covers the pixel row, so it is drawn through the
    // middle of the pixels to stay sharp when scaled.
    m_painter.setPen(QPen(ToQColor(color), width, Qt::SolidLine, Qt::SquareCap));
    m_painter.drawLine(QPointF(x1 + 0.5, y1 + 0.5), QPointF(x2 + 0.5, y2 + 0.5));
    m_painter.restore();
}

void QtPainter::FillRect(const Rect& rect, Color color) {
    m_painter.fillRect(QRect(rect.x, rect.y, rect.width, rect.height), ToQColor(color));
}

}  // namespace platform::qt
