#pragma once

#include <QColor>
#include <QFont>

// The look values the graph draws with, taken from the application's shared look (AppLook).
class GraphStyle
{
public:
    static QColor accentColor(qreal alpha = 1.0); // red 0.937, green 0.353, blue 0.157
    static QColor grey(qreal white, qreal alpha = 1.0);
    static QColor rgb(qreal red, qreal green, qreal blue, qreal alpha = 1.0);
    // "HelveticaNeue" at a size in points, else the closest sans-serif the system has.
    static QFont font(int pointSize);
};
