/*
 * Forms an exercise record from a row's UTF-8 literals, with name and description looked up in the
 * default string table at the time of the call.
 */
#include "catalogue_content/BuiltInExerciseRow.h"

#include "platform/foundation/Bundle.h"

// The digits are joined as text, so ids vary in length: 7 gives "10007" and 436 gives "1000436".
QString BuiltInExerciseRow::id() const { return QStringLiteral("1000") + QString::number(catalogueNumber); }

ExerciseRecord BuiltInExerciseRow::exerciseRecord() const
{
    const QString key = QString::fromUtf8(textKey);
    const QString picture = QString::fromUtf8(pictureName);
    ExerciseRecord record;
    // A textKey "X" asks for "XN" here and "XD" for the description; the muscle texts bypass the
    // table.
    record.name = platform::defaultTableText(key + QLatin1Char('N'));
    record.musclegroup = QString::fromUtf8(muscleGroup);
    record.primaryMuscle = QString::fromUtf8(primaryMuscle);
    record.secondaryMuscle = QString::fromUtf8(secondaryMuscle);
    record.icon = picture;
    record.image = picture;
    record.video = QStringLiteral("video");
    record.description = platform::defaultTableText(key + QLatin1Char('D'));
    record.skillLevel = QStringLiteral("skill");
    record.id = id();
    return record;
}
