/*
 * Runs whole launches against damaged settings, full disks, lost tables and unreadable databases,
 * and checks that no row is lost or written twice. The version of an installation is kept in two
 * places, the database's user_version and DBversion in the settings file, and many tests make the
 * two disagree before launching again. The usual path is to launch, break something on disk or
 * through a hook, call launchAgain(), and compare tables() with an earlier snapshot. Hooks refer
 * to locals of the test, so they are cleared before those locals go.
 */
#include "StartupTestSupport.h"

#include "support/SmallFileSystem.h"

#include "core/shell/GestureHints.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>

#include <atomic>
#include <limits>

#include <sys/stat.h>

using namespace platform;

namespace {

// Asks for the shared object at each call, so that no reference is kept across resetForTesting().
UserDefaults& defaults() { return UserDefaults::standard(); }

QString documentsDatabase() { return QDir(FileLocations::documentsDirectory()).filePath("database.sql"); }
// A normal launch keeps its database here: emptying this file is what brings about a first launch
// again. The group container must exist, as the optional is dereferenced directly.
QString groupDatabase() { return QDir(*FileLocations::groupContainer("group.apple.watch")).filePath("database.sql"); }

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file and an
// empty one compare as different. Parsed as JSON, the marker yields an empty object.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Creates the parent folders and truncates, so empty bytes leave a file of length zero. A failed
// ASSERT returns from this helper, not from the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A statement that changes the file: the ones a full disk refuses.
bool writes(const QString& sql)
{
    const QString s = sql.trimmed().toUpper();
    return !(s.startsWith("SELECT") || s.startsWith("BEGIN") || s.startsWith("ROLLBACK")
             || (s.startsWith("PRAGMA") && !s.contains('=')));
}

} // namespace

// Adds to the start-up fixture a snapshot of the data, a used installation to damage, and a
// simulated disk that fills up after a chosen number of writes.
class StartupDataSafetyTest : public StartupTest
{
protected:
    // The database as the screens find it: every table's columns and rows.
    QStringList tables()
    {
        // Columns are part of the snapshot, so a column that is lost or moved shows up even in an
        // empty table. EXERCISE is sorted by name, so the order its rows were inserted in does not
        // count; the other tables are compared in rowid order.
        QStringList out;
        for (const QString table : {"EXERCISE", "WORKOUT", "LOG", "TRACKER"})
            out << table + ": " + columns(table).join(',') << dump(table, table == "EXERCISE" ? "name" : "rowid");
        return out;
    }
    // A used installation: a finished first launch, then a user's body measurements, sets with
    // calories, an edited and a deleted catalogue exercise.
    void useTheProgram()
    {
        launch();
        ASSERT_EQ(defaults().integerForKey("DBversion"), 28);
        // These rows make a repeated step visible. A second import would bring back exercise
        // 100043 or overwrite the description of 100048, and the calories text '12,5' must survive
        // with its comma.
        exec("INSERT INTO TRACKER (date, weight) VALUES ('2026-03-01 08:00:00 +0000', '81')");
        exec("INSERT INTO TRACKER (date, waist) VALUES ('2026-03-01 08:01:00 +0000', '84')");
        exec("INSERT INTO TRACKER (date, body_fat) VALUES ('2026-03-02 08:00:00 +0000', '0.2')");
        exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, exercise_musclegroup, "
             "exercise_id, superset, workout_time, calories) VALUES ('Butterfly', 'Sample', '1', '40', '12', 'ok', "
             "'2026-03-01 18:00:00 +0000', 'Chest', '100026', 'NO', '95', '12,5')");
        exec("UPDATE EXERCISE SET description = 'my own words' WHERE id = '100048'");
        exec("DELETE FROM EXERCISE WHERE id = '100043'");
        settle();
    }
    void launchAgain()
    {
        // The settings in memory are dropped before the new objects are made, otherwise the launch
        // would see values that never reached the file. Hooks stay as they are, so a test that
        // filled the disk calls freeTheDisk() first.
        UserDefaults::resetForTesting(); // what the program finds on disk
        relaunchObjects();
        launch();
    }
    // Every write from the n-th on fails, the database's and the settings' alike.
    void fillTheDiskAfter(int n, std::atomic<int>* count)
    {
        *count = 0;
        // The two hooks have opposite senses: true lets a statement run, but makes a settings
        // write fail. Both share one counter, so with n = 3 writes 0 to 2 succeed and write 3 and
        // those after it fail, whichever kind they are. The counter is atomic because launches
        // write from more than one thread, and it must outlive the hooks.
        DBConnection::setStatementHookForTesting([n, count](const QString& sql) { return !writes(sql) || (*count)++ < n; });
        AtomicFileWriter::setWriteFailureHookForTesting([n, count](const QString&) { return (*count)++ >= n; });
    }
    void freeTheDisk()
    {
        DBConnection::setStatementHookForTesting({});
        AtomicFileWriter::setWriteFailureHookForTesting({});
    }
};

TEST_F(StartupDataSafetyTest, DamagedSettingsNeverRunAStepAgainOverTheDatabase)
{
    struct Case
    {
        const char* what;
        // Null and empty differ here: QByteArray() removes the file, "" leaves one of zero length.
        QByteArray settings; // nothing: the file is gone
        bool landed;         // the database was written before it kept its own version
    };
    // A template for otherwise valid settings; %1 takes the DBversion under test. 8589934620 is 2
    // * 4294967296 + 28, so cutting it to 32 bits would give a plausible 28, and 4294967296 would
    // give 0. In the same way "28x" begins with a number but is a text.
    const QByteArray valid = "{\"Imperial\": true, \"FirstLaunch\": false, \"ShowTipps\": false, \"DBversion\": %1}";
    const Case cases[] = {
        {"malformed", "{", false},
        {"empty", "", false},
        {"missing", QByteArray(), false},
        {"DBversion a text", QByteArray(valid).replace("%1", "\"none\""), false},
        {"DBversion beyond 32 bits", QByteArray(valid).replace("%1", "8589934620"), false},
        {"DBversion 0", QByteArray(valid).replace("%1", "0"), false},
        {"malformed, landed database", "{", true},
        {"DBversion a text, landed database", QByteArray(valid).replace("%1", "\"28x\""), true},
        {"DBversion beyond 32 bits, landed database", QByteArray(valid).replace("%1", "4294967296"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        useTheProgram();
        // With user_version at 0 the database no longer tells its version, and these cases have
        // damaged settings as well. The launch then has to recognise the finished tables by other
        // means.
        if (c.landed)
            exec("PRAGMA user_version = 0");
        const QStringList before = tables();
        const QString settings = defaults().filePath();
        // Forgets the loaded settings before the file is changed underneath them.
        UserDefaults::resetForTesting();
        if (c.settings.isNull())
            QFile::remove(settings);
        else
            writeFile(settings, c.settings);

        launchAgain();
        EXPECT_EQ(tables(), before);
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28) << "the settings are rebuilt";
        EXPECT_EQ(scalar("PRAGMA user_version"), "28");
        EXPECT_TRUE(m_host->alertMessages().isEmpty());
        // The check above may be met from memory. After this reset the value has to come from the
        // file.
        UserDefaults::resetForTesting();
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28) << "and written";
    }
}

TEST_F(StartupDataSafetyTest, AnInstallationOfTheLandedProgramUpdatesWithEveryRowKept)
{
    // The landed program kept the version in the settings only.
    useTheProgram();
    // The version in the settings has to be taken over here: read as a new database, user_version
    // 0 would start the steps from the beginning.
    exec("PRAGMA user_version = 0");
    const QStringList before = tables();
    launchAgain();
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(scalar("PRAGMA user_version"), "28");
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);

    // The same at an earlier version: the steps from there on run, once.
    startOver();
    useTheProgram();
    exec("PRAGMA user_version = 0");
    // The tables already have their final form while the settings say 26, so the remaining steps
    // run over finished data and must leave it as it is. synchronize() is needed because
    // launchAgain() drops what is in memory.
    defaults().setInteger("DBversion", 26);
    defaults().synchronize();
    launchAgain();
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(scalar("PRAGMA user_version"), "28");
}

TEST_F(StartupDataSafetyTest, AFirstLaunchOnAFullDiskCompletesOnceSpaceIsFreed)
{
    launch();
    const QStringList expected = tables();
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "408");
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), "13");

    // How many writes an uninterrupted first launch makes; the disk then fills at points across it.
    startOver();
    std::atomic<int> counted = 0;
    // With the largest int as limit no write fails, and the hooks merely count.
    fillTheDiskAfter(std::numeric_limits<int>::max(), &counted);
    launch();
    freeTheDisk();
    const int total = counted;
    ASSERT_GT(total, 400);
    // The first writes (the tables, the first columns), then points spread over the imports, the
    // sample and the later steps, then the very last write.
    QList<int> points {0, 1, 3, 8};
    for (int i = 1; i <= 8; ++i)
        points << total * i / 9;
    points << total - 1;

    for (int n : points) {
        SCOPED_TRACE(QString("the disk is full after %1 of %2 writes").arg(n).arg(total).toStdString());
        startOver();
        std::atomic<int> count = 0;
        // The first launch meets the full disk and may stop anywhere. The second, with space
        // again, has to end in the same tables as a launch that was never disturbed.
        fillTheDiskAfter(n, &count);
        launch();
        freeTheDisk();
        launchAgain();
        EXPECT_EQ(tables(), expected);
        EXPECT_EQ(scalar("PRAGMA user_version"), "28");
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    }
}

TEST_F(StartupDataSafetyTest, AStepsSettingsGoInOneWriteWithItsVersionBeforeTheDatabaseRecordsIt)
{
    const QString file = defaults().filePath();
    // Reads the file itself, not the settings object, so the events show what would survive a
    // crash at that moment. A missing file gives version 0.
    const auto onDisk = [&file] { return QJsonDocument::fromJson(contents(file)).object(); };
    QMutex mutex; // the start-up thread's statements and writes, then the main thread's
    QStringList events;
    QHash<int, QJsonObject> settingsAtRecord; // the file on disk as the database records each version
    const QRegularExpression record("^PRAGMA user_version = (\\d+)$");
    // The hook is asked before the statement runs, so the file read here is what lies on disk just
    // before the database records the version. It returns true throughout, as this test observes
    // and refuses nothing.
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        const QRegularExpressionMatch match = record.match(sql);
        if (match.hasMatch()) {
            QMutexLocker lock(&mutex);
            events << "database " + match.captured(1);
            settingsAtRecord.insert(match.captured(1).toInt(), onDisk());
        }
        return true;
    });
    UserDefaults::setWriteObserverForTesting([&](const QString& path, bool written) {
        QMutexLocker lock(&mutex);
        if (path == file)
            events << QString("settings %1%2").arg(onDisk().value("DBversion").toInt()).arg(written ? "" : " failed");
    });
    launch();
    DBConnection::setStatementHookForTesting({});
    UserDefaults::setWriteObserverForTesting({});

    // One write per step, holding its keys and the version it runs at, before the step's record,
    // never one per key. A step that changes nothing in the database but the version is written
    // and recorded with the next one that does. The picture conversion writes no settings; the
    // final version comes last.
    QStringList expected {"database 1"};
    for (int step = 1; step <= 26; ++step) {
        // Steps listed here leave no event of their own. After "database 6" the next events are
        // therefore "settings 16" and "database 17", because steps 6 to 15 are carried along by
        // step 16.
        const bool passed = (step >= 6 && step <= 15) || step == 17 || step == 19 || step == 20 || step == 22;
        if (!passed)
            expected << QString("settings %1").arg(step) << QString("database %1").arg(step + 1);
    }
    // The order turns round at the end: the database records 28 first and the settings follow. If
    // the last settings write is lost, the database still knows that it is finished.
    expected << "database 28" << "settings 28";
    EXPECT_EQ(events, expected);

    struct Stored
    {
        int step;
        const char* key;
        QJsonValue value;
    };
    // FirstLaunch appears twice because its value changes: step 1 stores true and step 26 false.
    // Checking a step against the file of its own record tells the two apart.
    const Stored stored[] = {
        {1, "FirstLaunch", true},
        {1, "ShowTipps", false},
        {6, "TimerSeconds", 30},
        {6, "TimerRow", 1},
        {16, "NewsletterShown", false},
        {24, "healthKitAnchorWeight", 0},
        {25, "UnitCalories", "kcal"},
        {25, "lastWeight", "0"},
        {26, "FirstLaunch", false},
    };
    // Comparing the JSON text keeps types apart, so the number 0 gives [0] and the text "0" gives
    // ["0"]. It also makes a failure readable.
    const auto text = [](const QJsonValue& v) {
        return QString(QJsonDocument(QJsonArray {v}).toJson(QJsonDocument::Compact));
    };
    // The file as the database records the step (or takes it along with a later one).
    const auto atRecordOf = [&](int step) {
        // Looks for the first recorded version after the step. For step 6 versions 7 to 16 were
        // never recorded, so the file seen at version 17 is used; for step 24 it is the one at 25.
        for (int version = step + 1; version <= DBversionChain::kFinalVersion; ++version) {
            if (settingsAtRecord.contains(version))
                return settingsAtRecord.value(version);
        }
        return QJsonObject();
    };
    for (const Stored& s : stored)
        EXPECT_EQ(text(atRecordOf(s.step).value(s.key)), text(s.value)) << "step " << s.step << ", " << s.key;
    EXPECT_FALSE(atRecordOf(17).value("UUID").toString().isEmpty());
    EXPECT_TRUE(atRecordOf(20).value(kTippsDictionary).isObject());
    EXPECT_EQ(onDisk().value("DBversion"), 28);
}

TEST_F(StartupDataSafetyTest, ASettingsWriteThatFailsLeavesItsStepUndoneAndTheNextLaunchRunsIt)
{
    launch();
    const QStringList expected = tables();
    const QStringList expectedKeys = defaults().keys();

    // Steps 1, 2, 24 to 26 by themselves; 6 to 16, 17 and 18, 19 to 21, 22 and 23 together.
    for (const int version : {1, 2, 6, 17, 19, 22, 24, 25, 26}) {
        SCOPED_TRACE(QString("the settings file cannot be written from version %1 on").arg(version).toStdString());
        startOver();
        const QString file = defaults().filePath();
        // The database can still be written.
        std::atomic<bool> due = false;
        std::atomic<bool> failed = false;
        // Arms the failure once the database is about to record the chosen version. Earlier
        // settings writes succeed, and the next one, which belongs to the following step or group
        // of steps, is the first to fail.
        DBConnection::setStatementHookForTesting([&](const QString& sql) {
            if (sql == QString("PRAGMA user_version = %1").arg(version))
                due = true;
            return true;
        });
        AtomicFileWriter::setWriteFailureHookForTesting([&](const QString& path) {
            if (path != file || !due)
                return false;
            failed = true;
            return true;
        });
        launch();
        freeTheDisk();
        // Without this the test could pass although no settings write was ever refused.
        ASSERT_TRUE(failed);
        // The database must still stand at the version before the failed write. Had it moved on,
        // the next launch would skip the step and its settings would be missing for good.
        EXPECT_EQ(scalar("PRAGMA user_version"), QString::number(version));

        launchAgain();
        EXPECT_EQ(tables(), expected);
        EXPECT_EQ(scalar("PRAGMA user_version"), "28");
        UserDefaults::resetForTesting(); // what is on disk
        EXPECT_EQ(defaults().keys(), expectedKeys);
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    }
}

TEST_F(StartupDataSafetyTest, AFirstLaunchOnAFullSmallFileSystemCompletesOnceSpaceIsFreed)
{
    launch();
    const QStringList expected = tables();

    // Here the file system itself runs out of space, so a write can also fail inside a statement,
    // which the hooks cannot imitate.
    for (const qint64 freeBytes : {qint64(8 * 1024), qint64(48 * 1024), qint64(160 * 1024), qint64(400 * 1024)}) {
        SCOPED_TRACE(QString("%1 bytes free").arg(freeBytes).toStdString());
        tolvane::test::SmallFileSystem disk(8 * 1024 * 1024);
        // Skipping leaves the whole test, so it has to happen before the data root is moved.
        if (!disk.isMounted())
            GTEST_SKIP() << "no right to mount a small file system here";
        // The old objects are released before the data root moves, and the new ones are made
        // before the disk is filled, so the shortage begins with the launch.
        settle();
        m_chain.reset();
        m_connection.reset();
        FileLocations::setDataRootForTesting(disk.path());
        UserDefaults::resetForTesting();
        relaunchObjects();
        ASSERT_TRUE(disk.fill(freeBytes));
        launch();
        disk.free();
        launchAgain();
        EXPECT_EQ(tables(), expected);
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "408");
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
        // The disk belongs to this round of the loop and goes at its end. The connection has to be
        // closed and the data root moved back before that, or files would still be in use on it.
        settle();
        m_chain.reset();
        m_connection.reset();
        FileLocations::setDataRootForTesting(dataRoot());
        UserDefaults::resetForTesting();
    }
}

TEST_F(StartupDataSafetyTest, AnEmptiedDatabaseIsAFirstLaunchAgain)
{
    launch();
    const QStringList expected = tables();
    // The settings still say 28, but a database file of length zero holds no tables. The launch
    // has to go by the database and start from the beginning.
    writeFile(groupDatabase(), QByteArray());
    launchAgain();
    EXPECT_EQ(tables(), expected);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "408");
    // The sample's first row is the one without an exercise name, so counting NULL names counts
    // the samples.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT WHERE workout_exercise_name IS NULL"), "1") << "the sample once";
    EXPECT_EQ(m_host->alertMessages(), QStringList {"Count calories?"}) << "no update alert on a first launch";
}

TEST_F(StartupDataSafetyTest, ATableMissingAtTheLateVersionComesBackInItsCurrentForm)
{
    for (const QString dropped : {"TRACKER", "WORKOUT", "EXERCISE", "LOG"}) {
        SCOPED_TRACE(dropped.toStdString());
        startOver();
        useTheProgram();
        QHash<QString, QStringList> columnsBefore;
        QHash<QString, QStringList> rowsBefore;
        for (const QString table : {"EXERCISE", "WORKOUT", "LOG", "TRACKER"}) {
            columnsBefore[table] = columns(table);
            rowsBefore[table] = dump(table);
        }
        exec(QString("DROP TABLE %1").arg(dropped));
        launchAgain();
        for (const QString table : {"EXERCISE", "WORKOUT", "LOG", "TRACKER"}) {
            EXPECT_EQ(columns(table), columnsBefore[table]) << table.toStdString();
            // The lost table comes back empty: neither the exercise catalogue nor the sample is
            // written again, as that belongs to a first launch. The other three tables keep their
            // rows.
            EXPECT_EQ(dump(table), table == dropped ? QStringList {} : rowsBefore[table]) << table.toStdString();
        }
        EXPECT_EQ(scalar("PRAGMA user_version"), "28");
    }

    // Afterwards a set can be stored, with its duration and calories.
    exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, exercise_musclegroup, "
         "exercise_id, superset, workout_time, calories) VALUES ('Butterfly', 'Sample', '1', '40', '12', '', "
         "'2026-03-04 18:00:00 +0000', 'Chest', '100026', 'NO', '80', '10')");
    // The loop ended by dropping LOG, so this row goes into the rebuilt table and is the only one
    // there.
    EXPECT_EQ(scalar("SELECT calories FROM LOG"), "10");

    // A table that lost columns gets them back, with their fills.
    exec("DROP TABLE WORKOUT");
    exec("CREATE TABLE WORKOUT ('workout_id' INTEGER PRIMARY KEY, 'workout_name' TEXT, 'workout_exercise_name' TEXT, "
         "'order_nr' TEXT, 'is_separator' TEXT)");
    exec("INSERT INTO WORKOUT (workout_name, order_nr, is_separator) VALUES ('Mine', '0', 'NO')");
    launchAgain();
    // Columns that had to be added get their fills, such as musclegroup, 0 and id. The exercise
    // name column was there before, so its NULL stays.
    EXPECT_EQ(dump("WORKOUT"), QStringList {"1|Mine|NULL|0|NO|musclegroup|0|0|id|||||NO"});
}

TEST_F(StartupDataSafetyTest, ADatabaseThatCannotBeReadIsKeptAndOneAlertSaysWhere)
{
    struct Case
    {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const Case cases[] = {
        {"not a database",
         [](const QString& path) { writeFile(path, QByteArray("These are someone's notes, not a database.\n").repeated(200)); }},
        {"a folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }},
        {"a FIFO", [](const QString& path) {
             QDir().mkpath(QFileInfo(path).absolutePath());
             ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        // The settings claim a finished installation, so the launch has reason to expect a
        // database at this path.
        defaults().setInteger("DBversion", 28);
        defaults().synchronize();
        const QString path = documentsDatabase();
        c.make(path);
        // Reads regular files alone: opening a FIFO for reading would block until something writes
        // to it.
        const QByteArray before = QFileInfo(path).isFile() ? contents(path) : QByteArray();
        const QFileInfo beforeInfo(path);

        launch();
        ASSERT_EQ(m_host->alerts.size(), 1);
        EXPECT_EQ(m_host->alerts[0].title, "Unreadable Database");
        // The message may hold zero-width spaces inside the path, so they are taken out before the
        // path is looked for.
        EXPECT_TRUE(QString(m_host->alerts[0].message).remove(QChar(0x200B)).contains(path))
            << m_host->alerts[0].message.toStdString();
        EXPECT_EQ(m_host->alerts[0].buttons, QStringList {"OK"});
        const QFileInfo after(path);
        EXPECT_EQ(after.isFile(), beforeInfo.isFile());
        EXPECT_EQ(after.isDir(), beforeInfo.isDir());
        if (after.isFile()) {
            EXPECT_EQ(contents(path), before);
        }
        EXPECT_FALSE(QFile::exists(groupDatabase())) << "nothing created in its place";
        // System and Hidden are needed to list the FIFO and any hidden file left beside it. The
        // database must be the single entry, with no copy or journal next to it.
        EXPECT_EQ(QDir(FileLocations::documentsDirectory()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList {"database.sql"});
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
        EXPECT_EQ(m_host->overlaysShown, 0);
    }
}

// Run by the next test in processes of their own, one launch each on the data root it is given.
TEST_F(StartupDataSafetyTest, OneLaunchInAProcessOfItsOwn)
{
    // The variable doubles as a switch: in an ordinary run it is unset and the test skips itself,
    // while the parent test sets it to the shared data root.
    const QString root = qEnvironmentVariable("TOLVANE_TEST_LAUNCH_ROOT");
    if (root.isEmpty())
        GTEST_SKIP() << "only as a helper of TwoFirstLaunchesTogetherEndAsOne";
    settle();
    m_chain.reset();
    m_connection.reset();
    FileLocations::setDataRootForTesting(root);
    UserDefaults::resetForTesting();
    relaunchObjects();
    launch();
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    settle();
    m_chain.reset();
    m_connection.reset();
    FileLocations::setDataRootForTesting(dataRoot());
}

TEST_F(StartupDataSafetyTest, TwoFirstLaunchesTogetherEndAsOne)
{
    const QString root = QDir(dataRoot()).filePath("shared");
    QList<QProcess*> launches;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TOLVANE_TEST_LAUNCH_ROOT", root);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same test program again, limited to the helper test. Both processes are
        // started before either is waited for, so their launches can overlap on the same files.
        p->start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=StartupDataSafetyTest.OneLaunchInAProcessOfItsOwn"});
        launches << p;
    }
    for (QProcess* p : launches) {
        ASSERT_TRUE(p->waitForFinished(120000));
        // A failed expectation in the helper gives a non-zero exit code. The channels are merged,
        // so the last 2000 bytes of output show the reason.
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().right(2000).toStdString();
        delete p;
    }
    // The parent does not launch here; it just reads what the two processes left. Had both
    // imported in full, the counts would differ from 408 and 13.
    FileLocations::setDataRootForTesting(root);
    UserDefaults::resetForTesting();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "408");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), "13") << "one sample workout";
    EXPECT_EQ(scalar("PRAGMA user_version"), "28");
    FileLocations::setDataRootForTesting(dataRoot());
    UserDefaults::resetForTesting();
}
