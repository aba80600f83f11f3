/*
 * Puts samples into the health store and checks which of them the import behind Body Stats copies
 * into TRACKER. appear() shows the screen and waits for its import to end. The anchor in the
 * defaults marks how far the store has been read, so the next import goes on from there. Rows and
 * anchor have to move together: a failed batch changes neither, and a repeated import adds no
 * second row.
 */
#include "body/BodyTrackerTest.h"

#include "core/db/DBConnection.h"

#include <atomic>

using platform::HealthQuantity;
using platform::HealthSample;
using PHealthType = platform::HealthType;
using PHealthUnit = platform::HealthUnit;

namespace {

class HealthImportTest : public BodyTrackerTest
{
protected:
    // A measurement is a single moment, so the start also serves as the end.
    static HealthSample sample(PHealthType type, double value, PHealthUnit unit, const QDateTime& start)
    {
        return HealthSample::quantitySample(type, HealthQuantity(value, unit), start, start);
    }
    // The other source identifier is what makes the sample foreign and thus one to be imported.
    static void addForeign(PHealthType type, double value, PHealthUnit unit, const QDateTime& start)
    {
        ASSERT_TRUE(platform::HealthStore::addSampleFromOtherSourceForTesting(sample(type, value, unit, start), "com.scale"));
    }
    // Goes through the ordinary saveSample, so the sample bears this application's own source.
    // settle() waits for the save, which puts the sample into the store before an import asks for
    // it.
    void addOwn(double kg, const QDateTime& start)
    {
        platform::HealthStore().saveSample(sample(PHealthType::BodyMass, kg, PHealthUnit::Kilogram, start),
                                           [](bool, const std::optional<platform::ServiceError>&) {});
        settle();
    }
    // Body Stats comes into view (again): its import runs to the end.
    void appear()
    {
        showPhone();
        settle();
        flush();
    }
    static qint64 anchor(const char* key) { return defaults().integerForKey(key); }
    static const QDateTime& feb10()
    {
        static const QDateTime t(QDate(2026, 2, 10), QTime(7, 0), QTimeZone::utc());
        return t;
    }
};

} // namespace

TEST_F(HealthImportTest, ForeignSamplesAreTakenOverInTheUnitOfTheScreenOwnOnesOnlyPassTheAnchor)
{
    defaults().setString("UnitWeight", "Stone");
    addForeign(PHealthType::BodyMass, 72.5, PHealthUnit::Kilogram, feb10());
    addOwn(80, feb10().addDays(1));
    addForeign(PHealthType::BodyFatPercentage, 0.253, PHealthUnit::Percent, feb10());
    appear();
    // A stone is about 6.35 kg, so 72.5 kg becomes 11.4. The application's own 80 kg would have
    // appeared as 12.6 and is left out. Body fat goes from the fraction 0.253 to 25.3 percent.
    EXPECT_EQ(stored(MeasurementColumn::Weight), QList<QStringList>({{"2026-02-10 07:00:00 +0000", "11.4"}}));
    EXPECT_EQ(stored(MeasurementColumn::BodyFat), QList<QStringList>({{"2026-02-10 07:00:00 +0000", "25.3"}}));
    // Two body mass samples were added, and the anchor must pass the skipped one too, or it would
    // be delivered again at each appearance.
    const qint64 weightAnchor = anchor("healthKitAnchorWeight");
    EXPECT_GE(weightAnchor, 2) << "past this application's own sample";
    EXPECT_GE(anchor("healthKitAnchorBodyFat"), 1);
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "11.4");
    // appear() hands out no pointer, so the screen is fetched back from the window.
    auto* body = qobject_cast<BodyViewController*>(
        qobject_cast<platform::NavigationController*>(window().rootViewController())->rootViewController());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->dataArray()[3], "11.4") << "the newest values re-read";
    EXPECT_EQ(body->dataArray()[2], "25.3");

    // The next appearance finds nothing new.
    appear();
    EXPECT_EQ(stored(MeasurementColumn::Weight).size(), 1);
    EXPECT_EQ(stored(MeasurementColumn::BodyFat).size(), 1);
    EXPECT_EQ(anchor("healthKitAnchorWeight"), weightAnchor);
}

TEST_F(HealthImportTest, AnEmptyStoreLeavesBothAnchorsAtZero)
{
    defaults().setInteger("healthKitAnchorWeight", 0);
    defaults().setInteger("healthKitAnchorBodyFat", -4); // counts as 0
    appear();
    EXPECT_EQ(anchor("healthKitAnchorWeight"), 0);
    // Both the untouched -4 and a 0 written over it are accepted; only a positive anchor would be
    // wrong.
    EXPECT_LE(anchor("healthKitAnchorBodyFat"), 0);
    EXPECT_TRUE(stored(MeasurementColumn::Weight).isEmpty());
}

TEST_F(HealthImportTest, AFailedBatchStoresNothingKeepsTheAnchorAndTheNextAppearanceTakesEachSampleOnce)
{
    for (int day = 0; day < 3; ++day)
        addForeign(PHealthType::BodyMass, 80 + day, PHealthUnit::Kilogram, feb10().addDays(day));
    // The hook's copy of the shared pointer keeps the counter alive, and the counter is atomic
    // because statements may run on a thread other than the test's.
    auto inserts = std::make_shared<std::atomic<int>>(0);
    DBConnection::setStatementHookForTesting([inserts](const QString& sql) {
        // The right side is reached only for inserts into TRACKER, so other statements are not
        // counted. The first insert makes the count 1 and passes, the second makes it 2 and fails.
        return !sql.startsWith("INSERT INTO TRACKER") || ++*inserts != 2; // the batch's second sample
    });
    appear();
    DBConnection::setStatementHookForTesting({});
    // The first insert had gone through, so an empty table means that it was taken back together
    // with the failed one.
    EXPECT_TRUE(stored(MeasurementColumn::Weight).isEmpty());
    EXPECT_EQ(anchor("healthKitAnchorWeight"), 0);
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "");

    // The anchor is still 0, so all three samples are delivered again, including the one whose
    // insert had succeeded before.
    appear();
    EXPECT_EQ(stored(MeasurementColumn::Weight), QList<QStringList>({{"2026-02-10 07:00:00 +0000", "80.0"},
                                                                     {"2026-02-11 07:00:00 +0000", "81.0"},
                                                                     {"2026-02-12 07:00:00 +0000", "82.0"}}));
    EXPECT_GE(anchor("healthKitAnchorWeight"), 3);
}

TEST_F(HealthImportTest, TwoImportsAskedFromOneAnchorStoreTheSamplesOnce)
{
    addForeign(PHealthType::BodyMass, 80, PHealthUnit::Kilogram, feb10());
    BodyViewController* body = showPhone(); // its appearance asks too
    // Neither call waits for the other, so several queries can start from the same anchor before
    // an answer moves it. Each answer then brings the same sample, which may be stored just once.
    body->healthKitAnchoredImport(true);
    body->healthKitAnchoredImport(true);
    settle();
    flush();
    EXPECT_EQ(stored(MeasurementColumn::Weight).size(), 1);
}

TEST_F(HealthImportTest, SamplesAreStoredOnTheirLocalDayAndLastWeightIsTheNewestByDate)
{
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    useGermanRegion();
    addEntry("2026-03-01 08:00:00 +0000", "79,5"); // from the sheet, newer than what the scale sends now
    // 23:30 GMT on 9 February is 00:30 on the 10th in Berlin; 22:15 GMT in July is 00:15 (summer time).
    addForeign(PHealthType::BodyMass, 72.5, PHealthUnit::Kilogram, QDateTime(QDate(2026, 2, 9), QTime(23, 30), QTimeZone::utc()));
    // Added after the February sample although it is seven months older, so the order of delivery
    // differs from the order of dates.
    addForeign(PHealthType::BodyMass, 71, PHealthUnit::Kilogram, QDateTime(QDate(2025, 7, 9), QTime(22, 15), QTimeZone::utc()));
    appear();
    // Rows come in the order of insertion. Imported values have a decimal point even in the German
    // region, while the entry made earlier keeps its comma.
    EXPECT_EQ(stored(MeasurementColumn::Weight), QList<QStringList>({{"2026-03-01 08:00:00 +0000", "79,5"},
                                                                     {"2026-02-10 00:30:00 +0000", "72.5"},
                                                                     {"2025-07-10 00:15:00 +0000", "71.0"}}));
    // addEntry does not touch lastWeight, so this value was read from the table after the import,
    // by the newest date.
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "79,5") << "not the last sample delivered";
}
