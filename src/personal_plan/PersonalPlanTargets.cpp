/*
 * Turns a drawn index into three list positions, and two answers into the set and repetition texts
 * of a plan's rows. The constructor fills all five texts once, in the language then in force, and
 * targets() only pairs them, so a change of language needs a new object.
 */
#include "personal_plan/PersonalPlanTargets.h"

#include "core/TextFormat.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

std::array<int, 3> PersonalPlanTargets::pickPositions(int size, int k)
{
    // One comparison for both: at the last two indexes both steps go backwards.
    const bool forwards = k < size - 2;
    // With size 10, k = 7 gives 7, 8, 9 and k = 8 gives 8, 7, 6. All three stay inside for every k
    // only from size 4 up: size 3 with k = 1 gives 1, 0, -1.
    return {k, forwards ? k + 1 : k - 1, forwards ? k + 2 : k - 2};
}

PersonalPlanTargets::PersonalPlanTargets(qint64 userType, qint64 goal)
{
    const QString reps = uiText("Reps", "reps.");
    const QString minutes = uiText("Min", "Min.");
    auto with = [](const char* format, const QString& unit) { return TextFormat::fill(QString::fromLatin1(format), {unit}); };
    struct ByUserType
    {
        const char* mainSets;
        const char* secondSets;
        const char* secondReps;
        const char* cardioMinutes;
    };
    // Beginner, advanced, expert, then any other user type.
    static constexpr ByUserType kByUserType[] = {
        {"3", "1", "10 %@", "30 %@"}, {"3", "2", "15 %@", "45 %@"}, {"4", "2", "20 %@", "60 %@"}, {"3", "2", "15 %@", "40 %@"}};
    // Lose weight, gain muscle, gain power, then any other goal.
    static constexpr const char* kMainReps[] = {"15 %@", "10 %@", "5 %@", "10 %@"};
    // A user type below 0 or above 2 takes the last entry, so the table is never read outside its
    // four.
    const ByUserType& t = kByUserType[userType >= 0 && userType < 3 ? userType : 3];
    m_mainSets = QString::fromLatin1(t.mainSets);
    m_secondSets = QString::fromLatin1(t.secondSets);
    m_secondReps = with(t.secondReps, reps);
    m_cardioMinutes = with(t.cardioMinutes, minutes);
    m_mainReps = with(kMainReps[goal >= 0 && goal < 3 ? goal : 3], reps);
}

std::pair<QString, QString> PersonalPlanTargets::targets(TargetClass targetClass) const
{
    switch (targetClass) {
    case TargetClass::Main: return {m_mainSets, m_mainReps};
    case TargetClass::Second: return {m_secondSets, m_secondReps};
    case TargetClass::Cardio: return {QStringLiteral("1"), m_cardioMinutes};
    case TargetClass::TwoSetsMainReps: return {QStringLiteral("2"), m_mainReps};
    case TargetClass::OneSetSecondReps: return {QStringLiteral("1"), m_secondReps};
    case TargetClass::FourSetsMainReps: return {QStringLiteral("4"), m_mainReps};
    }
    // Reached only by a value that is none of the enumerators; both texts are then empty.
    return {};
}
