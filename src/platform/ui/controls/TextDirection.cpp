#include "platform/ui/controls/TextDirection.h"

#include <QPainter>

namespace platform {

Qt::LayoutDirection TextDirection::of(const QString& text)
{
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

// With an automatic direction the painter neither mirrors the alignment nor imposes its own order.
void TextDirection::followEachText(QPainter& painter) { painter.setLayoutDirection(Qt::LayoutDirectionAuto); }

} // namespace platform
