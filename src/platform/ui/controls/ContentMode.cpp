/*
 * Works out where a picture of a given size lands in a view's box: apart from stretching, each
 * mode settles a size, which is then centred.
 */
#include "platform/ui/controls/ContentMode.h"

namespace platform {

QRectF placeContent(QSizeF content, const QRectF& box, ContentMode mode)
{
    if (content.isEmpty() || box.isEmpty())
        return {};
    QSizeF size = content;
    switch (mode) {
    case ContentMode::ScaleToFill: return box;
    case ContentMode::ScaleAspectFit: size = content.scaled(box.size(), Qt::KeepAspectRatio); break;
    case ContentMode::ScaleAspectFill: size = content.scaled(box.size(), Qt::KeepAspectRatioByExpanding); break;
    case ContentMode::Center:
        // A 50 by 50 picture keeps its size in a 100 by 100 box; a 200 by 100 one becomes 100 by
        // 50.
        if (content.width() > box.width() || content.height() > box.height())
            size = content.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    }
    return QRectF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2, size.width(), size.height());
}

} // namespace platform
