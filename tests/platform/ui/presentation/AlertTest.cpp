/*
 * Follows alerts and action sheets through the window's alert queue, which shows one at a time and
 * brings up the next once it is answered. An AlertController enters by being presented and an
 * AlertView by show(), yet both wait in the same line. Tests answer by button title and read the
 * outcome from action handlers or from a recording delegate. Deletion and work from other threads
 * come later, so flush() or settle() stands before the checks that depend on them.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/foundation/Dispatch.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/AlertView.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/PopoverFrame.h"

#include <QLineEdit>
#include <QPointer>

using namespace platform;

namespace {

// Puts title, tag and button index into one string, so a single comparison shows which alert was
// answered and how. Alerts are given a plain pointer to it, so it has to outlive them.
class AlertRecorder : public AlertViewDelegate
{
public:
    QStringList answers;
    void alertViewClickedButtonAtIndex(AlertView* alert, int index) override
    {
        answers << QString("%1 tag %2 button %3").arg(alert->title()).arg(alert->tag()).arg(index);
    }
};

} // namespace

class AlertTest : public tolvane::test::UITest
{
protected:
    // Starts over with a new root and returns the screen on top, ready to present from. After
    // startApplication() it must be called again, as the tablet half below does.
    ViewController* screen()
    {
        auto* nav = showRoot(new NavigationController(new LoggingScreen("Rows", nullptr)));
        return nav->topViewController();
    }
    AlertQueue& alerts() { return window().alerts(); }
};

TEST_F(AlertTest, TwoAlertsQueuedBackToBackAreShownInOrderAndEachAnsweredOnce)
{
    ViewController* rows = screen();
    QStringList handled;
    auto* first = new AlertController("Attention!", "The catalogue will be updated.", AlertControllerStyle::Alert);
    first->addAction("Cancel", AlertActionStyle::Cancel, [&](AlertAction*) { handled << "first Cancel"; });
    first->addAction("Ok", AlertActionStyle::Default, [&](AlertAction*) { handled << "first Ok"; });
    // Turns null when the controller is deleted, which is how the test sees the queue clean up
    // after the answer.
    QPointer<AlertController> firstPointer = first;
    AlertRecorder recorder;
    auto* second = new AlertView("Count calories?", QString(), &recorder, "No", {"Yes"});
    second->setTag(11);
    // The order of these calls is the order on screen: the second alert is queued behind the
    // first.
    rows->presentViewController(first, true);
    second->show();
    second->show(); // shown once only

    EXPECT_EQ(alerts().count(), 2);
    EXPECT_EQ(alerts().titles(), (QStringList {"Attention!", "Count calories?"}));
    EXPECT_EQ(alerts().visibleTitle(), "Attention!");
    EXPECT_EQ(alerts().visibleMessage(), "The catalogue will be updated.");
    EXPECT_EQ(alerts().visibleButtonTitles(), (QStringList {"Cancel", "Ok"}));
    // The blocker is the widget around the panel, so touches beside the panel are held back too.
    EXPECT_EQ(window().inputBlocker(), alerts().visiblePanel()->parentWidget());
    EXPECT_EQ(rows->presentedViewController(), nullptr) << "an alert takes no presentation slot";
    EXPECT_FALSE(answerAlert("Yes")) << "the second alert is not on screen yet";

    // Fetched before the answer, because visiblePanel() gives the second alert's panel afterwards.
    // Button 1 is "Ok", and tapping it again must not run the handler twice.
    AlertPanel* firstPanel = alerts().visiblePanel();
    EXPECT_TRUE(answerAlert("Ok"));
    EXPECT_FALSE(firstPanel->tapButton(1)) << "answered once";
    EXPECT_EQ(handled, QStringList {"first Ok"});
    EXPECT_EQ(alerts().visibleTitle(), "Count calories?");
    EXPECT_EQ(alerts().visibleButtonTitles(), (QStringList {"No", "Yes"}));
    EXPECT_TRUE(answerAlert("Yes"));
    // The cancel button "No" has index 0, so "Yes" is 1.
    EXPECT_EQ(recorder.answers, QStringList {"Count calories? tag 11 button 1"});
    EXPECT_EQ(alerts().count(), 0);
    EXPECT_EQ(window().inputBlocker(), nullptr);
    flush();
    EXPECT_TRUE(firstPointer.isNull()) << "the queue deletes an answered alert controller";

    // One from a background thread reaches the queue through the main thread.
    Dispatch::toNewThread([&recorder] {
        // The alert is built inside the main-thread block as well as shown there, since Qt widgets
        // may be used on the GUI thread only.
        Dispatch::toMain([&recorder] { (new AlertView("Update", "Done.", &recorder, QString(), {"OK"}))->show(); });
    });
    // Gives the new thread and then the main thread time to run; without it the alert might not be
    // queued yet.
    settle();
    EXPECT_EQ(alerts().visibleTitle(), "Update");
    EXPECT_TRUE(answerAlert("OK"));
    // With no cancel title there is no cancel button, so "OK" moves up to index 0. The tag was not
    // set and reads 0.
    EXPECT_EQ(recorder.answers.last(), "Update tag 0 button 0");
}

TEST_F(AlertTest, TextFieldsTypeOnTheKeypadAndTheHandlerReadsThemAfterTheAlertClosed)
{
    ViewController* rows = screen();
    auto* alert = new AlertController("Height", QString(), AlertControllerStyle::Alert);
    // The block sets up the field before the alert is shown, so the right keypad is there when
    // editing begins.
    alert->addTextField([](QLineEdit* field) {
        field->setPlaceholderText("cm");
        Keyboard::setKeyboardType(field, KeyboardType::DecimalPad);
    });
    QString entered;
    alert->addAction("Cancel", AlertActionStyle::Cancel);
    AlertAction* ok = alert->addAction("OK", AlertActionStyle::Default, [&](AlertAction*) {
        // The alert has already left the queue when its handler runs, but the controller and its
        // fields still exist, so the text can be read here.
        EXPECT_FALSE(alerts().isShowing());
        entered = alert->textFields().first()->text();
    });
    alert->addAction("Delete", AlertActionStyle::Destructive);
    alert->setPreferredAction(ok);
    rows->presentViewController(alert, false);

    const AlertPanel::Content content = alerts().visiblePanel()->content();
    // Buttons are counted in the order they were added: Cancel 0, OK 1, Delete 2.
    EXPECT_EQ(content.preferred, 1);
    EXPECT_EQ(content.buttons[2].style, AlertActionStyle::Destructive);
    Keyboard& keyboard = window().keyboard();
    ASSERT_TRUE(keyboard.isShown()) << "the first field is edited at once";
    EXPECT_EQ(keyboard.currentType(), KeyboardType::DecimalPad);
    // The keys make 182.5, delete takes the 5 away, and the 6 makes it 182.6.
    for (const QString key : {"1", "8", "2", ".", "5", "delete", "6"})
        EXPECT_TRUE(keyboard.tapKey(key)) << key.toStdString();
    EXPECT_FALSE(keyboard.tapKey("q")) << "a keypad has no letters";
    EXPECT_LT(alerts().visiblePanel()->geometry().bottom(), keyboard.visibleFrame().top()) << "above the keyboard";
    EXPECT_TRUE(answerAlert("OK"));
    EXPECT_EQ(entered, "182.6");
    EXPECT_FALSE(keyboard.isShown());

    auto* view = new AlertView("Name", QString(), nullptr, "Cancel", {"Ok"});
    view->setAlertViewStyle(AlertViewStyle::PlainTextInput);
    // This style has a single field, so index 0 gives one and index 1 gives null.
    EXPECT_NE(view->textFieldAtIndex(0), nullptr);
    EXPECT_EQ(view->textFieldAtIndex(1), nullptr);
    EXPECT_EQ(view->cancelButtonIndex(), 0);
    EXPECT_EQ(view->firstOtherButtonIndex(), 1);
    delete view; // never shown: its owner's to delete
}

TEST_F(AlertTest, AnAlertGoesUnansweredWithItsPresenter)
{
    auto* nav = showRoot(new NavigationController(new LoggingScreen("Root", nullptr)));
    // A second screen is needed because the alerts' presenter is going to be popped, and the root
    // stays.
    nav->pushViewController(new LoggingScreen("Rows", nullptr), false);
    bool handled = false;
    auto* alert = new AlertController("System Error detected", QString(), AlertControllerStyle::Alert);
    alert->addAction("OK", AlertActionStyle::Cancel, [&](AlertAction*) { handled = true; });
    nav->topViewController()->presentViewController(alert, true);
    // Waits behind the first alert, so the pop has to clear a queued alert as well as the visible
    // one.
    auto* waiting = new AlertController("Second", QString(), AlertControllerStyle::Alert);
    nav->topViewController()->presentViewController(waiting, true);
    EXPECT_EQ(alerts().count(), 2);
    nav->popViewController(false);
    flush();
    EXPECT_EQ(alerts().count(), 0);
    // The action has the cancel style, yet it does not run: losing the presenter is no answer, not
    // even a cancel.
    EXPECT_FALSE(handled);
}

TEST_F(AlertTest, ActionSheetsRiseFromTheBottomOnAPhoneAndPointAtTheirSourceOnATablet)
{
    ViewController* rows = screen();
    auto* sheet = new AlertController(QString(), QString(), AlertControllerStyle::ActionSheet);
    sheet->addAction("Take Photo", AlertActionStyle::Default);
    sheet->addAction("Cancel", AlertActionStyle::Cancel);
    rows->presentViewController(sheet, true);
    AlertPanel* panel = alerts().visiblePanel();
    // The screen is 667 high with a margin of 8 below the sheet, and QRect::bottom() is the last
    // row inside, so 658. The same margin on both sides leaves 375 - 16 = 359 for the width.
    EXPECT_EQ(panel->geometry().bottom(), 667 - 8 - 1);
    EXPECT_EQ(panel->width(), 375 - 16);
    EXPECT_FALSE(alerts().tapOutside()) << "on a phone only its buttons answer";
    EXPECT_TRUE(answerAlert("Cancel"));

    startApplication("tablet");
    // Taken anew for the tablet; the screen and panel from the phone half are not used past this
    // point.
    rows = screen();
    auto* photo = BarButtonItem::withImage("photo", BarButtonItemStyle::Plain, rows);
    // The button has to be on the bar before the sheet is presented, or there would be nothing to
    // point at.
    rows->navigationItem()->setRightBarButtonItem(photo);
    QStringList handled;
    auto* pad = new AlertController(QString(), QString(), AlertControllerStyle::ActionSheet);
    pad->addAction("Take Photo", AlertActionStyle::Default, [&](AlertAction*) { handled << "photo"; });
    pad->addAction("Cancel", AlertActionStyle::Cancel, [&](AlertAction*) { handled << "cancel"; });
    pad->setBarButtonItem(photo);
    rows->presentViewController(pad, true);
    auto* frame = window().view()->findChild<PopoverFrame*>();
    // findChild() returns null when no popover was made, and the checks below use the frame.
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->placement().arrow, int(PopoverArrowDirection::Up));
    EXPECT_FALSE(alerts().visiblePanel()->content().showsCancel) << "a popover needs no cancel button";
    // The cancel action is not drawn as a button but is still there: a tap outside runs its
    // handler, so the caller hears of the dismissal.
    EXPECT_TRUE(alerts().tapOutside());
    EXPECT_EQ(handled, QStringList {"cancel"});
}
