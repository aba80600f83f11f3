/*
 * Runs the built program as separate processes that share one data root and one runtime folder. A
 * later start must hand its link to the running instance and exit, and a start after that instance
 * was killed must take its place. The processes can be observed only from outside, by exit code,
 * console lines and the socket file, so each wait has a time limit. The first instance must be
 * listening before the second starts, or the second could become the first.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The real program as separate processes on one data root, as the desktop starts it.
class TwoInstancesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid() && m_home.isValid() && m_runtime.isValid());
        // Access for the owner alone, as the XDG base directory specification asks of a runtime
        // folder.
        QFile::setPermissions(m_runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString config = QDir(m_home.path()).filePath(".config/tolvane");
        ASSERT_TRUE(QDir().mkpath(config));
        QFile settings(QDir(config).filePath("tolvane.conf"));
        // The file object is local, so the text is flushed and closed when SetUp() ends, before a
        // process can read it.
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write("[health]\navailable=false\n[mail]\ndesktopClient=false\n");
    }

    // Folders and platform come from the fixture and everything else from the caller's
    // environment. The values must be set before process.start(), since a running process does not
    // see later changes. A failed ASSERT returns from this helper only.
    void start(QProcess& process, const QStringList& arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVANE_HOME", m_root.path());
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", QDir(m_home.path()).filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", m_runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        // Keeps standard error apart, because that is where the tests look for the console lines.
        process.setProcessChannelMode(QProcess::SeparateChannels);
        process.start(QStringLiteral(TOLVANE_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // Waits on the process's console until a line holds `text` (or the time is up).
    static bool waitForConsole(QProcess& process, QByteArray& seen, const QByteArray& text, int msecs = 60000)
    {
        QDeadlineTimer deadline(msecs);
        // `seen` belongs to the caller and only grows, so a text split over two reads is still
        // found and a failed test can print all that came.
        while (!seen.contains(text)) {
            if (deadline.hasExpired() || process.state() != QProcess::Running)
                return false;
            // Waits in short slices so that an ended process is noticed early. With 50 ms left it
            // waits 50 and not 200. The call also collects the output, as no event loop runs here.
            process.waitForReadyRead(int(qMin<qint64>(200, deadline.remainingTime())));
            seen += process.readAllStandardError();
        }
        return true;
    }
    // Until the first instance listens: its socket appears in the runtime folder.
    bool waitForSocket(QProcess& process)
    {
        QDeadlineTimer deadline(30000);
        // Qt lists sockets under QDir::System; a filter for plain files would not find them.
        while (QDir(m_runtime.path()).entryList({"tolvane-*.socket"}, QDir::System).isEmpty()) {
            if (deadline.hasExpired() || process.state() != QProcess::Running)
                return false;
            // Serves as the pause between two looks and also keeps process.state() up to date.
            process.waitForReadyRead(50);
        }
        return true;
    }

    // The folders are deleted with the fixture. The processes are locals of the test body and are
    // gone before that.
    QTemporaryDir m_root;
    QTemporaryDir m_home;
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(TwoInstancesTest, ALaterStartsLinkReachesTheFirstAndAKilledFirstIsTakenOverAtOnce)
{
    QProcess first;
    start(first, {});
    ASSERT_TRUE(waitForSocket(first));

    QProcess second;
    start(second, {"tolvanepro://changetabsecond", "not-a-link"});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitCode(), 0);
    // The wrong argument is reported but spoils neither the exit code nor the delivery of the
    // valid link beside it.
    EXPECT_TRUE(second.readAllStandardError().contains("Not a link of the program"));
    QByteArray firstConsole;
    EXPECT_TRUE(waitForConsole(first, firstConsole, "URL command tolvanepro://changetabsecond"))
        << firstConsole.toStdString();

    // A first instance that is killed leaves its lock and socket; the next start takes them at once.
    ::kill(pid_t(first.processId()), SIGKILL);
    // SIGKILL leaves no chance to clean up. Waiting here also collects the dead process, so its id
    // no longer counts as running when the third one starts.
    ASSERT_TRUE(first.waitForFinished(10000));
    QProcess third;
    start(third, {"tolvanepro://changetabfirst"});
    QByteArray thirdConsole;
    EXPECT_TRUE(waitForConsole(third, thirdConsole, "URL command tolvanepro://changetabfirst"))
        << thirdConsole.toStdString();
    // The second start exited after handing its link over; this one had nobody to hand it to and
    // has to stay.
    EXPECT_EQ(third.state(), QProcess::Running) << "it is the one instance now";
    third.kill();
    third.waitForFinished(10000);
}
