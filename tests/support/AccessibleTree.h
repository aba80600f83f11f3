#pragma once

#include <QAccessible>
#include <QList>
#include <QString>

class QWidget;

namespace tolvane::test {

// What a screen reader finds under a widget: every node on screen, depth first.
QList<QAccessibleInterface*> accessibleTree(QWidget* root);
// The first node on screen with a role and a name, or none.
QAccessibleInterface* findAccessible(QWidget* root, QAccessible::Role role, const QString& name);
QStringList accessibleNames(QWidget* root, QAccessible::Role role);
// Runs an action (press, toggle, increase ...) as an assistive tool does; false when it is not offered.
bool doAccessibleAction(QAccessibleInterface* node, const QString& action);

} // namespace tolvane::test
