/*
 * Works the sample shell through Qt's accessible tree, as a screen reader would: the visible nodes
 * are collected into a flat list, a control is looked up by role and name, and its press action is
 * called. The effect is then checked on the controllers themselves. The list is a snapshot, so it
 * is collected again after the screen changes.
 */
#include "platform/ui/SampleScreens.h"
#include "support/UITest.h"

#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"

#include <QAccessible>

using namespace platform;

namespace {

// The interface pointer is not owned: Qt deletes it along with the widget it describes, so a node
// must not be used once its screen or alert has gone.
struct Node
{
    QAccessible::Role role;
    QString name;
    QAccessibleInterface* iface;
};

// Everything on screen in the accessible tree, depth first, as a screen reader walks it.
void walk(QAccessibleInterface* iface, QList<Node>& out)
{
    // An invisible node is left out together with everything below it. Nodes that are merely off
    // screen are kept.
    if (!iface || iface->state().invisible)
        return;
    out << Node {iface->role(), iface->text(QAccessible::Name), iface};
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), out);
}

QList<Node> visibleTree(QWidget* window)
{
    QList<Node> nodes;
    walk(QAccessible::queryAccessibleInterface(window), nodes);
    return nodes;
}

QStringList namesOf(const QList<Node>& nodes, QAccessible::Role role)
{
    // Order and duplicates are kept, so comparing the result with a list also catches an extra or
    // misplaced control.
    QStringList out;
    for (const Node& n : nodes)
        if (n.role == role)
            out << n.name;
    return out;
}

QAccessibleInterface* find(const QList<Node>& nodes, QAccessible::Role role, const QString& name)
{
    // The first match in tree order wins, and null means there is none, so the tests check the
    // result before using it.
    for (const Node& n : nodes)
        if (n.role == role && n.name == name)
            return n.iface;
    return nullptr;
}

} // namespace

class AccessibilityTest : public tolvane::test::UITest
{
};

TEST_F(AccessibilityTest, TabsBarButtonsAndAlertButtonsAreFoundByRoleAndNameAndPressed)
{
    TabBarController* shell = showRoot(buildSampleShell(false));
    shell->setSelectedIndex(1);

    QList<Node> nodes = visibleTree(&window());
    // The shell has six tabs, but the bar shows the first four and "More" in place of "Body Stats"
    // and "Settings".
    EXPECT_EQ(namesOf(nodes, QAccessible::PageTab), (QStringList {"Exercises", "Workouts", "Logs", "Extras", "More"}));
    EXPECT_FALSE(namesOf(nodes, QAccessible::PageTabList).isEmpty());
    const QStringList buttons = namesOf(nodes, QAccessible::Button);
    for (const char* name : {"Back to Workouts", "Action", "Edit"})
        EXPECT_TRUE(buttons.contains(name)) << name << " in " << buttons.join(", ").toStdString();
    EXPECT_FALSE(buttons.contains("Add")) << "the covered screen's button is not on screen";
    QAccessibleInterface* workouts = find(nodes, QAccessible::PageTab, "Workouts");
    ASSERT_NE(workouts, nullptr);
    EXPECT_TRUE(workouts->state().selected);

    // The back button, pressed as a screen reader does, goes back.
    QAccessibleInterface* back = find(nodes, QAccessible::Button, "Back to Workouts");
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->actionInterface());
    back->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(window().topViewController()->title(), "Workouts");

    bool deleted = false;
    auto* alert = new AlertController("Delete workout?", "Its rows go too.", AlertControllerStyle::Alert);
    alert->addAction("Cancel", AlertActionStyle::Cancel);
    alert->addAction("Delete", AlertActionStyle::Destructive, [&](AlertAction*) { deleted = true; });
    window().topViewController()->presentViewController(alert, true);
    // Collected again, because the list from before knows nothing of the alert.
    nodes = visibleTree(&window());
    EXPECT_EQ(namesOf(nodes, QAccessible::AlertMessage), QStringList {"Delete workout?"});
    EXPECT_TRUE(namesOf(nodes, QAccessible::StaticText).contains("Its rows go too."));
    QAccessibleInterface* press = find(nodes, QAccessible::Button, "Delete");
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(find(nodes, QAccessible::Button, "Cancel"));
    press->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(window().alerts().isShowing());

    nodes = visibleTree(&window());
    QAccessibleInterface* logs = find(nodes, QAccessible::PageTab, "Logs");
    ASSERT_NE(logs, nullptr);
    logs->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Tabs count from 0: Exercises 0, Workouts 1, Logs 2.
    EXPECT_EQ(shell->selectedIndex(), 2);
}
