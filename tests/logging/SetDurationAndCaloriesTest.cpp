/*
 * Checks how a set's duration is measured against the stopwatch, how seconds and body weight
 * become a calorie estimate, and how the stored forms of both turn into display texts. Settings
 * reach the code through the shared UserDefaults store and the current locale, so they are written
 * before the calls that depend on them. The duration steps form one sequence: each row starts from
 * the saved time that the row before it left behind.
 */
#include "support/TestEnvironment.h"

#include "logging/SetCalorieEstimate.h"
#include "logging/SetCaloriesText.h"
#include "logging/SetDuration.h"
#include "logging/SetDurationText.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/UserDefaults.h"

#include <optional>

using namespace platform;

class SetDurationAndCaloriesTest : public tolvane::test::PlatformTest
{
protected:
    UserDefaults& defaults() { return UserDefaults::standard(); }
};

TEST_F(SetDurationAndCaloriesTest, TheCalorieEstimateAndItsTexts)
{
    struct Case
    {
        std::optional<QString> bodyWeight; // "lastWeight"; nothing: never stored
        QString unitWeight;
        qint64 seconds;
        QString stored;                  // the estimate's stored text
        QString unitCalories;
        QLocale region;
        std::optional<QString> shown;    // with calorie counting on
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    // The numbers fit weight / divisor x minutes, with a divisor of 15 for Kg, 30 for Lb and 2 for
    // Stone or no unit: 150 / 30 x 78 / 60 = 6.5, stored as 7. The stored text stays in kcal; kj
    // is applied only for display and to the rounded number, so 4.67 becomes 5 and then 20.90.
    const Case cases[] = {
        {"75", "Kg", 90, "8", "kcal", us, "8 kcal"},            // 7.5 rounds up
        {"150", "Lb", 78, "7", "kcal", us, "7 kcal"},           // 6.5 rounds away from zero
        {"12", "Stone", 45, "5", "kcal", us, "5 kcal"},         // 4.5
        {"80", "", 30, "20", "kcal", us, "20 kcal"},            // no unit stored divides by 2
        {"75,5", "Kg", 120, "10", "kcal", us, "10 kcal"},       // a decimal comma: 10.07
        {"75", "Kg", 56, "5", "kj", de, "20,90 kj"},            // 4.67 -> 5 kcal, 5 x 4.18
        {"84", "Kg", 75, "7", "kj", us, "29.26 kj"},
        {"0", "Kg", 90, "0", "kcal", us, std::nullopt},         // a zero estimate is never shown
        {"75 kg", "Kg", 60, "5", "kcal", us, "5 kcal"},         // the number a text begins with
        {"heavy", "Kg", 60, "0", "kcal", us, std::nullopt},
        {std::nullopt, "Kg", 90, "", "kcal", us, std::nullopt}, // no body weight: no estimate
        {"75", "Kg", 0, "", "kcal", us, std::nullopt},          // no seconds: no estimate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3 s").arg(c.bodyWeight.value_or("(none)"), c.unitWeight).arg(c.seconds).toStdString());
        // Removing the key lets the row without a body weight meet a missing value instead of the
        // text of the row before it.
        defaults().removeObject("lastWeight");
        if (c.bodyWeight)
            defaults().setString("lastWeight", *c.bodyWeight);
        defaults().setString("UnitWeight", c.unitWeight);
        defaults().setString("UnitCalories", c.unitCalories);
        CurrentLocale::setLocaleForTesting(c.region);

        const SetCalorieEstimate::Estimate estimate = SetCalorieEstimate::forSeconds(c.seconds);
        EXPECT_EQ(estimate.storedText, c.stored);
        // An estimate of zero still has a value and is stored as "0"; only a missing estimate has
        // neither number nor text.
        EXPECT_EQ(estimate.kcal.has_value(), !c.stored.isEmpty());
        if (estimate.kcal) {
            EXPECT_EQ(QString::number(*estimate.kcal), c.stored);
        }

        defaults().setBool("settingCalories", true);
        EXPECT_EQ(SetCaloriesText::fromStored(estimate.storedText), c.shown);
        defaults().setBool("settingCalories", false);
        EXPECT_EQ(SetCaloriesText::fromStored(estimate.storedText), std::nullopt);
    }
    EXPECT_TRUE(ConsoleLog::recentLines().contains("Calories ERROR: 75, 0"));
}

TEST_F(SetDurationAndCaloriesTest, StoredDurationsAndHowTheyAreShown)
{
    // A part that is zero is dropped but the spaces between the parts stay, hence two spaces at
    // the end of the full hour and one on each side of " 10 Min. ". A duration of zero gives an
    // empty text, without those spaces.
    const struct
    {
        QString stored;
        QString shown;
    } cases[] = {
        {"00:01:05", " 1 Min. 5 Sec"},
        {"01:00:00", "1 h  "},
        {"00:10:00", " 10 Min. "},
        {"10:05:09", "10 h 5 Min. 9 Sec"},
        {"00:00:00", ""},
        {"", ""},
        // Odd texts of imported files show nothing rather than pieces of themselves.
        {"1:2", ""},
        {"ab:cd:ef", ""},
        {"5", ""},
        {"00:01:05 extra", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetDurationText::fromStored(c.stored), c.shown) << c.stored.toStdString();
}

TEST_F(SetDurationAndCaloriesTest, TheDurationOfANewSetFollowsTheStopwatch)
{
    // The rows can't be reordered, as savedAfter is the starting point of the next one. 01:03:00
    // less the saved 00:01:55 gives 3665 s; 00:00:10 less 01:03:00 is -3770 s, and a day of 86400
    // s added makes 82630 s, or 22:57:10. An unreadable text on either side gives zero, yet the
    // stopwatch text is saved anyway, so measuring can resume from 00:02:00.
    const struct
    {
        const char* what;
        bool active;
        QString stopwatch;
        qint64 seconds;
        QString stored;
        QString savedAfter;
    } steps[] = {
        {"first set, 40 s after the start", true, "00:00:40", 40, "00:00:40", "00:00:40"},
        {"second set, 75 s later", true, "00:01:55", 75, "00:01:15", "00:01:55"},
        {"the stopwatch is not running", false, "00:09:00", 0, "00:00:00", "00:01:55"},
        {"an hour and a bit", true, "01:03:00", 3665, "01:01:05", "01:03:00"},
        {"a stopwatch text past midnight", true, "00:00:10", 22 * 3600 + 57 * 60 + 10, "22:57:10", "00:00:10"},
        {"an unreadable stopwatch text", true, "--:--", 0, "00:00:00", "--:--"},
        {"after an unreadable saved text", true, "00:02:00", 0, "00:00:00", "00:02:00"},
    };
    UserDefaults::standard().setString(SetDuration::kSavedTimeKey, "00:00:00"); // the stopwatch's start
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        // Measuring alone moves nothing on: a set that is not stored keeps its time.
        const QString savedBefore = UserDefaults::standard().stringForKey(SetDuration::kSavedTimeKey);
        EXPECT_EQ(SetDuration::measure(s.active, s.stopwatch).storedText, s.stored);
        EXPECT_EQ(UserDefaults::standard().stringForKey(SetDuration::kSavedTimeKey), savedBefore);
        const SetDuration::Taken taken = SetDuration::takeForNewSet(s.active, s.stopwatch);
        EXPECT_EQ(taken.seconds, s.seconds);
        EXPECT_EQ(taken.storedText, s.stored);
        EXPECT_EQ(UserDefaults::standard().stringForKey(SetDuration::kSavedTimeKey), s.savedAfter);
        // takeForNewSet has to leave the store synchronized, not just changed in memory.
        EXPECT_FALSE(UserDefaults::standard().hasUnsynchronizedChanges());
    }
}
