/*
 * Checks a switch and a segmented control, in particular that valueChanged reports what the user
 * does and stays silent for changes made by the program. Each test collects the signals in a list
 * while it works the control by touch, key, tap helpers and accessible actions, and then compares
 * the list with the expected order. State carries over from one step to the next, so a step added
 * in the middle changes what follows.
 */
#include "ControlsTest.h"

#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"

#include <QAccessible>
#include <QKeyEvent>

using namespace platform;

class SwitchSegmentTest : public ControlsTest
{
};

TEST_F(SwitchSegmentTest, ASwitchTellsTheUsersChangesOnly)
{
    auto* calories = place(new Switch, QRect(250, 20, 51, 31));
    calories->setOnTintColor(QColor(239, 90, 40));
    QList<bool> told;
    QObject::connect(calories, &Switch::valueChanged, calories, [&](bool on) { told << on; });

    calories->setOn(true);
    EXPECT_TRUE(calories->isOn());
    EXPECT_TRUE(told.isEmpty()) << "the program's change is not told";

    // Every way the user has: the tap, a click, the space key, the accessible toggle.
    EXPECT_TRUE(calories->tap());
    click(calories, QPoint(25, 15));
    calories->setFocus();
    // Press and release are both sent, as from a real keyboard, and together they toggle once.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(calories, &space);
    QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(calories, &spaceUp);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(calories);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::CheckBox);
    // On at first, then off, on and off by the tap, the click and the space key.
    EXPECT_FALSE(iface->state().checked);
    EXPECT_EQ(iface->text(QAccessible::Value), "0");
    iface->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // One entry for each of the four user actions, the accessible toggle being the last.
    EXPECT_EQ(told, (QList<bool> {false, true, false, true}));
    EXPECT_EQ(iface->text(QAccessible::Value), "1");

    calories->setEnabled(false);
    EXPECT_FALSE(calories->tap());
    // A disabled switch also offers a screen reader no action.
    EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(told.size(), 4);
}

TEST_F(SwitchSegmentTest, SegmentsAreReplacedSizedAndChosen)
{
    // The empty size is deliberate: sizeToFit() has to supply it.
    auto* units = place(new SegmentedControl({"Kg", "Lb"}), QRect(20, 20, 0, 0));
    units->sizeToFit();
    EXPECT_EQ(units->height(), SegmentedControl::defaultHeight);
    // A list of three after two leaves exactly the three, in their order.
    units->removeAllSegments();
    // Inserting at the current number of segments appends, with the index going 0, 1, 2.
    for (const QString title : {"Kg", "Lb", "Stone"})
        units->insertSegmentWithTitle(title, units->numberOfSegments(), false);
    EXPECT_EQ(units->titles(), (QStringList {"Kg", "Lb", "Stone"}));
    EXPECT_EQ(units->selectedSegmentIndex(), SegmentedControl::NoSegment);
    // With "g" in front, index 2 is Lb. Removing "g" moves Lb to 1, and the selected index has to
    // follow it.
    units->insertSegmentWithTitle("g", 0);
    units->setSelectedSegmentIndex(2);
    units->removeSegmentAtIndex(0);
    EXPECT_EQ(units->selectedSegmentIndex(), 1) << "the selection stays on Lb";

    // Widths of their own are kept; the others share the rest.
    units->resize(240, 29);
    // The width comes first, then the index. Of 240 points 140 are left, so the other two get 70
    // each.
    units->setWidthForSegmentAtIndex(100, 0);
    EXPECT_EQ(units->segmentRect(0), QRect(0, 0, 100, 29));
    EXPECT_EQ(units->segmentRect(1), QRect(100, 0, 70, 29));
    EXPECT_EQ(units->segmentRect(2), QRect(170, 0, 70, 29));

    QList<int> told;
    QObject::connect(units, &SegmentedControl::valueChanged, units, [&](int index) { told << index; });
    EXPECT_TRUE(units->tapSegment("Stone"));
    // A tap on the chosen segment succeeds, yet adds nothing to the list.
    EXPECT_TRUE(units->tapSegment(2)) << "already chosen: nothing to tell";
    touch(units, units->segmentRect(0).center());
    units->setFocus();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // The touch chose segment 0, so the right arrow goes on to 1.
    QApplication::sendEvent(units, &right);
    // Three segments end at index 2, so there is nothing to tap at 3.
    EXPECT_FALSE(units->tapSegment(3));
    EXPECT_EQ(told, (QList<int> {2, 0, 1}));

    // To a screen reader: radio buttons by title, the chosen one checked; press chooses.
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(units);
    ASSERT_EQ(group->childCount(), 3);
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group->child(i)->role(), QAccessible::RadioButton);
        // Lb is the chosen one since the right arrow.
        EXPECT_EQ(group->child(i)->state().checked, i == 1);
        names << group->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList {"Kg", "Lb", "Stone"}));
    // An accessible press counts as the user's action, so it is told like a tap.
    group->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(units->selectedSegmentIndex(), 2);
    EXPECT_EQ(told.last(), 2);

    units->setEnabled(false);
    EXPECT_FALSE(units->tapSegment(0));
}
