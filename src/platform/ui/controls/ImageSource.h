#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace platform {

// A picture that a control shows: a bundle picture by its resource name, or a decoded one (a
// user's photo). Rendered at the size it is drawn at and kept for the next paint of that size.
class ImageSource
{
public:
    ImageSource() = default;
    static ImageSource named(const QString& name);
    static ImageSource fromImage(const QImage& image);

    // No picture: no name and no image, or a name the bundle does not have.
    bool isNull() const;
    // Nothing was given (as opposed to a name the bundle does not have).
    bool isUnset() const { return m_name.isEmpty() && m_image.isNull(); }
    QString name() const { return m_name; }
    QSizeF naturalSize() const; // points
    // The picture stretched to a size in points, at the screen's pixel ratio.
    QPixmap pixmap(QSize points) const;

private:
    QString m_name;
    QImage m_image;
    mutable QPixmap m_cached;
    mutable QSize m_cachedSize;
};

} // namespace platform
