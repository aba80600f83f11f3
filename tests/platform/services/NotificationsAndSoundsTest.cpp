/*
 * Schedules local notifications on the manual clock and checks when they are delivered, shown and
 * heard. Holding the main scheduler plays the part of an application in the background: its own
 * timers stop while notifications still fall due. Shown texts are collected by a handler, sounds
 * by the recorder in SystemSound, and deliveries by the notification center, which keeps adding to
 * its list during a test. A test therefore releases the scheduler before it settles and reads the
 * results.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Scheduler.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotificationCenter.h"
#include "platform/services/SystemSound.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace {

class NotificationsTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // The resources hold the rest timer's sound.
        const QString folder = QDir(dataRoot()).filePath("resources");
        QDir().mkpath(folder);
        QFile sound(QDir(folder).filePath("beepbeep3.m4a"));
        ASSERT_TRUE(sound.open(QIODevice::WriteOnly));
        // No playable audio is needed: the tests look at the name, the path and the flags of a
        // recorded play.
        sound.write("not really AAC");
        sound.close();
        Bundle::main().setResourceDirectoriesForTesting({folder});
        // Takes the place of a real desktop notification and keeps the body only.
        DesktopNotifier::setHandlerForTesting([this](const QString&, const QString& body) { shown << body; });
        center().registerUserNotificationSettings(LocalNotificationCenter::Kind::Alert | LocalNotificationCenter::Kind::Sound);
    }

    static LocalNotificationCenter& center() { return LocalNotificationCenter::shared(); }

    // The fire time is counted from the manual clock, so nothing happens until a test advances it.
    // The returned identifier is what cancelLocalNotification takes.
    QString schedule(int seconds, const QString& text = "Timer Done")
    {
        return center().scheduleLocalNotification({clock().now().addSecs(seconds), text, "beepbeep3.m4a", {}, {}});
    }

    QStringList shown;
};

TEST_F(NotificationsTest, DeliveredOnceShownAndHeardOnlyInTheBackground)
{
    for (const bool background : {false, true}) {
        SCOPED_TRACE(background ? "background" : "foreground");
        // The texts and the plays start again in each round, but the deliveries do not, which is
        // why they number 1 after the first round and 2 after the second.
        shown.clear();
        SystemSound::resetForTesting();
        schedule(15);
        Scheduler::main().setHeld(background);
        // 15 seconds are 15000 ms: at 14999 the notification is still pending, and one more
        // millisecond delivers it.
        clock().advance(14999);
        EXPECT_EQ(center().scheduledLocalNotifications().size(), 1);
        clock().advance(1);
        EXPECT_TRUE(center().scheduledLocalNotifications().isEmpty());
        // Another minute passes to show that the delivery does not repeat.
        clock().advance(60000);
        Scheduler::main().setHeld(false);
        settle();

        ASSERT_EQ(center().deliveries().size(), background ? 2 : 1);
        const LocalNotificationCenter::Delivery d = center().deliveries().last();
        EXPECT_EQ(d.inBackground, background);
        EXPECT_EQ(d.shown, background);
        EXPECT_EQ(shown, background ? QStringList {"Timer Done"} : QStringList {});
        const QList<SystemSound::Play> plays = SystemSound::recordedPlays();
        ASSERT_EQ(plays.size(), background ? 1 : 0);
        if (background) {
            EXPECT_EQ(plays[0].name, "beepbeep3.m4a");
            EXPECT_TRUE(plays[0].alert);
            EXPECT_FALSE(plays[0].path.isEmpty());
        }
    }
}

TEST_F(NotificationsTest, AfterABackgroundDeliveryTheReturningApplicationFindsNothingPending)
{
    // The rest timer's end check runs on the held scheduler; the notification is on time regardless.
    schedule(15);
    // -1 means that the tick has not run; a count of pending notifications cannot be negative.
    int pendingSeenAtTick = -1;
    // Due at 14500, before the notification at 15000. The scheduler is held from 5000 on, so the
    // tick runs only at the release, when the clock stands at 65000 and the notification has left
    // the list.
    Scheduler::main().after(14500, nullptr, [&] { pendingSeenAtTick = int(center().scheduledLocalNotifications().size()); });
    clock().advance(5000);
    Scheduler::main().setHeld(true);
    clock().advance(60000);
    EXPECT_EQ(pendingSeenAtTick, -1); // suspended
    EXPECT_EQ(shown.size(), 1);
    Scheduler::main().setHeld(false);
    EXPECT_EQ(pendingSeenAtTick, 0);
}

TEST_F(NotificationsTest, CancelOneOrAllAndTheListInFireOrder)
{
    const QString late = schedule(30, "late");
    const QString early = schedule(10, "early");
    schedule(20, "middle");
    QStringList order;
    for (const LocalNotification& n : center().scheduledLocalNotifications())
        order << n.alertBody;
    EXPECT_EQ(order, (QStringList {"early", "middle", "late"}));

    center().cancelLocalNotification(early);
    center().cancelLocalNotification(early); // twice is harmless
    EXPECT_EQ(center().scheduledLocalNotifications().size(), 2);
    center().cancelAllLocalNotifications();
    // Held as in the background, where a notification left over would be shown; in the foreground
    // the empty list of texts would prove nothing.
    Scheduler::main().setHeld(true);
    clock().advance(60000);
    Scheduler::main().setHeld(false);
    EXPECT_TRUE(center().deliveries().isEmpty());
    EXPECT_TRUE(shown.isEmpty());
    Q_UNUSED(late);
}

TEST_F(NotificationsTest, WithoutRegistrationNothingIsShownOrHeard)
{
    // Replaces the kinds registered in SetUp with none. The notification is still delivered and
    // recorded, but without text or sound.
    center().registerUserNotificationSettings({});
    schedule(1);
    Scheduler::main().setHeld(true);
    clock().advance(1000);
    Scheduler::main().setHeld(false);
    settle();
    ASSERT_EQ(center().deliveries().size(), 1);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(SystemSound::recordedPlays().isEmpty());
}

TEST_F(NotificationsTest, SoundsAreRecordedWithOrWithoutAnAudioDevice)
{
    SystemSound::setAudibleForTesting(true); // the real path: audible only where an output exists
    const SystemSound beep("beepbeep3", "m4a");
    beep.playAlert();
    beep.play();
    SystemSound("missing", "m4a").play(); // no such resource: recorded, silent, no error
    settle();
    const QList<SystemSound::Play> plays = SystemSound::recordedPlays();
    ASSERT_EQ(plays.size(), 3);
    EXPECT_EQ(plays[0].name, "beepbeep3.m4a");
    EXPECT_TRUE(plays[0].alert);
    EXPECT_FALSE(plays[1].alert);
    // Compared with the actual state of the machine, so the test holds with and without an audio
    // device.
    EXPECT_EQ(plays[0].audible, SystemSound::hasAudioOutput());
    EXPECT_TRUE(plays[2].path.isEmpty());
    EXPECT_FALSE(plays[2].audible);
    EXPECT_EQ(plays[0].at, clock().now());
}

} // namespace
