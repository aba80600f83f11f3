/*
 * Checks how several starts on one data root settle which of them runs: the one that gets the lock
 * is First and listens on a local socket, and a later one connects and hands over its messages or,
 * having none, asks for activation. Lock and socket belong to the root, so another root has a
 * First of its own. The first instance answers from its event loop, so a test that expects an
 * answer must keep processing events on the main thread while the other side waits.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLockFile>
#include <QSysInfo>

#include <future>

using platform::SingleInstance;
using Outcome = SingleInstance::Outcome;

namespace {

// Runs a later start on a thread of its own (it blocks while it waits for the answer) and keeps
// this thread's events going, so the first instance can answer.
Outcome startElsewhere(const QString& root, const QStringList& messages, int timeoutMSecs = 4000)
{
    // The lambda captures copies, and the second instance is created, used and destroyed on the
    // worker thread.
    std::future<Outcome> later = std::async(std::launch::async, [=] {
        SingleInstance second(root);
        return second.start(messages, timeoutMSecs);
    });
    // Blocking in get() straight away would stop the events the answer depends on, and the later
    // start would run into its timeout.
    while (later.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return later.get();
}

} // namespace

class SingleInstanceTest : public tolvane::test::PlatformTest
{
};

TEST_F(SingleInstanceTest, ALaterStartHandsItsMessagesToTheFirstOrAsksItToComeToTheFront)
{
    SingleInstance first(dataRoot());
    QStringList received;
    int activations = 0;
    QObject::connect(&first, &SingleInstance::messageReceived, [&](const QString& m) { received << m; });
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });
    // The rest needs this instance to hold the lock, hence the ASSERT.
    ASSERT_EQ(first.start({}), Outcome::First);
    EXPECT_TRUE(QFileInfo::exists(first.lockFilePath()));
    const QString socket = SingleInstance::socketPathFor(dataRoot());
    // A Linux socket address has 108 bytes for the path, one of them for the closing null. The
    // limit counts encoded bytes, not characters.
    EXPECT_LE(QFile::encodeName(socket).size(), 107);
    EXPECT_EQ(QFileInfo(socket).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions {})
        << "the socket is the user's alone";

    // 102400 letters and the prefix stay below the limit of 131072 bytes, so the message has to
    // arrive whole and after the short one.
    const QString big = "tolvanepro://localhost/importDatabase?" + QString(100 * 1024, 'A');
    EXPECT_EQ(startElsewhere(dataRoot(), {"tolvanepro://changetabsecond", big}), Outcome::HandedOver);
    EXPECT_EQ(received, (QStringList {"tolvanepro://changetabsecond", big}));
    // No messages means a request to come to the front. The count of 1 also shows that the
    // hand-over with messages raised no such request.
    EXPECT_EQ(startElsewhere(dataRoot(), {}), Outcome::HandedOver);
    EXPECT_EQ(activations, 1);

    // Another root is another instance.
    QTemporaryDir other;
    SingleInstance elsewhere(other.path());
    EXPECT_EQ(elsewhere.start({}), Outcome::First);
    EXPECT_NE(SingleInstance::socketPathFor(other.path()), socket);
}

TEST_F(SingleInstanceTest, OverlongAndMalformedMessagesAreDroppedWithAConsoleLine)
{
    SingleInstance first(dataRoot());
    QStringList received;
    QObject::connect(&first, &SingleInstance::messageReceived, [&](const QString& m) { received << m; });
    ASSERT_EQ(first.start({}), Outcome::First);

    // Client and server share this thread, so each wait has to process events. The second loop
    // ends on a full answer line or a closed connection, whichever comes first.
    const auto send = [&](const QByteArray& bytes) {
        QLocalSocket client;
        client.connectToServer(SingleInstance::socketPathFor(dataRoot()));
        while (client.state() == QLocalSocket::ConnectingState)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        client.write(bytes);
        // Until the first instance has answered or closed the connection.
        while (client.state() == QLocalSocket::ConnectedState && !client.canReadLine())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    };
    // Ten bytes over the limit before the newline ends the message.
    send(QByteArray(SingleInstance::kMaxMessageBytes + 10, 'x') + '\n');
    // The bytes ff and fe occur nowhere in valid UTF-8.
    send("tolvanepro://caf\xff\xfe\n");
    send("tolvanepro://changetabfirst\n");
    EXPECT_EQ(received, QStringList {"tolvanepro://changetabfirst"});
    const QString log = platform::ConsoleLog::recentLines().join('\n');
    EXPECT_TRUE(log.contains("longer than 131072 bytes")) << log.toStdString();
    EXPECT_TRUE(log.contains("not UTF-8")) << log.toStdString();
}

TEST_F(SingleInstanceTest, AHolderThatDoesNotAnswerGetsAClearMessageAndAGoneOneIsTakenOver)
{
    // A live holder of the lock that never listens.
    QLockFile held(QDir(dataRoot()).filePath("tolvane.lock"));
    ASSERT_TRUE(held.tryLock(0));
    SingleInstance later(dataRoot());
    // The lock is held but no socket answers, so the start gives up after 300 ms instead of taking
    // over from a live holder.
    EXPECT_EQ(later.start({"tolvanepro://changetabfirst"}, 300), Outcome::NoAnswer);
    EXPECT_TRUE(later.errorText().contains("does not answer")) << later.errorText().toStdString();
    held.unlock();

    // A lock file and a socket file left by a process that is gone.
    {
        QFile stale(QDir(dataRoot()).filePath("tolvane.lock"));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // QLockFile keeps the process id, the application name and the host name on lines of their
        // own. The host must be this machine's, because a process id can be checked only locally;
        // an id with no process behind it makes the lock stale.
        stale.write("999999999\ntolvane\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    // A leftover file at the socket's path is in the way of listening there. The hand-over at the
    // end shows that the new socket took its place.
    QFile leftSocket(SingleInstance::socketPathFor(dataRoot()));
    ASSERT_TRUE(leftSocket.open(QIODevice::WriteOnly));
    leftSocket.close();
    SingleInstance next(dataRoot());
    EXPECT_EQ(next.start({}), Outcome::First) << next.errorText().toStdString();
    EXPECT_EQ(startElsewhere(dataRoot(), {}), Outcome::HandedOver);
}

TEST_F(SingleInstanceTest, ALockTakenAheadOnAnotherThreadIsWhatTheStartFinds)
{
    SingleInstance first(dataRoot());
    // get() waits for the worker, so the lock is settled before the second takeLock() and start()
    // run on this thread.
    std::async(std::launch::async, [&] { first.takeLock(); }).get();
    first.takeLock(); // once only
    ASSERT_EQ(first.start({}), Outcome::First);

    // A later start whose lock was tried ahead finds it held and hands over; one never started
    // leaves the lock alone.
    std::future<Outcome> later = std::async(std::launch::async, [root = dataRoot()] {
        SingleInstance second(root);
        std::async(std::launch::async, [&] { second.takeLock(); }).get();
        { SingleInstance never(root); }
        return second.start({}, 4000);
    });
    while (later.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(later.get(), Outcome::HandedOver);
    // Neither of the two instances that failed to get the lock, or never tried, removed the
    // holder's file when destroyed.
    EXPECT_TRUE(QFileInfo::exists(first.lockFilePath()));
}
