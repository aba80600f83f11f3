/*
 * Shares a workout through the action menu and follows its text, picture and link into the sheet,
 * a mail or the photo folder, and into the analytics log. SetUp() redirects the web address, the
 * photo folder and the hand-off of mail before the program is launched. share() taps the menu item
 * and returns the sheet, so it needs a screen opened by open(). The picture passes through a
 * single file, screenshot.png, which each successful share replaces; the tests compare the sheet
 * and the mail with that file.
 */
#include "workouts/WorkoutScreensFixture.h"
#include "support/AnalyticsLog.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/MailOutbox.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace platform;
using namespace tolvane::test;

namespace {

// SetUp() configures this address and the program builds the link below from it, so the two
// constants have to change together.
const QString kAddress = QStringLiteral("https://tolvane.example");
const QString kLink = QStringLiteral("https://tolvane.example/shortlink/pro");

// The parameters of the "Sharing:" events in the order they were logged; the tests take the last
// or the first of them.
QList<QVariantMap> sharingEvents() { return loggedParameters("Sharing:"); }

QString kinds(const ActivityViewController* sheet)
{
    QString out;
    for (const ActivityItem& item : sheet->activityItems())
        out += item.kind == ActivityItem::Kind::Text ? 'T' : item.kind == ActivityItem::Kind::Image ? 'I' : 'U';
    return out;
}

// Gives a null image if the sheet holds no picture, so a comparison with a written file fails
// instead of crashing.
QImage pictureOf(const ActivityViewController* sheet)
{
    for (const ActivityItem& item : sheet->activityItems())
        if (item.kind == ActivityItem::Kind::Image)
            return item.image;
    return {};
}

// A message file as Python's standard mail parser reads it: the plain body, then each attachment.
const char* const kParser = R"(
import base64, email, json, sys
from email import policy
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=policy.default)
parts = list(msg.iter_parts())
print(json.dumps({
    'defects': [type(d).__name__ for d in msg.defects],
    'body': parts[0].get_content(),
    'attachments': [{'name': p.get_filename(), 'type': p.get_content_type(),
                     'data': base64.b64encode(p.get_payload(decode=True)).decode()} for p in parts[1:]],
}))
)";

} // namespace

class WorkoutShareTest : public WorkoutScreensTest
{
protected:
    void SetUp() override
    {
        // Comes first because the photo folder below lies inside the data root that the base class
        // prepares.
        WorkoutScreensTest::SetUp();
        PlatformSettings::setValueForTesting("web/baseAddress", kAddress);
        PlatformSettings::setValueForTesting("photos/libraryFolder", QDir(dataRoot()).filePath("Pictures"));
        // The hand-off does nothing, so a sent message stays in the outbox, where the tests count
        // and read it.
        MailOutbox::setHandOffForTesting([](const MailOutboxItem&) {});
    }
    // The Share item of the action menu, and the sheet it shows.
    ActivityViewController* share()
    {
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros can only be used in functions
        // that return void.
        EXPECT_TRUE(tapMenu("Share"));
        return sheet();
    }
    // A tablet shows the sheet in a popover, a phone as a presented controller. The result is null
    // if neither is there or if the presented controller is of another kind, such as the mail
    // sheet.
    ActivityViewController* sheet()
    {
        if (PopoverController* popover = m_screen->sharePopover())
            return qobject_cast<ActivityViewController*>(popover->contentViewController());
        return qobject_cast<ActivityViewController*>(window().presentedControllers().value(0));
    }
    MailComposeViewController* mailSheet()
    {
        return qobject_cast<MailComposeViewController*>(window().presentedControllers().value(0));
    }
    // Numbers the rows from first upwards: 40 rows get 0 to 39, and a later call with first = 40
    // appends behind them. A failing ASSERT leaves only this helper, not the test that called it.
    void addRows(const QString& workout, int count, int first = 0)
    {
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, "
                                "exercise_musclegroup, target_set_nr, target_reps_nr, exercise_id) "
                                "VALUES (?, 'Barbell Squat', ?, 'NO', 'Legs', '3', '8', '100059')",
                                {workout, QString::number(first + i)}));
    }
    static QString screenshotFile() { return QDir(FileLocations::documentsDirectory()).filePath("screenshot.png"); }
};

TEST_F(WorkoutShareTest, TheMessageHoldsTheWorkoutsNameAsTypedNeverAsPartOfTheFormat)
{
    EXPECT_EQ(WorkoutExerciseListViewController::shareMessage("Legs Day"),
              "Here is my workout \"Legs Day\". Created with Tolvane for iOS");
    // Holds quotes and the placeholders of several formatting styles. Were the name made part of
    // the format, "%1" or "%d" would be replaced and "%%" would shrink to "%"; it must come
    // through character for character.
    const QString tricky = QStringLiteral("100% \"Max\" %@ %1 %% %d");
    EXPECT_EQ(WorkoutExerciseListViewController::shareMessage(tricky),
              "Here is my workout \"" + tricky + "\". Created with Tolvane for iOS");

    // The same through the screen, for a workout of that name.
    launch();
    addRows(tricky, 2);
    open(tricky);
    ActivityViewController* shown = share();
    ASSERT_NE(shown, nullptr);
    // Fixes the order of the items, which the checks of positions 0 and 2 depend on.
    EXPECT_EQ(kinds(shown), "TIU");
    EXPECT_EQ(shown->activityItems().value(0).text, WorkoutExerciseListViewController::shareMessage(tricky));
    EXPECT_EQ(shown->activityItems().value(2).url, QUrl(kLink));
    EXPECT_EQ(shown->excludedActivityTypes(),
              (QStringList {Activity::typeAssignToContact(), Activity::typeCopyToPasteboard()}));
    EXPECT_EQ(shown->offeredActivityTitles(), (QStringList {"Mail", "Save Image"}));
}

TEST_F(WorkoutShareTest, AFortyRowWorkoutIsPicturedWholeAndEachShareReplacesThePicture)
{
    launch();
    addRows("Long", 40);
    open("Long");
    ASSERT_EQ(rowCount(), 40);
    // The 40 rows are 1800 points high, more than twice the table, so a picture of the visible
    // part alone could not have the expected size.
    ASSERT_GT(table()->contentSize().height(), 2 * table()->height());
    table()->setContentOffset(QPoint(0, 600));
    flush();
    // Read back from the table and not assumed to be 600; the share must leave this position and
    // the visible rows as they were.
    const QPoint offset = table()->contentOffset();
    const QStringList shown = table()->visibleRowTexts();

    ActivityViewController* first = share();
    ASSERT_NE(first, nullptr);
    const QImage written(screenshotFile());
    ASSERT_FALSE(written.isNull());
    // At 45 points a row and two pixels a point, 40 rows give a picture 3600 pixels high.
    EXPECT_EQ(written.size(), table()->contentSize() * 2) << "every row, at the screen's two pixels a point";
    EXPECT_EQ(pictureOf(first), written) << "the sheet holds the picture read back";
    written.save(outputPath("workout-share-picture-forty-rows.png"));
    EXPECT_EQ(table()->contentOffset(), offset);
    EXPECT_EQ(table()->visibleRowTexts(), shown);
    // The first sheet has to go, because sheet() takes the first presented controller and would
    // otherwise return the old one again.
    ASSERT_TRUE(first->tapCancel());
    flush();

    // A second share, of a longer list: the file is replaced and the second sheet shows it.
    addRows("Long", 1, 40);
    // The row was added behind the screen's back, so the list must be reloaded before it can be
    // pictured.
    m_screen->reloadTable();
    flush();
    ActivityViewController* second = share();
    ASSERT_NE(second, nullptr);
    const QImage rewritten(screenshotFile());
    // One more row adds 45 points, which is 90 pixels: 3690 in place of 3600.
    EXPECT_EQ(rewritten.height(), written.height() + 45 * 2);
    EXPECT_EQ(pictureOf(second), rewritten);
    EXPECT_EQ(QDir(FileLocations::documentsDirectory()).entryList({"screenshot*"}), QStringList {"screenshot.png"});
}

TEST_F(WorkoutShareTest, SharingIsLoggedWithWhatTheUserChoseAndWhetherItWasDone)
{
    EXPECT_EQ(ActivityViewController::analyticsValue(Activity::typeMail(), "Share Workout with "), "Share Workout with Mail");
    EXPECT_EQ(ActivityViewController::analyticsValue("org.example.notes.share", "Share Workout with "),
              "org.example.notes.share")
        << "another program's activity stays as it is";

    launch();
    open(sample());
    enum class Act { SendMail, CancelMail, Leave, SaveImage };
    // Each case pairs what the user does with the parameters expected in the log. Leaving without
    // a choice is logged too, as an event with no parameters.
    const struct Case
    {
        const char* what;
        Act act;
        QVariantMap logged;
    } cases[] = {
        {"a sent mail", Act::SendMail, {{"done", "Share Workout with Mail"}}},
        {"a cancelled mail", Act::CancelMail, {{"canceled", "Share Workout with Mail"}}},
        {"leaving before a choice", Act::Leave, {}},
        {"a saved picture", Act::SaveImage, {{"done", "Share Workout with SaveToCameraRoll"}}},
    };
    int logged = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ActivityViewController* shown = share();
        ASSERT_NE(shown, nullptr);
        switch (c.act) {
        case Act::SendMail:
        case Act::CancelMail:
            ASSERT_TRUE(shown->tapActivity("Mail"));
            flush();
            ASSERT_NE(mailSheet(), nullptr);
            // Cancelling ends the case before a recipient is entered; only the other mail case
            // goes on to send.
            if (c.act == Act::CancelMail) {
                mailSheet()->tapCancel();
                break;
            }
            mailSheet()->enterText(MailComposeField::To, "friend@example.com");
            ASSERT_TRUE(mailSheet()->tapSend());
            break;
        case Act::Leave: ASSERT_TRUE(shown->tapCancel()); break;
        case Act::SaveImage: ASSERT_TRUE(shown->tapActivity("Save Image")); break;
        }
        settle();
        flush();
        // A sheet left open would be taken for the new one in the next pass.
        EXPECT_TRUE(window().presentedControllers().isEmpty());
        const QList<QVariantMap> events = sharingEvents();
        // Each case must add exactly one event, so the expected count runs from 1 to 4.
        ASSERT_EQ(events.size(), ++logged);
        EXPECT_EQ(events.last(), c.logged);
    }
    // Two cases open a mail but only one sends it, so a single message is in the outbox; likewise
    // the one saved picture is the only file in the photo folder.
    EXPECT_EQ(MailOutbox::outboxMessages().size(), 1);
    EXPECT_EQ(QDir(FileLocations::photoLibraryDirectory()).entryList(QDir::Files).size(), 1);
}

TEST_F(WorkoutShareTest, ANewUserMailsTheSampleWorkoutWithItsTextLinkAndPicture)
{
    launch();
    open(sample());
    ActivityViewController* shown = share();
    ASSERT_NE(shown, nullptr);
    screenshot("workout-share-phone-4.7");
    ASSERT_TRUE(shown->tapActivity("Mail"));
    flush();
    MailComposeViewController* mail = mailSheet();
    ASSERT_NE(mail, nullptr);
    const QString message = WorkoutExerciseListViewController::shareMessage(sample());
    // The text and the link form the body, separated by an empty line; the picture travels as an
    // attachment.
    EXPECT_EQ(mail->fieldText(MailComposeField::Body), message + "\n\n" + kLink);
    ASSERT_EQ(mail->attachmentTitles().size(), 1);
    EXPECT_TRUE(mail->attachmentTitles().value(0).startsWith("screenshot.png"));
    mail->enterText(MailComposeField::To, "friend@example.com");
    screenshot("workout-share-mail-phone-4.7");
    ASSERT_TRUE(mail->tapSend());
    settle();
    flush();
    const QStringList sent = MailOutbox::outboxMessages();
    ASSERT_EQ(sent.size(), 1);
    // QFile::copy does not overwrite, so the file of an earlier run would otherwise stay in place.
    QFile::remove(outputPath("workout-share-mail.eml"));
    QFile::copy(sent.value(0), outputPath("workout-share-mail.eml")); // to read as the user's friend would

    const QString python = QStandardPaths::findExecutable("python3");
    // The checks up to here have already counted; only the reading by a second, independent mail
    // parser is skipped.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QProcess parser;
    // With -c the script is passed as text, and the message's path becomes sys.argv[1] in it.
    parser.start(python, {"-c", kParser, sent.value(0)});
    ASSERT_TRUE(parser.waitForFinished(30000));
    ASSERT_EQ(parser.exitCode(), 0) << parser.readAllStandardError().toStdString();
    const QJsonObject parsed = QJsonDocument::fromJson(parser.readAllStandardOutput()).object();
    EXPECT_TRUE(parsed.value("defects").toArray().isEmpty());
    // Mail ends its lines with CR LF and may close with a line break, so both are evened out
    // before comparing.
    EXPECT_EQ(parsed.value("body").toString().replace("\r\n", "\n").trimmed(), message + "\n\n" + kLink);
    const QJsonArray attachments = parsed.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    const QJsonObject picture = attachments.at(0).toObject();
    EXPECT_EQ(picture.value("name").toString(), "screenshot.png");
    EXPECT_EQ(picture.value("type").toString(), "image/png");
    // The script has already undone the mail's own encoding and used base64 again only to carry
    // the bytes in JSON; this removes that second layer.
    const QImage attached = QImage::fromData(QByteArray::fromBase64(picture.value("data").toString().toLatin1()), "PNG");
    EXPECT_EQ(attached, QImage(screenshotFile()));
}

TEST_F(WorkoutShareTest, WithoutAnAddressOrAWrittenPictureTheSheetSharesWhatThereIs)
{
    launch();
    open(sample());
    // No configured address: no link item.
    PlatformSettings::setValueForTesting("web/baseAddress", "");
    // The address is read at each share, so a changed setting takes effect without a new launch.
    ActivityViewController* shown = share();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(kinds(shown), "TI");
    ASSERT_TRUE(shown->tapCancel());
    flush();
    // Not a web address: no link either.
    PlatformSettings::setValueForTesting("web/baseAddress", "javascript:alert(1)");
    shown = share();
    EXPECT_EQ(kinds(shown), "TI");
    ASSERT_TRUE(shown->tapCancel());
    flush();

    // A full disk: the earlier picture is not shared in place of this one; Save Image is not offered.
    PlatformSettings::setValueForTesting("web/baseAddress", kAddress);
    // The case needs a picture left by the shares above; without it nothing old could be shared by
    // mistake.
    ASSERT_TRUE(QFile::exists(screenshotFile()));
    // Only writes to the picture's path fail. The hook is removed right after share(), during
    // which the picture is written.
    AtomicFileWriter::setWriteFailureHookForTesting([](const QString& path) { return path.endsWith("screenshot.png"); });
    shown = share();
    AtomicFileWriter::setWriteFailureHookForTesting({});
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(kinds(shown), "TU");
    EXPECT_EQ(shown->offeredActivityTitles(), QStringList {"Mail"});
}

TEST_F(WorkoutShareTest, OnATabletTheSheetPointsAtTheActionButtonAndMailOpensOverTheRows)
{
    launch("tablet");
    open(sample());
    ActivityViewController* shown = share();
    ASSERT_NE(shown, nullptr);
    PopoverController* popover = m_screen->sharePopover();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopoverVisible());
    const QRect button = PopoverController::frameOfBarButtonItem(m_screen->navigationItem()->rightBarButtonItem());
    ASSERT_FALSE(button.isEmpty());
    EXPECT_EQ(popover->popoverArrowDirection(), int(PopoverArrowDirection::Up));
    // The arrow points up at the button, so the popover's left and right edges must enclose the
    // button's centre.
    EXPECT_LE(popover->frame().left(), button.center().x());
    EXPECT_GE(popover->frame().right(), button.center().x());
    screenshot("workout-share-tablet");

    ASSERT_TRUE(shown->tapActivity("Mail"));
    flush();
    // Choosing an activity closes the popover; the mail sheet is then a presented controller, on a
    // tablet as on a phone.
    EXPECT_EQ(m_screen->sharePopover(), nullptr);
    ASSERT_NE(mailSheet(), nullptr);
    screenshot("workout-share-mail-tablet");
    mailSheet()->tapCancel();
    flush();
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    // value(0) gives an empty map if nothing was logged, so a missing event fails the comparison
    // instead of crashing.
    EXPECT_EQ(sharingEvents().value(0), (QVariantMap {{"canceled", "Share Workout with Mail"}}));
}
