/*
 * Checks three kinds of overlay on a detail screen: tips that point at a button, gesture hints and
 * a drop-down menu. The fixture shows the screen in a navigation controller with a bar button and
 * a pencil as targets, and the tests open an overlay, close it by touch, by accessibility action
 * or from code, and look at what is left. They differ in what they block: a tip leaves the screen
 * usable, a hint takes touches over the whole window, and the menu covers the navigation
 * controller's view. Closed overlays are deleted later, so a test calls flush() before it checks
 * that one is gone.
 */
#include "platform/ui/controls/ControlsTest.h"
#include "support/AccessibleTree.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/PopoverController.h"

using namespace platform;
using namespace tolvane::test;

class HintsAndMenusTest : public ControlsTest
{
protected:
    // The exercise detail: an action button on the right of its bar, a pencil low on the screen.
    void SetUp() override
    {
        ControlsTest::SetUp();
        // Registered first, since the bar button and the pencil below ask for their images by
        // name.
        addPictures({{"ActionButton", Qt::darkGray}, {"closex", Qt::black}, {"704-compose_orange", QColor(239, 90, 40)},
                     {"830-pencil_orange", QColor(239, 90, 40)}});
        detail = new ControlsScreen;
        detail->setTitle("Exercise Details");
        action = BarButtonItem::withImage("ActionButton", BarButtonItemStyle::Bordered, detail);
        detail->navigationItem()->setRightBarButtonItem(action);
        nav = showRoot(new NavigationController(detail));
        pencil = new Button(detail->view());
        pencil->setImage("830-pencil_orange");
        // The pencil reaches from y 520 to 564, low enough that its tip has to go above it.
        pencil->setGeometry(300, 520, 60, 45);
        pencil->show();
    }

    ControlsScreen* detail = nullptr;
    BarButtonItem* action = nullptr;
    NavigationController* nav = nullptr;
    Button* pencil = nullptr;
};

TEST_F(HintsAndMenusTest, ATipPointsAtItsTargetAndTheUsersTapClosesIt)
{
    auto* tip = new PopTipView("Tap here to add log, edit exercise and more.", detail->view());
    ASSERT_TRUE(tip->presentPointingAtBarButtonItem(action, true));
    const QRect item = PopoverController::frameOfBarButtonItem(action);
    // The tip point is given in the tip's parent, while the bar button's frame is in the window's
    // view, so it is mapped before the two are compared.
    const QPoint tipInScreen = tip->parentWidget()->mapTo(window().view(), tip->tipPoint());
    EXPECT_TRUE(tip->pointsUp()) << "below the bar";
    // QRect::bottom() is the last row inside the rectangle, so one more is the first row below the
    // button.
    EXPECT_EQ(tipInScreen.y(), item.bottom() + 1);
    EXPECT_NEAR(tipInScreen.x(), item.center().x(), 20) << "its arrow is at the button (kept off the corner)";
    EXPECT_TRUE(window().view()->rect().contains(tip->geometry().translated(tip->parentWidget()->mapTo(window().view(), QPoint()))));
    EXPECT_EQ(window().inputBlocker(), nullptr) << "the screen stays usable";

    // The pencil near the bottom gets its tip above it, within the screen's view.
    auto* pencilTip = new PopTipView("Tap the pencil to add log for the exercise.", detail->view());
    ASSERT_TRUE(pencilTip->presentPointingAtView(pencil, detail->view(), true));
    EXPECT_FALSE(pencilTip->pointsUp());
    EXPECT_EQ(pencilTip->parentWidget(), detail->view());
    // The x is taken from the tip itself, so this checks the height alone: the point lies on the
    // pencil's top edge, at 520.
    EXPECT_EQ(pencilTip->tipPoint(), QPoint(pencilTip->tipPoint().x(), pencil->geometry().top()));
    // QRect::right() is the last column inside, hence the width less one.
    EXPECT_LE(pencilTip->geometry().right(), detail->view()->width() - 1);

    // The user's tap closes it and says so; the program's dismissal says nothing.
    int byUser = 0;
    QObject::connect(tip, &PopTipView::dismissedByUser, tip, [&] { ++byUser; });
    QObject::connect(pencilTip, &PopTipView::dismissedByUser, pencilTip, [&] { ++byUser; });
    // Tips delete themselves once closed, so the raw pointers must not be used after the flush;
    // these turn null instead.
    QPointer<PopTipView> first = tip;
    QPointer<PopTipView> second = pencilTip;
    // Both tips feed the same counter and one is tapped while the other is dismissed from code, so
    // a count of 1 shows that the second stayed silent.
    tapAt(tip->parentWidget()->mapTo(window().view(), tip->geometry().center()));
    pencilTip->dismissAnimated(false);
    flush();
    EXPECT_EQ(byUser, 1);
    EXPECT_TRUE(first.isNull() && second.isNull()) << "a closed tip goes away";

    // A tip for a button that is not on screen is not shown.
    auto* hidden = BarButtonItem::withImage("ActionButton", BarButtonItemStyle::Bordered, detail);
    auto* lost = new PopTipView("Nowhere", detail->view());
    EXPECT_FALSE(lost->presentPointingAtBarButtonItem(hidden, true));
    EXPECT_FALSE(lost->isShown());
    EXPECT_TRUE(ConsoleLog::recentLines().last().contains("not on screen"));
}

TEST_F(HintsAndMenusTest, TipsFadeInAndOutOnThePlatformClock)
{
    // With animation on, a fade takes time on the test clock and moves only as far as the test
    // advances it.
    Animation::setEnabled(true);
    auto* tip = new PopTipView("You can disable tipps in settings.", detail->view());
    QPointer<PopTipView> alive = tip;
    tip->presentPointingAtBarButtonItem(action, true);
    clock().advance(Animation::fadeMSecs);
    EXPECT_TRUE(tip->isVisible());
    tip->dismissAnimated(true);
    // isShown() turns false as soon as the dismissal starts, while the widget itself stays visible
    // until the fade is over.
    EXPECT_FALSE(tip->isShown());
    EXPECT_TRUE(tip->isVisible()) << "still fading";
    // A little past the end of the fade, so that its last step has surely run; the flush then
    // carries out the deletion.
    clock().advance(Animation::fadeMSecs + 20);
    flush();
    EXPECT_TRUE(alive.isNull());

    auto* again = new PopTipView("Tap here to add exercises to your workout or edit existing ones.", detail->view());
    // Shown without a fade, so assistive technology finds it at once, as a tool tip named by its
    // message. Pressing it there closes it as a tap does.
    again->presentPointingAtBarButtonItem(action, false);
    QAccessibleInterface* node = findAccessible(window().view(), QAccessible::ToolTip, again->message());
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(doAccessibleAction(node, QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(again->isShown());
}

TEST_F(HintsAndMenusTest, GestureHintsShowOneAfterAnotherUntilTapped)
{
    int presses = 0;
    QObject::connect(pencil, &Button::clicked, pencil, [&] { ++presses; });
    // Two hints under one key, then a third from a second call while the first is still up. The
    // later call waits its turn and replaces nothing.
    GestureHint::present({GestureHintKind::TapInfoButton, GestureHintKind::TapPencil}, "iPadWorkout");
    GestureHint::present({GestureHintKind::SwipeLeft}, "kGestureSwipeLeft");
    GestureHint* hint = GestureHint::visible();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(window().inputBlocker(), hint) << "over everything, and nothing under it takes a touch";
    EXPECT_EQ(hint->geometry(), window().view()->rect());

    QStringList seen;
    // Each tap closes one hint and brings up the next, until visible() returns null. The loop ends
    // only because a tap closes the hint, so a hint that ignored taps would hang the test.
    while (GestureHint* shown = GestureHint::visible()) {
        seen << shown->key() + ": " + shown->caption();
        // The user taps where the pencil is: the hint takes it.
        tapAt(pencil->mapTo(window().view(), pencil->rect().center()));
        flush();
    }
    EXPECT_EQ(seen, (QStringList {"iPadWorkout: Tap the info button", "iPadWorkout: Tap the pencil",
                                  "kGestureSwipeLeft: Swipe left"}));
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(GestureHint::tapVisible());
    // The same point as in the loop, where presses stayed at 0; with no hint in the way the touch
    // gets through to the pencil.
    tapAt(pencil->mapTo(window().view(), pencil->rect().center()));
    EXPECT_EQ(presses, 1) << "gone, the pencil is the user's again";

    // Closing it hands the focus to no field: no keyboard comes up.
    auto* field = new TextField(detail->view());
    field->setGeometry(15, 100, 120, 37);
    field->show();
    GestureHint::present({GestureHintKind::SwipeRight}, "kGestureSwipeRight");
    GestureHint::tapVisible();
    EXPECT_FALSE(field->hasFocus());
    EXPECT_FALSE(window().keyboard().isShown());

    GestureHint::present({GestureHintKind::RotateToLandscape}, "kGestureRotateLandscape");
    // To assistive technology a hint is a dialog named by its caption, and its press action closes
    // it.
    QAccessibleInterface* node = findAccessible(window().view(), QAccessible::Dialog, "Turn your device");
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(doAccessibleAction(node, QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(GestureHint::visible(), nullptr);
}

TEST_F(HintsAndMenusTest, TheDropDownMenuClosesBeforeItsItemsActionRuns)
{
    QStringList log;
    DropDownMenu menu;
    // Writes down whether the menu is still up when the action runs; false is formatted as 0,
    // which is the "shown: 0" expected below.
    menu.addItem("Edit", "704-compose_orange", [&] { log << QString("edit, menu shown: %1").arg(menu.isShown()); });
    menu.addItem("Add log", "830-pencil_orange", [&] { log << "add log"; });
    menu.addItem("Add to workout", "809-clipboard_orange", [&] { log << "add to workout"; });
    menu.addItem("Graph", "858-line-chart_orange", [&] { log << "graph"; });
    // The menu is the connection's context object, so the connection ends with this local menu
    // although the bar button lives on.
    QObject::connect(action, &BarButtonItem::triggered, &menu, [&] { menu.presentFromViewController(detail, true); });

    EXPECT_TRUE(tapBarButton("ActionButton"));
    ASSERT_TRUE(menu.isShown());
    EXPECT_EQ(menu.menuView()->parentWidget(), nav->view()) << "over the bar and the screen";
    EXPECT_EQ(menu.menuView()->geometry(), nav->view()->rect());
    const QStringList buttons = accessibleNames(menu.menuView(), QAccessible::Button);
    // The menu's own Close button comes first, then the items in the order they were added.
    EXPECT_EQ(buttons, (QStringList {"Close", "Edit", "Add log", "Add to workout", "Graph"}));
    QAccessibleInterface* edit = findAccessible(window().view(), QAccessible::Button, "Edit");
    EXPECT_TRUE(doAccessibleAction(edit, QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(log, QStringList {"edit, menu shown: 0"});

    // Close, a tap beside the items, and a second open that picks the last item.
    tapBarButton("ActionButton");
    EXPECT_TRUE(menu.tapClose());
    tapBarButton("ActionButton");
    // Outside the items but still on the menu's view, so the touch closes the menu and runs no
    // action.
    tapAt(QPoint(100, 600));
    EXPECT_FALSE(menu.isShown());
    tapBarButton("ActionButton");
    EXPECT_TRUE(menu.tapItem("Graph"));
    // The first call closed the menu, so there is nothing left to tap and the log keeps a single
    // "graph".
    EXPECT_FALSE(menu.tapItem("Graph")) << "closed";
    EXPECT_FALSE(menu.tapClose());
    EXPECT_EQ(log, (QStringList {"edit, menu shown: 0", "graph"}));
    flush();
    // The menu was opened four times by now, and none of its views may stay behind in the
    // navigation controller.
    EXPECT_TRUE(nav->view()->findChildren<QWidget*>("DropDownMenu").isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), nullptr) << "no field started editing behind the menu";
}
