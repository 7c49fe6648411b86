#include "platform/qt/artwork.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>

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

}  // namespace

bool Artwork::Has(int bitmapId) { return Renderer(bitmapId) != nullptr; }

QSize Artwork::SizeOf(int bitmapId) {
    if (const auto size = BitmapPixelSize(bitmapId)) return QSize(size->width, size->height);
    if (QSvgRenderer* r = Renderer(bitmapId)) return r->defaultSize();
    return QSize(16, 16);
}

void Artwork::Draw(QPainter& painter, int bitmapId, const QRectF& target) {
    if (QSvgRenderer* r = Renderer(bitmapId)) {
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
    QPixmap pixmap(size * scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    Draw(painter, bitmapId, QRectF(QPointF(0, 0), QSizeF(size * scale)));
    return pixmap;
}

QIcon Artwork::Icon(int bitmapId, QSize size, int scale) { return QIcon(Pixmap(bitmapId, size, scale)); }

}  // namespace platform::qt
