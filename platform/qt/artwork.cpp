#include "platform/qt/artwork.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QResource>
#include <QSvgRenderer>
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "platform/qt/drawing_render.h"
#include "platform/ui/bitmaps.h"

namespace platform::qt {

namespace {

// Pictures are kept up to this scale; a larger one is rendered at every paint.
constexpr int kLargestKeptScale = 8;

QString ArtName(int bitmapId) { return QString::fromStdString(BitmapArtName(bitmapId)); }

// One renderer per drawing, loaded on first use; nullptr remembers a missing drawing.
QSvgRenderer* Renderer(int bitmapId) {
    static std::map<int, std::unique_ptr<QSvgRenderer>> cache;
    auto it = cache.find(bitmapId);
    if (it == cache.end()) {
        std::unique_ptr<QSvgRenderer> renderer;
        const QString path = QStringLiteral(":/art/%1.svg").arg(ArtName(bitmapId));
        if (QFile::exists(path)) {
            renderer = std::make_unique<QSvgRenderer>(path);
            if (!renderer->isValid()) renderer.reset();
        }
        it = cache.emplace(bitmapId, std::move(renderer)).first;
    }
    return it->second.get();
}

QString PreparedPath(int bitmapId, int scale) {
    return QStringLiteral(":/art/") + PreparedPictureName(ArtName(bitmapId), scale);
}

// The picture the build prepared of the drawing at `pixels`, its bytes used in place; a null
// image where the build prepared none at that size.
QImage Prepared(int bitmapId, QSize pixels, int scale) {
    const QResource resource(PreparedPath(bitmapId, scale));
    const qsizetype rowBytes = pixels.width() * qsizetype{4};
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() != rowBytes * pixels.height() || reinterpret_cast<std::uintptr_t>(resource.data()) % 4 != 0)
        return {};
    return QImage(resource.data(), pixels.width(), pixels.height(), rowBytes, QImage::Format_ARGB32_Premultiplied);
}

// The drawing at its own size times a whole scale, made once and kept for every later paint
// at that scale: a repaint of the dashboard copies pixels instead of filling the paths
// again. The build prepares the common scales; others are rendered here at first use. A
// missing drawing keeps a null image.
const QImage& Kept(int bitmapId, int scale) {
    static std::map<std::pair<int, int>, QImage> kept;
    auto it = kept.find({bitmapId, scale});
    if (it == kept.end()) {
        const QSize pixels = Artwork::SizeOf(bitmapId) * scale;
        // Kept at a device pixel ratio of 1: setting another would copy a prepared picture.
        QImage image = Prepared(bitmapId, pixels, scale);
        if (image.isNull())
            if (QSvgRenderer* renderer = Renderer(bitmapId)) image = RenderDrawing(*renderer, pixels);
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
    if (scale < 1 || scale > kLargestKeptScale || t.m11() != scale || corner != corner.toPoint()) return 0;
    return scale;
}

}  // namespace

// The build prepares a picture of every drawing that reads; only others are read to find out.
bool Artwork::Has(int bitmapId) {
    return QResource(PreparedPath(bitmapId, 1)).isValid() || Renderer(bitmapId) != nullptr;
}

QSize Artwork::SizeOf(int bitmapId) {
    if (const auto size = BitmapPixelSize(bitmapId)) return QSize(size->width, size->height);
    if (QSvgRenderer* r = Renderer(bitmapId)) return r->defaultSize();
    return QSize(16, 16);
}

void Artwork::Draw(QPainter& painter, int bitmapId, const QRectF& target) {
    if (const int scale = KeptScale(painter, bitmapId, target)) {
        if (const QImage& kept = Kept(bitmapId, scale); !kept.isNull()) {
            if (painter.device()->devicePixelRatio() == 1) {
                // A straight copy of rows at the corner's device pixel, without the scaled
                // path's span machinery. Qt hands a copy of 96 rows or more to helper
                // threads, which cost more to start and wait for than the copy itself:
                // bands of 64 rows stay on this thread.
                constexpr int kBandRows = 64;
                const QPoint corner = painter.combinedTransform().map(target.topLeft()).toPoint();
                painter.save();
                painter.resetTransform();
                for (int row = 0; row < kept.height(); row += kBandRows)
                    painter.drawImage(corner + QPoint(0, row), kept,
                                      QRect(0, row, kept.width(), std::min(kBandRows, kept.height() - row)));
                painter.restore();
            } else {
                painter.drawImage(target, kept);
            }
            return;
        }
    } else if (QSvgRenderer* r = Renderer(bitmapId)) {
        r->render(&painter, target);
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
    // At the drawing's own size the kept picture is the pixmap, pixel for pixel.
    if (size == SizeOf(bitmapId) && scale >= 1 && scale <= kLargestKeptScale) {
        if (const QImage& kept = Kept(bitmapId, scale); !kept.isNull()) {
            return QPixmap::fromImage(kept, Qt::NoOpaqueDetection);
        }
    }
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, bitmapId, QRectF(QPointF(0, 0), QSizeF(size * scale)));
    return pixmap;
}

QIcon Artwork::Icon(int bitmapId, QSize size, int scale) { return QIcon(Pixmap(bitmapId, size, scale)); }

}  // namespace platform::qt
