/*
 * Tests how body weights travel between the TRACKER table and the health store, and when the
 * calories setting may be switched on. A test fills the table or the store, lets the delegate's
 * body tracker act, and then reads back rows, samples and defaults. Answers arrive asynchronously,
 * so settle() and flush() have to run before results are read. The stored anchor links the
 * start-up sync with the later import by Body Stats: it decides which samples are still to be
 * taken over.
 */
#include "support/TestDatabase.h"
#include "support/UITest.h"

#include "app/Tolvane2AppDelegate.h"
#include "body/BodyViewController.h"
#include "body/WeightTrackerViewController.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "core/db/DBConnection.h"
#include "core/db/MeasurementColumn.h"
#include "core/startup/BodyTrackerStartup.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <QTimeZone>

#include <algorithm>

using namespace platform;
using tolvane::test::tableRows;

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

// The delegate's body-tracker operations on a database of the current form, as start-up reaches
// them (the start-up chain itself is tested in tests/core/startup).
class HealthSyncTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ASSERT_TRUE(tolvane::test::createCurrentDatabase());
        defaults().setString("UnitWeight", "Kg");
        // Permission is granted for both types and both values of the flag, so no sync in these
        // tests stops for lack of it.
        for (platform::HealthType type : {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage}) {
            HealthStore::setAuthorizationForTesting(type, true, true);
            HealthStore::setAuthorizationForTesting(type, false, true);
        }
        m_delegate = std::make_unique<Tolvane2AppDelegate>();
    }
    void TearDown() override
    {
        // The delegate goes while the environment of the base fixture still stands.
        m_delegate.reset();
        UITest::TearDown();
    }

    static void addWeight(const QString& date, const QString& value)
    {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_TRUE(tolvane::test::execute("INSERT INTO TRACKER (date, weight) VALUES (?, ?)", {date, value}));
    }
    static QList<QStringList> weights()
    {
        // All dates have the same layout and the suffix +0000, so sorting them as text also sorts
        // them by time. Rows without a weight are left out.
        return tableRows("SELECT date, weight FROM TRACKER WHERE weight IS NOT NULL ORDER BY date");
    }
    QList<platform::HealthSample> bodyMass()
    {
        QList<platform::HealthSample> samples;
        HealthStore().executeAnchoredQuery(platform::HealthType::BodyMass, 0, 0,
                                           [&](const QList<platform::HealthSample>& s, qint64, const std::optional<ServiceError>&) {
                                               samples = s;
                                           });
        // The callback writes to the local list by reference, so it has to have run before the
        // function returns.
        settle();
        return samples;
    }
    // The first authorization's completion, on the health-store queue as the store answers it.
    void runInitialSync()
    {
        const QSet<platform::HealthType> types {platform::HealthType::BodyMass, platform::HealthType::BodyFatPercentage};
        BodyTrackerStartup& tracker = m_delegate->bodyTracker();
        HealthStore().requestAuthorization(types, types, [&tracker](bool success, const std::optional<ServiceError>&) {
            tracker.healthKitInitialSync(success);
        });
        // The first settle() lets the authorization answer come in; the flush() and the second
        // settle() give the work that the sync starts from there time to finish.
        settle();
        flush();
        settle();
    }
    WeightTrackerAddEntryViewController* weightSheet()
    {
        // Null means no sheet, or a sheet that shows something else, so a null result also serves
        // as the check that the weight sheet has closed.
        FormSheetController* sheet = window().topFormSheet();
        auto* nav = sheet ? qobject_cast<NavigationController*>(sheet->contentViewController()) : nullptr;
        return nav ? qobject_cast<WeightTrackerAddEntryViewController*>(nav->rootViewController()) : nullptr;
    }

    std::unique_ptr<Tolvane2AppDelegate> m_delegate;
};

} // namespace

TEST_F(HealthSyncTest, TheFirstSyncInBerlinKeepsLocalDaysAndExportsEachWeightAtItsOwnMoment)
{
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    // The dates end in +0000 but hold local wall time. In Berlin 08:30 on 15 July is 06:30 UTC and
    // 08:30 on 5 January is 07:30 UTC, so the offset must come from each date; one offset for both
    // would put one of the samples an hour off.
    addWeight("2025-07-15 08:30:00 +0000", "72.5"); // summer (+2), with a point as an earlier import wrote it
    addWeight("2026-01-05 08:30:00 +0000", "80,0"); // winter (+1)
    addWeight("2026-01-06 08:30:00 +0000", "heavy"); // no number: left out
    // A scale's weigh-in at 00:30 on 10 January in Berlin.
    ASSERT_TRUE(HealthStore::addSampleFromOtherSourceForTesting(
        platform::HealthSample::quantitySample(platform::HealthType::BodyMass, HealthQuantity(70, platform::HealthUnit::Kilogram),
                                     QDateTime(QDate(2026, 1, 9), QTime(23, 30), QTimeZone::utc()),
                                     QDateTime(QDate(2026, 1, 9), QTime(23, 30), QTimeZone::utc())),
        "com.scale"));
    runInitialSync();

    // The sync adds one row and leaves the text of the others alone, even the one that is no
    // number. The weigh-in at 23:30 UTC on 9 January lands on 10 January, the local day.
    EXPECT_EQ(weights(), QList<QStringList>({{"2025-07-15 08:30:00 +0000", "72.5"},
                                             {"2026-01-05 08:30:00 +0000", "80,0"},
                                             {"2026-01-06 08:30:00 +0000", "heavy"},
                                             {"2026-01-10 00:30:00 +0000", "70.0"}}));
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "70.0");
    QList<platform::HealthSample> samples = bodyMass();
    // The scale's sample and the two exported weights; "heavy" produced none.
    ASSERT_EQ(samples.size(), 3);
    // Has to be read before the sort: by start date the scale's sample comes last, although it
    // entered the store before the exports.
    const qint64 lastAnchor = samples.last().anchor; // delivered oldest first
    std::sort(samples.begin(), samples.end(), [](const platform::HealthSample& a, const platform::HealthSample& b) { return a.startDate < b.startDate; });
    EXPECT_EQ(samples[0].startDate, QDateTime(QDate(2025, 7, 15), QTime(6, 30), QTimeZone::utc())) << "its July offset";
    EXPECT_DOUBLE_EQ(samples[0].quantity.valueIn(platform::HealthUnit::Kilogram).value_or(0), 72.5);
    EXPECT_EQ(samples[1].startDate, QDateTime(QDate(2026, 1, 5), QTime(7, 30), QTimeZone::utc()));
    EXPECT_DOUBLE_EQ(samples[1].quantity.valueIn(platform::HealthUnit::Kilogram).value_or(0), 80.0);
    EXPECT_EQ(defaults().integerForKey("healthKitAnchorWeight"), lastAnchor) << "past the exported weights";

    // Body Stats' first import afterwards takes nothing over again.
    showRoot(new NavigationController(new BodyViewController));
    settle();
    flush();
    // Three rows entered here and one from the scale. An anchor short of the exports would have
    // brought the program's own weights back as new rows.
    EXPECT_EQ(weights().size(), 4);
}

TEST_F(HealthSyncTest, TheCatchUpQueryKeepsTheAnchorWhenTheImportCouldNotStoreItsBatch)
{
    ASSERT_TRUE(HealthStore::addSampleFromOtherSourceForTesting(
        platform::HealthSample::quantitySample(platform::HealthType::BodyMass, HealthQuantity(70, platform::HealthUnit::Kilogram),
                                     QDateTime(QDate(2026, 1, 9), QTime(7, 0), QTimeZone::utc()),
                                     QDateTime(QDate(2026, 1, 9), QTime(7, 0), QTimeZone::utc())),
        "com.scale"));
    // Makes just the inserts into TRACKER fail, while other statements still run. The hook is
    // static and stays in force until replaced, so it is cleared before Body Stats makes its
    // attempt.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("INSERT INTO TRACKER"); });
    runInitialSync();
    DBConnection::setStatementHookForTesting({});
    EXPECT_TRUE(weights().isEmpty());
    // Had the anchor moved past the sample, the next query would start behind it and this weight
    // would never reach the table.
    EXPECT_EQ(defaults().integerForKey("healthKitAnchorWeight"), 0);

    // Body Stats takes the sample over at its first appearance.
    showRoot(new NavigationController(new BodyViewController));
    settle();
    flush();
    EXPECT_EQ(weights(), QList<QStringList>({{"2026-01-09 07:00:00 +0000", "70.0"}}));
}

TEST_F(HealthSyncTest, CaloriesAreSwitchedOnOnlyWithAKnownWeight)
{
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    QObject observer;
    BodyTrackerStartup& tracker = m_delegate->bodyTracker();
    // The tracker learns through this notification that a weight was entered, and the test passes
    // it on itself. Without the observer, Save could not lead to the setting.
    NotificationCenter::defaultCenter().addObserver(&observer, BodyTrackerStartup::kCaloriesWeightEntered,
                                                    [&tracker](const Notification& n) { tracker.receiveNotification(n); });
    struct Case
    {
        const char* what;
        const char* lastWeight; // none: unset
        bool sheet;
        bool save; // Save at 80,0, else Cancel
        std::optional<bool> settingCalories;
    };
    // Only "81,5" reads as a weight above zero, so it alone switches calories on without asking.
    // Zero in either spelling, a missing value and a text that is no number all open the sheet,
    // and Cancel there leaves the setting unset.
    const Case cases[] = {
        {"fresh install, Cancel", "0", true, false, std::nullopt},
        {"fresh install, Save", "0", true, true, true},
        {"a stored weight", "81,5", false, false, true},
        {"0,0 from an earlier sheet", "0,0", true, false, std::nullopt},
        {"never set", nullptr, true, false, std::nullopt},
        {"no number", "heavy", true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database and one set of defaults. The weight saved by the second
        // case would otherwise be counted in the third, which expects no rows.
        ASSERT_TRUE(tolvane::test::execute("DELETE FROM TRACKER"));
        defaults().removeObject("settingCalories");
        if (c.lastWeight)
            defaults().setString("lastWeight", c.lastWeight);
        else
            defaults().removeObject("lastWeight");
        showRoot(new NavigationController(new ViewController));
        tracker.caloriesQuestionAnswered(1);
        flush();
        WeightTrackerAddEntryViewController* sheet = weightSheet();
        ASSERT_EQ(sheet != nullptr, c.sheet);
        if (sheet) {
            EXPECT_EQ(window().topFormSheet()->presentedFormSheetSize(), QSize(300, 148));
            EXPECT_EQ(sheet->title(), "Weight");
            EXPECT_TRUE(sheet->caloriesCheck());
            if (c.save) {
                // Row 80 of the first wheel and row 0 of the second make 80,0.
                sheet->weightPicker()->pickRow(80, 0);
                sheet->weightPicker()->pickRow(0, 1);
                EXPECT_TRUE(sheet->save());
            } else {
                sheet->cancel();
            }
            flush();
            EXPECT_EQ(weightSheet(), nullptr);
        }
        // The presence of the key is checked apart from its value: after Cancel it must be absent,
        // and a stored false would pass the second check alone.
        EXPECT_EQ(defaults().hasObjectForKey("settingCalories"), c.settingCalories.has_value());
        EXPECT_EQ(defaults().boolForKey("settingCalories"), c.settingCalories.value_or(false));
        EXPECT_EQ(weights().size(), c.save ? 1 : 0);
        if (c.save) {
            // Compared with the row itself, not with a literal, so the default and the table must
            // hold the same text, decimal sign included.
            EXPECT_EQ(defaults().stringForKey("lastWeight"), weights()[0][1]);
        }
    }
}
