#pragma once

#include "personal_plan/PersonalPlanAnswers.h"
#include "personal_plan/PersonalPlanLayout.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The inputs of one personal plan, kept so that the plan can be written again with the same
// exercises: 24 texts, the name, the description, the six answers and the sixteen drawn indexes
// (the first pick of each candidate list, by list position), each number in decimal.
struct StoredPersonalPlan
{
    static constexpr int kEntryCount = 24;

    QString name;
    QString description;
    PersonalPlanAnswers::Values answers {};
    std::array<qint64, 16> indexes {};

    QStringList texts() const;
    // None, with the reason, for a list of another length, a number entry that is not a decimal
    // number, or an index outside its candidate list.
    static std::optional<StoredPersonalPlan> fromTexts(const QStringList& texts, QString* fault = nullptr);

    PersonalPlanInput layoutInput() const;
};
