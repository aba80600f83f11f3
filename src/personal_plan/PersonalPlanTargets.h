#pragma once

#include <QString>

#include <array>
#include <utility>

// The picks and target values of a personal plan. A list of size s drawn at k gives its first pick
// at k, its second and third at k + 1 and k + 2, or (k one of the last two) at k - 1 and k - 2.
// The targets follow the user type (sets, second reps, cardio minutes) and the goal (main reps).
class PersonalPlanTargets
{
public:
    enum class TargetClass { Main, Second, Cardio, TwoSetsMainReps, OneSetSecondReps, FourSetsMainReps };

    // The positions of the first, second and third pick.
    static std::array<int, 3> pickPositions(int size, int k);

    PersonalPlanTargets(qint64 userType, qint64 goal);

    QString mainSets() const { return m_mainSets; }
    QString mainReps() const { return m_mainReps; }
    QString secondSets() const { return m_secondSets; }
    QString secondReps() const { return m_secondReps; }
    QString cardioMinutes() const { return m_cardioMinutes; }

    // Target sets and repetitions of a row of that class.
    std::pair<QString, QString> targets(TargetClass targetClass) const;

private:
    QString m_mainSets;
    QString m_mainReps;
    QString m_secondSets;
    QString m_secondReps;
    QString m_cardioMinutes;
};
