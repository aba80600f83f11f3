/*
 * Fills "%@" placeholders from left to right in a single pass over the format.
 */
#include "core/TextFormat.h"

QString TextFormat::fill(const QString& format, const QStringList& arguments)
{
    static const QLatin1String placeholder("%@");
    QString result;
    result.reserve(format.size());
    qsizetype from = 0;
    qsizetype next = 0;
    while (next < arguments.size()) {
        const qsizetype at = format.indexOf(placeholder, from);
        if (at < 0)
            break;
        result += QStringView(format).mid(from, at - from);
        result += arguments.at(next++);
        // The search goes on in the format, not in the result: "%@-%@" with "%@" and "b" gives
        // "%@-b".
        from = at + placeholder.size();
    }
    // Copies the rest of the format, including unfilled placeholders; surplus arguments are
    // dropped.
    result += QStringView(format).mid(from);
    return result;
}
