/*
 * Drives the chain of start-up steps that brings an installation to version 28, and checks the
 * tables, the defaults and what the host was asked to show. A test prepares an empty data root, an
 * old database or a current one with a lowered "DBversion", launches, and inspects the result. The
 * version lives in two places, the defaults and the database's user_version, and the interruption
 * tests are about keeping both in step with the tables. Those tests end a launch in a child
 * process and let the parent resume from what is on disk. Before a second launch the program's
 * objects are made anew with relaunchObjects().
 */
#include "StartupTestSupport.h"

#include "core/LanguageTable.h"
#include "core/shell/GestureHints.h"
#include "core/startup/CustomPictureConversion.h"
#include "core/startup/DatabaseFileMove.h"
#include "core/startup/WBCSVParser.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <thread>

using namespace platform;

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

QString documentsDatabase() { return QDir(FileLocations::documentsDirectory()).filePath("database.sql"); }
// Needs an available group container, so a test that turns the container off has to take the path
// before it does.
QString groupDatabase() { return QDir(*FileLocations::groupContainer("group.apple.watch")).filePath("database.sql"); }

// Expected in English even under a Turkish interface, unlike the text of step 19, which is
// expected in Turkish.
const QString kStep14 = "Exercise descriptions are now available in French, Spanish and Portuguese. The preinstalled "
                        "exercises will be updated and you will lose your custom changes. The exercises you created "
                        "will remain unchanged.";
const QString kStep19 = QString::fromUtf8("Egzersiz açıklamaları artık Türkçe. Önceden yüklenmiş egzersizler "
                                          "güncellenecek ve özel değişikliklerinizi kaybedeceksiniz. Yarattığınız "
                                          "egzersizler değişmeyecek.");
const QString kStep26 = "Exercise descriptions are now available in Italian, Japanese and traditional Chinese. The "
                        "preinstalled exercises will be updated and you will lose your custom changes. The exercises "
                        "you created will remain unchanged.";

} // namespace

class MigrationChainTest : public StartupTest
{
protected:
    void useLanguage(const QString& code)
    {
        // The preference goes in first, so that the resources are set up with it already in place.
        defaults().setObject("AppleLanguages", QStringList {code});
        useResources();
    }
    // An installation as it stood at a version: every column, the catalogue and the sample workout.
    void writeCurrentDatabaseAtVersion(int version)
    {
        // The schema is the current one whatever the version, so the steps that run afterwards
        // meet columns that already exist.
        createCurrentSchema();
        WBCSVParser parser;
        // Both imports together give the catalogue, in the language in force at this moment. A
        // test that wants English rows under another interface language calls useLanguage()
        // afterwards.
        parser.insertBasicExercises();
        parser.insertProExercises();
        defaults().setInteger("DBversion", version);
        defaults().synchronize();
    }
    // What an installation holds: the tables where the program finds them, and the chain's state.
    QStringList outcome()
    {
        QStringList out;
        // EXERCISE is listed by name because INSERT OR REPLACE gives a replaced row a new rowid,
        // so an import that was run twice numbers its rows differently. In the other tables the
        // rowid order is part of what is compared.
        for (const QString table : {"EXERCISE", "WORKOUT", "LOG", "TRACKER"})
            out << table + ": " + columns(table).join(',') << dump(table, table == "EXERCISE" ? "name" : "rowid");
        // For a finished chain this reads "DBversion 28 FirstLaunch 0 in group". A file in both
        // places would also read "group", so the tests of the move check the two paths themselves.
        out << QString("DBversion %1 FirstLaunch %2 in %3")
                   .arg(defaults().integerForKey("DBversion"))
                   .arg(defaults().boolForKey("FirstLaunch"))
                   .arg(QFile::exists(groupDatabase()) ? "group" : "documents");
        return out;
    }
};

TEST_F(MigrationChainTest, AFreshInstallationPassesEveryStepInOneLaunch)
{
    launch();

    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    // An absent key also reads as false, so its presence is checked apart from its value.
    EXPECT_TRUE(defaults().hasObjectForKey("FirstLaunch"));
    EXPECT_FALSE(defaults().boolForKey("FirstLaunch"));
    EXPECT_EQ(m_host->alertMessages(), QStringList {"Count calories?"}); // no update alert
    EXPECT_TRUE(QFile::exists(groupDatabase()));
    EXPECT_FALSE(QFile::exists(documentsDatabase()));

    EXPECT_EQ(columns("EXERCISE"), (QStringList {"name", "musclegroup", "primary_muscle", "secondary_muscle", "icon",
                                                 "image", "video", "description", "skill_level", "id"}));
    EXPECT_EQ(columns("WORKOUT"),
              (QStringList {"workout_id", "workout_name", "workout_exercise_name", "order_nr", "is_separator",
                            "exercise_musclegroup", "target_set_nr", "target_reps_nr", "exercise_id",
                            "workout_description", "last_weight", "last_reps", "last_note", "superset"}));
    EXPECT_EQ(columns("LOG"), (QStringList {"log_id", "exercise_name", "workout_name", "set_nr", "weight", "reps", "notes",
                                            "date", "exercise_musclegroup", "exercise_id", "superset", "workout_time",
                                            "calories"}));
    EXPECT_EQ(columns("TRACKER").size(), 17);

    // 409 catalogue lines; 230 shares its name with 60 and takes its place.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "408");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE WHERE id = '100060'"), "0");
    EXPECT_EQ(dump("EXERCISE", "name").filter(QRegularExpression("^Leg Extensions\\|")),
              QStringList {"Leg Extensions|Legs|Quadriceps Femoris|Gluteus Maximus|Leg-Extensions|Leg-Extensions|"
                           "video|How the leg extensions is done.|skill|1000230"});
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), "13");
    // The workout row keeps id 100060 although EXERCISE no longer has it: the name still matches,
    // the id does not. Code that joins the two tables by id misses this row.
    EXPECT_EQ(scalar("SELECT exercise_id FROM WORKOUT WHERE workout_exercise_name = 'Leg Extensions'"), "100060");

    // Defaults of the steps; en_US is an imperial region.
    const QVariantMap expected {{"DBversion", 28}, {"Imperial", true}, {"ShowTipps", false}, {"TimerSeconds", 30},
                                {"TimerRow", 1}, {"NewsletterShown", false}, {"healthKitAnchorWeight", 0},
                                {"healthKitAnchorBodyFat", 0}, {"UnitWeight", "Lb"}, {"UnitDistance", "Mile"},
                                {"UnitHeight", "Inch"}, {"UnitCalories", "kcal"}, {"Language", 0},
                                {"lastWeight", "0"}};
    // Compared as text, where a missing key gives an empty string and so fails even for the
    // defaults 0 and false.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(defaults().objectForKey(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // 32 hexadecimal digits and four hyphens, without braces.
    EXPECT_EQ(defaults().stringForKey("UUID").size(), 36);
    // The hint flags under the one spelling every screen uses.
    EXPECT_EQ(defaults().dictionaryForKey("kTippsDictionary"),
              (QVariantMap {{"kRCHGestureSwipeLeft", false}, {"kRCHGestureSwipeRight", false},
                            {"kRCHGestureRotateLandscape", false}, {"kRCHGestureClickWorkoutInfo", false},
                            {"kRCHGestureClickPencil", false}, {"kRCHGestureCalendarClickOnHeader", false}}));
    // Ties the constant used in the code to the spelling stored in the dictionary above.
    EXPECT_EQ(QString(kGestureClickWorkoutInfo), "kRCHGestureClickWorkoutInfo");
    EXPECT_EQ(m_host->overlaysShown, 1); // the picture conversion's
    EXPECT_EQ(m_host->overlaysHidden, 1);
    EXPECT_FALSE(m_host->overlayWasShownOffTheMainThread);
}

TEST_F(MigrationChainTest, ALaunchAtTheFinalVersionChangesNothing)
{
    launch();
    const QStringList before = outcome();
    // The host's records start again here too: the first launch showed one alert and one overlay,
    // and none of them may turn up in the counts below.
    relaunchObjects();
    launch();
    EXPECT_EQ(outcome(), before);
    EXPECT_TRUE(m_host->alertMessages().isEmpty());
    EXPECT_EQ(m_host->overlaysShown, 0);
}

TEST_F(MigrationChainTest, ADatabaseFromBeforeTheFirstStepGetsItsColumnsAtTheEndWithTheirFills)
{
    writeFirstFormDatabase();
    defaults().setInteger("DBversion", 1); // an update: "FirstLaunch" was never set
    launch();
    // The added columns hold their fills, among them the literal texts "musclegroup" and "id". The
    // first row's NULL exercise name stays NULL, since a fill touches just the new column.
    EXPECT_EQ(dump("WORKOUT").mid(0, 3),
              (QStringList {"1|Monday|NULL|0|NO|musclegroup|0|0|id|||||NO",
                            "2|Monday|My Curl|0|NO|musclegroup|0|0|id|||||NO",
                            "3|Monday|Warm-up|2|YES|musclegroup|0|0|id|||||NO"}));
    // The weight "22,5" keeps its decimal comma: the steps add columns and do not rewrite what the
    // user entered. The new workout_time stays NULL, while calories is filled with 0.
    EXPECT_EQ(dump("LOG"), (QStringList {"1|My Curl|Monday|1|20|12||2013-05-06 18:30:00 +0000|musclegroup|id|NO|NULL|0",
                                         "2|My Curl|Monday|2|22,5|10|hard|2013-05-06 18:33:00 +0000|musclegroup|id|NO|NULL|0"}));
    // Three original columns and 14 added ones make the 17 of a fresh installation.
    EXPECT_EQ(dump("TRACKER"), QStringList {"1|2013-05-01 08:00:00 +0000|81" + QString("|NULL").repeated(14)});
    EXPECT_EQ(scalar("SELECT id FROM EXERCISE WHERE name = 'My Curl'"), "id");
    // Taken from the stored TRACKER weight; without one the value would be "0", as after a fresh
    // installation.
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "81");
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
}

TEST_F(MigrationChainTest, AFailedStatementLeavesItsStepUndoneAndTheNextLaunchRunsItAgain)
{
    writeFirstFormDatabase();
    defaults().setInteger("DBversion", 1);
    bool failed = false;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        // Returning false makes the statement fail. The assignment sets the flag in the same
        // expression, so the statement fails once and passes at the second launch, although the
        // hook is still in place.
        if (!failed && sql.startsWith("ALTER TABLE WORKOUT ADD 'target_set_nr'"))
            return !(failed = true);
        return true;
    });
    launch();
    // What went before the failure stays; the step and every later one wait for the next launch.
    EXPECT_EQ(columns("WORKOUT").mid(5), QStringList {"exercise_musclegroup"});
    // Just the user's own exercise: the catalogue import belongs to a later step, which must not
    // run after the failure.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "1");
    // Both versions stay at 1, which is what makes the next launch take the step up again.
    EXPECT_EQ(defaults().integerForKey("DBversion"), 1);
    EXPECT_EQ(scalar("PRAGMA user_version"), "1");

    relaunchObjects();
    launch();
    EXPECT_EQ(columns("WORKOUT").mid(5, 3), (QStringList {"exercise_musclegroup", "target_set_nr", "target_reps_nr"}));
    EXPECT_EQ(dump("WORKOUT").first(), "1|Monday|NULL|0|NO|musclegroup|0|0|id|||||NO");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE"), "409"); // the user's exercise and the catalogue
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    EXPECT_EQ(scalar("PRAGMA user_version"), "28");
}

TEST_F(MigrationChainTest, AnInterruptedLaunchResumesAndEndsAsAnUninterruptedOne)
{
    struct KillPoint
    {
        const char* what;
        const char* statement; // the launch ends just before this statement runs, for the n-th time
        int occurrence;
        bool versionUnstored; // and, after a finished step, before its next version was stored
    };
    // Occurrences are counted over the whole launch, not per table or step: the 35th insert into
    // EXERCISE falls in the first catalogue table, the 200th in the second and the 350th in the
    // third.
    const KillPoint points[] = {
        {"step 1 between two columns", "ALTER TABLE WORKOUT ADD 'target_set_nr'", 1, false},
        {"step 1 between a column and its fill", "UPDATE WORKOUT SET exercise_musclegroup", 1, false},
        {"the first catalogue table half imported", "INSERT OR REPLACE INTO EXERCISE", 35, false},
        {"step 2 done", "SELECT workout_description FROM WORKOUT", 1, true},
        {"the sample workout half written", "INSERT OR REPLACE INTO WORKOUT", 6, false},
        {"the sample workout written", "INSERT OR REPLACE INTO EXERCISE", 80, true},
        {"the second catalogue table half imported", "INSERT OR REPLACE INTO EXERCISE", 200, false},
        {"step 16", "UPDATE TRACKER SET height", 1, false},
        {"the third catalogue table half imported", "INSERT OR REPLACE INTO EXERCISE", 350, false},
        {"step 18 done", "SELECT workout_time FROM LOG", 1, true},
        {"step 25 between its column and its fill", "UPDATE LOG SET calories", 1, false},
    };
    auto startInstallation = [&] {
        startOver();
        writeFirstFormDatabase();
        defaults().setInteger("DBversion", 1);
        // Written to disk now, because the defaults are read back from there once the child
        // process has ended.
        defaults().synchronize();
    };
    startInstallation();
    launch();
    const QStringList expected = outcome();
    // Without this check a reference run that stopped early could agree with resumed runs that
    // stopped at the same place.
    ASSERT_EQ(expected.last(), "DBversion 28 FirstLaunch 0 in group");

    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.what);
        startInstallation();
        // The block runs in a child process, so ending it there leaves the test itself running.
        // Exit code 0 says that the kill point was reached, 1 that the chain ran past it, which
        // fails the test.
        EXPECT_EXIT(
            {
                int seen = 0;
                DBConnection::setStatementHookForTesting([&](const QString& sql) {
                    // The counter moves on matching statements alone, as && stops at the first
                    // false operand. With occurrence 6, five inserts run and the sixth does not.
                    if (sql.startsWith(QLatin1String(point.statement)) && ++seen == point.occurrence)
                        std::_Exit(0);
                    return true;
                });
                runChainHere();
                std::_Exit(1); // the statement never came
            },
            ::testing::ExitedWithCode(0), "");
        UserDefaults::resetForTesting(); // what the ended launch had stored
        // Lowers the stored number by one, say from 3 to 2: the database then already holds the
        // step's work while the defaults still call for it. The step must cope with finding its
        // own results.
        if (point.versionUnstored)
            defaults().setInteger("DBversion", defaults().integerForKey("DBversion") - 1);
        relaunchObjects();
        launch();
        EXPECT_EQ(outcome(), expected);
    }
}

// On an empty data root the tables and steps 1 to 24 share one transaction, and steps 25 and 26
// another: a launch ended anywhere inside either leaves the database as before it, and the next
// launch ends as an uninterrupted one.
TEST_F(MigrationChainTest, AFirstLaunchEndedInsideItsSharedTransactionsResumesAsAnUninterruptedOne)
{
    launch();
    const QStringList expected = outcome();
    ASSERT_EQ(expected.last(), "DBversion 28 FirstLaunch 0 in group");

    struct KillPoint
    {
        const char* what;
        const char* statement; // the launch ends just before this statement first runs
        // Text, because it is compared with what scalar() returns.
        const char* tablesLeft;
        const char* versionLeft;
    };
    // SQLite keeps user_version inside the transaction, so it rolls back with the tables. The
    // first four points lie before the first commit and leave neither tables nor version. The last
    // lies in the second transaction: the four tables and version 25 are committed, and the work
    // of step 25 is lost again.
    const KillPoint points[] = {
        {"the first import recording step 2", "PRAGMA user_version = 3", "0", "0"},
        {"step 16 recorded, the third import", "PRAGMA user_version = 19", "0", "0"},
        {"every step recorded, the indexes", "CREATE INDEX IF NOT EXISTS 'log_date'", "0", "0"},
        {"the commit of steps 1 to 24", "COMMIT", "0", "0"},
        {"step 25 recorded, step 26", "PRAGMA user_version = 27", "4", "25"},
    };
    for (const KillPoint& point : points) {
        SCOPED_TRACE(point.what);
        startOver();
        EXPECT_EXIT(
            {
                DBConnection::setStatementHookForTesting([&](const QString& sql) {
                    // No counting here: the first match ends the launch. For "COMMIT" that is the
                    // commit of steps 1 to 24, which therefore does not take place.
                    if (sql.startsWith(QLatin1String(point.statement)))
                        std::_Exit(0);
                    return true;
                });
                runChainHere();
                std::_Exit(1); // the statement never came
            },
            ::testing::ExitedWithCode(0), "");
        // Read before the relaunch, while the database still shows what the ended launch had
        // committed.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), point.tablesLeft);
        EXPECT_EQ(scalar("PRAGMA user_version"), point.versionLeft);
        UserDefaults::resetForTesting(); // what the ended launch had stored
        relaunchObjects();
        launch();
        EXPECT_EQ(outcome(), expected);
    }
}

// The health authorization of step 24 (and whatever else a step sets off outside the database)
// waits for the commit that records the step: when that commit fails, nothing was asked, and the
// next launch asks once.
TEST_F(MigrationChainTest, WhatAStepSetsOffWaitsForTheCommitThatRecordsIt)
{
    m_host->healthAvailable = true;
    bool failed = false;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        // Fails the first commit alone, so the whole first transaction is lost although its
        // statements ran without error.
        if (!failed && sql == QLatin1String("COMMIT"))
            return !(failed = true);
        return true;
    });
    launch();
    // Removed before the checks, which run statements of their own.
    DBConnection::setStatementHookForTesting({});
    ASSERT_TRUE(failed);
    EXPECT_TRUE(m_host->authorizationRequests().isEmpty());
    EXPECT_TRUE(m_host->alerts.isEmpty());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"), "0");
    // The starting value. The defaults are outside the database's transaction, so a rollback would
    // not take back a higher number stored too early.
    EXPECT_EQ(defaults().integerForKey("DBversion"), 1);

    relaunchObjects();
    // Set again because relaunchObjects() brings a new host.
    m_host->healthAvailable = true;
    launch();
    EXPECT_EQ(m_host->authorizationRequests().size(), 1);
    EXPECT_EQ(m_host->alertMessages(), QStringList {"Count calories?"});
    EXPECT_EQ(scalar("PRAGMA user_version"), "28");
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
}

TEST_F(MigrationChainTest, AnUpdateFromVersion14InTurkishShowsBothAlertsInOrderAndGoesOnTo28)
{
    writeCurrentDatabaseAtVersion(14);
    // Chosen after the catalogue was written, so the rows start out in English and a later Turkish
    // name can come only from the answered alert.
    useLanguage("tr");
    m_host->healthAvailable = true;
    launch();

    // The alerts do not hold up the chain: all three are there and the version is 28 before any of
    // them is answered.
    EXPECT_EQ(m_host->alertMessages(), (QStringList {kStep14, kStep19, "Count calories?"}));
    EXPECT_EQ(m_host->alerts[0].title, "Attention!");
    // The order fixes the numbers used for the answers below: 0 is Cancel, 1 is OK.
    EXPECT_EQ(m_host->alerts[0].buttons, (QStringList {"Cancel", "OK"}));
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    EXPECT_EQ(defaults().integerForKey("Language"), 6);
    // An update asks the health store without the workout types, then for them on their own.
    const auto requests = m_host->authorizationRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].toShare, BodyTrackerStartup::dataTypesToWrite());
    EXPECT_EQ(requests[0].toRead, BodyTrackerStartup::dataTypesToRead());
    EXPECT_EQ(requests[1].toShare, (QSet<HealthType> {HealthType::Workout, HealthType::ActiveEnergyBurned}));
    EXPECT_TRUE(requests[1].toRead.isEmpty());

    // The newsletter of step 16 three seconds later.
    EXPECT_TRUE(defaults().boolForKey("NewsletterShown"));
    clock().advance(2999);
    EXPECT_EQ(m_host->newsletters, 0);
    clock().advance(1);
    EXPECT_EQ(m_host->newsletters, 1);

    // Cancel changes nothing; Ok re-localizes the catalogue behind the overlay.
    const QString before = scalar("SELECT name FROM EXERCISE WHERE id = '100048'");
    EXPECT_EQ(before, "Dumbbell Shoulder Press");
    // The picture conversion has shown an overlay before, so the count is compared with its value
    // at this point.
    const int overlays = m_host->overlaysShown;
    m_host->answerAlert(0, 0);
    // Gives background work time to finish; otherwise an unchanged name might just mean that the
    // change was still to come.
    settle();
    EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '100048'"), before);
    m_host->answerAlert(1, 1);
    // Checked before settle(): the overlay must be up as soon as the alert is answered, not once
    // the work is under way.
    EXPECT_EQ(m_host->overlaysShown, overlays + 1);
    settle();
    EXPECT_EQ(m_host->overlaysHidden, m_host->overlaysShown);
    EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '100048'"), QString::fromUtf8("Dambıl Omuz Presi"));
}

TEST_F(MigrationChainTest, TheLanguageIndexAndTheAlertOfStep26FollowTheFirstPreferredLanguage)
{
    struct Case
    {
        // The first preferred language, in the form in which "AppleLanguages" holds it.
        const char* language;
        int index;
        bool alert;
    };
    // Of these six, Italian and Japanese bring the alert; traditional Chinese does not, although
    // the text names it. "pt-BR" gets index 0, the value that a fresh installation stores.
    const Case cases[] = {{"zh-Hant", 11, false}, {"it", 7, true}, {"ja", 9, true},
                          {"pt-BR", 0, false},   {"de", 1, false}, {"el", 15, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        startOver();
        // At version 26 the calorie question of step 25 is past, so the alert of step 26 is the
        // only one that can appear.
        writeCurrentDatabaseAtVersion(26);
        useLanguage(c.language);
        launch();
        EXPECT_EQ(defaults().integerForKey("Language"), c.index);
        EXPECT_EQ(m_host->alertMessages(), c.alert ? QStringList {kStep26} : QStringList {});
        // The stored number has to agree with the table, which is asked here with the same code.
        EXPECT_EQ(LanguageTable::indexOfCode(c.language), c.index);
    }
    EXPECT_EQ(QString::fromUtf8(LanguageTable::at(15).title), QString::fromUtf8("Eλληνικά"));
}

TEST_F(MigrationChainTest, AChangedLanguageReLocalizesTheCatalogueBeforeTheRootIsShown)
{
    launch();
    // A user's exercise whose name begins with a catalogue name. It must keep its texts, which
    // shows that the catalogue rows are not picked by the beginning of their names.
    exec("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, secondary_muscle, icon, image, video, description, "
         "skill_level, id) VALUES ('Dumbbell Shoulder Press Mine', 'Arms', 'x', 'y', 'i', 'image', 'video', 'mine', "
         "'skill', 'id')");
    exec("INSERT INTO LOG (exercise_name, workout_name, exercise_id) VALUES ('Butterfly', 'W', '100026'), "
         "('Dumbbell Shoulder Press Mine', 'W', 'id')");
    defaults().setBool("LanguageChanged", true);
    useLanguage("tr");
    relaunchObjects();

    m_chain->runStartupThreadWork(); // everything before the hand-over to the main thread
    EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '100026'"), "Kelebek");
    EXPECT_EQ(scalar("SELECT workout_exercise_name FROM WORKOUT WHERE exercise_id = '100026'"), "Kelebek");
    // A fresh launch leaves no EXERCISE row with id 100060, so this new name cannot be fetched
    // from a row with the workout's own id.
    EXPECT_EQ(scalar("SELECT workout_exercise_name FROM WORKOUT WHERE exercise_id = '100060'"), "Bacak Uzatma");
    // One of the two log rows belongs to Butterfly, and the name is found once in the whole table.
    EXPECT_EQ(dump("LOG", "log_id").join(' ').count("Kelebek"), 1);
    EXPECT_EQ(scalar("SELECT exercise_name FROM LOG WHERE exercise_id = 'id'"), "Dumbbell Shoulder Press Mine");
    EXPECT_EQ(scalar("SELECT description FROM EXERCISE WHERE id = 'id'"), "mine");
    EXPECT_FALSE(defaults().boolForKey("LanguageChanged"));
    EXPECT_EQ(defaults().integerForKey("Language"), 6);
}

TEST_F(MigrationChainTest, Step27StoresTheFinalVersionOnlyOnceThePicturesAndTheDatabaseHaveMoved)
{
    writeCurrentDatabaseAtVersion(27);
    const QString documents = FileLocations::documentsDirectory();
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QDir(documents).filePath("pic-a.png")));
    ASSERT_TRUE(QDir(documents).mkpath("sub"));
    ASSERT_TRUE(picture.save(QDir(documents).filePath("sub/pic-a.png")));
    // A real picture outside the documents directory: if its row stays as it is, that is because
    // of the path and not because the file is missing.
    ASSERT_TRUE(picture.save(QDir(documents).filePath("../escape.png")));
    // Apart from "Pic A" these must all stay as they are: a missing file, a path that leaves the
    // directory, one into a subdirectory, the directory itself, and the text "image", which stands
    // for no picture.
    const char* const names[][2] = {{"Pic A", "pic-a"}, {"Gone", "missing"}, {"Escape", "../escape"},
                                    {"Nested", "sub/pic-a"}, {"Dot", "."}, {"Plain", "image"}};
    for (const auto& [name, image] : names)
        exec("INSERT INTO EXERCISE (name, image, id) VALUES (?, ?, 'id')", {name, image});
    exec("UPDATE EXERCISE SET image = 'pic-a' WHERE id = '100048'"); // a catalogue row never takes a user's picture

    // The two halves of a launch are called one after the other, so that the state between
    // starting the conversion and finishing it can be looked at.
    m_chain->runStartupThreadWork();
    m_chain->runMainThreadSteps();
    // A launch that ended here would find 27 at the next start and do the step again. With 28
    // stored too early, the pictures and the database would stay where they are.
    EXPECT_EQ(defaults().integerForKey("DBversion"), 27); // the conversion has only been started
    EXPECT_EQ(m_host->overlaysShown, 1);
    settle();
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    EXPECT_FALSE(defaults().boolForKey("FirstLaunch"));
    EXPECT_EQ(m_host->overlaysHidden, 1);
    EXPECT_TRUE(QFile::exists(groupDatabase()));
    EXPECT_FALSE(QFile::exists(documentsDatabase()));
    // The user's image names in the order of insertion, whether or not a file can be found for
    // them. The text "image" and the catalogue row's "pic-a" are not among them.
    EXPECT_EQ(m_chain->allExercisesArray(), (QStringList {"pic-a", "missing", "../escape", "sub/pic-a", "."}));

    const QString converted = scalar("SELECT image FROM EXERCISE WHERE name = 'Pic A'");
    // The column now holds the picture itself, a JPEG as base64 text, in place of a file name.
    const QImage jpeg = QImage::fromData(QByteArray::fromBase64(converted.toLatin1()), "JPEG");
    EXPECT_EQ(jpeg.size(), QSize(40, 30));
    // The base64 text has to be one unbroken line.
    EXPECT_FALSE(converted.contains('\n'));
    for (const auto& [name, image] : names) {
        if (QLatin1String(name) != QLatin1String("Pic A")) {
            EXPECT_EQ(scalar("SELECT image FROM EXERCISE WHERE name = ?", {name}), QString(image)) << name;
        }
    }
    EXPECT_EQ(scalar("SELECT image FROM EXERCISE WHERE id = '100048'"), "pic-a");

    // Run again: a converted text names no file, so nothing changes.
    const QStringList before = dump("EXERCISE", "name");
    CustomPictureConversion::convert(*m_connection);
    EXPECT_EQ(dump("EXERCISE", "name"), before);
}

TEST_F(MigrationChainTest, TheDatabaseMoveNeverLeavesAHalfCopyInPlace)
{
    // The first members describe what the move finds, the last three what it must report and leave
    // behind.
    struct Case
    {
        const char* what;
        bool source;
        const char* destination; // nothing, or the file's contents
        const char* partial;     // a half copy that an ended launch left
        bool container;
        DatabaseFileMove::Result result;
        const char* groupHolds;
        bool sourceKept;
    };
    // The source is removed just when its copy is in place. If the destination exists or there is
    // no container, the source stays, since it may be the user's only copy.
    const Case cases[] = {
        {"moves", true, nullptr, nullptr, true, DatabaseFileMove::Result::Moved, "source", false},
        {"a half copy is replaced", true, nullptr, "half", true, DatabaseFileMove::Result::Moved, "source", false},
        {"an existing file stays", true, "other", nullptr, true, DatabaseFileMove::Result::DestinationExists, "other", true},
        {"already moved", false, "source", nullptr, true, DatabaseFileMove::Result::NothingToMove, "source", false},
        {"no group container", true, nullptr, nullptr, false, DatabaseFileMove::Result::NoGroupContainer, nullptr, true},
    };
    // "source" stands for the source database's bytes (large enough to take more than one read).
    auto contents = [](const char* text) {
        // 3 << 20 is 3,145,728 bytes of 's', followed by the six letters of "source". The
        // different ending makes a copy that was cut short differ from the whole.
        return QByteArray(text) == "source" ? QByteArray(3 << 20, 's') + "source" : QByteArray(text);
    };
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        FileLocations::setDataRootForTesting(root.path());
        // Switched on for the preparation even in the case without a container, because
        // groupDatabase() needs the path.
        FileLocations::setGroupContainersAvailableForTesting(true);
        const QString group = groupDatabase();
        if (c.source)
            write(documentsDatabase(), contents("source"));
        if (c.destination)
            write(group, contents(c.destination));
        // The move copies under this name beside the destination, so a half copy is not taken for
        // the database.
        if (c.partial)
            write(group + ".moving", c.partial);
        FileLocations::setGroupContainersAvailableForTesting(c.container);

        EXPECT_EQ(DatabaseFileMove::moveIntoGroupContainer(), c.result);
        // Switched on again so that the group's directory can be looked at after the case that had
        // no container.
        FileLocations::setGroupContainersAvailableForTesting(true);
        EXPECT_EQ(read(group), c.groupHolds ? contents(c.groupHolds) : QByteArray("<none>"));
        EXPECT_EQ(QFile::exists(documentsDatabase()), c.sourceKept);
        // Holds for every case: no half copy is left, neither the move's own nor an older one.
        EXPECT_FALSE(QFile::exists(group + ".moving"));
    }
}

TEST_F(MigrationChainTest, TheCalorieQuestionAndItsWeightSheet)
{
    // What the sheet's Save does is the add-entry sheet's (tests/body, tests/app).
    struct Case
    {
        const char* what;
        const char* storedWeight; // a TRACKER weight before step 25, or none
        int answer;
        bool sheet;
        // Empty while the weight sheet is open: a "Yes" without a usable weight stores no setting
        // yet.
        std::optional<bool> settingCalories;
        const char* lastWeight;
    };
    // "0,0" is zero with a decimal comma and counts as no weight, so the sheet appears, yet
    // "lastWeight" keeps the text as it was entered.
    const Case cases[] = {
        {"No", nullptr, 0, false, false, "0"},
        {"Yes with a known weight", "80", 1, false, true, "80"},
        {"Yes without a weight", nullptr, 1, true, std::nullopt, "0"},
        {"Yes with a stored 0,0", "0,0", 1, true, std::nullopt, "0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeCurrentDatabaseAtVersion(25);
        defaults().setBool("FirstLaunch", true);
        // Inserted before the chain runs, because the steps take "lastWeight" from TRACKER.
        if (c.storedWeight)
            exec("INSERT INTO TRACKER (date, weight) VALUES ('2026-01-01 08:00:00 +0000', ?)", {c.storedWeight});
        m_chain->runStartupThreadWork();
        m_chain->runMainThreadSteps();
        settle();
        ASSERT_EQ(m_host->alertMessages(), QStringList {"Count calories?"});
        EXPECT_EQ(m_host->alerts[0].buttons, (QStringList {"No", "Yes"}));
        m_host->answerAlert(0, c.answer);
        EXPECT_EQ(m_host->weightSheets, c.sheet ? 1 : 0);
        // boolForKey() reads false for "No" and for a setting not stored; the presence of the key
        // tells the two apart.
        EXPECT_EQ(defaults().hasObjectForKey("settingCalories"), c.settingCalories.has_value());
        EXPECT_EQ(defaults().boolForKey("settingCalories"), c.settingCalories.value_or(false));
        EXPECT_EQ(defaults().stringForKey("lastWeight"), c.lastWeight);
        // Answering adds no TRACKER row, even when the sheet is opened.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM TRACKER"), c.storedWeight ? "1" : "0");
    }
}

TEST_F(MigrationChainTest, TheFirstHealthAuthorizationImportsTheStoreAndExportsTheStoredWeights)
{
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany)); // kilograms, decimal comma
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    m_host->healthAvailable = true;
    launch();
    const auto requests = m_host->authorizationRequests();
    // A first installation asks once, with the workout types included, where an update from
    // version 14 asks twice.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].toShare, BodyTrackerStartup::dataTypesToWriteWithWorkout());
    EXPECT_EQ(requests[0].toRead, BodyTrackerStartup::dataTypesToRead());

    // One usable entry, one with an unreadable date and one with an unreadable weight. The comma
    // in '79,5' needs the German locale set above to be read as 79.5.
    exec("INSERT INTO TRACKER (date, weight) VALUES ('2026-03-01 08:30:00 +0000', '79,5'), "
         "('not a date', '70'), ('2026-02-01 08:30:00 +0000', 'heavy')");
    const QDateTime t1(QDate(2026, 2, 10), QTime(7, 0), QTimeZone::utc());
    const QDateTime t2(QDate(2026, 2, 20), QTime(7, 0), QTimeZone::utc());
    m_host->storeSamples[HealthType::BodyMass] = {{72.5, t1}, {80.0, t2}};
    // The store gives body fat as a fraction, so 0.253 is kept in TRACKER as 25.3.
    m_host->storeSamples[HealthType::BodyFatPercentage] = {{0.253, t1}};
    // The answer arrives on a thread other than the main one. The join makes sure that it has been
    // given before settle() waits for the work that follows from it.
    std::thread healthStoreQueue([&] { requests[0].completion(true); });
    healthStoreQueue.join();
    settle();

    EXPECT_EQ(Analytics::recordedEvents().filter("HealthKit").join(','), "HealthKit authotized");
    // On their local wall-clock time (Berlin, winter: +1); the newest stored weight by date text is
    // the known one (here the entry dated "not a date", which sorts after every date).
    EXPECT_EQ(dump("TRACKER").mid(3), (QStringList {"4|2026-02-10 08:00:00 +0000|72.5" + QString("|NULL").repeated(14),
                                                    "5|2026-02-20 08:00:00 +0000|80.0" + QString("|NULL").repeated(14),
                                                    "6|2026-02-10 08:00:00 +0000|NULL|NULL|25.3" + QString("|NULL").repeated(12)}));
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "70");
    EXPECT_EQ(defaults().integerForKey("healthKitAnchorBodyFat"), 1);
    // Two samples read and one exported make 3. Counting the exported one keeps a later import
    // from bringing the program's own weight back as a new entry.
    EXPECT_EQ(defaults().integerForKey("healthKitAnchorWeight"), 3); // past the exported weight too
    const auto saved = m_host->savedSamples();
    ASSERT_EQ(saved.size(), 1); // the unreadable entries are left out
    EXPECT_EQ(saved[0].unit, HealthUnit::Kilogram);
    EXPECT_DOUBLE_EQ(saved[0].value, 79.5);
    // The stored 08:30 is Berlin wall-clock time despite its "+0000", so in winter it is 07:30
    // UTC. The import does the reverse and writes 07:00 UTC as 08:00.
    EXPECT_EQ(saved[0].moment, QDateTime(QDate(2026, 3, 1), QTime(7, 30), QTimeZone::utc()));

    // A refused authorization is recorded as an event of its own, after the one from the granted
    // request.
    m_chain->bodyTracker().healthKitInitialSync(false);
    EXPECT_EQ(Analytics::recordedEvents().filter("HealthKit").join(','), "HealthKit authotized,HealthKit not authotized");
}
