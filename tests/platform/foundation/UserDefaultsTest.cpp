/*
 * Tests a store of typed settings with one file per suite. Changes stay in memory until
 * synchronize(), synchronizeAll() or a write scheduled with synchronizeLater() puts them into the
 * file. resetForTesting() drops the loaded suites without writing them, so the next standard()
 * reads the file again; the tests use this as a relaunch and fetch the suite anew afterwards.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>

#include <thread>
#include <vector>

using namespace platform;

class UserDefaultsTest : public tolvane::test::PlatformTest
{
};

TEST_F(UserDefaultsTest, TypedValuesSurviveARelaunch)
{
    // The 250 milliseconds would be lost if dates were stored in whole seconds, and the comparison
    // below would fail.
    const QDateTime when(QDate(2026, 5, 4), QTime(18, 30, 15, 250), QTimeZone::utc());
    {
        UserDefaults& d = UserDefaults::standard();
        d.setBool("flag", true);
        d.setInteger("DBversion", 28);
        // A double has 53 bits for the digits and would round this value up to 2^63, so the
        // integer must not pass through one on its way to the file and back.
        d.setInteger("moreIndex", std::numeric_limits<qint64>::max());
        d.setDouble("ratio", 2.5);
        d.setString("lastWeight", "72,5");
        // The length is given because the first byte is zero; read as a C string, the data would
        // be empty.
        d.setObject("blob", QByteArray("\x00\x01\xff", 3));
        d.setObject("when", when);
        d.setObject("order", QStringList {"ExerciseViewController", "WorkoutViewController"});
        d.setObject("kTippsDictionary", QVariantMap {{"kRCHGestureSwipeLeft", false}, {"nested", QVariantMap {{"n", 3}}}});
        ASSERT_TRUE(d.synchronize());
    }
    // From here on values can come from the file alone.
    UserDefaults::resetForTesting();
    UserDefaults& d = UserDefaults::standard();
    EXPECT_TRUE(d.boolForKey("flag"));
    EXPECT_EQ(d.integerForKey("DBversion"), 28);
    EXPECT_EQ(d.integerForKey("moreIndex"), std::numeric_limits<qint64>::max());
    EXPECT_DOUBLE_EQ(d.doubleForKey("ratio"), 2.5);
    EXPECT_EQ(d.stringForKey("lastWeight"), "72,5");
    EXPECT_EQ(d.dataForKey("blob"), QByteArray("\x00\x01\xff", 3));
    EXPECT_EQ(d.dateForKey("when"), when);
    EXPECT_EQ(d.stringArrayForKey("order"), (QStringList {"ExerciseViewController", "WorkoutViewController"}));
    const QVariantMap tips = d.dictionaryForKey("kTippsDictionary");
    EXPECT_FALSE(tips.value("kRCHGestureSwipeLeft").toBool());
    EXPECT_EQ(tips.value("nested").toMap().value("n").toInt(), 3);
}

TEST_F(UserDefaultsTest, MissingAndMistypedValuesReadAsEmpty)
{
    UserDefaults& d = UserDefaults::standard();
    EXPECT_FALSE(d.boolForKey("none"));
    EXPECT_EQ(d.integerForKey("none"), 0);
    EXPECT_EQ(d.doubleForKey("none"), 0.0);
    EXPECT_TRUE(d.stringForKey("none").isEmpty());
    // An absent key gives an invalid QVariant, which sets it apart from a stored zero, false or
    // empty text.
    EXPECT_FALSE(d.objectForKey("none").isValid());
    EXPECT_FALSE(d.hasObjectForKey("none"));

    // Lenient conversions, as the platform reads them.
    d.setString("text", "12abc");
    d.setString("yes", "YES");
    d.setInteger("number", 3);
    // Leading digits count and the rest is ignored, so "12abc" reads as 12. Scalars convert into
    // one another, but a number does not become a list, nor a text a dictionary.
    EXPECT_EQ(d.integerForKey("text"), 12);
    EXPECT_TRUE(d.boolForKey("yes"));
    EXPECT_TRUE(d.boolForKey("number"));
    EXPECT_EQ(d.stringForKey("number"), "3");
    EXPECT_TRUE(d.arrayForKey("number").isEmpty());
    EXPECT_TRUE(d.dictionaryForKey("text").isEmpty());
}

TEST_F(UserDefaultsTest, AppleLanguagesReadsAsTheSystemsUntilStored)
{
    // Fixes the system's list, so that the result does not depend on the machine running the test.
    CurrentLocale::setSystemPreferredLanguagesForTesting(QStringList {"pt-BR", "en"});
    UserDefaults& d = UserDefaults::standard();
    EXPECT_EQ(d.stringArrayForKey("AppleLanguages"), (QStringList {"pt-BR", "en"}));
    // The system's languages are supplied on reading and not stored, so the key still counts as
    // absent.
    EXPECT_FALSE(d.hasObjectForKey("AppleLanguages"));
    d.setObject("AppleLanguages", QStringList {"de"});
    EXPECT_EQ(d.stringArrayForKey("AppleLanguages"), QStringList {"de"});
    // Only the standard suite has the system's languages.
    EXPECT_TRUE(UserDefaults::suite("group.tolvaneproTimerExtension").arrayForKey("AppleLanguages").isEmpty());
}

TEST_F(UserDefaultsTest, PendingChangesAreWrittenAtQuitAndSuitesAreSeparateFiles)
{
    UserDefaults::standard().setInteger("kWhichTab", 4); // stored without synchronize, as the tab shell does
    UserDefaults::suite("group.tolvaneproTimerExtension").setInteger("MyNumberKey", 22);
    // The setter marks the suite as changed but does not write it.
    EXPECT_TRUE(UserDefaults::standard().hasUnsynchronizedChanges());
    UserDefaults::synchronizeAll(); // what the application runs when it quits
    const QString standardPath = UserDefaults::standard().filePath();
    const QString suitePath = UserDefaults::suite("group.tolvaneproTimerExtension").filePath();
    EXPECT_NE(standardPath, suitePath);
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard().integerForKey("kWhichTab"), 4);
    EXPECT_EQ(UserDefaults::suite("group.tolvaneproTimerExtension").integerForKey("MyNumberKey"), 22);
    // A key set in one suite must not show up in another.
    EXPECT_FALSE(UserDefaults::standard().hasObjectForKey("MyNumberKey"));
    // The write goes through a temporary file that is renamed; nothing else is left in the folder.
    const QStringList files = QDir(FileLocations::preferencesDirectory()).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 2) << files.join(", ").toStdString();
}

TEST_F(UserDefaultsTest, ADamagedFileIsSetAsideNotFatal)
{
    // The order matters: take the path, drop the loaded suite, then write the broken file, so that
    // the next standard() has to load it.
    const QString path = UserDefaults::standard().filePath();
    UserDefaults::resetForTesting();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\"DBversion\": 28, broken");
    file.close();

    UserDefaults& d = UserDefaults::standard();
    // Nothing is salvaged: the 28 stands in the text before the damage, yet the suite starts
    // empty.
    EXPECT_EQ(d.integerForKey("DBversion"), 0);
    EXPECT_TRUE(ConsoleLog::recentLines().join('\n').contains("damaged"));
    const QStringList aside = QDir(FileLocations::preferencesDirectory()).entryList({"*.damaged-*"}, QDir::Files);
    EXPECT_EQ(aside.size(), 1);
    // With the damaged file moved away, the suite can be changed and written as usual.
    d.setInteger("DBversion", 1);
    EXPECT_TRUE(d.synchronize());
}

TEST_F(UserDefaultsTest, SafeFromSeveralThreads)
{
    UserDefaults& d = UserDefaults::standard();
    std::vector<std::thread> threads;
    // Each key has a single writer, so its last value is 199 however the threads interleave. All
    // four also read t0 while the first thread changes it, and each synchronizes at i = 0, 50, 100
    // and 150.
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&d, t] {
            for (int i = 0; i < 200; ++i) {
                d.setInteger(QString("t%1").arg(t), i);
                d.integerForKey("t0");
                if (i % 50 == 0)
                    d.synchronize();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // Picks up what was set after the last synchronize() inside the threads, such as the values
    // from 151 on.
    ASSERT_TRUE(d.synchronize());
    UserDefaults::resetForTesting();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(UserDefaults::standard().integerForKey(QString("t%1").arg(t)), 199);
}

TEST_F(UserDefaultsTest, AWriteHoldsUpNoReaderAndWritesWhatChangedWhileItRan)
{
    UserDefaults& d = UserDefaults::standard();
    const QString path = d.filePath();
    int writes = 0;
    // The hook runs while the file is being written: the suite can still be read and changed then.
    UserDefaults::setWriteObserverForTesting([&](const QString& filePath, bool written) {
        if (filePath != path || !written || ++writes > 1)
            return;
        EXPECT_EQ(d.integerForKey("uses"), 1);
        d.setInteger("uses", 2);
    });
    d.setInteger("uses", 1);
    EXPECT_TRUE(d.synchronize());
    // The callback holds references to locals of this test, so it is removed before they go.
    UserDefaults::setWriteObserverForTesting({});
    EXPECT_EQ(writes, 2) << "the change made during the first write went in a second";
    EXPECT_FALSE(d.hasUnsynchronizedChanges());
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard().integerForKey("uses"), 2);
}

TEST_F(UserDefaultsTest, ALaterWriteComesAfterTheCallersTurnAndNotForADroppedSuite)
{
    UserDefaults& d = UserDefaults::standard();
    const QString path = d.filePath();
    d.setInteger("uses", 3);
    d.synchronizeLater();
    // Lets queued work finish without moving the test clock, on which the delayed write waits.
    settle();
    EXPECT_TRUE(d.hasUnsynchronizedChanges()) << "nothing written before the clock's next turn";
    // Advancing by 0 passes no time but runs what is already due.
    clock().advance(0);
    settle();
    EXPECT_FALSE(UserDefaults::standard().hasUnsynchronizedChanges());
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard().integerForKey("uses"), 3);

    // A suite dropped (a test's reset) before its write runs writes nothing.
    UserDefaults::standard().setInteger("uses", 4);
    UserDefaults::standard().synchronizeLater();
    // With the file from the first half gone, its reappearance would show that the dropped suite
    // was written after all.
    ASSERT_TRUE(QFile::remove(path));
    UserDefaults::resetForTesting();
    clock().advance(0);
    settle();
    EXPECT_FALSE(QFile::exists(path));
}
