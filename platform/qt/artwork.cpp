#include "platform/qt/artwork.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <utility>

#include "platform/ui/bitmaps.h"

namespace platform::qt {

namespace {

// One renderer per drawing, loaded on first use; nullptr remembers a missing drawing.
QSvgRenderer* Renderer(int bitmapId) {
    static std::map<int, std::unique_ptr<QSvgRenderer>> cache;
    auto it = cache.find(bitmapId);
    if (it == cache.end()) {
        std::unique_ptr<QSvgRenderer> renderer;
        const QString path = QStringLiteral(":/art/%1.svg").arg(QString::fromStdString(BitmapArtName(bitmapId)));
        if (QFile::exists(path)) {
            renderer = std::make_unique<QSvgRenderer>(path);
            if (!renderer->isValid()) renderer.reset();
        }
        it = cache.emplace(bitmapId, std::move(renderer)).first;
    }
    return it->second.get();
}

// The drawing rendered once at its own size times a whole scale, kept for every later paint
// at that scale: a repaint of the dashboard copies pixels instead of filling the paths
// again.
const QImage& Kept(int bitmapId, int scale) {
    static std::map<std::pair<int, int>, QImage> kept;
    auto it = kept.find({bitmapId, scale});
    if (it == kept.end()) {
        QImage image(Artwork::SizeOf(bitmapId) * scale, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        Renderer(bitmapId)->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())));
        painter.end();
        image.setDevicePixelRatio(scale);
        it = kept.emplace(std::make_pair(bitmapId, scale), std::move(image)).first;
    }
    return it->second;
}

// The whole scale at which the painter puts the target's corner on a device pixel and
// does nothing but scale and move, or 0 when it does more (or the target is not the
// drawing's own size), and the drawing must be rendered in place.
int KeptScale(const QPainter& painter, int bitmapId, const QRectF& target) {
    const QTransform& t = painter.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != t.m22() || target.size() != QSizeF(Artwork::SizeOf(bitmapId)))
        return 0;
    const int scale = static_cast<int>(t.m11());
    const QPointF corner = t.map(target.topLeft());
    if (scale < 1 || scale > 8 || t.m11() != scale || corner != corner.toPoint()) return 0;
    return scale;
}

}  // namespace

bool Artwork::Has(int bitmapId) { return Renderer(bitmapId) != nullptr; }

QSize Artwork::SizeOf(int bitmapId) {
    if (const auto size = BitmapPixelSize(bitmapId)) return QSize(size->width, size->height);
    if (QSvgRenderer* r = Renderer(bitmapId)) return r->defaultSize();
    return QSize(16, 16);
}

void Artwork::Draw(QPainter& painter, int bitmapId, const QRectF& target) {
    if (QSvgRenderer* r = Renderer(bitmapId)) {
        if (const int scale = KeptScale(painter, bitmapId, target)) {
            painter.drawImage(target.topLeft(), Kept(bitmapId, scale));
        } else {
            r->render(&painter, target);
        }
        return;
    }
    painter.save();
    painter.setPen(QPen(QColor(128, 128, 128), 0));
    painter.setBrush(QColor(214, 214, 214));
    painter.drawRect(target.adjusted(0, 0, -0.5, -0.5));
    painter.drawLine(target.topLeft(), target.bottomRight());
    painter.drawLine(target.topRight(), target.bottomLeft());
    painter.restore();
}

QPixmap Artwork::Pixmap(int bitmapId, QSize size, int scale) {
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, bitmapId, QRectF(QPointF(0, 0), QSizeF(size * scale)));
    return pixmap;
}

QIcon Artwork::Icon(int bitmapId, QSize size, int scale) { return QIcon(Pixmap(bitmapId, size, scale)); }

}  // namespace platform::qt
