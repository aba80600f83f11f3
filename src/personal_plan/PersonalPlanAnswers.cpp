/*
 * Maps a question number and a stored option index to texts, localized for display and fixed for
 * analytics. The tables are parallel: the question picks the row and the index the entry, so an
 * entry moved in one has to move in the other. The answers themselves live in the user defaults.
 * Ask allAnswered before relying on read, whose 0 for a missing answer looks the same as the first
 * option.
 */
#include "personal_plan/PersonalPlanAnswers.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>

using platform::defaultTableText;

namespace {

// The option keys of the default table; the ages are shown as they stand.
const std::array<QStringList, PersonalPlanAnswers::kQuestionCount>& optionKeys()
{
    // A stored answer is only a position in these lists: 1 under Goal means GainMuscle. Reordering
    // a row would change the meaning of answers already stored.
    static const std::array<QStringList, PersonalPlanAnswers::kQuestionCount> keys {
        QStringList {"Male", "Female"},
        QStringList {"16-20", "21-25", "26-30", "31-35", "35-40", ">40"},
        QStringList {"Beginner", "Advanced", "Expert"},
        QStringList {"LoseWeight", "GainMuscle", "GainPower"},
        QStringList {"FitnessStudio", "Home"},
        QStringList {"2DaysAweek", "3DaysAweek", "4DaysAweek", "5DaysAweek"},
    };
    return keys;
}

const std::array<QStringList, PersonalPlanAnswers::kQuestionCount>& analyticsTexts()
{
    // Rows and entries have to line up with optionKeys: index 2 under Frequency is 4DaysAweek
    // there and 4 Days here.
    static const std::array<QStringList, PersonalPlanAnswers::kQuestionCount> texts {
        QStringList {"Male", "Female"},
        QStringList {"16-20", "21-25", "26-30", "31-35", "35-40", ">40"},
        QStringList {"Beginner", "Advanced", "Expert"},
        QStringList {"LosebWeight", "GainbMuscle", "GainbPower"},
        QStringList {"FitnessStudio", "Home"},
        QStringList {"2 Days", "3 Days", "4 Days", "5 Days"},
    };
    return texts;
}

bool inRange(int question) { return question >= 0 && question < PersonalPlanAnswers::kQuestionCount; }

QString at(const QStringList& list, qint64 index)
{
    // The index is checked as qint64 and narrowed only afterwards, so a huge stored value cannot
    // be cut down to a valid position.
    return index >= 0 && index < list.size() ? list.at(qsizetype(index)) : QString();
}

} // namespace

const QStringList& PersonalPlanAnswers::keys()
{
    static const QStringList keys {QStringLiteral("Question1Gender"),   QStringLiteral("Question2Age"),
                                   QStringLiteral("Question3UserType"), QStringLiteral("Question4Goal"),
                                   QStringLiteral("Question5Place"),    QStringLiteral("Question6Frequency")};
    return keys;
}

QString PersonalPlanAnswers::questionKey(int question)
{
    // The keys count from 1 and the enum from 0: Goal, which is 3, gives WGQuestion4.
    return inRange(question) ? QStringLiteral("WGQuestion%1").arg(question + 1) : QString();
}

QString PersonalPlanAnswers::infoKey(int question)
{
    switch (question) {
    case Age: return QStringLiteral("PWAlertAge");
    case UserType: return QStringLiteral("PWTippBeginner");
    case Place: return QStringLiteral("PWTippLocation");
    case Frequency: return QStringLiteral("PWAlertBeginner");
    // Gender and Goal have no info text, and a number outside the enum ends here too; hasInfo
    // relies on the empty key.
    default: return {};
    }
}

QStringList PersonalPlanAnswers::options(int question)
{
    if (!inRange(question))
        return {};
    if (question == Age)
        return optionKeys()[Age];
    QStringList texts;
    for (const QString& key : optionKeys()[question])
        texts << defaultTableText(key);
    return texts;
}

QString PersonalPlanAnswers::optionText(int question, qint64 index)
{
    if (!inRange(question))
        return {};
    const QString key = at(optionKeys()[question], index);
    // An empty key means the index lies outside the options; it is returned before the table is
    // asked for a text.
    if (key.isEmpty() || question == Age)
        return key;
    return defaultTableText(key);
}

QString PersonalPlanAnswers::analyticsText(int question, qint64 index)
{
    return inRange(question) ? at(analyticsTexts()[question], index) : QString();
}

bool PersonalPlanAnswers::allAnswered(const platform::UserDefaults& defaults)
{
    // Tests for the key and not its value, so a stored 0, the first option, counts as answered.
    return std::ranges::all_of(keys(), [&defaults](const QString& key) { return defaults.hasObjectForKey(key); });
}

PersonalPlanAnswers::Values PersonalPlanAnswers::read(const platform::UserDefaults& defaults)
{
    Values values {};
    // The same q picks the key and the slot in values, so keys() has to keep the order of the
    // Question enum.
    for (int q = 0; q < kQuestionCount; ++q)
        values[q] = defaults.integerForKey(keys().at(q));
    return values;
}

void PersonalPlanAnswers::removeAll(platform::UserDefaults& defaults)
{
    for (const QString& key : keys())
        defaults.removeObject(key);
    defaults.synchronize();
}
