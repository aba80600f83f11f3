#pragma once

#include <QAccessible>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace tolvane::test {

// What a screen reader finds under a widget: every accessible object that is not invisible, depth
// first, in the order of the accessible tree.
class AccessibleTree
{
public:
    explicit AccessibleTree(QWidget* root) { collect(QAccessible::queryAccessibleInterface(root)); }

    QStringList names(QAccessible::Role role) const
    {
        QStringList out;
        for (QAccessibleInterface* i : m_nodes)
            if (i->role() == role)
                out << i->text(QAccessible::Name);
        return out;
    }
    QAccessibleInterface* find(QAccessible::Role role, const QString& name) const
    {
        for (QAccessibleInterface* i : m_nodes)
            if (i->role() == role && i->text(QAccessible::Name) == name)
                return i;
        return nullptr;
    }
    // Runs an action of the object found by role and name; false when it or the action is missing.
    bool act(QAccessible::Role role, const QString& name, const QString& action) const
    {
        QAccessibleInterface* i = find(role, name);
        if (!i || !i->actionInterface() || !i->actionInterface()->actionNames().contains(action))
            return false;
        i->actionInterface()->doAction(action);
        return true;
    }

private:
    void collect(QAccessibleInterface* i)
    {
        if (!i || i->state().invisible)
            return;
        m_nodes << i;
        for (int c = 0; c < i->childCount(); ++c)
            collect(i->child(c));
    }

    QList<QAccessibleInterface*> m_nodes;
};

} // namespace tolvane::test
