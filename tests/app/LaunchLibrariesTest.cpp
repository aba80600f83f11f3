#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The built program to its first painted root (the benchmarks' quit) on a new data root, twice:
// the first launch and a warm one. Neither loads the network or the media libraries, which the
// first screen does not use.
TEST(LaunchLibrariesTest, TheLaunchToTheFirstPaintedRootLoadsNeitherTheNetworkNorTheMediaLibraries)
{
    QTemporaryDir root;
    QTemporaryDir home;
    QTemporaryDir runtime;
    ASSERT_TRUE(root.isValid() && home.isValid() && runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString config = QDir(home.path()).filePath(".config/tolvane");
    ASSERT_TRUE(QDir().mkpath(config));
    QFile settings(QDir(config).filePath("tolvane.conf"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("[health]\navailable=false\n[mail]\ndesktopClient=false\n");
    settings.close();

    for (const char* launch : {"first", "warm"}) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVANE_HOME", root.path());
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", QDir(home.path()).filePath(".config"));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("TOLVANE_QUIT_AFTER_FIRST_PAINT", "1");
        env.insert("LD_DEBUG", "files"); // the loader names every library it opens
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(TOLVANE_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(90000)) << launch;
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << launch;
        EXPECT_EQ(program.exitCode(), 0) << launch;
        const QByteArray loader = program.readAllStandardError();
        ASSERT_TRUE(loader.contains("libQt6Widgets")) << launch << ": the loader's lines are missing";
        for (const char* library : {"libQt6Network", "libQt6Multimedia", "libtolvane_network", "libtolvane_media"})
            EXPECT_FALSE(loader.contains(library)) << launch << " launch loaded " << library;
    }
}
