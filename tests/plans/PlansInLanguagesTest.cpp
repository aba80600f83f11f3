#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "personal_plan/PersonalPlanAnswers.h"
#include "plans/ExtrasInstaller.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

using namespace tolvane::test;
using platform::Bundle;
using platform::UserDefaults;

namespace {

// Every key of the English tables: a stored text (or a part of a title such as "Monday: Biceps")
// that is one of them came from a key the language's table lacks.
QSet<QString> englishKeys()
{
    QSet<QString> keys;
    for (const QString& table : {QStringLiteral("UI"), QString()})
        for (const QString& key : Bundle::main().tableKeys(table, "en"))
            keys.insert(key);
    for (const char* unit : {"Kg", "Lb", "Stone", "Km", "Mile", "kcal", "kj", "Centimeter", "Inch"})
        keys.insert(unit);
    return keys;
}

// A key is fine as a text only where the language itself gives that text for it ("Cardio").
bool isOwnText(const QString& key, const QString& language)
{
    for (const QString& table : {QStringLiteral("UI"), QString()})
        if (Bundle::main().hasLocalizedString(key, table, language)
            && Bundle::main().localizedString(key, {}, table, language) == key)
            return true;
    return false;
}

} // namespace

class PlansInLanguagesTest : public PlatformTest, public ::testing::WithParamInterface<const char*>
{
};

// Every ready-made plan, the exercise pack and a personal plan, installed in the language: no
// name, title or description of a stored row is a key, whole or as a part of a title.
TEST_P(PlansInLanguagesTest, EveryPlanAndAPersonalPlanStoreTextsOfTheLanguageAndNoKey)
{
    const QString language = GetParam();
    UserDefaults::standard().setObject("AppleLanguages", QStringList {language});
    Bundle::main().reloadForTesting();
    ASSERT_EQ(Bundle::main().interfaceLanguage(), language);
    ASSERT_TRUE(createCurrentDatabase());

    const PersonalPlanAnswers::Values answers {1, 3, 1, 2, 0, 2};
    for (int q = 0; q < PersonalPlanAnswers::kQuestionCount; ++q)
        UserDefaults::standard().setInteger(PersonalPlanAnswers::keys().at(q), answers[q]);
    ASSERT_TRUE(UserDefaults::standard().synchronize());
    for (const QString& id : ExtrasInstaller::extraIds())
        EXPECT_TRUE(ExtrasInstaller::sharedManager().installExtra(id)) << id.toStdString();

    const QSet<QString> keys = englishKeys();
    ASSERT_TRUE(keys.contains("Monday") && keys.contains("3daysplitExtraName") && keys.contains("crunchesN"));
    static const QRegularExpression parts(QStringLiteral(": |, | - | \\(|\\)"));
    int texts = 0;
    QStringList faults;
    const auto check = [&](const QString& what, const QList<QStringList>& rows) {
        for (const QStringList& row : rows)
            for (const QString& text : row) {
                ++texts;
                for (const QString& part : QStringList {text} + text.split(parts, Qt::SkipEmptyParts))
                    if (keys.contains(part.trimmed()) && !isOwnText(part.trimmed(), language))
                        faults << QStringLiteral("%1 \"%2\" holds the key \"%3\"").arg(what, text, part.trimmed());
            }
    };
    check("a workout's name", tableRows("SELECT DISTINCT workout_name FROM WORKOUT"));
    check("a row's title", tableRows("SELECT DISTINCT workout_exercise_name FROM WORKOUT WHERE workout_exercise_name IS NOT NULL"));
    check("a workout's description", tableRows("SELECT DISTINCT workout_description FROM WORKOUT"));
    check("a target", tableRows("SELECT DISTINCT target_reps_nr FROM WORKOUT WHERE target_reps_nr IS NOT NULL"));
    check("an exercise's name", tableRows("SELECT name FROM EXERCISE"));
    check("an exercise's description", tableRows("SELECT description FROM EXERCISE WHERE description <> ''"));
    faults.removeDuplicates();
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    EXPECT_GT(texts, 500);

    // The plans' own names are the language's: a sample of them.
    QStringList names;
    for (const QStringList& row : tableRows("SELECT DISTINCT workout_name FROM WORKOUT"))
        names << row.value(0);
    for (const char* key : {"3daysplitExtraName", "routine1ExtraName"}) {
        EXPECT_TRUE(names.contains(Bundle::main().localizedString(key, {}, {}, language))) << key;
        EXPECT_NE(Bundle::main().localizedString(key, {}, {}, language), Bundle::main().localizedString(key, {}, {}, "en")) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PlansInLanguagesTest, ::testing::Values("de", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
