#include "platform/ui/controls/Image.h"

#include "platform/foundation/Bundle.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {
namespace {

qreal pixelRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

} // namespace

bool Image::exists(const QString& name) { return !name.isEmpty() && !Bundle::main().pathForImage(name).isEmpty(); }

QSize Image::naturalSize(const QString& name)
{
    const QString path = name.isEmpty() ? QString() : Bundle::main().pathForImage(name);
    if (path.isEmpty())
        return {};
    if (path.endsWith(".svg", Qt::CaseInsensitive))
        return QSvgRenderer(path).defaultSize();
    QSize size = QImageReader(path).size();
    if (path.contains("@2x."))
        size /= 2;
    return size;
}

QPixmap Image::pixmap(const QString& name, QSize points)
{
    const QString path = name.isEmpty() ? QString() : Bundle::main().pathForImage(name);
    if (path.isEmpty() || points.isEmpty())
        return {};
    const qreal dpr = pixelRatio();
    QSize natural = naturalSize(name);
    if (natural.isEmpty())
        return {};
    const QSize target = natural.scaled(points, Qt::KeepAspectRatio) * dpr;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (path.endsWith(".svg", Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        QPainter painter(&image);
        renderer.render(&painter);
    } else {
        QImage source(path);
        if (source.isNull())
            return {};
        image = source.scaled(target, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    image.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(image);
}

QPixmap Image::tinted(const QPixmap& pixmap, const QColor& color)
{
    if (pixmap.isNull())
        return pixmap;
    QPixmap out(pixmap.size());
    out.setDevicePixelRatio(pixmap.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.drawPixmap(0, 0, pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(QRect(QPoint(0, 0), pixmap.size()), color);
    return out;
}

QByteArray Image::pngRepresentation(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

} // namespace platform
