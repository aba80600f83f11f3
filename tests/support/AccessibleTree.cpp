/*
 * Flattens the accessibility tree under a widget into a list, which the lookups then filter by
 * role and name. The tree is walked anew on each call, so results follow the current state of the
 * widgets.
 */
#include "support/AccessibleTree.h"

#include <QWidget>

namespace tolvane::test {
namespace {

// An invisible node ends the descent, so its children are left out even if they are not marked
// invisible themselves.
void walk(QAccessibleInterface* node, QList<QAccessibleInterface*>& out)
{
    if (!node || node->state().invisible)
        return;
    out << node;
    for (int i = 0; i < node->childCount(); ++i)
        walk(node->child(i), out);
}

} // namespace

QList<QAccessibleInterface*> accessibleTree(QWidget* root)
{
    QList<QAccessibleInterface*> out;
    walk(QAccessible::queryAccessibleInterface(root), out);
    return out;
}

QAccessibleInterface* findAccessible(QWidget* root, QAccessible::Role role, const QString& name)
{
    for (QAccessibleInterface* node : accessibleTree(root))
        if (node->role() == role && node->text(QAccessible::Name) == name)
            return node;
    return nullptr;
}

QStringList accessibleNames(QWidget* root, QAccessible::Role role)
{
    QStringList out;
    for (QAccessibleInterface* node : accessibleTree(root))
        if (node->role() == role)
            out << node->text(QAccessible::Name);
    return out;
}

// Accepts null, so a failed findAccessible can be passed straight in.
bool doAccessibleAction(QAccessibleInterface* node, const QString& action)
{
    if (!node || !node->actionInterface() || !node->actionInterface()->actionNames().contains(action))
        return false;
    node->actionInterface()->doAction(action);
    return true;
}

} // namespace tolvane::test
