/*
 * Converts between an "HH:MM:SS" text and three wheel rows, rejecting the whole text when one part
 * is malformed or out of range.
 */
#include "logging/LogEditDuration.h"

std::optional<LogEditDuration> LogEditDuration::parse(const QString& text)
{
    if (text.size() != 8 || text.at(2) != QLatin1Char(':') || text.at(5) != QLatin1Char(':'))
        return std::nullopt;
    LogEditDuration duration;
    for (int component = 0; component < kComponents; ++component) {
        // Parts start at 0, 3 and 6, so "01:30:05" gives rows 1, 30 and 5.
        const QString part = text.mid(component * 3, 2);
        // isDigit also accepts digits of other scripts; the bound at '9' leaves only ASCII.
        if (!part.at(0).isDigit() || !part.at(1).isDigit() || part.at(0).unicode() > '9' || part.at(1).unicode() > '9')
            return std::nullopt;
        const int row = part.toInt();
        if (row >= rowsInComponent(component))
            return std::nullopt;
        duration.rows[component] = row;
    }
    return duration;
}

int LogEditDuration::rowsInComponent(int component)
{
    switch (component) {
    case 0: return kHourRows;
    case 1: return kMinuteRows;
    case 2: return kSecondRows;
    default: return 0;
    }
}

QString LogEditDuration::partText(int row) { return QString::asprintf("%02d", row); }

QString LogEditDuration::text() const
{
    return QStringLiteral("%1:%2:%3").arg(partText(rows[0]), partText(rows[1]), partText(rows[2]));
}
