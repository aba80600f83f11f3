/*
 * Opens the program's links in a launched program and checks both the answer and the effect on the
 * database, the start tab and the mail outbox. open() passes the text to the delegate and settles,
 * so background work has ended when a test looks. An import link answers true and leads either to
 * a question or to a refusal, and only Replace may change the live file. Host commands answer
 * false even when they did their work, so the tests judge them by their effects. The path of the
 * live database is asked for after the launch, because a first launch moves the file.
 */
#include "app/Tolvane2AppDelegate.h"
#include "app/URLCommands.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileReplacement.h"
#include "core/shell/TabBarViewController.h"

#include "platform/foundation/Base64Url.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/table/TableViewController.h"
#include "support/HandOffDatabase.h"
#include "support/LaunchedProgramTest.h"
#include "support/TestDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

using namespace tolvane::test;
using platform::UserDefaults;

namespace {

const QString kSuccess = "Data successfully imported.";
// Also the message for a refused or cancelled import, so it shows that an import ended without a
// replacement but not why.
const QString kError = "An error occurred during export. Please try again.";

QStringList columnsOf(const QString& table)
{
    QStringList out;
    for (const QStringList& row : tableRows("SELECT name FROM pragma_table_info(?)", {table}))
        out << row.value(0);
    return out;
}

// Holds the SQL text of each entry, so an added column changes the result as well as a new table
// or index. Sorting by name makes two calls comparable.
QStringList schemaTexts()
{
    QStringList out;
    for (const QStringList& row : tableRows("SELECT type, name, sql FROM sqlite_master ORDER BY name"))
        out << row.join('|');
    return out;
}

} // namespace

class URLCommandsTest : public LaunchedProgramTest
{
protected:
    // Only prepares the settings and the catalogue. Each test launches for itself, because some
    // need another device profile or a further setting in place first.
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
        platform::PlatformSettings::setValueForTesting("support/address", "support@example.com");
        platform::PlatformSettings::setValueForTesting("mail/desktopClient", false);
    }

    // Opens a link as the desktop hands it over, and lets its background work end.
    bool open(const QString& url)
    {
        // The answer is taken before the background work ends. For an import it says that the link
        // was accepted, and the outcome shows later on screen and in the file.
        const bool answer = programDelegate()->openURLText(url);
        settle();
        return answer;
    }
    QString tempFile(const QString& name) const { return QDir(QDir::tempPath()).filePath(name); }
    QString scratch(const QString& name) { return QDir(platform::FileLocations::temporaryDirectory()).filePath(name); }
    QString visibleAlert() { return window().alerts().visibleMessage(); }
};

TEST_F(URLCommandsTest, AnOlderDatabaseIsAskedForThenCompletedSwappedAndTheOldFileKept)
{
    launchProgram();
    const QString live = DBConnection::filePath();
    ASSERT_TRUE(live.contains("/groups/")) << "the first launch moved the database into the group container";
    // The whole file is kept, to prove first that asking changes nothing and later that the
    // previous file is an exact copy.
    const QByteArray before = fileBytes(live);
    const QByteArray older = writeOlderDatabase(scratch("older.sql"));
    ASSERT_FALSE(older.isEmpty());

    EXPECT_TRUE(open(handOffURL(older)));
    // The numbers come from the file handed over: by default writeOlderDatabase() makes 2 workouts
    // and 50 sets, and both are counted again after the import.
    EXPECT_TRUE(visibleAlert().contains("2 workouts and 50 sets replace your data")) << visibleAlert().toStdString();
    EXPECT_EQ(fileBytes(live), before) << "nothing is replaced before the answer";
    screenshot("url-import-confirm-phone-4.7");
    ASSERT_TRUE(answerAlert("Replace"));
    settle();
    EXPECT_EQ(platform::StatusBarMessage::lastMessage(), kSuccess);

    // The rows, every column of the migration steps, the catalogue, the indexes and one file.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG").value(0).value(0), "50");
    EXPECT_EQ(tableRows("SELECT COUNT(DISTINCT workout_name) FROM WORKOUT").value(0).value(0), "2");
    for (const char* column : {"workout_time", "calories", "exercise_id", "superset", "exercise_musclegroup"})
        EXPECT_TRUE(columnsOf("LOG").contains(column)) << column;
    for (const char* column : {"exercise_id", "workout_description", "last_weight", "superset"})
        EXPECT_TRUE(columnsOf("WORKOUT").contains(column)) << column;
    // DISTINCT with a single row "0" proves it for all 50 sets: the older rows got a value in the
    // added column and none was left null.
    EXPECT_EQ(tableRows("SELECT DISTINCT calories FROM LOG"), QList<QStringList> {{"0"}});
    // The user's own exercise survives under the literal id 'id'. That is why the next count
    // leaves this id out and sees catalogue rows only.
    EXPECT_EQ(tableRows("SELECT id FROM EXERCISE WHERE name = 'My Own Lift'"), QList<QStringList> {{"id"}});
    EXPECT_GT(tableRows("SELECT COUNT(*) FROM EXERCISE WHERE id <> 'id'").value(0).value(0).toInt(), 10)
        << "the catalogue imports ran";
    EXPECT_TRUE(columnsOf("TRACKER").contains("weight")) << "a file without TRACKER gets it";
    // Seven names are asked for, so a count of 7 means that each of the indexes exists.
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN ('log_date', "
                        "'log_exercise_workout_date', 'workout_name', 'tracker_date', 'log_exercise_id_name', "
                        "'workout_exercise_id_name', 'exercise_by_id')")
                  .value(0)
                  .value(0),
              "7");
    // In this mode SQLite removes its journal after a commit, so the database is complete in one
    // file. With a write-ahead log, data could sit in a second file beside it.
    EXPECT_EQ(tableRows("PRAGMA journal_mode"), QList<QStringList> {{"delete"}});

    const QString folder = QFileInfo(live).absolutePath();
    EXPECT_EQ(fileBytes(QDir(folder).filePath(DatabaseFileReplacement::kPreviousFileName)), before)
        << "the old file is kept beside the new one";
    // Exactly two names, compared in sorted order, so any leftover of the swap fails the check.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList {"database.previous.sql", "database.sql"}))
        << "no candidate and no journal left";

    // The next screen opened reads the imported data.
    auto* tabs = qobject_cast<platform::TabBarController*>(window().rootViewController());
    // Goes through the screen and not through SQL: the names must also reach a view that the
    // running program opens after the swap.
    ASSERT_TRUE(tabs->tapTab("Workouts"));
    flush();
    auto* workouts = qobject_cast<platform::TableViewController*>(TabBarViewController::rootScreenOf(tabs->selectedViewController()));
    ASSERT_NE(workouts, nullptr);
    const QStringList names = shownRows(workouts->tableView()).value(0);
    EXPECT_TRUE(names.contains("Old Workout 1") && names.contains("Old Workout 2")) << names.join(", ").toStdString();

    // A second import keeps only the last previous file.
    const QByteArray imported = fileBytes(live);
    // A smaller file with 1 workout and 3 sets, so the last count tells the two imports apart.
    EXPECT_TRUE(open(handOffURL(writeOlderDatabase(scratch("older2.sql"), {.workouts = 1, .sets = 3}))));
    ASSERT_TRUE(answerAlert("Replace"));
    settle();
    // The previous file now holds the first import. The database from before both imports is no
    // longer kept, as there is just one previous name.
    EXPECT_EQ(fileBytes(QDir(folder).filePath(DatabaseFileReplacement::kPreviousFileName)), imported);
    EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG").value(0).value(0), "3");
}

TEST_F(URLCommandsTest, RefusedHandOffsAndCancelLeaveTheLiveFileByteForByte)
{
    launchProgram();
    const QString live = DBConnection::filePath();
    // One valid file serves several cases: cut in half, in standard Base64 and, for Cancel, in the
    // URL form. The last gets as far as the question, so in the Base64 case only the encoding can
    // be the reason for the refusal.
    const QByteArray valid = writeOlderDatabase(scratch("valid.sql"));
    // All cases end alike, so they share one set of expectations. `asks` only marks the one that
    // passes the checks and needs an answer before it ends.
    struct Case
    {
        const char* what;
        QString query;
        bool asks = false; // passes the checks and is cancelled
    } cases[] = {
        {"an empty query", ""},
        {"percent signs", "%%%"},
        {"Base64 of hello", QString::fromLatin1(platform::Base64Url::encode("hello"))},
        {"standard Base64 of a database", QString::fromLatin1(valid.toBase64())},
        {"a truncated database", QString::fromLatin1(platform::Base64Url::encode(valid.left(valid.size() / 2)))},
        {"SQLite without LOG", QString::fromLatin1(platform::Base64Url::encode(
                                   writeOlderDatabase(scratch("nolog.sql"), {.withLog = false})))},
        {"a LOG without date", QString::fromLatin1(platform::Base64Url::encode(
                                   writeOlderDatabase(scratch("nodate.sql"), {.logWithDate = false})))},
        {"a file with a trigger", QString::fromLatin1(platform::Base64Url::encode(
                                      writeOlderDatabase(scratch("trigger.sql"), {.withTrigger = true})))},
        {"Cancel", QString::fromLatin1(platform::Base64Url::encode(valid)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read anew for each case, so a change is blamed on the case that made it.
        const QByteArray before = fileBytes(live);
        ASSERT_FALSE(before.isEmpty());
        platform::StatusBarMessage::dismiss(false);
        // True for the refused ones as well: the link is of a known kind, and its content is
        // judged afterwards.
        EXPECT_TRUE(open("tolvanepro://localhost/importDatabase?" + c.query));
        if (c.asks) {
            ASSERT_TRUE(answerAlert("Cancel"));
            settle();
        }
        // Proves that a refused file never led to a question, and that the Cancel case left none
        // waiting.
        EXPECT_TRUE(window().alerts().titles().isEmpty());
        EXPECT_EQ(platform::StatusBarMessage::lastMessage(), kError);
        EXPECT_EQ(fileBytes(live), before);
        // No candidate, journal or previous file may remain. A previous file here would mean that
        // a swap had begun.
        EXPECT_EQ(QDir(QFileInfo(live).absolutePath()).entryList(QDir::Files), QStringList {"database.sql"});
        EXPECT_FALSE(programDelegate()->urlCommands().isImporting());
    }
}

TEST_F(URLCommandsTest, HostCommandsAreComparedAsWrittenAndOnlyTheirOwnWorkIsDone)
{
    launchProgram();
    UserDefaults& defaults = UserDefaults::standard();

    // "altertable5" adds LOG.workout_time when missing and otherwise changes nothing.
    ASSERT_TRUE(execute("ALTER TABLE LOG DROP COLUMN workout_time"));
    // The answer is false although the column was added, so the check that counts is the next one.
    EXPECT_FALSE(open("tolvanepro://altertable5"));
    EXPECT_TRUE(columnsOf("LOG").contains("workout_time"));
    const QStringList schema = schemaTexts();
    const QByteArray database = fileBytes(DBConnection::filePath());
    EXPECT_FALSE(open("tolvanepro://altertable5"));
    EXPECT_EQ(schemaTexts(), schema);
    // The second run finds the column present. Equal bytes are stricter than an equal schema,
    // since even a write that changes no content could alter the file.
    EXPECT_EQ(fileBytes(DBConnection::filePath()), database);

    // Other hosts return NO and do nothing; the host keeps its case and its escapes are resolved.
    const qint64 tab = defaults.integerForKey("kWhichTab");
    // Each differs from a command in one way: case, a missing or an extra character, no host at
    // all, or no "//" before the name. "mail%41lldata" resolves to "mailAlldata", whose capital A
    // keeps it from matching "mailalldata".
    for (const QString url : {"tolvanepro://ChangeTabSecond", "tolvanepro://changetab", "tolvanepro://changetabsecond.",
                               "tolvanepro://mail%41lldata", "tolvanepro://", "tolvanepro:changetabsecond/x"}) {
        SCOPED_TRACE(url.toStdString());
        EXPECT_FALSE(open(url));
        // Compared with the value from before the loop, so the test does not depend on which tab
        // the launch stored.
        EXPECT_EQ(defaults.integerForKey("kWhichTab"), tab);
        EXPECT_TRUE(window().presentedControllers().isEmpty());
        EXPECT_TRUE(window().alerts().titles().isEmpty());
    }
    EXPECT_FALSE(open("https://changetabsecond")) << "not a link of the program";
    EXPECT_EQ(fileBytes(DBConnection::filePath()), database);

    // "changetabsecond" (here with an escape) presets the next start's tab: Workouts.
    EXPECT_FALSE(open("tolvanepro://changetab%73econd"));
    TabBarViewController* tabs = relaunchProgram();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->selectedViewController()->tabBarItem()->title(), "Workouts");
    EXPECT_FALSE(open("tolvanepro://changetabfirst"));
    // Asks for the settings again and does not use `defaults`, which was taken before the
    // relaunch.
    EXPECT_EQ(UserDefaults::standard().integerForKey("kWhichTab"), 0);
}

TEST_F(URLCommandsTest, TheSupportMailShowsTheDatabaseAndLeavesOnlyBySend)
{
    launchProgram();
    // Set before the link is opened, because the body of the mail is filled from it when the sheet
    // is made.
    UserDefaults::standard().setString("UUID", "1234-ABCD");
    // Read before the command, so the digest at the end compares the attachment with the database
    // as it was when the mail was asked for.
    const QByteArray database = fileBytes(DBConnection::filePath());

    EXPECT_FALSE(open("tolvanepro://mailalldata"));
    // value(0) gives null when nothing is presented and the cast keeps it null, so the ASSERT
    // covers both a missing sheet and one of another kind.
    auto* sheet = dynamic_cast<platform::MailComposeViewController*>(window().presentedControllers().value(0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->fieldText(platform::MailComposeField::Subject), "Tolvane PRO Database");
    EXPECT_EQ(sheet->fieldText(platform::MailComposeField::To), "support@example.com");
    EXPECT_EQ(sheet->fieldText(platform::MailComposeField::Body), "UUID: 1234-ABCD");
    ASSERT_EQ(sheet->attachmentTitles().size(), 1);
    // Compares the beginning only, so the title may carry more after the file name.
    EXPECT_TRUE(sheet->attachmentTitles().value(0).startsWith("database.sql")) << sheet->attachmentTitles().value(0).toStdString();
    EXPECT_TRUE(platform::MailOutbox::outboxMessages().isEmpty()) << "nothing leaves before Send";

    screenshot("url-support-mail-phone-4.7");
    ASSERT_TRUE(sheet->tapSend());
    settle();
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty()) << "the sheet is dismissed";
    const QStringList sent = platform::MailOutbox::outboxMessages();
    ASSERT_EQ(sent.size(), 1);

    // The message parses back with the database's bytes attached.
    const QString python = QStandardPaths::findExecutable("python3");
    // Placed after the checks of the sheet and the outbox, so without Python those have still run
    // and only the reading back of the message is left out.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess parser;
    // An independent parser reads the message file named as its argument. It prints the subject,
    // then walks the parts in order: an attachment gives name, type and SHA-256, and plain text
    // gives its content.
    parser.start(python, {"-c",
                          "import email,sys,hashlib\n"
                          "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                          "print(m['Subject'])\n"
                          "for p in m.walk():\n"
                          "  if p.get_filename(): print(p.get_filename(), p.get_content_type(), "
                          "hashlib.sha256(p.get_payload(decode=True)).hexdigest())\n"
                          "  elif p.get_content_type()=='text/plain': print(p.get_payload(decode=True).decode().strip())\n",
                          sent.value(0)});
    ASSERT_TRUE(parser.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(parser.readAllStandardOutput()).trimmed().split('\n');
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(database, QCryptographicHash::Sha256).toHex());
    // The order counts: subject, text, then attachment. An equal digest means that the database
    // came through the mail encoding unchanged, without printing the file itself.
    EXPECT_EQ(lines, (QStringList {"Tolvane PRO Database", "UUID: 1234-ABCD",
                                   "database.sql application/octet-stream " + digest}));
}

TEST_F(URLCommandsTest, WithoutAMailAccountTheSupportMailSaysSoAndSendsNothing)
{
    // Set before the launch, so the program sees no mail account from its start.
    platform::PlatformSettings::setValueForTesting("mail/canSendMail", false);
    launchProgram();
    EXPECT_FALSE(open("tolvanepro://mailalldata"));
    EXPECT_EQ(window().alerts().visibleTitle(), "No Mail Account");
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    ASSERT_TRUE(answerAlert("OK"));
    // Checked after the alert is answered, so that OK itself is shown to send nothing either.
    EXPECT_TRUE(platform::MailOutbox::outboxMessages().isEmpty());
}

TEST_F(URLCommandsTest, OnATabletTheQuestionAndTheMailSheetShowOverTheShell)
{
    launchProgram("tablet");
    const QByteArray before = fileBytes(DBConnection::filePath());
    EXPECT_TRUE(open(handOffURL(writeOlderDatabase(scratch("older.sql")))));
    EXPECT_EQ(window().alerts().visibleTitle(), "Replace Your Data?");
    screenshot("url-import-confirm-tablet");
    // The question has to be gone before the mail link is opened, so that the second screenshot
    // shows the mail sheet alone over the shell.
    ASSERT_TRUE(answerAlert("Cancel"));
    settle();
    EXPECT_EQ(fileBytes(DBConnection::filePath()), before);
    EXPECT_FALSE(open("tolvanepro://mailalldata"));
    ASSERT_NE(dynamic_cast<platform::MailComposeViewController*>(window().presentedControllers().value(0)), nullptr);
    screenshot("url-support-mail-tablet");
}
