/*
 * Turns a plan's inputs into a flat list of texts and back, and hands them on for layout. The
 * order in texts() and the entry positions in fromTexts must stay the same, or stored plans would
 * be read into the wrong fields. fromTexts checks the length before it reads an entry, then each
 * number, then the range of the indexes.
 */
#include "personal_plan/StoredPersonalPlan.h"

namespace {

constexpr int kAnswersEntry = 2;
// With six answers the indexes start at entry 8, and sixteen of them fill the list to 24.
constexpr int kIndexesEntry = kAnswersEntry + PersonalPlanAnswers::kQuestionCount;

std::optional<qint64> decimal(const QString& text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    // toLongLong skips surrounding whitespace, so " 7" would parse; the comparison with the
    // trimmed text refuses it.
    if (!ok || text.trimmed() != text)
        return std::nullopt;
    return value;
}

} // namespace

QStringList StoredPersonalPlan::texts() const
{
    QStringList out {name, description};
    for (qint64 a : answers)
        out << QString::number(a);
    for (qint64 i : indexes)
        out << QString::number(i);
    return out;
}

std::optional<StoredPersonalPlan> StoredPersonalPlan::fromTexts(const QStringList& texts, QString* fault)
{
    auto refuse = [fault](const QString& why) {
        if (fault)
            *fault = why;
        return std::nullopt;
    };
    if (texts.size() != kEntryCount)
        return refuse(QStringLiteral("it has %1 entries, not %2").arg(texts.size()).arg(kEntryCount));
    StoredPersonalPlan plan;
    plan.name = texts.at(0);
    plan.description = texts.at(1);
    for (int e = kAnswersEntry; e < kEntryCount; ++e) {
        const std::optional<qint64> value = decimal(texts.at(e));
        if (!value)
            return refuse(QStringLiteral("entry %1 is not a number").arg(e));
        if (e < kIndexesEntry)
            plan.answers[e - kAnswersEntry] = *value;
        else
            plan.indexes[e - kIndexesEntry] = *value;
    }
    if (!PersonalPlanLayout::indexesFit(plan.indexes))
        return refuse(QStringLiteral("an index lies outside its list"));
    return plan;
}

PersonalPlanInput StoredPersonalPlan::layoutInput() const
{
    PersonalPlanInput input;
    input.name = name;
    input.description = description;
    // Four of the six stored answers go to the layout.
    input.userType = answers[PersonalPlanAnswers::UserType];
    input.goal = answers[PersonalPlanAnswers::Goal];
    input.place = answers[PersonalPlanAnswers::Place];
    input.frequency = answers[PersonalPlanAnswers::Frequency];
    input.indexes = indexes;
    return input;
}
