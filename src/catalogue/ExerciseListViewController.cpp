/*
 * Serves two tables, the main list and the search results, through one set of table callbacks that
 * tell them apart by pointer. Rows come from m_data for the main table and from m_filtered for the
 * results, and exerciseAt() turns a path into an exercise for both. The catalogue mode is asked
 * for at each decision and settles the bar buttons, what a tap does and which tips appear.
 * viewDidLoad() has to run first, since it makes the search and the buttons. Tips come up through
 * delayed calls, which are cancelled when the list disappears.
 */
#include "catalogue/ExerciseListViewController.h"

#include "catalogue/CatalogueMode.h"
#include "catalogue/CatalogueTableLook.h"
#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "core/RunState.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QLabel>
#include <QLineEdit>

using platform::BarButtonItem;
using platform::IndexPath;
using platform::NavigationController;
using platform::SystemItem;
using platform::TableView;
using platform::TableViewCell;
using platform::uiText;

namespace {

constexpr int kArmsHeaderHeight = 20;
// The wait before a tip comes up; scheduleTip() checks its conditions after it, not before.
constexpr qint64 kTipDelayMSecs = 600;

// Read from the settings at each call, so a tip scheduled before tips were switched off is dropped
// when its time comes.
bool showTipps() { return platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps")); }

// The index is the section's position in m_data, so the order here has to match the order of the
// sections there. Other indexes give an empty title.
QString armsSectionTitle(int section)
{
    switch (section) {
    case 0: return uiText("Biceps", "Biceps");
    case 1: return uiText("Triceps", "Triceps");
    case 2: return uiText("Forearms", "Forearms");
    }
    return {};
}

} // namespace

ExerciseListViewController::ExerciseListViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}

ExerciseListViewController::~ExerciseListViewController()
{
    // Tips lie in the bars' and the tab bar's layers, which outlive the list.
    for (int number = 1; number <= 3; ++number)
        closeTip(number, false);
}

// --- Life cycle ----------------------------------------------------------------------------------

void ExerciseListViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Exercise List"));
    TableView* table = tableView();
    CatalogueTableLook::styleTable(table);
    table->setAllowsSelectionDuringEditing(true);
    // The group is re-read on this notification too, not only when the list appears.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, QStringLiteral("DismissPopOver"), [this](const platform::Notification&) { reloadTable(); });
    SharedStatusBarMessage::registerStyle();
    if (NavigationController* nav = navigationController())
        nav->navigationBar()->setBarTintColor(AppLook::cellBackground());

    m_searchBar = new platform::SearchBar;
    m_searchBar->setBarTintColor(AppLook::lightGray());
    m_searchBar->setDelegate(this);
    // Only a tap starts a search: as the window's first field it would take the focus at every
    // activation and bring the keyboard up over the list.
    m_searchBar->searchField()->setFocusPolicy(Qt::ClickFocus);
    m_searchBar->resize(m_searchBar->sizeHint());
    table->setTableHeaderView(m_searchBar);
    m_search = new platform::SearchDisplayController(m_searchBar, this);
    // The bar stays: Save, Edit and the way back are reachable while searching.
    m_search->setHidesNavigationBarDuringSearch(false);
    m_search->setDelegate(this);
    // The results table asks this same controller for its rows, which is why the table callbacks
    // begin by finding out which table is asking.
    m_search->setSearchResultsDataSource(this);
    m_search->setSearchResultsDelegate(this);

    // The buttons are made once and kept in members; later steps only swap which of them the bar
    // shows.
    const auto button = [this](SystemItem kind, void (ExerciseListViewController::*action)()) {
        auto* item = new BarButtonItem(kind, this);
        connect(item, &BarButtonItem::triggered, this, action);
        return item;
    };
    m_editButton = button(SystemItem::Edit, &ExerciseListViewController::startEeditingTable);
    m_saveButton = button(SystemItem::Save, &ExerciseListViewController::popToMusclegroup);
    m_doneButton = button(SystemItem::Done, &ExerciseListViewController::stopEeditingTable);
    m_addExerciseButton = button(SystemItem::Add, &ExerciseListViewController::addExercise);
    m_addToWorkoutButton = button(SystemItem::Add, &ExerciseListViewController::addExercisesToWorkout);
    // Both buttons carry the same Add symbol, so these labels are what tells them apart for
    // assistive tools.
    m_addExerciseButton->setAccessibilityLabel(uiText("AccessibilityNewExercise", "New exercise"));
    m_addToWorkoutButton->setAccessibilityLabel(uiText("AccessibilityCreateExercises", "Create exercises"));
    // In the create-while-picking mode neither case matches and the right side of the bar is left
    // as it is.
    const int mode = listMode();
    if (mode == CatalogueModePick || mode == CatalogueModeBrowse)
        setRightButtonsForMode(mode, false);
}

void ExerciseListViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // Read again at each appearance, so coming back from a pushed screen shows the group as it is
    // now.
    reloadTable();
    const int mode = listMode();
    if (mode == CatalogueModePick || mode == CatalogueModeBrowse)
        setRightButtonsForMode(mode, animated);
    // Old tips are closed without animation before the first pair is scheduled again, so no old
    // bubble lies under a new one. With tips switched off, those still open are only closed.
    if (showTipps()) {
        for (int number = 1; number <= 3; ++number)
            closeTip(number, false);
        scheduleTip(&ExerciseListViewController::showFirstTipp);
    } else {
        for (int number = 1; number <= 3; ++number)
            closeTip(number, true);
    }
}

void ExerciseListViewController::viewWillDisappear(bool animated)
{
    TableViewController::viewWillDisappear(animated);
    // This has to come before the cancel below: stopEeditingTable() schedules the first tips
    // again, and that call would stay pending if the cancel had already run.
    if (tableView()->isEditing())
        stopEeditingTable();
    // No tip is left behind pointing at a screen that is gone.
    platform::Scheduler::main().cancelAll(this);
    for (int number = 1; number <= 3; ++number)
        closeTip(number, true);
}

platform::InterfaceOrientationMask ExerciseListViewController::supportedInterfaceOrientations() const
{
    return CatalogueTableLook::orientations();
}

void ExerciseListViewController::reloadTable()
{
    // The order matters: the tables and the filter both take their rows from m_data, so it is read
    // before either of them is refreshed.
    m_data.getAllRowsFromTableExerciseWithMusclegroup(m_muscleGroup);
    tableView()->reloadData();
    // Open results follow the group as it was read.
    m_filtered = m_data.filteredExercises(m_searchBar ? m_searchBar->text() : QString());
    // An inactive search is left alone, since its table is only made at first use and there are no
    // open results to refresh.
    if (m_search && m_search->isActive())
        searchResultsTableView()->reloadData();
}

// --- Modes and buttons ---------------------------------------------------------------------------

int ExerciseListViewController::listMode() const { return CatalogueModeTag::ofSplitViewOnTablet(this); }

// Every mode but picking gets Edit alone, so viewDidLoad() and viewWillAppear() call this just for
// picking and browsing.
void ExerciseListViewController::setRightButtonsForMode(int mode, bool animated)
{
    // While picking, Edit stays beside Save: the editing state (and its "+") is reachable, and
    // leaving it never takes Save away from the ticks.
    if (mode == CatalogueModePick)
        navigationItem()->setRightBarButtonItems({m_saveButton, m_editButton}, animated);
    else
        navigationItem()->setRightBarButtonItems({m_editButton}, animated);
}

void ExerciseListViewController::startEeditingTable()
{
    // Both tables change state together, so switching between list and results does not switch
    // between editing and not editing.
    tableView()->setEditing(true, true);
    searchResultsTableView()->setEditing(true, true);
    platform::NavigationItem* item = navigationItem();
    item->setRightBarButtonItems({m_doneButton}, true);
    const int mode = listMode();
    // The left place holds a "+" whose action depends on the mode: picking opens a menu for
    // creating exercises, browsing opens an empty form, and creating while picking gets no button.
    if (mode == CatalogueModePick) {
        item->setLeftBarButtonItem(m_addToWorkoutButton, true);
    } else if (mode == CatalogueModeBrowse) {
        item->setLeftBarButtonItem(m_addExerciseButton, true);
        if (showTipps()) {
            // Tip 1 points at the Edit button, which Done has just replaced, so the first pair
            // goes and the tip for the new "+" is scheduled instead.
            closeTip(1, true);
            closeTip(2, true);
            scheduleTip(&ExerciseListViewController::showSecondTipp);
        }
    } else {
        item->setLeftBarButtonItem(nullptr, true);
    }
}

// Takes back what startEeditingTable() did: both tables, the right buttons and the "+" on the
// left. Tip 3 pointed at that "+", so it is closed and the first tips are scheduled again.
void ExerciseListViewController::stopEeditingTable()
{
    tableView()->setEditing(false, true);
    searchResultsTableView()->setEditing(false, true);
    setRightButtonsForMode(listMode() == CatalogueModePick ? CatalogueModePick : CatalogueModeBrowse, true);
    navigationItem()->setLeftBarButtonItem(nullptr, true);
    if (showTipps()) {
        closeTip(3, true);
        scheduleTip(&ExerciseListViewController::showFirstTipp);
    }
}

void ExerciseListViewController::addExercise()
{
    // Ends the editing state without stopEeditingTable(), which would schedule the first tips just
    // as the form covers the list. viewWillDisappear() then finds the main table no longer editing
    // and does not call it either.
    tableView()->setEditing(false, false);
    navigationItem()->setRightBarButtonItems({m_editButton});
    navigationItem()->setLeftBarButtonItem(nullptr);
    closeTip(3, true);
    auto* editor = new ExerciseAddViewController;
    editor->setTitle(uiText("NewExercise", "New Exercise"));
    // Only a push hands the form over; without a navigation controller it is still owned here and
    // has to be deleted.
    if (NavigationController* nav = navigationController())
        nav->pushViewController(editor, true);
    else
        delete editor;
}

void ExerciseListViewController::addExercisesToWorkout()
{
    // Tested before the menu is made, so the early return has nothing to delete.
    NavigationController* nav = navigationController();
    if (!nav)
        return;
    auto* menu = new ExerciseViewController;
    menu->setWorkoutName(m_workoutName);
    // Set before the push, so the new mode already holds when the menu comes up.
    CatalogueModeTag::setOnNavigationController(this, CatalogueModeCreateWhilePicking);
    navigationItem()->setLeftBarButtonItem(nullptr);
    nav->pushViewController(menu, true);
}

void ExerciseListViewController::popToMusclegroup()
{
    if (!m_data.insertExercisesToSaveIntoWorkout(m_workoutName)) {
        // Nothing was written: the ticks stay for another try.
        SharedStatusBarMessage::show(uiText("ExercisesNotAdded", "The exercises could not be added to the workout."));
        return;
    }
    NavigationController* nav = navigationController();
    if (!nav)
        return;
    // Back to the menu that opened the list.
    const QList<platform::ViewController*> stack = nav->viewControllers();
    // Walks down from the screen just below this one, so the nearest menu wins. With the stack
    // menu, groups, list, this list is at 2; the walk tests 1, then 0, and pops to the menu past
    // the groups. Were the list not on the stack, indexOf() would give -1, the walk would start at
    // -2 and not run, and one screen would be popped.
    for (qsizetype i = stack.indexOf(this) - 1; i >= 0; --i) {
        if (qobject_cast<ExerciseViewController*>(stack[i])) {
            nav->popToViewController(stack[i], true);
            return;
        }
    }
    nav->popViewController(true);
}

// --- The tables ----------------------------------------------------------------------------------

TableView* ExerciseListViewController::searchResultsTableView()
{
    // Loads the view first, because m_search is only made in viewDidLoad() and is null until then.
    view();
    return m_search->searchResultsTableView();
}

// m_results is a QPointer and reads as null before the search has made its table and after that
// table is destroyed. Without the null test a null argument would then count as the results table.
bool ExerciseListViewController::isResults(const TableView* table) const
{
    return table != nullptr && table == m_results;
}

// Gives null from the main table as long as there is no results table, so callers test the answer
// before reloading.
TableView* ExerciseListViewController::otherTable(const TableView* table)
{
    return isResults(table) ? tableView() : m_results.data();
}

// The number of sections alone decides: exactly three means the arm headers. If m_data ever split
// another group into three sections, that group would get the arm titles too.
bool ExerciseListViewController::armsSections(const TableView* table) const
{
    return !isResults(table) && m_data.sections().size() == 3;
}

// The results are one flat section, so a section other than 0 is empty there. For the main table
// value() gives an empty list for a section that does not exist, where indexing would be out of
// range.
QList<Exercise> ExerciseListViewController::exercisesOf(const TableView* table, int section) const
{
    if (isResults(table))
        return section == 0 ? m_filtered : QList<Exercise> {};
    return m_data.sections().value(section);
}

// Gives a copy, which stays valid when m_data or m_filtered changes afterwards. The row is checked
// against the current rows: with 5 exercises, row 4 is the last one and row 5 gives nothing, so
// callers must test the result.
std::optional<Exercise> ExerciseListViewController::exerciseAt(const TableView* table, const IndexPath& path) const
{
    const QList<Exercise> shown = exercisesOf(table, path.section);
    if (path.row < 0 || path.row >= shown.size())
        return std::nullopt;
    return shown[path.row];
}

int ExerciseListViewController::numberOfSectionsInTableView(TableView* table)
{
    return isResults(table) ? 1 : int(m_data.sections().size());
}

int ExerciseListViewController::tableViewNumberOfRowsInSection(TableView* table, int section)
{
    return int(exercisesOf(table, section).size());
}

QPixmap ExerciseListViewController::icon(const QString& name)
{
    // Read once a list: rows scrolled into view take the picture from here.
    auto found = m_icons.constFind(name);
    if (found != m_icons.constEnd())
        return *found;
    // The side is the same for every picture, so the name alone is enough as the key. A name is
    // looked up once, whatever came back for it.
    const int side = CatalogueTableLook::kRowHeight - 10;
    return *m_icons.insert(name, platform::Image::pixmap(name, QSize(side, side)));
}

TableViewCell* ExerciseListViewController::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path)
{
    TableViewCell* cell = CatalogueTableLook::dequeueCell(table);
    cell->textLabel()->setFont(AppLook::helveticaNeue(17));
    cell->textLabel()->setNumberOfLines(0);
    const std::optional<Exercise> exercise = exerciseAt(table, path);
    // The table gets a cell back even when the path has no exercise.
    if (!exercise)
        return cell;
    cell->textLabel()->setText(exercise->name);
    cell->setImage(icon(exercise->icon));
    // Ticks are found by name and drawn only while picking. The accessory is set in both cases,
    // since a reused cell could otherwise keep the mark of its former row.
    const bool ticked = listMode() == CatalogueModePick && m_data.isPicked(exercise->name);
    cell->setAccessoryType(ticked ? platform::TableViewCellAccessoryType::Checkmark
                                  : platform::TableViewCellAccessoryType::None);
    // Remembered for showFirstTipp(), which points its second tip at this cell's picture. The
    // QPointer turns null if the cell is destroyed.
    m_lastCell = cell;
    return cell;
}

QString ExerciseListViewController::tableViewTitleForHeaderInSection(TableView* table, int section)
{
    return armsSections(table) ? armsSectionTitle(section) : QString();
}

// Title, height and view all ask armsSections(), so they agree on whether there is a header; a
// height of 0 leaves no room for one.
int ExerciseListViewController::tableViewHeightForHeaderInSection(TableView* table, int)
{
    return armsSections(table) ? kArmsHeaderHeight : 0;
}

QWidget* ExerciseListViewController::tableViewViewForHeaderInSection(TableView* table, int section)
{
    if (!armsSections(table))
        return nullptr;
    auto* header = new QLabel(armsSectionTitle(section));
    header->setAlignment(Qt::AlignCenter);
    header->setFont(AppLook::helveticaNeue(18));
    // QColor::name() gives the colour as #rrggbb, a form the style sheet can read.
    header->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                              .arg(AppLook::accentColor().name(), AppLook::cellBackground().name()));
    return header;
}

void ExerciseListViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path)
{
    // The highlight is dropped at once; a lasting choice shows as a tick instead.
    table->deselectRowAtIndexPath(path, true);
    const std::optional<Exercise> exercise = exerciseAt(table, path);
    if (!exercise)
        return;
    switch (listMode()) {
    case CatalogueModeBrowse:
        if (table->isEditing())
            openEditor(*exercise);
        else
            openDetail(*exercise);
        break;
    case CatalogueModePick: {
        // The answer is the state after the tap. Only the tapped cell is redrawn here, and a row
        // without a cell needs nothing, as it takes its tick from m_data when it is next built.
        const bool ticked = m_data.togglePick(*exercise);
        if (TableViewCell* cell = table->cellForRowAtIndexPath(path))
            cell->setAccessoryType(ticked ? platform::TableViewCellAccessoryType::Checkmark
                                          : platform::TableViewCellAccessoryType::None);
        // The same exercise in the other table shows the same tick.
        if (TableView* other = otherTable(table))
            other->reloadData();
        break;
    }
    default: break; // creating while picking: the rows are shown only
    }
}

void ExerciseListViewController::tableViewCommitEditingStyleForRowAtIndexPath(
    TableView* table, platform::TableViewCellEditingStyle style, const IndexPath& path)
{
    if (style != platform::TableViewCellEditingStyle::Delete)
        return;
    // The copy matters here: the delete takes the exercise out of m_data, while its name is still
    // needed to clean m_filtered.
    const std::optional<Exercise> exercise = exerciseAt(table, path);
    if (!exercise)
        return;
    // The delete also drops the exercise from the rows and the ticks, so Save never enters it.
    if (!m_data.deleteExerciseFromTableExerciseAndTableWorkoutWithName(exercise->name)) {
        SharedStatusBarMessage::show(uiText("ExerciseNotDeleted", "The exercise could not be deleted."));
        return;
    }
    SharedStatusBarMessage::show(
        uiText("ExerciseDelete", "If you added this exercise to a workout it was also removed there!"));
    // m_filtered holds its own copies, so the delete in m_data does not reach it. It has to shrink
    // before the table drops the row, so that the row count callback agrees with the table: of 8
    // hits, it already answers 7 when the row goes.
    m_filtered.removeIf([&](const Exercise& e) { return e.name == exercise->name; });
    table->deleteRowsAtIndexPaths({path}, platform::TableViewRowAnimation::Fade);
    // Reloaded as a whole, because the same exercise can stand at a different path in the other
    // table, or not be there at all.
    if (TableView* other = otherTable(table))
        other->reloadData();
}

// --- Opening other screens -----------------------------------------------------------------------

void ExerciseListViewController::openDetail(const Exercise& exercise)
{
    NavigationController* nav = navigationController();
    if (!nav)
        return;
    // The detail is not handed the exercise; its name goes into RunState, and before the push, so
    // that it is in place when the screen comes up.
    if (RunState* state = RunState::current())
        state->setExerciseNameForDB(exercise.name);
    auto* detail = new ExerciseDetailViewController;
    detail->setWorkoutName(m_workoutName);
    detail->setTitle(uiText("ExerciseDetails", "Exercise Details"));
    nav->pushViewController(detail, true);
}

void ExerciseListViewController::openEditor(const Exercise& exercise)
{
    NavigationController* nav = navigationController();
    // A row holds only its six texts, so the form gets the full record, read afresh by name. Both
    // tests come before the form is made, which leaves nothing to delete on return.
    const std::optional<ExerciseRecord> record = m_data.getExerciseFromTableExerciseWithName(exercise.name);
    if (!nav || !record)
        return; // gone meanwhile, or unreadable: no form that would edit nothing
    auto* editor = new ExerciseAddViewController;
    editor->setExerciseDetails(*record);
    editor->setTitle(uiText("Edit", "Edit"));
    nav->pushViewController(editor, true);
}

// --- Search --------------------------------------------------------------------------------------

void ExerciseListViewController::showNavigationBar()
{
    if (NavigationController* nav = navigationController())
        nav->setNavigationBarHidden(false, true);
}

// In a browsing stack, starting or cancelling a search ends the editing state of both tables; in
// the other modes it is kept.
void ExerciseListViewController::leaveEditingInBrowseStack()
{
    // These handlers read their own stack's mode, also on a tablet.
    if (CatalogueModeTag::ofNavigationController(this) == CatalogueModeBrowse && tableView()->isEditing())
        stopEeditingTable();
}

void ExerciseListViewController::searchDisplayControllerDidLoadSearchResultsTableView(
    platform::SearchDisplayController*, TableView* results)
{
    // Stored first, because isResults() recognises the table only from here on; until then its
    // callbacks would be answered with the main table's rows.
    m_results = results;
    CatalogueTableLook::styleTable(results);
    results->setAllowsSelectionDuringEditing(true);
    // The table can be made after Edit was tapped, so it takes over the main table's state.
    results->setEditing(tableView()->isEditing(), false);
}

void ExerciseListViewController::searchDisplayControllerWillBeginSearch(platform::SearchDisplayController*)
{
    CatalogueTableLook::styleTable(searchResultsTableView());
    leaveEditingInBrowseStack();
}

void ExerciseListViewController::searchBarTextDidBeginEditing(platform::SearchBar*)
{
    showNavigationBar();
    leaveEditingInBrowseStack();
}

void ExerciseListViewController::searchBarTextDidEndEditing(platform::SearchBar*) { showNavigationBar(); }

void ExerciseListViewController::searchBarTextDidChange(platform::SearchBar*, const QString& text)
{
    // Also when the text went: an empty text matches nothing.
    m_filtered = m_data.filteredExercises(text);
}

void ExerciseListViewController::searchBarSearchButtonClicked(platform::SearchBar* bar)
{
    // The filter has followed each change of the text, so the search key only puts the keyboard
    // away.
    bar->resignFirstResponder();
    showNavigationBar();
}

void ExerciseListViewController::searchBarCancelButtonClicked(platform::SearchBar*)
{
    showNavigationBar();
    leaveEditingInBrowseStack();
    tableView()->reloadData();
}

bool ExerciseListViewController::searchDisplayControllerShouldReloadTableForSearchString(
    platform::SearchDisplayController*, const QString& text)
{
    // Filtered before answering true, since the reload takes its rows from m_filtered. This way
    // the rows fit the text whether or not searchBarTextDidChange() ran first.
    m_filtered = m_data.filteredExercises(text);
    return true;
}

// --- Tips ----------------------------------------------------------------------------------------

platform::PopTipView* ExerciseListViewController::tip(int number) const
{
    // Tips count from 1 and the array from 0, so tip 3 is m_tips[2]. A number outside 1 to 3 gives
    // null instead of reading past the array, and a bubble that exists but is no longer shown
    // counts as none.
    platform::PopTipView* shown = number >= 1 && number <= 3 ? m_tips[number - 1].data() : nullptr;
    return shown && shown->isShown() ? shown : nullptr;
}

void ExerciseListViewController::scheduleTip(void (ExerciseListViewController::*show)())
{
    // Registered under this list, so cancelAll(this) in viewWillDisappear() can drop it. The
    // conditions are tested when the time is up, as the list or the setting may have changed
    // during the wait.
    platform::Scheduler::main().after(kTipDelayMSecs, this, [this, show] {
        if (isOnScreen() && showTipps())
            (this->*show)();
    });
}

// The number is not checked here and must be 1 to 3. The slot is taken by reference, so setting it
// to null empties it in m_tips at once, even if the bubble is still fading out.
void ExerciseListViewController::closeTip(int number, bool animated)
{
    if (QPointer<platform::PopTipView>& shown = m_tips[number - 1]) {
        shown->dismissAnimated(animated);
        shown = nullptr;
    }
}

void ExerciseListViewController::presentTip(int number, const QString& text, BarButtonItem* item)
{
    // Each number has one slot, so the former bubble is closed before its pointer is overwritten.
    closeTip(number, false);
    auto* bubble = new platform::PopTipView(text, view());
    if (item && bubble->presentPointingAtBarButtonItem(item, true))
        m_tips[number - 1] = bubble;
    else
        delete bubble; // a button that is not there gets no tip
}

void ExerciseListViewController::presentTip(int number, const QString& text, QWidget* target, QWidget* container)
{
    closeTip(number, false);
    auto* bubble = new platform::PopTipView(text, view());
    // The target may be null, as when there is no tab bar or no cell yet; the new bubble is then
    // deleted and the slot stays empty.
    if (target && bubble->presentPointingAtView(target, container, true))
        m_tips[number - 1] = bubble;
    else
        delete bubble;
}

void ExerciseListViewController::showFirstTipp()
{
    BarButtonItem* right = navigationItem()->rightBarButtonItem();
    if (listMode() == CatalogueModeBrowse) {
        presentTip(1, uiText("TippExerciseAdd", "Tap here to add new exercise or edit existing ones."), right);
        platform::TabBarController* tabs = tabBarController();
        platform::TabBar* bar = tabs ? tabs->tabBar() : nullptr;
        // Takes the widget under the middle of the last tab: with 5 tabs, the rectangle of index
        // 4. The count is tested first, as an empty bar would ask for index -1. If no child lies
        // there, childAt() gives null and the tip is left out.
        QWidget* lastTab = bar && bar->count() > 0 ? bar->childAt(bar->tabRect(bar->count() - 1).center()) : nullptr;
        presentTip(2, uiText("DisableTipps", "You can disable tipps in settings."), lastTab, tabs ? tabs->view() : nullptr);
        return;
    }
    presentTip(1,
               uiText("SaveExerciseTipp",
                      "Don't forget to click the save button to add selected exercises to workout."),
               right);
    // Points at the picture of the cell filled last; if no row was built, there is no cell and no
    // second tip.
    presentTip(2, uiText("SelectExerciseTipp", "Select exercises you want to add to your workout."),
               m_lastCell ? m_lastCell->imageView() : nullptr, view());
}

void ExerciseListViewController::showSecondTipp()
{
    // If editing ended during the wait, the left button is already gone and presentTip() drops the
    // bubble.
    presentTip(3, uiText("TippAddNewExercise", "Tap here to add new exercise."), navigationItem()->leftBarButtonItem());
}
