/*
 * Turns a picture, given as a decoded image or as a bundle resource name, into a pixmap of a
 * requested size in points. The decoded image wins where both are present. The last pixmap is kept
 * with its size and returned again while the same size is asked for.
 */
#include "platform/ui/controls/ImageSource.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/Image.h"

#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>

namespace platform {

ImageSource ImageSource::named(const QString& name)
{
    ImageSource source;
    source.m_name = name;
    return source;
}

ImageSource ImageSource::fromImage(const QImage& image)
{
    ImageSource source;
    source.m_image = image;
    return source;
}

bool ImageSource::isNull() const { return m_image.isNull() && !Image::exists(m_name); }

QSizeF ImageSource::naturalSize() const
{
    // An image 200 pixels wide at ratio 2 measures 100 points.
    if (!m_image.isNull())
        return QSizeF(m_image.size()) / m_image.devicePixelRatio();
    return Image::naturalSize(m_name);
}

QPixmap ImageSource::pixmap(QSize points) const
{
    if (points.isEmpty() || isNull())
        return {};
    if (!m_cached.isNull() && m_cachedSize == points)
        return m_cached;
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize pixels = points * dpr;
    QImage out;
    if (!m_image.isNull()) {
        out = m_image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        const QString path = Bundle::main().pathForImage(m_name);
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            // A vector picture is drawn straight at the target pixel size, so it stays sharp. The
            // fill is needed because a new QImage holds undefined pixels.
            out = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            out.fill(Qt::transparent);
            QSvgRenderer renderer(path);
            QPainter painter(&out);
            renderer.render(&painter);
        } else {
            out = QImage(path).scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
    }
    if (out.isNull())
        return {};
    // Set only after drawing, so that the SVG painter above works in plain pixels.
    out.setDevicePixelRatio(dpr);
    m_cached = QPixmap::fromImage(out);
    m_cachedSize = points;
    return m_cached;
}

} // namespace platform
