/*
 * Measures a set as the difference between two stopwatch texts, the current one and the one saved
 * when the previous set was added. Callers either use takeForNewSet, or call measure first and
 * markSetAdded once the set is stored. Parsing and formatting of the duration text sit here too,
 * so both directions share one format.
 */
#include "logging/SetDuration.h"

#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>

using platform::UserDefaults;

const QString SetDuration::kSavedTimeKey = QStringLiteral("WorkoutTimeSaved");

std::optional<qint64> SetDuration::seconds(const QString& text)
{
    // Minutes and seconds are not held below 60, so "0:90:00" reads as 5400 seconds. Six hour
    // digits at most keep the sum far from overflow.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,6}):(\\d{1,2}):(\\d{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toLongLong() * 3600 + match.captured(2).toLongLong() * 60 + match.captured(3).toLongLong();
}

QString SetDuration::storedText(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    return QString::asprintf("%02lld:%02lld:%02lld", seconds / 3600, (seconds % 3600) / 60, seconds % 60);
}

SetDuration::Taken SetDuration::measure(bool stopwatchActive, const QString& stopwatchText)
{
    if (!stopwatchActive)
        return {0, storedText(0)};
    const auto now = seconds(stopwatchText);
    const auto saved = seconds(UserDefaults::standard().stringForKey(kSavedTimeKey));
    qint64 elapsed = 0;
    // If either text cannot be read, the duration stays 0.
    if (now && saved) {
        elapsed = *now - *saved;
        // Saved 23:50:00 and now 00:10:00 give 600 - 85800 = -85200, and adding 86400 makes 1200
        // seconds.
        if (elapsed < 0)
            elapsed += 24 * 3600; // the stopwatch text went past 23:59:59
        elapsed = std::max<qint64>(0, elapsed);
    }
    return {elapsed, storedText(elapsed), stopwatchText};
}

void SetDuration::markSetAdded(const QString& stopwatchText)
{
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setString(kSavedTimeKey, stopwatchText);
    defaults.synchronize();
}

void SetDuration::markSetAdded(const Taken& measured)
{
    // An empty text means the set was measured without a stopwatch, so the saved text must stay.
    if (!measured.stopwatchText.isEmpty())
        markSetAdded(measured.stopwatchText);
}

SetDuration::Taken SetDuration::takeForNewSet(bool stopwatchActive, const QString& stopwatchText)
{
    const Taken taken = measure(stopwatchActive, stopwatchText);
    if (stopwatchActive)
        markSetAdded(stopwatchText);
    return taken;
}
