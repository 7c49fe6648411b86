// How a drawing becomes a picture of whole pixels: the one way for the pictures the build
// prepares (motrix-prepare-art) and for those the program renders itself, so that the two
// match to the bit.
#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QSvgRenderer>

namespace platform::qt {

// The drawing filled into a transparent picture of `pixels`, premultiplied.
inline QImage RenderDrawing(QSvgRenderer& renderer, QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

// The file name of the prepared picture of drawing `name` (its SVG's base name) at `scale`:
// its raw premultiplied pixels, row after row, in the machine's byte order.
inline QString PreparedPictureName(const QString& name, int scale) {
    return QStringLiteral("%1@%2x.argb").arg(name).arg(scale);
}

}  // namespace platform::qt
