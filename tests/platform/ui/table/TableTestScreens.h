/*
 * Provides the screens and the base fixture that the table tests share. RowsScreen is data source
 * and delegate at once: the table asks it for counts, cells and rules, and reports taps and edits
 * back, which it logs and applies to its texts. ExercisesScreen builds on it and serves two
 * tables, its own and the one with the search results, telling them apart by comparing the table
 * passed in with tableView(). TableTest puts either screen into a navigation stack. Tests change
 * the public fields directly, and the table sees a change when it next asks.
 */
#pragma once

#include "support/UITest.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewController.h"

#include <QHash>
#include <QStringList>

#include <functional>

// A table screen over sections of texts. It records what the table tells it ("select 0.1",
// "commit Delete 0.2", "move 0.1 -> 1.0" ...), applies deletes, inserts and moves to its texts and
// tells the table, as screens do. Tests set the rules (which rows edit, move, insert ...).
class RowsScreen : public platform::TableViewController
{
public:
    using IndexPath = platform::IndexPath;
    using TableView = platform::TableView;

    explicit RowsScreen(const QList<QStringList>& sections,
                        platform::TableViewStyle style = platform::TableViewStyle::Plain)
        : TableViewController(style)
        , sections(sections)
    {
        setTitle(QStringLiteral("Rows"));
    }

    // The data behind the table: row counts and cell texts are read from here on each request. A
    // test that changes it while the table is up must tell the table too.
    QList<QStringList> sections;
    // Looked up with value(), so a list shorter than the number of sections gives an empty title
    // for the rest.
    QStringList headers; // titles by section
    QStringList footers;
    // Entries are appended in the order the table reports them, so a test can check order as well
    // as content.
    QStringList calls;
    // Keyed by position and not by text, as are the accessories. Commits and moves leave both as
    // they are: after row 4 is deleted, the row that moves up from 5 looks up the entry of 4.
    QHash<IndexPath, QString> details;
    QHash<IndexPath, platform::TableViewCellAccessoryType> accessories;
    platform::TableViewCellStyle cellStyle = platform::TableViewCellStyle::Default;
    // The rules below are called on every request, so a test can replace one after the screen is
    // made. As they stand, every row can be edited and moved, and its editing style is Delete.
    std::function<bool(IndexPath)> canEdit = [](IndexPath) { return true; };
    std::function<bool(IndexPath)> canMove = [](IndexPath) { return true; };
    std::function<platform::TableViewCellEditingStyle(IndexPath)> editingStyle = [](IndexPath) {
        return platform::TableViewCellEditingStyle::Delete;
    };
    // Takes the row's origin and the proposed place and returns where it should land. The default
    // accepts the proposal; a test can return the origin to refuse a move.
    std::function<IndexPath(IndexPath, IndexPath)> target = [](IndexPath, IndexPath proposed) { return proposed; };
    std::function<int(IndexPath)> rowHeight = [](IndexPath) { return platform::TableView::automaticDimension; };
    QString deleteTitle;
    // Counts new cells, while cellsAsked counts requests. The difference is the number of reused
    // cells: 10 asked and 6 made means 4 were reused. Cells of a search result table are not
    // counted.
    int cellsMade = 0;
    int cellsAsked = 0;


    int numberOfSectionsInTableView(TableView*) override { return int(sections.size()); }
    // value() gives an empty list for a section out of range, so the answer is then 0 rows and not
    // a failed access.
    int tableViewNumberOfRowsInSection(TableView*, int section) override { return int(sections.value(section).size()); }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        ++cellsAsked;
        // The style is part of the identifier because a cell gets its style when it is
        // constructed. If a test changes cellStyle, cells of the former style are not picked up
        // for the new one.
        const QString identifier = QStringLiteral("Row%1").arg(int(cellStyle));
        platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = new platform::TableViewCell(cellStyle, identifier);
            ++cellsMade;
        }
        cell->textLabel()->setText(sections.value(path.section).value(path.row));
        // Not every style has a second label, so the pointer is checked before use.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setText(details.value(path));
        // Set on each request, with None as the fallback, because a reused cell still carries the
        // accessory of the row it showed before.
        cell->setAccessoryType(accessories.value(path, platform::TableViewCellAccessoryType::None));
        return cell;
    }
    QString tableViewTitleForHeaderInSection(TableView*, int section) override { return headers.value(section); }
    QString tableViewTitleForFooterInSection(TableView*, int section) override { return footers.value(section); }
    bool tableViewCanEditRowAtIndexPath(TableView*, const IndexPath& path) override { return canEdit(path); }
    bool tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath& path) override { return canMove(path); }
    QString tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(TableView*, const IndexPath&) override
    {
        return deleteTitle;
    }
    void tableViewCommitEditingStyleForRowAtIndexPath(TableView* table, platform::TableViewCellEditingStyle style,
                                                     const IndexPath& path) override
    {
        // Any style other than Insert takes the delete branch and is logged as "Delete".
        const bool insert = style == platform::TableViewCellEditingStyle::Insert;
        calls << QStringLiteral("commit %1 %2").arg(insert ? "Insert" : "Delete", path.toString());
        if (insert) {
            // The new row goes below the one tapped: an insert at 0.2 puts "New" at 0.3. The texts
            // change before the table is told, so a count it asks for during the call already
            // includes the row. The delete branch keeps the same order.
            sections[path.section].insert(path.row + 1, QStringLiteral("New"));
            table->insertRowsAtIndexPaths({IndexPath {path.section, path.row + 1}}, platform::TableViewRowAnimation::Fade);
        } else {
            sections[path.section].removeAt(path.row);
            table->deleteRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Fade);
        }
    }
    void tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from, const IndexPath& to) override
    {
        calls << QStringLiteral("move %1 -> %2").arg(from.toString(), to.toString());
        // Taking the row out comes first, so the target row counts in the list without it. With A,
        // B, C, a move from 0.0 to 0.2 leaves B, C and then inserts at 2, giving B, C, A. The
        // table is not told here, unlike after a commit.
        const QString row = sections[from.section].takeAt(from.row);
        sections[to.section].insert(to.row, row);
    }

    int tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& path) override { return rowHeight(path); }
    void tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        // A tap in a table other than the screen's own is logged with a prefix, as in "select
        // result 0.1". The other entries don't tell the tables apart.
        calls << QStringLiteral("select %1%2").arg(table == tableView() ? "" : "result ", path.toString());
    }
    void tableViewDidDeselectRowAtIndexPath(TableView*, const IndexPath& path) override
    {
        calls << QStringLiteral("deselect %1").arg(path.toString());
    }
    void tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*, const IndexPath& path) override
    {
        calls << QStringLiteral("accessory %1").arg(path.toString());
    }
    platform::TableViewCellEditingStyle tableViewEditingStyleForRowAtIndexPath(TableView*, const IndexPath& path) override
    {
        return editingStyle(path);
    }
    void tableViewWillBeginEditingRowAtIndexPath(TableView*, const IndexPath& path) override
    {
        calls << QStringLiteral("swipe %1").arg(path.toString());
    }
    void tableViewDidEndEditingRowAtIndexPath(TableView*, const IndexPath& path) override
    {
        calls << QStringLiteral("end swipe %1").arg(path.toString());
    }
    IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(TableView*, const IndexPath& from,
                                                                                 const IndexPath& proposed) override
    {
        return target(from, proposed);
    }
};

// Numbered rows: "Row 0", "Row 1" ...
inline QStringList numberedRows(int count, const QString& prefix = QStringLiteral("Row"))
{
    // A count of 3 with the prefix "Set" gives "Set 0", "Set 1" and "Set 2"; a count of 0 gives an
    // empty list.
    QStringList rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows << QStringLiteral("%1 %2").arg(prefix).arg(i);
    return rows;
}

// A list of exercises with a search bar as its header; the results are the names that contain the
// search text. It logs the search's hooks in order.
class ExercisesScreen : public RowsScreen, public platform::SearchBarDelegate, public platform::SearchDisplayDelegate
{
public:
    // All names go into a single section, which is why the search below reads sections[0].
    explicit ExercisesScreen(const QStringList& names = {"Bench Press", "Incline Bench Press", "Squat", "Deadlift",
                                                          "Leg Press"})
        : RowsScreen(QList<QStringList> {names})
    {
    }

    // Null until viewDidLoad has run, as is the search controller, so tests show the screen before
    // they use either.
    platform::SearchBar* bar = nullptr;
    platform::SearchDisplayController* search = nullptr;
    // Rebuilt for each search text and read by the row count and cell methods when the results
    // table asks.
    QStringList results;
    QStringList hooks;

    int tableViewNumberOfRowsInSection(TableView* table, int section) override
    {
        // Any table that isn't the screen's own is taken for the results table, whatever the
        // section.
        return table == tableView() ? RowsScreen::tableViewNumberOfRowsInSection(table, section) : int(results.size());
    }
    platform::TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        if (table == tableView())
            return RowsScreen::tableViewCellForRowAtIndexPath(table, path);
        // Result cells have their own identifier and the default style, independent of cellStyle.
        platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier("Result");
        if (!cell)
            cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, "Result");
        cell->textLabel()->setText(results.value(path.row));
        return cell;
    }

    void searchBarTextDidBeginEditing(platform::SearchBar*) override { hooks << "text begins"; }
    void searchBarTextDidEndEditing(platform::SearchBar*) override { hooks << "text ends"; }
    void searchBarTextDidChange(platform::SearchBar*, const QString& text) override { hooks << "text " + text; }
    void searchBarSearchButtonClicked(platform::SearchBar* searchBar) override
    {
        hooks << "search button";
        // Ends the text entry from inside the hook. "search button" is logged first, so it stands
        // before whatever hooks this call sets off.
        searchBar->resignFirstResponder();
    }
    void searchBarCancelButtonClicked(platform::SearchBar*) override { hooks << "cancel"; }
    void searchDisplayControllerWillBeginSearch(platform::SearchDisplayController*) override { hooks << "will begin"; }
    void searchDisplayControllerDidBeginSearch(platform::SearchDisplayController*) override { hooks << "did begin"; }
    void searchDisplayControllerWillEndSearch(platform::SearchDisplayController*) override { hooks << "will end"; }
    void searchDisplayControllerDidEndSearch(platform::SearchDisplayController*) override { hooks << "did end"; }
    void searchDisplayControllerDidLoadSearchResultsTableView(platform::SearchDisplayController*, TableView* table) override
    {
        hooks << "results loaded";
        // The results come in a table of their own, so its row height is set here and not taken
        // from the screen's table.
        table->setRowHeight(55);
    }
    bool searchDisplayControllerShouldReloadTableForSearchString(platform::SearchDisplayController*,
                                                                  const QString& text) override
    {
        // The results are complete before the method returns true, which asks for a reload. An
        // empty text is excluded explicitly because contains() finds it in every name and would
        // list them all.
        results.clear();
        for (const QString& name : sections[0])
            if (!text.isEmpty() && name.contains(text, Qt::CaseInsensitive))
                results << name;
        return true;
    }

protected:
    void viewDidLoad() override
    {
        // The bar has to exist before the search controller, which is built around it. The screen
        // then takes on all the roles: delegate of the bar and of the search, and source and
        // delegate of the results table.
        bar = new platform::SearchBar;
        bar->setDelegate(this);
        tableView()->setTableHeaderView(bar);
        search = new platform::SearchDisplayController(bar, this);
        search->setDelegate(this);
        search->setSearchResultsDataSource(this);
        search->setSearchResultsDelegate(this);
    }
};

// The base of the table tests: a screen shown as the root of a navigation stack.
class TableTest : public tolvane::test::UITest
{
protected:
    // Returns the screen with its own type, so a test can create, show and keep it in one
    // statement. Each call sets a new root.
    template <typename Screen>
    Screen* show(Screen* screen)
    {
        showRoot(new platform::NavigationController(screen));
        return screen;
    }
};
