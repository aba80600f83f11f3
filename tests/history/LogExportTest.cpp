/*
 * Tests the log export from stored sets to CSV file to mail attachment, including the ways it can
 * fail. Most tests fill the LOG table with logSets, run the export through tapExport and compare
 * the file, the sheet or the alert with expected bytes and texts; the time zone test calls
 * LogExportFile::write directly. The export runs in the background, so results are read after
 * settle and flush. Statement hook, write limit and platform settings are static switches outside
 * the fixture, and TearDown resets the first two.
 */
#include "core/db/DBConnection.h"
#include "history/LogExport.h"
#include "history/LogExportFile.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/ProgressOverlay.h"
#include "support/TestDatabase.h"
#include "support/UITest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

using namespace tolvane::test;

namespace {

// The fields are QVariant so that a test can store NULL by leaving one empty, which differs from
// an empty text.
struct LoggedSet
{
    QVariant date, name, setNr, weight, reps, notes;
};

bool logSets(const QList<LoggedSet>& sets)
{
    // Values are bound, so quotes and line breaks reach the table unchanged. The first failed
    // insert ends the loop, and rows before it stay in the table.
    for (const LoggedSet& set : sets)
        if (!execute("INSERT INTO LOG (date, exercise_name, workout_name, set_nr, weight, reps, notes) "
                     "VALUES (?, ?, 'W', ?, ?, ?, ?)",
                     {set.date, set.name, set.setNr, set.weight, set.reps, set.notes}))
            return false;
    return true;
}

QByteArray fileBytes(const QString& path)
{
    // A file that cannot be opened gives the same empty result as an empty file, so tests that
    // care whether the file is there ask QFile::exists.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows bring the awkward cases along: a set late in the evening, a note with quotes and a
// comma, a decimal comma in a weight, and an empty note.
const QList<LoggedSet> kChecksRows = {
    {"2024-03-10 23:30:00 +0000", "Bench Press", " 1", "80", "10", "felt \"easy\", slow"},
    {"2024-03-11 07:05:00 +0000", "Running", " 1", "5,5", "30", ""},
};
// What kChecksRows must become, byte for byte: the short date without quotes, the remaining fields
// quoted even when empty, and "easy" with its quotes doubled.
const QByteArray kChecksFile = "Date,Exercise Name,Set,Weight/Distance,Reps/Time,Notes\n"
                               "3/10/24,\"Bench Press\",\" 1\",\"80\",\"10\",\"felt \"\"easy\"\", slow\"\n"
                               "3/11/24,\"Running\",\" 1\",\"5,5\",\"30\",\"\"\n";
const QByteArray kHeader = "Date,Exercise Name,Set,Weight/Distance,Reps/Time,Notes\n";

} // namespace

class LogExportTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        platform::PlatformSettings::setValueForTesting("mail/desktopClient", false);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // database.
        ASSERT_TRUE(createCurrentDatabase());
        m_screen = showRoot(new platform::ViewController);
        m_screen->setTitle("Logs");
    }
    void TearDown() override
    {
        // Both switches are static and would carry over into the next test if a failed assertion
        // ended a test before its own undo step.
        LogExportFile::setWriteLimitForTesting(std::nullopt);
        DBConnection::setStatementHookForTesting({});
        // The exporter is destroyed before the base class takes down its part of the fixture.
        m_export.reset();
        UITest::TearDown();
    }

    // The Export tap and its background work to the end.
    platform::MailComposeViewController* tapExport()
    {
        // exportLogs returns before the work is done. settle and flush see it through, and
        // dynamic_cast gives null when no mail sheet was presented.
        m_export->exportLogs(m_screen);
        settle();
        flush();
        return dynamic_cast<platform::MailComposeViewController*>(window().presentedControllers().value(0));
    }
    QString csvPath() const { return LogExportFile::defaultPath(); }

    platform::ViewController* m_screen = nullptr;
    // Held by the fixture because the export is still running when exportLogs returns.
    std::unique_ptr<LogExport> m_export = std::make_unique<LogExport>();
};

TEST_F(LogExportTest, TheWholeLogIsOfferedAsTolvaneCsvAndTheFileGoesWhenTheSheetCloses)
{
    ASSERT_TRUE(logSets(kChecksRows));
    {
        QFile stale(csvPath()); // an earlier export's file is replaced
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // Much longer than the new file, so writing over it without cutting it off would leave old
        // bytes at the end and fail the comparison below.
        stale.write("old,contents,that,are,longer,than,the,new,file\n" + QByteArray(4096, 'x'));
    }

    // Called directly and not through tapExport, because the overlay and the missing sheet can be
    // seen only before settle.
    m_export->exportLogs(m_screen);
    EXPECT_NE(platform::ProgressOverlay::overlayFor(m_screen->view()), nullptr) << "the overlay shows while it runs";
    EXPECT_TRUE(window().presentedControllers().isEmpty()) << "the sheet waits for the file";
    settle();
    flush();
    auto* sheet = dynamic_cast<platform::MailComposeViewController*>(window().presentedControllers().value(0));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(platform::ProgressOverlay::overlayFor(m_screen->view()), nullptr);
    EXPECT_EQ(fileBytes(csvPath()), kChecksFile);
    // Of the bits in the mask, reading and writing by the user and reading by the group must be
    // set, while writing by the group and reading by others must not.
    EXPECT_EQ(QFileInfo(csvPath()).permissions() & (QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup
                                                    | QFileDevice::WriteGroup | QFileDevice::ReadOther),
              QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ReadGroup);

    const platform::MailMessage& mail = sheet->message();
    EXPECT_EQ(mail.subject, "Tolvane Logs");
    EXPECT_EQ(mail.body, "My logs are attached to this e-mail.");
    EXPECT_TRUE(mail.bodyIsHtml);
    EXPECT_TRUE(mail.to.isEmpty() && mail.cc.isEmpty() && mail.bcc.isEmpty());
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(mail.attachments[0].fileName, "Tolvane.csv");
    EXPECT_EQ(mail.attachments[0].mimeType, "application/octet-stream");
    // The attachment holds the same bytes as the file, which is why the mail can be checked
    // without reading the file again.
    EXPECT_EQ(mail.attachments[0].data, kChecksFile);
    screenshot("log-export-sheet-phone-4.7");

    sheet->tapCancel();
    settle();
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_FALSE(QFile::exists(csvPath())) << "Cancel removes the file";
    EXPECT_TRUE(platform::MailOutbox::outboxMessages().isEmpty());
}

TEST_F(LogExportTest, AnEmptyLogGivesTheHeaderAndStillOffersTheMail)
{
    auto* sheet = tapExport();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(fileBytes(csvPath()), kHeader);
    // If there were no attachment, value(0) would give an empty one, and the comparison would fail
    // instead of reading past the end of the list.
    EXPECT_EQ(sheet->message().attachments.value(0).data, kHeader);
}

// What Send wrote into the outbox reads back, through Python's csv module, as the stored texts.
TEST_F(LogExportTest, TheSentAttachmentParsesBackAsTheStoredTexts)
{
    // Each row strains a different part of the format: separators, doubled quotes, line breaks
    // inside a field, non-Latin text, texts that look like formulas or numbers, NULL, and dates
    // that cannot be read.
    const QList<LoggedSet> rows = {
        {"2024-01-05 18:00:00 +0000", "Bench Press", " 1", "72,5", "8", "a, comma"},
        {"2024-01-05 18:03:00 +0000", "Kreuzheben über Kopf", " 2", "100", "5", "said \"heavy\""},
        {"2024-01-06 07:00:00 +0000", "Жим лёжа", " 1", "60.5", "12", "line one\nline two"},
        {"2024-01-06 07:02:00 +0000", "深蹲", "10", "=SUM(A1)", "-2", "@home +1"},
        {"yesterday", QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
        {"2024-13-40 25:00:00 +0000", "Running", " 1", "5,5", "30:00", "\r\n"},
    };
    ASSERT_TRUE(logSets(rows));
    auto* sheet = tapExport();
    ASSERT_NE(sheet, nullptr);
    sheet->enterText(platform::MailComposeField::To, "me@example.com");
    ASSERT_TRUE(sheet->tapSend());
    settle();
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    EXPECT_FALSE(QFile::exists(csvPath())) << "Send removes the file";
    const QStringList sent = platform::MailOutbox::outboxMessages();
    ASSERT_EQ(sent.size(), 1);

    // Python is looked for after the checks on sending, so those have already run when the test is
    // skipped on a machine without it.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess parser;
    // The script finds the attachment in the mail file, undoes its transfer encoding and requires
    // UTF-8 without a byte order mark. newline='' stops Python from translating line ends, so a
    // note of "\r\n" comes back as stored.
    parser.start(python, {"-c",
                          "import email,sys,csv,io,json\n"
                          "m=email.message_from_binary_file(open(sys.argv[1],'rb'))\n"
                          "for p in m.walk():\n"
                          "  if p.get_filename()=='Tolvane.csv':\n"
                          "    data=p.get_payload(decode=True)\n"
                          "    assert not data.startswith(b'\\xef\\xbb\\xbf')\n"
                          "    print(json.dumps(list(csv.reader(io.StringIO(data.decode('utf-8'), newline='')))))\n",
                          sent.value(0)});
    ASSERT_TRUE(parser.waitForFinished(30000));
    ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
    const QJsonArray parsed = QJsonDocument::fromJson(parser.readAllStandardOutput()).array();
    // One more than the rows stored, for the header, which is also why the loop below reads
    // parsed[i + 1].
    ASSERT_EQ(parsed.size(), rows.size() + 1);
    // Readable dates turn into the short form. "yesterday" and the date with month 13 have no such
    // form and are passed through as stored.
    const QStringList dates = {"1/5/24", "1/5/24", "1/6/24", "1/6/24", "yesterday", "2024-13-40 25:00:00 +0000"};
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonArray fields = parsed[i + 1].toArray();
        ASSERT_EQ(fields.size(), 6) << "row " << i;
        // A NULL turns into an empty string here, so the row of NULLs expects five empty fields
        // after its date.
        const QStringList expected = {dates[i],
                                      rows[i].name.toString(),
                                      rows[i].setNr.toString(),
                                      rows[i].weight.toString(),
                                      rows[i].reps.toString(),
                                      rows[i].notes.toString()};
        for (int f = 0; f < 6; ++f)
            EXPECT_EQ(fields[f].toString(), expected[f]) << "row " << i << " field " << f;
    }
}

// The set is stored as 23:30 on 10 March. Treated as UTC and converted, it would fall on the 11th
// in Berlin and Auckland. The German case changes the region as well, so the same day is written
// as 10.03.24.
TEST_F(LogExportTest, ASetAt2330IsWrittenWithItsOwnDayInEveryZoneAndTheRegionsShortDate)
{
    ASSERT_TRUE(logSets({kChecksRows[0]}));
    struct Case
    {
        const char* zone;
        QLocale locale;
        QByteArray date;
    };
    const Case cases[] = {
        {"Europe/Berlin", QLocale(QLocale::English, QLocale::UnitedStates), "3/10/24"},
        {"Pacific/Auckland", QLocale(QLocale::English, QLocale::UnitedStates), "3/10/24"},
        {"America/Los_Angeles", QLocale(QLocale::German, QLocale::Germany), "10.03.24"},
    };
    for (const Case& c : cases) {
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone(c.zone));
        platform::CurrentLocale::setLocaleForTesting(c.locale);
        DBConnection db;
        const std::optional<QByteArray> bytes = LogExportFile::write(db, csvPath());
        ASSERT_TRUE(bytes.has_value()) << c.zone;
        // Element 0 of the split is the header, so element 1 is the first set.
        EXPECT_TRUE(bytes->split('\n').value(1).startsWith(c.date + ",\"Bench Press\"")) << c.zone << ": " << bytes->data();
    }
    // nullopt takes the overrides off again, so the zone and region of the last case do not stay
    // in force.
    platform::CurrentLocale::setTimeZoneForTesting(std::nullopt);
    platform::CurrentLocale::setLocaleForTesting(std::nullopt);
}

TEST_F(LogExportTest, WithoutAMailAccountExportSaysSoAndWritesNothing)
{
    ASSERT_TRUE(logSets(kChecksRows));
    // With no account to send from, the export stops at the alert: no sheet opens, and the file is
    // not written either.
    platform::PlatformSettings::setValueForTesting("mail/canSendMail", false);
    EXPECT_EQ(tapExport(), nullptr);
    EXPECT_EQ(window().alerts().visibleTitle(), "No Mail Account");
    EXPECT_FALSE(QFile::exists(csvPath()));
    screenshot("log-export-no-mail-account-phone-4.7");
    EXPECT_TRUE(answerAlert("OK"));
}

// A failed export is never mailed: the alert says so, no sheet opens and no partial file is left.
TEST_F(LogExportTest, AFailedExportShowsTheAlertOffersNoMailAndLeavesNoFile)
{
    ASSERT_TRUE(logSets(kChecksRows));
    const QString documents = platform::FileLocations::documentsDirectory();
    // A fault to switch on and the step that takes it away again, so that the cases can run one
    // after another in a single test.
    struct Case
    {
        const char* name;
        std::function<void()> inject;
        std::function<void()> undo;
    };
    // The faults strike at different stages. The hook returns false for the statement that reads
    // LOG, so there is no data to write. The write limit is the 55 bytes of the header plus 10, so
    // writing breaks off inside the first set and a partial file has to be cleaned up. In the last
    // case the file cannot even be created.
    const Case cases[] = {
        {"the statement fails",
         [] {
             DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.contains("FROM LOG"); });
         },
         [] { DBConnection::setStatementHookForTesting({}); }},
        {"the disk fills after the header",
         [] { LogExportFile::setWriteLimitForTesting(kHeader.size() + 10); },
         [] { LogExportFile::setWriteLimitForTesting(std::nullopt); }},
        {"Documents cannot be written",
         [documents] {
             // The database moves into the group container, as the landed program moves it; then a
             // file where the Documents folder should be: nothing can be created in it, even by root.
             const std::optional<QString> group = platform::FileLocations::groupContainer(DBConnection::kGroupContainer);
             ASSERT_TRUE(group.has_value());
             // The copy has to come before the folder is removed, so that the database can still
             // be read and writing the file is what fails.
             ASSERT_TRUE(QFile::copy(DBConnection::filePath(), QDir(*group).filePath(DBConnection::kFileName)));
             QDir(documents).removeRecursively();
             QFile blocker(documents);
             ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
         },
         [documents] {
             // The blocking file must go first, since mkpath cannot create a folder where a file
             // of that name stands.
             QFile::remove(documents);
             QDir().mkpath(documents);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.inject();
        EXPECT_EQ(tapExport(), nullptr);
        // The same alert serves the three faults, whatever stage they hit.
        EXPECT_EQ(window().alerts().visibleTitle(), "Export Failed");
        EXPECT_EQ(platform::ProgressOverlay::overlayFor(m_screen->view()), nullptr);
        EXPECT_FALSE(QFileInfo(csvPath()).isFile());
        if (std::string(c.name) == "the disk fills after the header")
            screenshot("log-export-failed-phone-4.7");
        // The alert is answered before the next case, so the title read there belongs to that case
        // and not to this one.
        EXPECT_TRUE(answerAlert("OK"));
        c.undo();
    }
    // Once the fault is gone the export works again.
    ASSERT_NE(tapExport(), nullptr);
    // The complete file shows that no limit, hook or leftover from the failed runs affects a later
    // export by the same LogExport object.
    EXPECT_EQ(fileBytes(csvPath()), kChecksFile);
}
