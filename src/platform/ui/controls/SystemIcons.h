#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QSize>

class QPainter;

namespace platform {

// The platform's own line pictures (system bar items, the back chevron, the More dots, keyboard
// keys), drawn rather than shipped so that they follow any tint.
class SystemIcons
{
public:
    enum class Glyph {
        Add, Action, Compose, Trash, Refresh, Play, Pause, BackChevron, More, Placeholder, Delete, HideKeyboard, Shift
    };

    static void paint(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& color);
    static QPixmap pixmap(Glyph glyph, QSize points, const QColor& color);
};

} // namespace platform
