#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>

// The application's shared look: the accent colour, the recurring greys and the fonts. Sizes are
// in points of the phone's screen, which are this program's device-independent pixels.
class AppLook
{
public:
    static QColor accentColor(qreal alpha = 1.0); // AccentColor: red 0.937, green 0.353, blue 0.157
    static QColor rgb(qreal red, qreal green, qreal blue, qreal alpha = 1.0);
    static QColor grey(qreal white, qreal alpha = 1.0);
    static QColor cellBackground();     // white 0.95: cells and bars
    static QColor darkGrayText();       // the platform's dark grey (white 1/3)
    static QColor lightGray();          // the platform's light grey (white 2/3): field borders, past sets
    static QColor sectionHeaderText();  // red 1.0, green 0.506, blue 0.376

    // "HelveticaNeue" and "HelveticaNeue-Light", else the closest installed sans-serif (Liberation
    // Sans has Helvetica's metrics, so texts keep the widths the layout was made for).
    static QFont helveticaNeue(qreal pointSize);
    static QFont helveticaNeueLight(qreal pointSize);
    static QFont helveticaNeueBold(qreal pointSize);

    // The list background: the picture "bg-light" repeated.
    static QBrush listBackground();
};
