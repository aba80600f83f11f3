/*
 * Builds the accessible tree of a table: the table holds its rows and section titles, and these
 * hold the widgets inside them that act on their own. A shared base derives child count, lookup
 * and index from one list that each class supplies, while rows and titles find their parent by
 * walking up to the table. Row actions ask the table for the cell's current index path and then go
 * through the table's own calls. The lists are rebuilt at each query, so an index is good only
 * while the table stays unchanged.
 */
#include "platform/ui/accessibility/TableViewAccessibility.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/accessibility/AccessibleTextEntry.h"
#include "platform/ui/accessibility/AccessibleView.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchField.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewHeaderFooterView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QPointer>

namespace platform {
namespace {

// The widgets inside a row or header that act on their own: buttons, switches, fields.
QList<QWidget*> interactiveWidgets(QWidget* root)
{
    QList<QWidget*> out;
    if (!root)
        return out;
    // Buttons count by type, even with no focus policy; anything else counts once it can take
    // focus.
    auto acts = [](const QWidget* w) { return qobject_cast<const QAbstractButton*>(w) || w->focusPolicy() != Qt::NoFocus; };
    for (QWidget* w : root->findChildren<QWidget*>()) {
        // Visibility is judged relative to root, so the list does not shrink when the whole table
        // is hidden.
        if (!w->isVisibleTo(root) || !acts(w))
            continue;
        bool inner = false; // a part of a control that is listed already (a field's clear button)
        // The walk stops short of root, so a row that takes focus itself does not swallow its
        // buttons.
        for (QWidget* p = w->parentWidget(); p && p != root && !inner; p = p->parentWidget())
            inner = acts(p);
        if (!inner)
            out << w;
    }
    return out;
}

QAccessibleInterface* interfaceOf(QWidget* w) { return w ? QAccessible::queryAccessibleInterface(w) : nullptr; }

// A widget whose accessible children are a chosen list.
class AccessibleComposite : public AccessibleView
{
public:
    using AccessibleView::AccessibleView;

    int childCount() const override { return int(children().size()); }
    QAccessibleInterface* child(int index) const override { return interfaceOf(children().value(index)); }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child ? int(children().indexOf(qobject_cast<QWidget*>(child->object()))) : -1;
    }

protected:
    virtual QList<QWidget*> children() const = 0;
};

class AccessibleTable : public AccessibleComposite
{
public:
    explicit AccessibleTable(TableView* table)
        : AccessibleComposite(table, QAccessible::List)
    {
    }

protected:
    QList<QWidget*> children() const override { return static_cast<TableView*>(widget())->itemsInReadingOrder(); }
};

// The parent of a row or header: the table whose viewport holds it.
QAccessibleInterface* tableInterfaceAbove(QWidget* w)
{
    // Rows sit in the table's viewport, so the direct parent is not the table. The walk stops at
    // the nearest table and gives null outside one, where callers fall back to the widget's usual
    // parent.
    for (QWidget* p = w ? w->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto* table = qobject_cast<TableView*>(p))
            return QAccessible::queryAccessibleInterface(table);
    return nullptr;
}

class AccessibleRow : public AccessibleComposite
{
public:
    explicit AccessibleRow(TableViewCell* cell)
        : AccessibleComposite(cell, QAccessible::ListItem)
    {
    }

    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* table = tableInterfaceAbove(widget());
        return table ? table : AccessibleComposite::parent();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            if (!cell()->accessibleName().isEmpty())
                return cell()->accessibleName();
            // Texts "Inbox" and "12" are spoken as "Inbox, 12".
            return cell()->texts().join(QStringLiteral(", "));
        }
        return AccessibleComposite::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleComposite::state();
        s.selectable = true;
        s.selected = cell()->isSelected();
        // The checkmark counts only when no accessory view is set. Other rows are left uncheckable
        // rather than reported as unchecked.
        if (cell()->accessoryType() == TableViewCellAccessoryType::Checkmark && !cell()->accessoryView()) {
            s.checkable = true;
            s.checked = true;
        }
        return s;
    }

    QStringList actionNames() const override
    {
        if (!reachable())
            return {};
        QStringList names {QAccessibleActionInterface::pressAction()};
        TableView* table = cell()->tableView();
        const auto path = table ? table->indexPathForCell(cell()) : std::nullopt;
        if (!path)
            return names;
        if (table->canDeleteRow(*path))
            names << TableViewAccessibility::deleteAction();
        if (table->canInsertRow(*path))
            names << TableViewAccessibility::insertAction();
        if (table->canMoveRow(*path)) {
            // The first row of the first section gets no move up, and the last row of the last
            // section no move down.
            if (neighbour(*table, *path, -1))
                names << TableViewAccessibility::moveUpAction();
            if (neighbour(*table, *path, +1))
                names << TableViewAccessibility::moveDownAction();
        }
        return names;
    }

    void doAction(const QString& action) override
    {
        if (!reachable())
            return;
        TableView* table = cell()->tableView();
        // The path is looked up anew, since rows may have been inserted, deleted or moved after
        // the tool read the action names.
        const auto path = table ? table->indexPathForCell(cell()) : std::nullopt;
        if (!path)
            return;
        if (action == QAccessibleActionInterface::pressAction())
            table->tapRow(*path);
        else if (action == TableViewAccessibility::deleteAction())
            table->commitDelete(*path);
        else if (action == TableViewAccessibility::insertAction())
            table->tapInsertControl(*path);
        else if (action == TableViewAccessibility::moveUpAction() || action == TableViewAccessibility::moveDownAction())
            if (const auto to = neighbour(*table, *path, action == TableViewAccessibility::moveUpAction() ? -1 : +1))
                table->moveRow(*path, *to);
    }

protected:
    QList<QWidget*> children() const override
    {
        // The row's own controls come first; one that also lies in the content view is not listed
        // twice.
        QList<QWidget*> out = cell()->controlWidgets();
        for (QWidget* w : interactiveWidgets(cell()->contentView()))
            if (!out.contains(w))
                out << w;
        return out;
    }

private:
    TableViewCell* cell() const { return static_cast<TableViewCell*>(widget()); }

    // The place one row up or down, across section boundaries.
    static std::optional<IndexPath> neighbour(TableView& table, const IndexPath& path, int step)
    {
        // With sections of 3 and 2 rows, up from section 1 row 0 gives section 0 row 3, down from
        // section 0 row 2 gives section 1 row 0, and down from section 1 row 1 gives nothing.
        const int sections = table.numberOfSections();
        if (step < 0) {
            if (path.row > 0)
                return IndexPath {path.section, path.row - 1};
            // The row count, not the last index, is the target: the row is appended after the last
            // one, and an empty section gives row 0.
            if (path.section > 0)
                return IndexPath {path.section - 1, table.numberOfRowsInSection(path.section - 1)};
            return std::nullopt;
        }
        if (path.row + 1 < table.numberOfRowsInSection(path.section))
            return IndexPath {path.section, path.row + 1};
        if (path.section + 1 < sections)
            return IndexPath {path.section + 1, 0};
        return std::nullopt;
    }
};

class AccessibleSectionTitle : public AccessibleComposite
{
public:
    explicit AccessibleSectionTitle(TableViewHeaderFooterView* view)
        : AccessibleComposite(view, view->kind() == TableViewHeaderFooterView::Kind::Header ? QAccessible::Heading
                                                                                           : QAccessible::StaticText)
    {
    }

    QAccessibleInterface* parent() const override
    {
        QAccessibleInterface* table = tableInterfaceAbove(widget());
        return table ? table : AccessibleComposite::parent();
    }

    // Read from the view at each query, so the role follows a later change of kind, which the role
    // passed to the constructor would not.
    QAccessible::Role role() const override
    {
        return view()->kind() == TableViewHeaderFooterView::Kind::Header ? QAccessible::Heading : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return view()->texts().join(QStringLiteral(", "));
        return AccessibleComposite::text(t);
    }

protected:
    QList<QWidget*> children() const override { return interactiveWidgets(view()->contentView()); }

private:
    TableViewHeaderFooterView* view() const { return static_cast<TableViewHeaderFooterView*>(widget()); }
};

} // namespace

// Has the shape of a Qt accessibility factory: the casts rely on className naming the object's
// class or one of its bases. Null means there is no table interface for that class.
QAccessibleInterface* TableViewAccessibility::create(const QString& className, QObject* object)
{
    if (className == QLatin1String("platform::TableView"))
        return new AccessibleTable(static_cast<TableView*>(object));
    if (className == QLatin1String("platform::TableViewCell"))
        return new AccessibleRow(static_cast<TableViewCell*>(object));
    if (className == QLatin1String("platform::SearchField")) {
        auto* field = static_cast<SearchField*>(object);
        // The search bar, not the field, gets the focus request. The QPointer turns null if the
        // bar is destroyed first, and is null from the start if the parent is not a SearchBar; the
        // callback then returns false.
        QPointer<SearchBar> bar = qobject_cast<SearchBar*>(field->parentWidget());
        return new AccessibleTextEntry(field, [bar] { return bar && bar->becomeFirstResponder(); });
    }
    if (className == QLatin1String("platform::TableViewHeaderFooterView"))
        return new AccessibleSectionTitle(static_cast<TableViewHeaderFooterView*>(object));
    return nullptr;
}

// These texts double as identifiers: doAction() compares against them, so a caller must pass what
// these functions return, not a fixed English word.
QString TableViewAccessibility::deleteAction() { return uiText("Delete", "Delete"); }
QString TableViewAccessibility::insertAction() { return uiText("Insert", "Insert"); }
QString TableViewAccessibility::moveUpAction() { return uiText("MoveUp", "Move Up"); }
QString TableViewAccessibility::moveDownAction() { return uiText("MoveDown", "Move Down"); }

} // namespace platform
