/*
 * Exercises the in-process notification centre: a handler is registered under an owner object, a
 * name and, if wanted, a sender, and post() runs the matching handlers before it returns. The
 * tests share defaultCenter(), so they tie each registration to a QObject of their own, whose
 * destruction removes it again.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/NotificationCenter.h"

#include <QThread>

#include <thread>

using namespace platform;

class NotificationCenterTest : public tolvane::test::PlatformTest
{
};

TEST_F(NotificationCenterTest, DeliversByNameAndSenderWithUserInfo)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QObject owner;
    int sender = 0;
    int other = 0;
    QStringList seen;
    center.addObserver(&owner, "nLogAdded", [&](const Notification& n) {
        seen << n.name + ":" + n.userInfo.value("kExercise").toString();
    });
    // The sender is matched by address, so the post from &other reaches just the catch-all below
    // and the post from &sender reaches both.
    center.addObserver(&owner, "DismissPopOver", [&](const Notification& n) { seen << n.name; }, &sender);
    // An empty name matches whatever is posted. Handlers run in the order they were added, so the
    // "all:" entry follows the specific one.
    center.addObserver(&owner, {}, [&](const Notification& n) { seen << "all:" + n.name; });

    center.post("nLogAdded", nullptr, {{"kExercise", "Bench Press"}});
    center.post("DismissPopOver", &other);
    center.post("DismissPopOver", &sender);
    EXPECT_EQ(seen, (QStringList {"nLogAdded:Bench Press", "all:nLogAdded", "all:DismissPopOver", "DismissPopOver",
                                  "all:DismissPopOver"}));

    // Removal by owner and name leaves the owner's other registrations in place, so the catch-all
    // still sees the next post.
    center.removeObserver(&owner, "nLogAdded");
    seen.clear();
    center.post("nLogAdded");
    EXPECT_EQ(seen, QStringList {"all:nLogAdded"});
}

TEST_F(NotificationCenterTest, ObserversGoAwayWithTheirOwner)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    int calls = 0;
    {
        QObject owner;
        center.addObserver(&owner, "CaloriesWeightEntered", [&](const Notification&) { ++calls; });
        EXPECT_EQ(center.observerCount("CaloriesWeightEntered"), 1);
        center.post("CaloriesWeightEntered");
    }
    EXPECT_EQ(center.observerCount("CaloriesWeightEntered"), 0);
    center.post("CaloriesWeightEntered");
    EXPECT_EQ(calls, 1);

    // An observer removed by an earlier handler of the same post is not called.
    auto first = std::make_unique<QObject>();
    QObject second;
    QObject* firstRaw = first.get();
    // Registered first, so it runs first. It takes calls from 1 to 2; had the removed handler run
    // too, the count would be 102.
    center.addObserver(&second, "X", [&](const Notification&) { center.removeObserver(firstRaw); ++calls; });
    center.addObserver(firstRaw, "X", [&](const Notification&) { calls += 100; });
    center.post("X");
    EXPECT_EQ(calls, 2);
}

TEST_F(NotificationCenterTest, APostFromAnotherThreadRunsOnThatThread)
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    QObject owner;
    std::thread::id ranOn;
    center.addObserver(&owner, "TrackerNewDataEntered", [&](const Notification&) { ranOn = std::this_thread::get_id(); });
    std::thread::id poster;
    std::thread t([&] {
        poster = std::this_thread::get_id();
        center.post("TrackerNewDataEntered");
    });
    // After the join both ids can be read here without a lock.
    t.join();
    EXPECT_EQ(ranOn, poster);
}
