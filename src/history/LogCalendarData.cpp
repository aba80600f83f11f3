/*
 * Answers the calendar's questions about LOG: which days hold sets, which workouts a day has and
 * how its sets read as text. The three queries bind the first day as the included lower bound and
 * DatabaseSchema::dayUpperBound of the last as the excluded upper one. setLines words each row
 * with setText, and runs groups the result without another read.
 */
#include "history/LogCalendarData.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <QSet>

// Compared with the stored workout_name, so a changed spelling would let the rows already stored
// show up in workouts.
const QString LogCalendarData::kDetailWorkout = QStringLiteral("sommmmme workkkkkout");

namespace {

QString dayText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

// The stored unit is passed both as the key to translate and as the fallback text.
QString unitText(const char* key)
{
    const QString unit = platform::UserDefaults::standard().stringForKey(QLatin1String(key));
    return platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

} // namespace

QList<bool> LogCalendarData::marks(DBConnection& connection, const QDate& first, const QDate& last)
{
    // One query covers the range, then the walk below adds an entry for each day, logged or not:
    // three days with sets on the second give false, true, false. A `first` after `last` gives an
    // empty list.
    QSet<QDate> logged;
    const QString from = dayText(first);
    connection.query(QStringLiteral("SELECT DISTINCT substr(date, 1, 10) FROM LOG WHERE date >= ? AND date < ?"),
                     {from, DatabaseSchema::dayUpperBound(dayText(last))},
                     [&logged](const DBRow& row) {
                         const QDate day = QDate::fromString(row.text(0), QStringLiteral("yyyy-MM-dd"));
                         if (day.isValid())
                             logged.insert(day);
                     });
    QList<bool> marks;
    for (QDate day = first; day <= last; day = day.addDays(1))
        marks << logged.contains(day);
    return marks;
}

QStringList LogCalendarData::workouts(DBConnection& connection, const QString& day)
{
    QStringList names;
    connection.query(QStringLiteral("SELECT DISTINCT workout_name FROM LOG WHERE date >= ? AND date < ? "
                                    "AND workout_name <> ? ORDER BY workout_name"),
                     {day, DatabaseSchema::dayUpperBound(day), kDetailWorkout},
                     [&names](const DBRow& row) { names << row.text(0); });
    return names;
}

// Set 2 with weight 80 and 10 reps reads "Set 2: 80 Kg x 10 reps.", and without a weight "Set 2:
// 10 reps.". Cardio swaps in minutes and the distance unit.
QString LogCalendarData::setText(const QString& setNumber, const QString& weight, const QString& reps, bool cardio)
{
    const QString setLabel = platform::uiText("Set", "Set");
    const QString kind = cardio ? platform::uiText("Min", "Min.") : platform::uiText("Reps", "reps.");
    if (weight.isEmpty())
        return QStringLiteral("%1 %2: %3 %4").arg(setLabel, setNumber, reps, kind);
    return QStringLiteral("%1 %2: %3 %4 x %5 %6")
        .arg(setLabel, setNumber, weight, cardio ? unitText("UnitDistance") : unitText("UnitWeight"), reps, kind);
}

QList<CalendarSetLine> LogCalendarData::setLines(DBConnection& connection, const QString& day)
{
    QList<CalendarSetLine> lines;
    connection.query(QStringLiteral("SELECT exercise_name, set_nr, weight, reps, notes, exercise_musclegroup FROM LOG "
                                    "WHERE date >= ? AND date < ? ORDER BY log_id"),
                     {day, DatabaseSchema::dayUpperBound(day)}, [&lines](const DBRow& row) {
                         const bool cardio = row.text(5) == QLatin1String("Cardio");
                         lines << CalendarSetLine {row.text(0), row.text(4),
                                                   setText(row.text(1), row.text(2), row.text(3), cardio)};
                     });
    return lines;
}

QList<QList<CalendarSetLine>> LogCalendarData::runs(const QList<CalendarSetLine>& lines)
{
    QList<QList<CalendarSetLine>> groups;
    for (const CalendarSetLine& line : lines) {
        // A change of name starts a run, so A, A, B, A gives three. The empty test comes first
        // because last() needs an element.
        if (groups.isEmpty() || groups.last().last().exerciseName != line.exerciseName)
            groups.append(QList<CalendarSetLine> {});
        groups.last() << line;
    }
    return groups;
}
