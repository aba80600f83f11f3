/*
 * Runs the built program as a separate process and judges it from outside: by its exit code, its
 * output and the files it leaves. Each run gets a temporary folder as its data root, so runs share
 * no settings. One test covers the command line, the other a termination signal sent to a running
 * program.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Beside the test output folder, which need not exist yet: the path is cleaned, not resolved.
QString programPath() { return QDir::cleanPath(QStringLiteral(TOLVANE_TEST_OUTPUT_DIR "/../src/tolvane")); }

// The program on a data root of its own, drawn off screen.
void startProgram(QProcess& p, const QString& home, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOLVANE_HOME", home);
    env.remove("QT_QPA_PLATFORM"); // the platform comes from Qt's own option
    p.setProcessEnvironment(env);
    p.start(programPath(), arguments);
}

} // namespace

class CommandLineAndSignalsTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // A skip in SetUp also keeps the test body from running, so a tree without the program
        // reports skipped tests, not failed ones.
        if (!QFileInfo(programPath()).isExecutable())
            GTEST_SKIP() << "the program is not built at " << programPath().toStdString();
    }
};

TEST_F(CommandLineAndSignalsTest, QtsOwnOptionsAreAcceptedBesideOurs)
{
    struct Case
    {
        QStringList arguments;
        int exitCode;
        const char* says;
    };
    // Qt's options come first and must be consumed without upsetting the program's own, with the
    // style given both as "-style=fusion" and as two words. Help ends with 0 and is recognised by
    // its mention of "--device"; a bad value or an unknown option ends with 2 and names the
    // culprit.
    const Case cases[] = {
        {{"-platform", "offscreen", "--help"}, 0, "--device"},
        {{"-platform", "offscreen", "-style=fusion", "-reverse", "--help"}, 0, "--device"},
        {{"-platform", "offscreen", "-style", "fusion", "--device", "tablet", "--help"}, 0, "--device"},
        {{"-platform", "offscreen", "--device", "watch"}, 2, "Unknown device profile \"watch\""},
        {{"-platform", "offscreen", "--colour", "red"}, 2, "Unknown option 'colour'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Declared before the process, so it is destroyed after it: a program still running is
        // killed before its data folder is removed.
        QTemporaryDir home;
        QProcess p;
        // With both channels in one, the text is found whether it went to standard output or to
        // standard error.
        p.setProcessChannelMode(QProcess::MergedChannels);
        startProgram(p, home.path(), c.arguments);
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(p.readAll());
        EXPECT_EQ(p.exitCode(), c.exitCode) << output.toStdString();
        EXPECT_TRUE(output.contains(c.says)) << output.toStdString();
    }
}

TEST_F(CommandLineAndSignalsTest, SigtermEndsTheRunAsANormalQuit)
{
    QTemporaryDir home;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    startProgram(p, home.path(), {"-platform", "offscreen"});
    // Started and past its first settings: the analytics session marks the run as running.
    const QString marker = QDir(home.path()).filePath("app/Library/Analytics/running");
    QByteArray output;
    // New output serves only as the occasion to look for the marker again. The wait fails when the
    // process ends or stays silent for 30 seconds; the assertion below then decides, with the
    // collected output as its message.
    while (!QFileInfo::exists(marker) && p.state() != QProcess::NotRunning && p.waitForReadyRead(30000))
        output += p.readAll();
    // The marker must have existed, or its absence after the exit would prove nothing.
    ASSERT_TRUE(QFileInfo::exists(marker)) << output.toStdString();

    p.terminate(); // SIGTERM
    ASSERT_TRUE(p.waitForFinished(60000));
    // A process killed by the signal itself would be reported as CrashExit, so this shows that the
    // program caught the signal and left by its own exit.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "ended as a clean quit, not reported as a crash at the next start";
    EXPECT_TRUE(QFileInfo::exists(QDir(home.path()).filePath("app/Library/Preferences/org.tolvane.Tolvane.json")))
        << "pending settings written";
}
