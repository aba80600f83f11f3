#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace platform {

// How tables speak to accessibility: the table is a list of what it shows in reading order (its
// header view, each section's header, rows and footer); a row is a list item named by its texts,
// selected and checked (a checkmark) as shown, with the press action (a tap) and, in the editing
// state, the delete, insert and move actions; section headers are headings. Buttons inside rows
// and headers are their children.
class TableViewAccessibility
{
public:
    // The interface for an object of one of the table's classes, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    // The names of the editing actions.
    static QString deleteAction();
    static QString insertAction();
    static QString moveUpAction();
    static QString moveDownAction();
};

} // namespace platform
