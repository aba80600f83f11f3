/*
 * Checks the sharing sheet from what it offers to what it reports: the activities that fit the
 * items, its modal form on the phone, its popover form on the tablet, and saving a picture to a
 * folder. Each presented sheet comes from makeSheet(), whose completion handler writes into an
 * Answer, so a test can check that leaving the sheet gives exactly one answer. The analytics
 * events are compared beside it, as they record the same outcome. Presenting and closing are
 * followed by flush() before the result is read.
 */
#include "platform/ui/SampleScreens.h"
#include "support/AccessibleTree.h"
#include "support/AnalyticsLog.h"
#include "support/UITest.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/ModalLayer.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>

using namespace platform;
using namespace tolvane::test;

namespace {

// The black corner makes the picture more than one flat colour: after a save, (5, 5) must be black
// and (30, 30) the given colour. The unnamed painter ends with its statement, so painting is
// finished before the image is returned.
QImage testPicture(const QColor& color)
{
    QImage image(QSize(40, 60), QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).fillRect(QRect(0, 0, 20, 20), Qt::black);
    return image;
}

// One item of each kind, so that a missing activity comes from the exclusions or the settings and
// not from the items.
QList<ActivityItem> allKinds()
{
    return {ActivityItem::fromText("Here it is"), ActivityItem::fromImage(testPicture(Qt::red), "screenshot.png"),
            ActivityItem::fromUrl(QUrl("https://example.com/shortlink/pro"))};
}

// One map per logged sharing event, in order; the map is empty when the event had no parameter.
QList<QVariantMap> sharingEvents() { return loggedParameters("Sharing:"); }

// What the completion handler reported. completed starts as true so that a cancelled sheet has to
// set it to false, and calls reveals a handler that ran twice or not at all.
struct Answer
{
    int calls = 0;
    QString type;
    bool completed = true;
};

} // namespace

class ShareSheetTest : public UITest
{
protected:
    ActivityViewController* makeSheet(const QList<ActivityItem>& items, Answer* answer)
    {
        auto* sheet = new ActivityViewController(items);
        sheet->setAnalyticsPrefix("Share Things with ");
        // The handler keeps the bare pointer, so the Answer must live until the sheet has given
        // its answer.
        sheet->setCompletionHandler([answer](const QString& type, bool completed) {
            ++answer->calls;
            answer->type = type;
            answer->completed = completed;
        });
        return sheet;
    }
    NavigationController* showScreen()
    {
        auto* screen = new LoggingScreen("Things", &m_log);
        // This button is what the sheet is presented from; on the tablet the popover points at it.
        screen->navigationItem()->setRightBarButtonItem(new BarButtonItem(SystemItem::Action, screen));
        return showRoot(new NavigationController(screen));
    }
    QStringList m_log;
};

TEST_F(ShareSheetTest, WhatIsOfferedFollowsTheItemsTheExclusionsAndTheMailAccount)
{
    const QString mail = Activity::typeMail();
    const QString save = Activity::typeSaveToCameraRoll();
    const QList<ActivityItem> textOnly {ActivityItem::fromText("Only words")};
    // One row per situation: the items, the excluded types, whether mail can be sent, and the
    // types expected in the order they are offered.
    struct Case
    {
        const char* what;
        QList<ActivityItem> items;
        QStringList excluded;
        bool canSendMail;
        QStringList offered;
    } cases[] = {
        {"everything", allKinds(), {}, true, {mail, save}},
        {"a workout's exclusions", allKinds(), {Activity::typeAssignToContact(), Activity::typeCopyToPasteboard()}, true,
         {mail, save}},
        {"a recommendation's exclusions", allKinds(),
         {Activity::typeAssignToContact(), save, Activity::typePrint(), Activity::typeCopyToPasteboard()}, true, {mail}},
        {"no picture to save", textOnly, {}, true, {mail}},
        {"no mail account", allKinds(), {}, false, {save}},
        {"nothing fits", textOnly, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set before the sheet is made, and in each row, so no row inherits the mail setting of
        // the one before.
        PlatformSettings::setValueForTesting("mail/canSendMail", c.canSendMail);
        ActivityViewController sheet(c.items);
        sheet.setExcludedActivityTypes(c.excluded);
        EXPECT_EQ(sheet.offeredActivityTypes(), c.offered);
        for (const QString& type : c.excluded)
            EXPECT_FALSE(sheet.tapActivity(type));
        // Every type carries the layer's prefix.
        for (const QString& type : sheet.offeredActivityTypes())
            EXPECT_TRUE(type.startsWith(Activity::typePrefix()));
        // What is offered is what is drawn, by name.
        QStringList tiles;
        // Cancel is a button of the same view but not an activity, so it is left out of the
        // comparison.
        for (QAbstractButton* tile : sheet.view()->findChildren<QAbstractButton*>())
            if (tile->accessibleName() != "Cancel")
                tiles << tile->accessibleName();
        EXPECT_EQ(tiles, sheet.offeredActivityTitles());
        // A label appears only when there is nothing to offer.
        EXPECT_EQ(sheet.view()->findChild<QLabel*>() != nullptr, c.offered.isEmpty());
    }
}

TEST_F(ShareSheetTest, OnAPhoneTheSheetIsModalAndLeavingItReportsNoActivity)
{
    NavigationController* root = showScreen();
    ViewController* screen = root->topViewController();

    // Leaving by Cancel, by a tap beside the sheet and by Escape: each one answer, no activity.
    for (const char* way : {"Cancel", "beside", "Escape"}) {
        SCOPED_TRACE(way);
        // A fresh Answer in each pass, so calls must be exactly 1 for each way of leaving.
        Answer answer;
        ActivityViewController* sheet = makeSheet(allKinds(), &answer);
        // The returned pointer is the popover; on the phone there is none and the sheet joins the
        // presented controllers instead.
        EXPECT_EQ(sheet->presentFrom(screen, screen->navigationItem()->rightBarButtonItem(), true), nullptr);
        flush();
        ASSERT_EQ(window().presentedControllers().value(0), sheet);
        EXPECT_FALSE(sheet->isInPopover());
        if (QString(way) == "Cancel") {
            EXPECT_EQ(accessibleNames(&window(), QAccessible::Button).filter(QRegularExpression("^(Mail|Save Image|Cancel)$")),
                      (QStringList {"Mail", "Save Image", "Cancel"}));
            EXPECT_TRUE(ModalLayer::isCovered(root->navigationBar())) << "the screen under the sheet is not read";
            screenshot("share-sheet-phone-4.7");
            // A touch on the sheet between its tiles is no answer.
            QWidget* panel = nullptr;
            // The panel has no name to look up, so it is found as the parent of the Mail tile.
            for (QAbstractButton* tile : sheet->view()->findChildren<QAbstractButton*>())
                if (tile->accessibleName() == "Mail")
                    panel = tile->parentWidget();
            ASSERT_NE(panel, nullptr);
            // The point (4, 4) lies in the panel's corner, outside the tiles.
            tapAt(panel->mapTo(window().view(), QPoint(4, 4)));
            flush();
            EXPECT_EQ(answer.calls, 0);
            EXPECT_TRUE(sheet->tapCancel());
        } else if (QString(way) == "beside") {
            // High on the screen, above the sheet, so the touch lands on the area around it.
            tapAt(QPoint(100, 60));
        } else {
            EXPECT_TRUE(window().cancelTopLayer());
        }
        flush();
        EXPECT_TRUE(window().presentedControllers().isEmpty());
        EXPECT_EQ(answer.calls, 1);
        EXPECT_TRUE(answer.type.isEmpty());
        EXPECT_FALSE(answer.completed);
    }
    // Three ways of leaving, three events, each without a parameter.
    EXPECT_EQ(sharingEvents(), (QList<QVariantMap> {{}, {}, {}})) << "no parameter without an activity";
}

TEST_F(ShareSheetTest, OnATabletTheSheetIsAPopoverFromABarButtonOrFromARectangle)
{
    startApplication("tablet");
    NavigationController* root = showScreen();
    ViewController* screen = root->topViewController();
    BarButtonItem* item = screen->navigationItem()->rightBarButtonItem();

    Answer answer;
    ActivityViewController* sheet = makeSheet(allKinds(), &answer);
    // Guarded, since the popover deletes itself after closing and the test checks that below.
    QPointer<PopoverController> popover = sheet->presentFrom(screen, item, true);
    flush();
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isPopoverVisible());
    EXPECT_TRUE(sheet->isInPopover());
    // In a popover the sheet is not one of the window's presented controllers.
    EXPECT_TRUE(window().presentedControllers().isEmpty());
    const QRect button = PopoverController::frameOfBarButtonItem(item);
    EXPECT_EQ(popover->popoverArrowDirection(), int(PopoverArrowDirection::Up));
    EXPECT_GE(popover->frame().top(), button.bottom());
    EXPECT_EQ(sheet->view()->size(), sheet->popoverContentSize());
    screenshot("share-sheet-tablet-bar-button");
    EXPECT_TRUE(popover->tapOutside());
    flush();
    EXPECT_EQ(popover, nullptr) << "the popover goes once it has closed";
    EXPECT_EQ(answer.calls, 1);
    EXPECT_TRUE(answer.type.isEmpty());

    // From a rectangle 10 points wide at half a row's width, as a list's row points at it.
    const QRect row(screen->view()->width() / 2, 300, 10, 44);
    Answer second;
    sheet = makeSheet(allKinds(), &second);
    popover = sheet->presentFrom(screen, screen->view(), row, true);
    flush();
    ASSERT_NE(popover, nullptr);
    const QRect anchor(screen->view()->mapTo(window().view(), row.topLeft()), row.size());
    // The popover must reach into a band of 30 around the rectangle without covering the rectangle
    // itself; which side it takes is left open.
    EXPECT_TRUE(popover->frame().intersects(anchor.adjusted(-30, -30, 30, 30)) && !popover->frame().intersects(anchor))
        << "beside the rectangle, pointing at it";
    screenshot("share-sheet-tablet-row");
    // The call that ended the modal sheet on the phone closes the popover too, with the same
    // single answer.
    EXPECT_TRUE(window().cancelTopLayer());
    flush();
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(sharingEvents().size(), 2);
}

TEST_F(ShareSheetTest, SaveImageWritesEachPictureUnderANewNameOrSaysItCouldNot)
{
    // The library is a folder under the test's own data root, so the files counted below are the
    // ones saved here.
    const QString library = QDir(dataRoot()).filePath("Pictures");
    PlatformSettings::setValueForTesting("photos/libraryFolder", library);
    ViewController* screen = showScreen()->topViewController();

    // Two saves in the same second keep both pictures.
    for (const QColor& color : {QColor(Qt::red), QColor(Qt::blue)}) {
        Answer answer;
        ActivityViewController* sheet =
            makeSheet({ActivityItem::fromText("A picture"), ActivityItem::fromImage(testPicture(color), "screenshot.png")},
                      &answer);
        // No bar button is needed here: the phone shows the sheet modally and points at nothing.
        sheet->presentFrom(screen, nullptr, true);
        flush();
        // An activity can be tapped by its title, as here, or by its type, as in the failing save
        // below.
        ASSERT_TRUE(sheet->tapActivity("Save Image"));
        flush();
        EXPECT_TRUE(window().presentedControllers().isEmpty());
        EXPECT_EQ(answer.calls, 1);
        EXPECT_EQ(answer.type, Activity::typeSaveToCameraRoll());
        EXPECT_TRUE(answer.completed);
    }
    const QStringList saved = QDir(library).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(saved.size(), 2) << saved.join(", ").toStdString();
    EXPECT_TRUE(saved.value(0).startsWith("screenshot-")) << saved.value(0).toStdString();
    // "screenshot-<time>.png", then "screenshot-<time>-2.png" (which sorts first).
    EXPECT_EQ(saved.value(0), QString(saved.value(1)).replace(".png", "-2.png"));
    // The hyphen sorts before the full stop, so "-2.png" comes ahead of ".png" and the red
    // picture, saved first, is at index 1.
    const QImage first(QDir(library).filePath(saved.value(1)));
    const QImage second(QDir(library).filePath(saved.value(0)));
    EXPECT_EQ(first.size(), QSize(40, 60));
    EXPECT_EQ(first.pixelColor(30, 30), QColor(Qt::red));
    EXPECT_EQ(second.pixelColor(30, 30), QColor(Qt::blue));
    EXPECT_EQ(second.pixelColor(5, 5), QColor(Qt::black));

    // A full disk: nothing is written, the user is told, and the activity is not done.
    AtomicFileWriter::setWriteFailureHookForTesting([library](const QString& path) { return path.startsWith(library); });
    Answer failed;
    ActivityViewController* sheet = makeSheet(allKinds(), &failed);
    sheet->presentFrom(screen, nullptr, true);
    flush();
    ASSERT_TRUE(sheet->tapActivity(Activity::typeSaveToCameraRoll()));
    flush();
    // Removed before the alert is checked, so nothing later in the test meets the failure.
    AtomicFileWriter::setWriteFailureHookForTesting({});
    EXPECT_EQ(window().alerts().visibleTitle(), "Picture Not Saved");
    EXPECT_TRUE(answerAlert("OK"));
    EXPECT_EQ(failed.calls, 1);
    EXPECT_FALSE(failed.completed);
    // The failed save left no file behind, not even a partial one.
    EXPECT_EQ(QDir(library).entryList(QDir::Files).size(), 2);
    // The parameter's value is the sheet's prefix followed by the activity's short name; its key
    // tells a finished activity from one that was not. Index 2 is the third event, after the two
    // good saves.
    EXPECT_EQ(sharingEvents().value(2), (QVariantMap {{"canceled", "Share Things with SaveToCameraRoll"}}));
    EXPECT_EQ(sharingEvents().value(0), (QVariantMap {{"done", "Share Things with SaveToCameraRoll"}}));
}
