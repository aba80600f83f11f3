/*
 * Runs the settings screen's iCloud backup and restore against a cloud folder that is a plain
 * directory under the data root, and reads the outcome from the progress overlay, the defaults,
 * the live database and the files left behind. The fixture stores known rows and shows the screen;
 * run() starts a task, lets it finish, reads its message and then moves the test clock past it.
 * The cloud copy is opened directly with SQLite, so it is judged as a file of its own, apart from
 * the program's connection. The support mail is tested here too, from its body text to the message
 * in the outbox.
 */
#include "settings/SettingsTest.h"
#include "settings/CloudBackupTask.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileReplacement.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/CloudDocuments.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/ProgressOverlay.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

#include <atomic>
#include <functional>

namespace {

// Runs SQL on a database file through a connection of its own, so a cloud copy can be altered
// without the program's connection. sqlite3_open creates a missing file, so with a wrong path it
// is the statement on an empty database that fails, for example DROP TABLE LOG.
bool runOn(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    const bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closed after a failure too: a failed open can still hand back a handle, and closing a null
    // one does nothing.
    sqlite3_close(db);
    return ok;
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Names, without their folder, of temporary database copies left in the temporary directory or the
// cloud folder. QDir::Hidden is needed because a name with a leading dot is hidden on Unix and
// would otherwise be skipped.
QStringList strayCopies(const QString& cloud)
{
    QStringList found;
    for (const QString& folder : {platform::FileLocations::temporaryDirectory(), cloud})
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith(".database-"))
                found << name;
    return found;
}

} // namespace

// The settings screen with a cloud folder in the data root, the network up, three sets logged.
class CloudBackupTest : public SettingsTest
{
protected:
    // The cloud folder, the network flag and the rows are in place before the screen is shown.
    void SetUp() override
    {
        SettingsTest::SetUp();
        m_cloud = QDir(platform::FileLocations::dataRoot()).filePath("cloud");
        QDir().mkpath(m_cloud);
        platform::PlatformSettings::setValueForTesting("cloud/documentsPath", m_cloud);
        platform::PlatformSettings::setValueForTesting("network/available", true);
        // The set numbers 1 to 3 let a test delete a single row and tell by the count whether a
        // restore brought it back.
        for (int set = 1; set <= 3; ++set)
            ASSERT_TRUE(tolvane::test::execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, date) "
                                               "VALUES ('Squat', 'Legs', ?, '100', '5', '2026-12-20 10:00:00')",
                                               {set}));
        // This weight is the one the first test expects in "lastWeight" after its restore.
        ASSERT_TRUE(tolvane::test::execute("INSERT INTO TRACKER (date, weight) VALUES ('2026-12-20 08:00:00', '81.5')"));
        m_settings = showSettings();
    }
    // An ASSERT can leave a test while a download is still pending, so the cloud documents are
    // reset here as well.
    void TearDown() override
    {
        platform::CloudDocuments::resetForTesting();
        SettingsTest::TearDown();
    }

    // Only the path; the file exists once a backup is made or a test puts one there.
    QString cloudCopy() const { return QDir(m_cloud).filePath("database.sql"); }
    // Counts in the live database. A query without a result falls through both value(0) calls to
    // 0, so a failed query reads as no sets.
    static qint64 sets() { return tolvane::test::tableRows("SELECT COUNT(*) FROM LOG").value(0).value(0).toLongLong(); }
    // Null when no overlay is shown, which the tests use to check that the message has gone.
    static platform::ProgressOverlay* overlay() { return platform::ProgressOverlay::overlayFor(platform::Window::main()->view()); }

    // Runs a task to its message; the overlay is gone 2 s later.
    QString run(CloudBackupTask::Kind kind, QString* detail = nullptr)
    {
        // Calls the screen's methods directly, so the question that a tap on these rows asks first
        // does not come up.
        kind == CloudBackupTask::Kind::Backup ? m_settings->backupToIcloud() : m_settings->restoreFromIcloud();
        settle();
        flush();
        // The texts must be read before the clock moves on, because the overlay is gone after
        // that.
        platform::ProgressOverlay* shown = overlay();
        const QString label = shown ? shown->labelText() : QString();
        if (detail)
            *detail = shown ? shown->detailsLabelText() : QString();
        // One second more than the message stays, so the next run does not find this overlay.
        clock().advance(CloudBackupTask::kMessageMSecs + 1000);
        flush();
        return label;
    }

    QString m_cloud;
    SettingsViewController* m_settings = nullptr;
};

TEST_F(CloudBackupTest, ABackupRestoresTheSetsDeletedSinceAndItsDateIsStoredOnlyOnceItIsInPlace)
{
    // Read before run(), which moves the clock on; the stored date has to be the time at which the
    // task began.
    const QDateTime began = clock().now();
    EXPECT_EQ(run(CloudBackupTask::Kind::Backup), "Backup success");
    EXPECT_EQ(defaults().dateForKey("icloudBackupDate"), began);
    // The backup row shows the new date at once.
    EXPECT_TRUE(m_settings->tableView()->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 1))->detailTextLabel()->text().startsWith(
        "Last backup on "));
    EXPECT_TRUE(strayCopies(m_cloud).isEmpty());
    EXPECT_EQ(overlay(), nullptr);

    // The first backup is a database of its own with the same rows.
    sqlite3* db = nullptr;
    // Opened read-only, so a missing copy fails here instead of being created empty.
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(cloudCopy()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM LOG", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 3);
    sqlite3_finalize(count);
    sqlite3_close(db);

    // The live data now differs from the backup: two sets against three, and no weight entry.
    ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG WHERE set_nr = '2'"));
    ASSERT_TRUE(tolvane::test::execute("DELETE FROM TRACKER"));
    // With "0" stored, the 81.5 expected below can only come from the restored TRACKER row.
    defaults().setString("lastWeight", "0");
    // Kept for comparison: a higher number afterwards shows that the database file was replaced.
    const quint64 generation = DatabaseFileReplacement::generation();
    // Started without run(), because the overlay has to be examined while the restore is still
    // under way.
    m_settings->restoreFromIcloud();
    // The restore's overlay covers the whole window, so no other screen writes meanwhile.
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->geometry(), platform::Window::main()->view()->rect());
    settle();
    flush();
    EXPECT_EQ(overlay()->labelText(), "Restore success");
    screenshot("settings-restore-success-phone-4.7");
    EXPECT_EQ(sets(), 3);
    EXPECT_GT(DatabaseFileReplacement::generation(), generation);
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "81.5");
    // A restore takes over the modification time of the cloud file, in UTC, in place of the time
    // the backup stored.
    EXPECT_EQ(defaults().dateForKey("icloudBackupDate"), QFileInfo(cloudCopy()).lastModified().toUTC());
    EXPECT_TRUE(strayCopies(m_cloud).isEmpty());
}

// Takes a table of cases through one loop. Each case begins with no cloud copy, three sets and a
// TRACKER table; prepare then creates the situation, the task runs, and the message, the stored
// date, the live file and the set count are compared with the case.
TEST_F(CloudBackupTest, EachOutcomeSaysWhatHappenedAndChangesOnlyWhatItShould)
{
    // A fixed date put in before each run, so a date written by the task can be told from one left
    // alone.
    const QDateTime earlier(QDate(2026, 1, 2), QTime(3, 4), QTimeZone::utc());
    const QString live = DBConnection::filePath();
    struct Case
    {
        const char* name;
        CloudBackupTask::Kind kind;
        // Gets the path of the cloud copy. It may run a backup of its own, so the date and the
        // bytes to compare with are set up after it.
        std::function<void(const QString& cloud)> prepare;
        const char* label;
        // An empty string is contained in every text, so such a case does not check the detail.
        const char* detailHas; // part of the detail
        // Kept means the date set before the run is still there, Removed that the key is gone,
        // OfTheCopy that it is the cloud file's modification time.
        enum { Kept, Removed, OfTheCopy } date;
        // True compares the live file byte by byte. False leaves it unchecked; it does not demand
        // a change.
        bool liveUnchanged;
        qint64 setsAfter;
    };
    using K = CloudBackupTask::Kind;
    // Builds a prepare step that backs up three sets, alters the copy with the given SQL and then
    // deletes set 3 from the live database. A restore that succeeds therefore ends with 3 sets,
    // and a refused one leaves 2. A failed ASSERT in here leaves only the lambda, not the test.
    const auto backUpThen = [this](const char* sql) {
        return [this, sql](const QString& cloud) {
            ASSERT_EQ(run(K::Backup), "Backup success");
            ASSERT_TRUE(runOn(cloud, sql));
            ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG WHERE set_nr = '3'"));
        };
    };
    // The bytes are captured by value because the argument is gone by the time the case runs. The
    // file closes at the end of the lambda, so its content is written before the restore reads it.
    const auto write = [](const QByteArray& bytes) {
        return [bytes](const QString& cloud) {
            QFile file(cloud);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
    };
    // For the failed rename, a directory with a subdirectory in it stands where the copy should
    // go, so a file cannot take its place. The case without LOG ends with 2 sets because the
    // refused restore does not bring back set 3; the one from before the tracker ends with 3
    // because that restore succeeds.
    const Case cases[] = {
        {"no network", K::Backup, [](const QString&) { platform::PlatformSettings::setValueForTesting("network/available", false); },
         "No internet connection", "", Case::Kept, true, 3},
        {"no cloud folder, restore", K::Restore,
         [](const QString&) { platform::PlatformSettings::setValueForTesting("cloud/documentsPath", QString()); },
         "iCloud data backup disabled", "Please enable it in your settings", Case::Kept, false, 3},
        {"the rename fails", K::Backup, [](const QString& cloud) { ASSERT_TRUE(QDir().mkpath(cloud + "/in-the-way")); },
         "Error during backup", "Please try again", Case::Kept, true, 3},
        {"no cloud copy", K::Restore, [](const QString&) {}, "Error restoring backup", "Please try again", Case::Removed, false, 3},
        {"a text file", K::Restore, write("squat 100 5\n"), "Error restoring backup", "damaged", Case::OfTheCopy, true, 3},
        {"a truncated file", K::Restore,
         [this](const QString& cloud) {
             ASSERT_EQ(run(K::Backup), "Backup success");
             QFile file(cloud);
             // Makes sure that the resize cuts the file, since a smaller one would be extended.
             // The start of the file stays intact, so unlike the text file this copy still begins
             // as a SQLite database.
             ASSERT_GT(file.size(), 8192);
             ASSERT_TRUE(file.resize(8192));
         },
         "Error restoring backup", "damaged", Case::OfTheCopy, true, 3},
        {"a database without LOG", K::Restore, backUpThen("DROP TABLE LOG"), "Error restoring backup", "damaged",
         Case::OfTheCopy, true, 2},
        {"a backup from before the body tracker", K::Restore,
         backUpThen("DROP TABLE TRACKER; ALTER TABLE LOG DROP COLUMN calories; ALTER TABLE LOG DROP COLUMN workout_time;"),
         "Restore success", "", Case::OfTheCopy, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two removals, because the copy may be a file or the directory from the failed rename;
        // the one that does not fit does nothing.
        QFile::remove(cloudCopy());
        QDir(cloudCopy()).removeRecursively();
        // An earlier case may have left two sets, so the three are stored anew.
        ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG"));
        for (int set = 1; set <= 3; ++set)
            ASSERT_TRUE(tolvane::test::execute("INSERT INTO LOG (exercise_name, set_nr, date) VALUES ('Squat', ?, '2026-12-20')", {set}));
        // The case that drops TRACKER from its backup needs the table to be in the live database
        // first.
        ASSERT_TRUE(tolvane::test::execute("CREATE TABLE IF NOT EXISTS TRACKER (tracker_id INTEGER PRIMARY KEY, date TEXT, weight TEXT)"));
        const QString cloud = cloudCopy();
        c.prepare(cloud);
        // Set after prepare, because a backup made there stores a date of its own.
        defaults().setObject("icloudBackupDate", earlier);
        // Read after prepare as well, since that step may delete a set from the live file.
        const QByteArray before = contents(live);

        QString detail;
        // run() returns only after the message has gone, so the picture of it needs a restore of
        // its own. That restore stores the file's date, and the earlier one is put back before the
        // checked run.
        if (QString(c.name) == QLatin1String("a text file")) {
            m_settings->restoreFromIcloud();
            settle();
            flush();
            screenshot("settings-restore-damaged-phone-4.7");
            clock().advance(CloudBackupTask::kMessageMSecs + 1000);
            flush();
            defaults().setObject("icloudBackupDate", earlier);
        }
        EXPECT_EQ(run(c.kind, &detail), c.label);
        EXPECT_TRUE(detail.contains(c.detailHas)) << detail.toStdString();
        switch (c.date) {
        case Case::Kept: EXPECT_EQ(defaults().dateForKey("icloudBackupDate"), earlier); break;
        case Case::Removed: EXPECT_FALSE(defaults().hasObjectForKey("icloudBackupDate")); break;
        // Expected for damaged copies too: the text file is refused, yet its modification time is
        // stored.
        case Case::OfTheCopy: EXPECT_EQ(defaults().dateForKey("icloudBackupDate"), QFileInfo(cloud).lastModified().toUTC()); break;
        }
        if (c.liveUnchanged) {
            EXPECT_EQ(contents(live), before);
        }
        EXPECT_EQ(sets(), c.setsAfter);
        // The restore repairs the live file in every case.
        if (c.kind == K::Restore) {
            // The backup from before the tracker has neither this table nor the two columns, so
            // here they must have been added after the copy was put in place.
            EXPECT_FALSE(tolvane::test::tableRows("SELECT name FROM sqlite_master WHERE name = 'TRACKER'").isEmpty());
            // The query gives rows only if both columns exist; LOG holds two or three sets here,
            // so an empty result means a missing column.
            EXPECT_FALSE(tolvane::test::tableRows("SELECT calories, workout_time FROM LOG").isEmpty());
        }
        EXPECT_TRUE(strayCopies(m_cloud).isEmpty());
        // Undoes what the cases without a network or a cloud folder changed, so the next case can
        // back up.
        platform::PlatformSettings::setValueForTesting("network/available", true);
        platform::PlatformSettings::setValueForTesting("cloud/documentsPath", m_cloud);
    }
    // After the failed rename, a good backup.
    QDir(cloudCopy()).removeRecursively();
    EXPECT_EQ(run(CloudBackupTask::Kind::Backup), "Backup success");
}

// A cloud copy not yet on this machine: its download starts, and a later beginning restores it;
// one that never comes ends at the bound of beginnings.
TEST_F(CloudBackupTest, ACloudCopyNotYetHereIsRestoredOnALaterBeginningOrEndsAtTheBound)
{
    ASSERT_EQ(run(CloudBackupTask::Kind::Backup), "Backup success");
    // The bytes are kept to serve as the content of the pending download.
    const QByteArray backup = contents(cloudCopy());
    // The first pass ends with three sets again, so deleting set 1 leaves two at the start of both
    // passes.
    for (const bool arrives : {true, false}) {
        SCOPED_TRACE(arrives ? "arrives after 7 s" : "never arrives");
        ASSERT_TRUE(tolvane::test::execute("DELETE FROM LOG WHERE set_nr = '1'"));
        // The copy arrives after 7 seconds or after an hour; the hour is meant to outlast the
        // beginnings.
        platform::CloudDocuments::setPendingDownloadForTesting("database.sql", backup, arrives ? 7000 : 3600 * 1000);
        m_settings->restoreFromIcloud();
        settle();
        flush();
        // The first beginning finds no copy, so the live database must still hold its two sets.
        EXPECT_EQ(sets(), 2);
        QString label;
        // Counts from 2 because restoreFromIcloud() was the first beginning. If no message comes
        // within the bound, the label stays empty and the comparison below fails.
        for (int beginning = 2; beginning <= CloudBackupTask::kMaxBeginnings && label.isEmpty(); ++beginning) {
            clock().advance(CloudBackupTask::kRetryMSecs);
            settle();
            flush();
            // Only an overlay in Text mode counts as the closing message; one in another mode
            // means the task is still going on.
            if (platform::ProgressOverlay* shown = overlay(); shown && shown->mode() == platform::ProgressOverlayMode::Text)
                label = shown->labelText();
        }
        EXPECT_EQ(label, arrives ? "Restore success" : "Error restoring backup");
        EXPECT_EQ(sets(), arrives ? 3 : 2);
        clock().advance(CloudBackupTask::kMessageMSecs + 1000);
        flush();
        EXPECT_EQ(overlay(), nullptr);
        // Drops this pass's download before the next one sets its own.
        platform::CloudDocuments::resetForTesting();
    }
}

TEST_F(CloudBackupTest, TheSupportMailNamesTheDeviceTheSystemAndTheInstallation)
{
    struct Case
    {
        const char* code;
        const char* systemName;
        const char* line;
    };
    // The first line shows a known code turned into a model name and "iPhone OS" written as "iOS";
    // the last shows an unknown code passed through as it is.
    const Case cases[] = {
        {"iPhone7,1", "iPhone OS", "iPhone 6 Plus iOS 8.1"},
        {"iPad2,3", "iOS", "iPad 2 + 3G iOS 8.1"},
        {"x86_64", "iOS", "x86_64 iOS 8.1"},
    };
    defaults().setString("UUID", "1234-ABCD");
    platform::PlatformSettings::setValueForTesting("device/systemVersion", "8.1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        platform::PlatformSettings::setValueForTesting("device/machineIdentifier", c.code);
        platform::PlatformSettings::setValueForTesting("device/systemName", c.systemName);
        EXPECT_EQ(SettingsViewController::supportMailBody(), QString("\n\n\n%1\nUUID: 1234-ABCD").arg(c.line));
    }
    platform::CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(m_settings->supportMailSubject(), QString("Tolvane Pro %1 (DE)").arg(m_settings->version()));
    // Ends the override, so the mails below are made and compared under the same locale.
    platform::CurrentLocale::setLocaleForTesting(std::nullopt);

    platform::PlatformSettings::setValueForTesting("support/address", "help@example.org");
    // tapRow() takes the section first and then the row, the other way round from
    // IndexPath::forRow(). This is the Contact row.
    ASSERT_TRUE(tapRow(m_settings, 2, 1));
    // The cast gives null both when nothing is presented and when it is another screen, so it is
    // checked before use.
    auto* sheet = dynamic_cast<platform::MailComposeViewController*>(m_settings->navigationController()->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->message().to, QStringList {"help@example.org"});
    EXPECT_FALSE(sheet->message().bodyIsHtml);
    screenshot("settings-support-mail-phone-4.7");
    sheet->cancel();
    flush();
    EXPECT_EQ(m_settings->navigationController()->presentedViewController(), nullptr);

    // Send: the outbox's message parses back with its recipient, subject and body.
    ASSERT_TRUE(tapRow(m_settings, 2, 1));
    sheet = dynamic_cast<platform::MailComposeViewController*>(m_settings->navigationController()->presentedViewController());
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->tapSend());
    flush();
    const QStringList sent = platform::MailOutbox::outboxMessages();
    // Exactly one message also shows that the cancelled mail left nothing in the outbox.
    ASSERT_EQ(sent.size(), 1);
    const QString python = QStandardPaths::findExecutable("python3");
    // Without python3 only this parsing is skipped; the checks after it still run.
    if (!python.isEmpty()) {
        QProcess parser;
        // The script gets the message's file as its argument and prints the recipient, the subject
        // and the decoded plain text. strip() takes away the three newlines that open the body, so
        // four lines remain in total.
        parser.start(python, {"-c",
                              "import email,sys\n"
                              "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                              "print(m['To']); print(m['Subject'])\n"
                              "for p in m.walk():\n"
                              "  if p.get_content_type()=='text/plain': print(p.get_payload(decode=True).decode().strip())\n",
                              sent.value(0)});
        ASSERT_TRUE(parser.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(parser.readAllStandardOutput()).trimmed().split('\n');
        // The device line is that of the last case in the loop above, whose settings are still in
        // force.
        EXPECT_EQ(lines, (QStringList {"help@example.org", m_settings->supportMailSubject(),
                                       "x86_64 iOS 8.1", "UUID: 1234-ABCD"}));
    }

    // When mail cannot be sent, the same row has to show an alert and no mail sheet.
    platform::PlatformSettings::setValueForTesting("mail/canSendMail", false);
    ASSERT_TRUE(tapRow(m_settings, 2, 1));
    EXPECT_EQ(window().alerts().visibleTitle(), "No Mail Account");
    EXPECT_EQ(dynamic_cast<platform::MailComposeViewController*>(m_settings->navigationController()->presentedViewController()), nullptr);
    EXPECT_TRUE(answerAlert("OK"));
}

// A backup taken while another thread adds sets is a whole database: each set is there or not.
TEST_F(CloudBackupTest, ABackupTakenWhileSetsAreAddedIsWhole)
{
    // Written by the new thread and read by this one, hence atomic. The thread holds a reference
    // to it, so the test must not return before the thread is done: the backup is checked with
    // EXPECT, and no ASSERT comes before the waiting loop.
    std::atomic<bool> done {false};
    platform::Dispatch::toNewThread([&done] {
        // The results are not checked here; a failed insert would show in the final count.
        for (int set = 0; set < 300; ++set)
            tolvane::test::execute("INSERT INTO LOG (exercise_name, set_nr, weight, reps, date) VALUES ('Bench', ?, '60', '8', '2026-12-21')",
                                   {set});
        done = true;
    });
    EXPECT_EQ(run(CloudBackupTask::Kind::Backup), "Backup success");
    while (!done)
        settle();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(cloudCopy()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // SQLite answers this check with a single row "ok" when it finds no damage.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "ok");
    sqlite3_finalize(statement);
    // Counts only rows whose values are complete.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM LOG WHERE exercise_name = 'Bench' AND weight = '60' AND reps = '8'", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    // How many inserts the backup caught depends on timing, so there is only an upper bound.
    EXPECT_LE(sqlite3_column_int(statement, 0), 300);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // The live database must have them all: the fixture's 3 sets and the 300 added.
    EXPECT_EQ(sets(), 303);
}
