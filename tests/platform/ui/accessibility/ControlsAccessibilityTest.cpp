/*
 * Reads and works a screen full of controls through the accessible tree alone. A wheel and a date
 * picker are added to the sample screen, then each kind of control is found by its role and name,
 * its value read, an action done and the value read again. The controls' own state is checked as
 * well, so a change in the spoken text alone would not pass. At the end two controls are disabled
 * and must refuse the same actions.
 */
#include "platform/ui/controls/SampleControlsScreen.h"
#include "support/AccessibleTree.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/DatePicker.h"

using namespace platform;
using namespace sample;
using namespace tolvane::test;

class ControlsAccessibilityTest : public ControlsTest
{
};

TEST_F(ControlsAccessibilityTest, AScreenOfControlsIsReadAndWorkedByRoleNameValueAndAction)
{
    addPictures(samplePictures());
    auto* screen = new SampleLogScreen;
    showRoot(new NavigationController(screen));
    RestRows rows;
    auto* wheel = new PickerView(screen->view());
    // The steps below find the wheel by this name; the date picker is given none and is found as
    // "Date".
    wheel->setAccessibleName("Rest");
    wheel->setGeometry(0, 200, 375, PickerView::defaultHeight);
    wheel->setDataSource(&rows);
    wheel->setDelegate(&rows);
    wheel->selectRow(3, 0, false);
    wheel->show();
    auto* day = new DatePicker(screen->view());
    day->setDatePickerMode(DatePickerMode::Date);
    // The zone is fixed, and the date given in the same one, so the expected day does not depend
    // on where the test runs.
    day->setTimeZone(QTimeZone::utc());
    day->setDate(QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));
    day->setGeometry(0, 420, 375, DatePicker::defaultHeight);
    day->show();
    QWidget* root = &window();

    // Text fields: their text as value, their placeholder as description.
    QStringList fields;
    for (QAccessibleInterface* node : accessibleTree(root))
        if (node->role() == QAccessible::EditableText)
            fields << node->text(QAccessible::Description) + "=" + node->text(QAccessible::Value);
    // Each entry reads placeholder=value, so "kg=" is an empty field and "reps.=12" one that holds
    // 12.
    EXPECT_EQ(fields, (QStringList {"kg=", "reps.=12", "your notes...="}));

    const QStringList buttons = accessibleNames(root, QAccessible::Button);
    for (const char* name : {"ActionButton", "Add", "START", "Mon, Mar 2, 2026", "Previous month", "Next month"})
        EXPECT_TRUE(buttons.contains(name)) << name << " in " << buttons.join(", ").toStdString();
    EXPECT_TRUE(accessibleNames(root, QAccessible::StaticText).contains("Bench Press"));
    EXPECT_EQ(accessibleNames(root, QAccessible::Graphic), QStringList {"Exercise picture"});
    EXPECT_EQ(accessibleNames(root, QAccessible::RadioButton), (QStringList {"Image", "Muscle", "Description"}));

    struct Step
    {
        QAccessible::Role role;
        const char* name;
        const char* before;
        QString action;
        const char* after;
    };
    // Each row is one action and the value before and after it. The wheel starts at row 3, "60
    // Sec. - 1 Min.", and one increase takes it to row 4, "75 Sec.".
    const Step steps[] = {
        {QAccessible::CheckBox, "Calories", "1", QAccessibleActionInterface::toggleAction(), "0"},
        {QAccessible::SpinBox, "Rest", "60 Sec. - 1 Min.", QAccessibleActionInterface::increaseAction(), "75 Sec."},
        {QAccessible::SpinBox, "Date", "Monday, March 2, 2026", QAccessibleActionInterface::decreaseAction(),
         "Sunday, March 1, 2026"},
        {QAccessible::Slider, "Pages", "page 2 of 3", QAccessibleActionInterface::increaseAction(), "page 3 of 3"},
    };
    for (const Step& s : steps) {
        QAccessibleInterface* node = findAccessible(root, s.role, s.name);
        // An assertion, not an expectation: the lines below use the node, so the test has to stop
        // if it is missing.
        ASSERT_NE(node, nullptr) << s.name;
        EXPECT_EQ(node->text(QAccessible::Value), s.before) << s.name;
        EXPECT_TRUE(doAccessibleAction(node, s.action)) << s.name;
        EXPECT_EQ(node->text(QAccessible::Value), s.after) << s.name;
    }
    EXPECT_FALSE(screen->calories->isOn());
    EXPECT_EQ(wheel->selectedRowInComponent(0), 4);
    // One decrease takes a single day off, and the time of day stays at 9:00.
    EXPECT_EQ(day->date(), QDateTime(QDate(2026, 3, 1), QTime(9, 0), QTimeZone::utc()));

    QAccessibleInterface* muscle = findAccessible(root, QAccessible::RadioButton, "Muscle");
    EXPECT_TRUE(doAccessibleAction(muscle, QAccessibleActionInterface::pressAction()));
    // The segments count from 0 in the order Image, Muscle, Description.
    EXPECT_EQ(screen->segments->selectedSegmentIndex(), 1);
    EXPECT_TRUE(muscle->state().checked);

    // Disabled controls offer no actions.
    screen->calories->setEnabled(false);
    wheel->setEnabled(false);
    // Both nodes were found and worked above, so it is the disabling that makes the action fail
    // here.
    EXPECT_FALSE(doAccessibleAction(findAccessible(root, QAccessible::CheckBox, "Calories"),
                                    QAccessibleActionInterface::toggleAction()));
    EXPECT_FALSE(doAccessibleAction(findAccessible(root, QAccessible::SpinBox, "Rest"),
                                    QAccessibleActionInterface::increaseAction()));
}
