#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace tolvane::test {

// What a screen reader finds under a widget: every node on screen, depth first.
QList<QAccessibleInterface*> accessibleTree(QWidget* root);
// The first node on screen with a role and a name, or none.
QAccessibleInterface* findAccessible(QWidget* root, QAccessible::Role role, const QString& name);
QStringList accessibleNames(QWidget* root, QAccessible::Role role);
// Runs an action (press, toggle, increase ...) as an assistive tool does; false when it is not offered.
bool doAccessibleAction(QAccessibleInterface* node, const QString& action);

// The same, taken once: a snapshot of the tree under a widget.
class AccessibleTree
{
public:
    explicit AccessibleTree(QWidget* root)
        : m_root(root)
    {
    }

    QStringList names(QAccessible::Role role) const { return accessibleNames(m_root, role); }
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) const
    {
        return findAccessible(m_root, role, name);
    }
    // Runs an action of the object found by role and name; false when it or the action is missing.
    bool act(QAccessible::Role role, const QString& name, const QString& action) const
    {
        return doAccessibleAction(find(role, name), action);
    }

private:
    QWidget* m_root;
};

} // namespace tolvane::test
