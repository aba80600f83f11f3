/*
 * Tests the store for health samples and workouts: permissions per type, split into sharing and
 * reading, saving with checks, and queries by anchor or by date. Calls on the store answer through
 * completions that run on its own thread. The helpers wait(), save() and anchored() therefore
 * start a call, let settle() finish the work and return what the completion received. Presenter,
 * permissions and database are reached through static functions, so they are shared by the
 * process; sample times come from the test clock.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/HealthStore.h"

#include <QFileInfo>

#include <atomic>

using namespace platform;

namespace {

// What a completion reported and where it ran. The thread flags start at the values a correct
// answer would change, so a completion that never ran cannot pass for one on the health thread.
struct Outcome
{
    bool success = false;
    std::optional<ServiceError> error;
    bool onHealthThread = false;
    bool onMainThread = true;
};

// Records each sheet shown and answers it as told.
class FakePermissionSheet : public HealthPermissionPresenter
{
public:
    // Answers within the call itself, so a request needs no user and no further event.
    void presentHealthPermission(const HealthPermissionRequest& request,
                                 std::function<void(std::optional<HealthPermissionAnswer>)> done) override
    {
        shown.push_back(request);
        done(answer);
    }

    // One entry per sheet, so its size tells whether a request showed one.
    std::vector<HealthPermissionRequest> shown;
    // The default is an answer that allows nothing. An empty optional is different: the sheet was
    // closed without an answer.
    std::optional<HealthPermissionAnswer> answer = HealthPermissionAnswer {};
};

class HealthStoreTest : public tolvane::test::PlatformTest
{
protected:
    void TearDown() override
    {
        // The store was given a pointer to a sheet local to the test body, so it must not keep it
        // for the next test.
        HealthStore::setPermissionPresenter(nullptr);
        PlatformTest::TearDown();
    }

    void allowAll()
    {
        for (HealthType t : allHealthTypes()) {
            // The first flag picks the direction, true for sharing and false for reading; the
            // second grants or refuses. The two are separate permissions, hence two calls for a
            // type.
            HealthStore::setAuthorizationForTesting(t, true, true);
            HealthStore::setAuthorizationForTesting(t, false, true);
        }
    }

    // Runs start with a completion that fills in the result. The completion writes to a local
    // variable from another thread, so this may return only after settle() has let it run.
    Outcome wait(const std::function<void(HealthStore::Completion)>& start)
    {
        Outcome o;
        start([&o](bool success, const std::optional<ServiceError>& error) {
            o.success = success;
            o.error = error;
            // Asked inside the completion, because that is where the current thread is the one of
            // interest.
            o.onHealthThread = HealthStore::isHealthStoreThread();
            o.onMainThread = Dispatch::isMainThread();
        });
        settle();
        return o;
    }

    Outcome save(const HealthSample& s)
    {
        return wait([&](HealthStore::Completion c) { store.saveSample(s, std::move(c)); });
    }

    // Returns the samples after the given anchor and the anchor to go on from. Anchor 0 starts at
    // the beginning, and limit 0 sets no limit.
    std::pair<QList<HealthSample>, qint64> anchored(HealthType type, qint64 anchor, int limit = 0)
    {
        std::pair<QList<HealthSample>, qint64> result;
        store.executeAnchoredQuery(type, anchor, limit,
                                   [&](const QList<HealthSample>& samples, qint64 newAnchor,
                                       const std::optional<ServiceError>& error) {
                                       // The text is evaluated only when the check fails, and then
                                       // the error is set.
                                       EXPECT_FALSE(error) << error->description.toStdString();
                                       result = {samples, newAnchor};
                                   });
        settle();
        return result;
    }

    // A body mass measured at one instant, so start and end are equal. The minutes shift it from
    // the test clock's time to keep samples apart.
    HealthSample mass(double value, HealthUnit unit, int minutes = 0)
    {
        const QDateTime at = clock().now().addSecs(minutes * 60);
        return HealthSample::quantitySample(HealthType::BodyMass, HealthQuantity(value, unit), at, at);
    }

    HealthStore store;
};

TEST_F(HealthStoreTest, SamplesSurviveARestartAndAnAnchorReturnsOnlyWhatCameAfterIt)
{
    allowAll();
    ASSERT_TRUE(save(mass(72.5, HealthUnit::Kilogram)).success);
    ASSERT_TRUE(save(mass(160, HealthUnit::Pound, 1)).success);
    auto [first, anchor] = anchored(HealthType::BodyMass, 0);
    ASSERT_EQ(first.size(), 2);
    // The new anchor is that of the last sample returned, so the next query starts right behind
    // it.
    EXPECT_EQ(anchor, first.last().anchor);
    EXPECT_EQ(first[0].sourceIdentifier, HealthStore::applicationSourceIdentifier());
    EXPECT_EQ(first[0].quantity, HealthQuantity(72.5, HealthUnit::Kilogram)); // as saved, unit and all

    // Closes the shared database while the fixture's store object stays in use; the next save
    // opens it again. The first two samples can then come from the file only.
    HealthStore::closeForTesting(); // the program ends and starts again
    ASSERT_TRUE(save(mass(11, HealthUnit::Stone, 2)).success);
    auto [later, next] = anchored(HealthType::BodyMass, anchor);
    ASSERT_EQ(later.size(), 1);
    // 11 stone of 14 pounds each make 154 pounds.
    EXPECT_EQ(later[0].quantity.valueIn(HealthUnit::Pound), 154.0);
    EXPECT_GT(next, anchor);
    EXPECT_TRUE(anchored(HealthType::BodyMass, next).first.isEmpty());
    EXPECT_EQ(anchored(HealthType::BodyMass, next).second, next); // nothing new: the anchor stays
    // Three samples are stored by now, so a limit of 2 cuts the result.
    EXPECT_EQ(anchored(HealthType::BodyMass, 0, 2).first.size(), 2); // a limit
    EXPECT_TRUE(anchored(HealthType::BodyFatPercentage, 0).first.isEmpty());

    // Kept apart from the application's data, readable by the user only.
    const QFileInfo file(HealthStore::databasePath());
    EXPECT_TRUE(file.exists());
    EXPECT_FALSE(file.absoluteFilePath().startsWith(FileLocations::applicationDirectory()));
    // Masks out the rights of group and others to read; neither bit may be set.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions {});
}

TEST_F(HealthStoreTest, UnitConversionsAreExact)
{
    struct Case
    {
        double value;
        HealthUnit from;
        HealthUnit to;
        double expected;
    };
    // One pound is 0.45359237 kg and a stone is 14 pounds, so a stone is 14 × 0.45359237 =
    // 6.35029318 kg. A kilocalorie is 4.184 kJ. Percent holds a fraction: 0.253 stands for 25.3 %.
    const Case cases[] = {
        {100, HealthUnit::Pound, HealthUnit::Kilogram, 45.359237},
        {1, HealthUnit::Stone, HealthUnit::Pound, 14},
        {14, HealthUnit::Pound, HealthUnit::Stone, 1},
        {1, HealthUnit::Stone, HealthUnit::Kilogram, 6.35029318},
        {45.359237, HealthUnit::Kilogram, HealthUnit::Pound, 100},
        {1, HealthUnit::Kilocalorie, HealthUnit::Kilojoule, 4.184},
        {418.4, HealthUnit::Kilojoule, HealthUnit::Kilocalorie, 100},
        {0.253, HealthUnit::Percent, HealthUnit::Percent, 0.253},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(*HealthQuantity(c.value, c.from).valueIn(c.to), c.expected)
            << c.value << " " << HealthQuantity::unitText(c.from).toStdString() << " in "
            << HealthQuantity::unitText(c.to).toStdString();
    // 72.5 / 6.35029318 is about 11.417, shown with one decimal as 11.4.
    EXPECT_EQ(QString::asprintf("%.1f", *HealthQuantity(72.5, HealthUnit::Kilogram).valueIn(HealthUnit::Stone)), "11.4");
    // Units of different kinds have no conversion, so the result is empty rather than zero.
    EXPECT_FALSE(HealthQuantity(1, HealthUnit::Kilogram).valueIn(HealthUnit::Kilocalorie));
    EXPECT_FALSE(HealthQuantity(1, HealthUnit::Percent).valueIn(HealthUnit::Pound));
}

TEST_F(HealthStoreTest, AnUnavailableStoreRefusesCleanly)
{
    // The setting turns the whole store off. Requests, saves and queries still have to answer,
    // with an error, so that no caller waits for ever.
    PlatformSettings::setValueForTesting("health/available", false);
    EXPECT_FALSE(HealthStore::isHealthDataAvailable());
    FakePermissionSheet sheet;
    HealthStore::setPermissionPresenter(&sheet);
    const Outcome asked = wait([&](HealthStore::Completion c) {
        store.requestAuthorization({HealthType::BodyMass}, {HealthType::BodyMass}, std::move(c));
    });
    EXPECT_FALSE(asked.success);
    ASSERT_TRUE(asked.error);
    EXPECT_TRUE(sheet.shown.empty());
    EXPECT_FALSE(save(mass(70, HealthUnit::Kilogram)).success);
    // Without this flag a callback that never ran would go unnoticed, and the checks inside it
    // with it.
    bool answered = false;
    store.executeAnchoredQuery(HealthType::BodyMass, 5, 0,
                               [&](const QList<HealthSample>& samples, qint64 anchor,
                                   const std::optional<ServiceError>& error) {
                                   answered = true;
                                   EXPECT_TRUE(samples.isEmpty());
                                   // The caller's anchor comes back unchanged, so a later query
                                   // can go on from the same place.
                                   EXPECT_EQ(anchor, 5);
                                   EXPECT_TRUE(error);
                               });
    settle();
    EXPECT_TRUE(answered);
    EXPECT_EQ(store.authorizationStatusForType(HealthType::BodyMass), HealthStore::AuthorizationStatus::NotDetermined);
}

TEST_F(HealthStoreTest, TheSheetAsksOnlyAboutUnansweredTypesAndAnswersArriveOnTheHealthThread)
{
    FakePermissionSheet sheet;
    // The first set holds what may be shared, the second what may be read. A type that was asked
    // about but is missing from its set counts as refused.
    sheet.answer = HealthPermissionAnswer {{HealthType::BodyMass, HealthType::Workout}, {HealthType::BodyMass}};
    HealthStore::setPermissionPresenter(&sheet);
    auto ask = [&](QSet<HealthType> share, QSet<HealthType> read) {
        return wait([&](HealthStore::Completion c) { store.requestAuthorization(share, read, std::move(c)); });
    };

    const Outcome first = ask({HealthType::BodyMass, HealthType::BodyFatPercentage, HealthType::Workout,
                               HealthType::ActiveEnergyBurned},
                              {HealthType::BodyMass, HealthType::BodyFatPercentage});
    // Success means the sheet was answered, not that everything was allowed: body fat was refused
    // here.
    EXPECT_TRUE(first.success);
    EXPECT_TRUE(first.onHealthThread);
    EXPECT_FALSE(first.onMainThread);
    ASSERT_EQ(sheet.shown.size(), 1u);
    EXPECT_EQ(sheet.shown[0].shareTypes.size(), 4);
    EXPECT_EQ(sheet.shown[0].readTypes.size(), 2);

    EXPECT_TRUE(ask({HealthType::BodyMass, HealthType::Workout}, {HealthType::BodyMass}).success);
    EXPECT_EQ(sheet.shown.size(), 1u); // answered before: no sheet

    using Status = HealthStore::AuthorizationStatus;
    // The status speaks of sharing alone; whether reading was refused cannot be told from it.
    EXPECT_EQ(store.authorizationStatusForType(HealthType::BodyMass), Status::SharingAuthorized);
    EXPECT_EQ(store.authorizationStatusForType(HealthType::BodyFatPercentage), Status::SharingDenied);

    // A refused type cannot be saved; the answers hold across a restart.
    HealthStore::closeForTesting();
    // Unit and range of this sample are in order, so the refusal can come from the stored answer
    // only.
    const Outcome refused = save(HealthSample::quantitySample(
        HealthType::BodyFatPercentage, HealthQuantity(0.25, HealthUnit::Percent), clock().now(), clock().now()));
    EXPECT_FALSE(refused.success);
    EXPECT_TRUE(refused.error->description.contains("denied"));
    EXPECT_TRUE(save(mass(70, HealthUnit::Kilogram)).success);
}

TEST_F(HealthStoreTest, WithoutAnAnswerTheTypesStayUnansweredAndAreAskedAgain)
{
    // No presenter is set at this point, so there is nobody to ask and the request fails.
    const Outcome noSheet = wait([&](HealthStore::Completion c) {
        store.requestAuthorization({HealthType::BodyMass}, {}, std::move(c));
    });
    EXPECT_FALSE(noSheet.success);

    FakePermissionSheet sheet;
    // An empty optional makes the sheet report that it was closed, which leaves the type
    // undetermined.
    sheet.answer.reset(); // closed without an answer
    HealthStore::setPermissionPresenter(&sheet);
    EXPECT_FALSE(wait([&](HealthStore::Completion c) {
                     store.requestAuthorization({HealthType::BodyMass}, {}, std::move(c));
                 }).success);
    EXPECT_EQ(store.authorizationStatusForType(HealthType::BodyMass), HealthStore::AuthorizationStatus::NotDetermined);
    // An answer that allows nothing is still an answer: the request succeeds and the type becomes
    // denied.
    sheet.answer = HealthPermissionAnswer {};
    EXPECT_TRUE(wait([&](HealthStore::Completion c) {
                    store.requestAuthorization({HealthType::BodyMass}, {}, std::move(c));
                }).success);
    // One sheet for the closed attempt and one for the answered one; the request without a
    // presenter showed none.
    EXPECT_EQ(sheet.shown.size(), 2u);
    EXPECT_EQ(store.authorizationStatusForType(HealthType::BodyMass), HealthStore::AuthorizationStatus::SharingDenied);
    const Outcome unasked = save(mass(70, HealthUnit::Kilogram));
    EXPECT_TRUE(unasked.error->description.contains("denied"));
}

TEST_F(HealthStoreTest, WithoutReadPermissionAQuerySeesOnlyThisApplicationsSamples)
{
    HealthStore::setAuthorizationForTesting(HealthType::BodyMass, true, true);
    ASSERT_TRUE(HealthStore::addSampleFromOtherSourceForTesting(mass(80, HealthUnit::Kilogram), "com.example.scale"));
    // Saved while sharing is allowed and a minute later than the other source's sample, so the two
    // differ in source, value and time.
    ASSERT_TRUE(save(mass(81, HealthUnit::Kilogram, 1)).success);

    // Refuses both directions. The query still succeeds, as anchored() checks for an error, and
    // leaves out the other source's sample without saying so.
    HealthStore::setAuthorizationForTesting(HealthType::BodyMass, false, false);
    auto own = anchored(HealthType::BodyMass, 0).first;
    ASSERT_EQ(own.size(), 1);
    EXPECT_EQ(own[0].quantity.value(), 81);

    HealthStore::setAuthorizationForTesting(HealthType::BodyMass, false, true);
    auto all = anchored(HealthType::BodyMass, 0).first;
    ASSERT_EQ(all.size(), 2);
    // The scale's sample was added first and so comes first.
    EXPECT_EQ(all[0].sourceIdentifier, "com.example.scale");
}

TEST_F(HealthStoreTest, SamplesAreCheckedBeforeTheyAreSaved)
{
    // With all permissions granted, a refusal below can come only from the checks on the sample
    // itself.
    allowAll();
    const QDateTime now = clock().now();
    struct Case
    {
        const char* what;
        HealthSample sample;
    };
    // Each case breaks one rule: the unit must fit the type, a fraction of 25 would be 2500 %, and
    // amounts must be real numbers not below zero. A sample must not end before it starts, and a
    // workout cannot be saved as a quantity.
    const Case cases[] = {
        {"mass in percent", HealthSample::quantitySample(HealthType::BodyMass, {70, HealthUnit::Percent}, now, now)},
        {"fat above 100 %", HealthSample::quantitySample(HealthType::BodyFatPercentage, {25, HealthUnit::Percent}, now, now)},
        {"negative energy", HealthSample::quantitySample(HealthType::ActiveEnergyBurned, {-1, HealthUnit::Kilocalorie}, now, now)},
        {"not a number", HealthSample::quantitySample(HealthType::BodyMass, {std::nan(""), HealthUnit::Kilogram}, now, now)},
        {"end before start", HealthSample::quantitySample(HealthType::BodyMass, {70, HealthUnit::Kilogram}, now, now.addSecs(-1))},
        {"a workout as a sample", HealthSample::quantitySample(HealthType::Workout, {1, HealthUnit::Kilocalorie}, now, now)},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(save(c.sample).success) << c.what;
    // A refused sample leaves nothing behind in the database.
    EXPECT_TRUE(anchored(HealthType::BodyMass, 0).first.isEmpty());
}

TEST_F(HealthStoreTest, AWorkoutWithEnergyMetadataAndASampleAddedToIt)
{
    allowAll();
    const QDateTime start = clock().now();
    const QDateTime end = start.addSecs(3600);
    // The workout gets its uuid here and not on saving, so samples can refer to it. The distance
    // is left empty on purpose.
    const HealthWorkout workout =
        HealthWorkout::create(HealthWorkout::kTraditionalStrengthTraining, start, end,
                              HealthQuantity(312, HealthUnit::Kilocalorie), std::nullopt,
                              {{kHealthMetadataBrandName, "Tolvane"}});
    // The workout's total and this sample are separate records, so the same energy is given to
    // both.
    const HealthSample energy = HealthSample::quantitySample(HealthType::ActiveEnergyBurned,
                                                             HealthQuantity(312, HealthUnit::Kilocalorie), start, end);
    // A sample cannot join a workout that is not saved yet.
    EXPECT_FALSE(wait([&](HealthStore::Completion c) { store.addSamplesToWorkout({energy}, workout, std::move(c)); })
                     .success);
    // The same two objects as in the refused attempt; what differs is that the workout is now in
    // the store.
    ASSERT_TRUE(wait([&](HealthStore::Completion c) { store.saveWorkout(workout, std::move(c)); }).success);
    ASSERT_TRUE(
        wait([&](HealthStore::Completion c) { store.addSamplesToWorkout({energy}, workout, std::move(c)); }).success);

    QList<HealthWorkout> workouts;
    // The range reaches a day beyond the workout on both sides, so its limits play no part here.
    store.executeWorkoutQuery(start.addDays(-1), end.addDays(1),
                              [&](const QList<HealthWorkout>& w, const std::optional<ServiceError>&) { workouts = w; });
    settle();
    ASSERT_EQ(workouts.size(), 1);
    EXPECT_EQ(workouts[0].uuid, workout.uuid);
    // The plain number pins the value behind the named activity constant.
    EXPECT_EQ(workouts[0].activityType, 50);
    // Follows from start and end; no duration was passed in.
    EXPECT_EQ(workouts[0].durationSeconds, 3600);
    EXPECT_EQ(workouts[0].startDate, start);
    EXPECT_EQ(workouts[0].totalEnergyBurned, HealthQuantity(312, HealthUnit::Kilocalorie));
    // A distance that was not given stays empty and does not become zero.
    EXPECT_FALSE(workouts[0].totalDistanceMeters);
    EXPECT_EQ(workouts[0].metadata.value(kHealthMetadataBrandName).toString(), "Tolvane");

    const auto samples = anchored(HealthType::ActiveEnergyBurned, 0).first;
    ASSERT_EQ(samples.size(), 1);
    EXPECT_EQ(samples[0].workoutUuid, workout.uuid);
    // 312 kcal × 4.184 = 1305.408 kJ.
    EXPECT_DOUBLE_EQ(*samples[0].quantity.valueIn(HealthUnit::Kilojoule), 1305.408);
}

TEST_F(HealthStoreTest, SampleQueriesByDateAndDeletes)
{
    allowAll();
    for (int day = 0; day < 4; ++day) {
        // A day has 24 × 60 minutes, so the samples of 70, 71, 72 and 73 kg lie exactly one day
        // apart.
        HealthSample s = mass(70 + day, HealthUnit::Kilogram, day * 24 * 60);
        s.metadata = {{kHealthMetadataTimeZone, "GMT"}};
        ASSERT_TRUE(save(s).success);
    }
    QList<HealthSample> found;
    // Counts the samples between two days from now and leaves them in found, which the next call
    // overwrites.
    auto query = [&](int fromDay, int toDay) {
        store.executeSampleQuery(HealthType::BodyMass, clock().now().addDays(fromDay), clock().now().addDays(toDay), 0,
                                 [&](const QList<HealthSample>& s, const std::optional<ServiceError>&) { found = s; });
        settle();
        return found.size();
    };
    // The start belongs to the range and the end does not: the samples of days 1 and 2 are found,
    // while the one exactly on day 3 is not.
    EXPECT_EQ(query(1, 3), 2);
    EXPECT_EQ(found[0].quantity.value(), 71);
    EXPECT_EQ(found[0].metadata.value(kHealthMetadataTimeZone).toString(), "GMT");

    // Copied, because the queries below replace the contents of found.
    const QString doomed = found[0].uuid;
    EXPECT_TRUE(wait([&](HealthStore::Completion c) { store.deleteObject(doomed, std::move(c)); }).success);
    EXPECT_EQ(query(0, 4), 3);
    // The sample is already gone, and deleting an unknown uuid is an error.
    EXPECT_FALSE(wait([&](HealthStore::Completion c) { store.deleteObject(doomed, std::move(c)); }).success);

    // Another application's sample is not ours to delete.
    ASSERT_TRUE(HealthStore::addSampleFromOtherSourceForTesting(mass(90, HealthUnit::Kilogram, 60), "com.example.scale"));
    // Samples come in the order they were added, not by date. The other source's sample is dated
    // an hour after the first one but is the last in the list.
    const auto all = anchored(HealthType::BodyMass, 0).first;
    EXPECT_FALSE(wait([&](HealthStore::Completion c) { store.deleteObject(all.last().uuid, std::move(c)); }).success);
    // Anchors are never handed out twice, also after a delete.
    EXPECT_GT(all.last().anchor, 4);
}

} // namespace
