#pragma once

#include <QString>

class QPainter;

namespace platform {

// Texts run in their own direction (Arabic and Hebrew right to left) while the layout keeps its
// sides: a label aligned to the left stays there, only the order within its text follows the script.
class TextDirection
{
public:
    // From the text's first letter that has a direction; left to right when none has.
    static Qt::LayoutDirection of(const QString& text);
    // A painter on a widget starts with the widget's direction, left to right here, which would put an
    // Arabic text's closing "." or "؟" at its right end: this makes each text it draws take its own.
    static void followEachText(QPainter& painter);
};

} // namespace platform
