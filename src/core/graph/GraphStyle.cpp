#include "core/graph/GraphStyle.h"

#include <QStringList>

QColor GraphStyle::rgb(qreal red, qreal green, qreal blue, qreal alpha) { return QColor::fromRgbF(red, green, blue, alpha); }

QColor GraphStyle::accentColor(qreal alpha) { return rgb(0.937, 0.353, 0.157, alpha); }

QColor GraphStyle::grey(qreal white, qreal alpha) { return rgb(white, white, white, alpha); }

QFont GraphStyle::font(int pointSize)
{
    QFont font;
    // Liberation Sans has Helvetica's metrics, so texts keep the widths the layout was made for.
    font.setFamilies({"HelveticaNeue", "Helvetica Neue", "Helvetica", "Liberation Sans", "Arimo", "Arial"});
    font.setStyleHint(QFont::SansSerif);
    // The layout is in points of the phone's screen, which are this program's device-independent pixels.
    font.setPixelSize(pointSize);
    return font;
}
