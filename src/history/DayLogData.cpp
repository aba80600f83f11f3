/*
 * Reads one day's sets from the LOG table and prepares them for display. load() turns each row
 * into a line through lineFromColumns(), adds up time and energy on the way, then groups the lines
 * with sections() and looks up an icon for each section. totalsText() makes the summary from the
 * sums that load() left in the Day.
 */
#include "history/DayLogData.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseSchema.h"
#include "logging/SetCaloriesText.h"
#include "logging/SetDuration.h"
#include "logging/SetDurationText.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

namespace {

// The columns the day log reads, in the order lineFromColumns() takes them.
const QString kColumns = QStringLiteral("exercise_name, notes, set_nr, weight, reps, workout_name, "
                                        "exercise_musclegroup, exercise_id, date, workout_time, calories");

// The stored unit serves both as the key to look up and as the default text.
QString unitText(const char* key)
{
    const QString unit = platform::UserDefaults::standard().stringForKey(QLatin1String(key));
    return platform::Bundle::main().localizedString(unit, unit, QStringLiteral("UI"));
}

} // namespace

// With Kg as the weight unit and English texts, number " 1", weight 80 and reps 10 give "#1: 80 Kg
// x 10 reps."; with an empty weight it is "#1: 10 reps.". For cardio the weight argument carries
// the distance and reps the minutes.
QString DayLogData::setLine(const QString& setNumber, const QString& weight, const QString& reps, bool cardio)
{
    const QString number = setNumber.trimmed();
    const QString label = cardio ? platform::uiText("Min", "Min.") : platform::uiText("Reps", "reps.");
    if (weight.isEmpty())
        return QStringLiteral("#%1: %2 %3").arg(number, reps, label);
    return QStringLiteral("#%1: %2 %3 x %4 %5")
        .arg(number, weight, cardio ? unitText("UnitDistance") : unitText("UnitWeight"), reps, label);
}

// value() gives an empty string for a position past the end, so a short row leaves fields empty
// instead of failing.
DayLogLine DayLogData::lineFromColumns(const QStringList& c)
{
    DayLogLine line;
    line.exerciseName = c.value(0);
    line.notes = c.value(1);
    line.muscleGroup = c.value(6);
    line.setLine = setLine(c.value(2), c.value(3), c.value(4), line.muscleGroup == QLatin1String("Cardio"));
    line.workoutName = c.value(5);
    line.exerciseId = c.value(7);
    line.dateText = c.value(8);
    // An odd duration or energy text (an imported file) shows nothing and counts nothing.
    const QString duration = c.value(9).isEmpty() ? QStringLiteral("00:00:00") : c.value(9);
    line.durationText = SetDurationText::fromStored(duration);
    // Zero is left out as well, so an empty duration, read as 00:00:00, does not set hasDuration
    // in load().
    if (const auto seconds = SetDuration::seconds(duration); seconds && *seconds > 0)
        line.seconds = seconds;
    line.energy = SetCaloriesText::displayValue(c.value(10));
    if (line.energy)
        line.energyText = SetCaloriesText::displayText(*line.energy);
    return line;
}

// Only neighbouring lines are joined, which keeps the logged order: Squat, Squat, Row, Squat makes
// three sections. A section takes its muscle group and exercise id from its first line.
QList<DayLogSection> DayLogData::sections(const QList<DayLogLine>& lines)
{
    QList<DayLogSection> out;
    for (const DayLogLine& line : lines) {
        if (out.isEmpty() || out.last().exerciseName != line.exerciseName)
            out.append(DayLogSection {line.exerciseName, line.muscleGroup, line.exerciseId, QStringLiteral("icon"), {}});
        out.last().lines << line;
    }
    return out;
}

DayLogData::Day DayLogData::load(DBConnection& connection, const QString& day, const std::optional<QString>& workoutName)
{
    Day result;
    QString sql = QStringLiteral("SELECT %1 FROM LOG WHERE date >= ? AND date < ?").arg(kColumns);
    QVariantList binds {day, DatabaseSchema::dayUpperBound(day)};
    // Without a name the day's sets of all workouts are read; a name that is present but empty
    // matches only rows whose workout_name is empty. The binds must follow the order of the
    // question marks.
    if (workoutName) {
        sql += QStringLiteral(" AND workout_name = ?");
        binds << *workoutName;
    }
    sql += QStringLiteral(" ORDER BY log_id");
    const bool read = connection.query(sql, binds, [&result](const DBRow& row) {
        DayLogLine line = lineFromColumns(row.texts());
        if (line.seconds) {
            result.totalSeconds += *line.seconds;
            result.hasDuration = true;
        }
        if (line.energy)
            result.totalEnergy += *line.energy;
        result.lines << line;
    });
    // A failed read drops the lines and sums gathered so far, so the caller gets an empty Day and
    // not part of one.
    if (!read)
        return {};
    result.sections = sections(result.lines);
    for (DayLogSection& section : result.sections) {
        // A failed or empty lookup keeps the "icon" that sections() put in.
        const auto icon = connection.firstText(QStringLiteral("SELECT icon FROM EXERCISE WHERE name = ?"),
                                               {section.exerciseName}, DBFailure::Continue);
        if (icon && !icon->isEmpty())
            section.icon = *icon;
    }
    return result;
}

QString DayLogData::totalsText(const Day& day)
{
    const QString time = day.hasDuration ? QStringLiteral("%1: %2").arg(platform::uiText("Time", "Time"),
                                                                        SetDuration::storedText(day.totalSeconds))
                                         : QString();
    const QString energy = day.totalEnergy != 0
        ? QStringLiteral("%1: %2").arg(platform::uiText("Calories", "Calories"), SetCaloriesText::displayText(day.totalEnergy))
        : QString();
    // The line break stays even when a part is empty, so the calories are on the second line; a
    // day with neither gives just the break.
    return QStringLiteral("%1\n%2").arg(time, energy);
}
