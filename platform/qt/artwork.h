// The program's bitmaps, drawn from their vector sources (resources/art/<id>.svg, compiled
// in as Qt resources), so that they stay crisp at every scale; at the scales the build
// prepares, the pictures it rendered from them. A bitmap without a drawing shows as a
// neutral grey box of its size, so a missing picture is seen, never silently lost.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform::qt {

class Artwork {
public:
    static bool Has(int bitmapId);
    // The bitmap's size in the dialog's pixels: the bitmap table's, else the drawing's own,
    // else 16 by 16.
    static QSize SizeOf(int bitmapId);
    // Draws the bitmap into the rectangle (in the painter's coordinates) at full quality.
    static void Draw(QPainter& painter, int bitmapId, const QRectF& target);
    // The bitmap at `size` dialog pixels times `scale`, for widgets that show pictures.
    static QPixmap Pixmap(int bitmapId, QSize size, int scale);
    static QIcon Icon(int bitmapId, QSize size, int scale);
};

}  // namespace platform::qt
