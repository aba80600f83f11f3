/*
 * Runs the list of workouts in two modes. In the workouts tab a tap opens a workout, or its form
 * while editing, and rows can be deleted and dragged; with m_addingToWorkout set, a tap only ticks
 * a workout and Save appends m_exerciseArray to it. The names are read from the file whenever the
 * screen is about to appear, and the table is filled from that array. Deletes and new orders are
 * written through WorkoutListData, and the tick is kept as name plus row so that it can follow its
 * workout. On a tablet the rows screen in the split view's detail is kept in step.
 */
#include "workouts/WorkoutViewController.h"

#include "core/shell/GestureHints.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "workouts/WorkoutAddViewController.h"
#include "workouts/WorkoutExerciseListViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

using platform::ConsoleLog;
using platform::IndexPath;
using platform::uiText;

namespace {

constexpr qint64 kFirstTipsDelayMSecs = 1500;
constexpr qint64 kTipsAfterModeChangeMSecs = 600;
const QString kCellIdentifier = QStringLiteral("Cell");

bool showTipps() { return platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps")); }

} // namespace

// The style passed in is not used: the list is plain whatever the caller asks for.
WorkoutViewController::WorkoutViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
    setTitle(uiText("WORKOUTS", "Workouts"));
}

qint64 WorkoutViewController::selectedIndex() const
{
    return m_tickedName ? qint64(m_tickedRow) : kNoSelection;
}

platform::InterfaceOrientationMask WorkoutViewController::supportedInterfaceOrientations() const
{
    return platform::Device::current().isPad() ? platform::orientation::landscape()
                                               : platform::InterfaceOrientationMask(platform::InterfaceOrientationFlag::Portrait);
}

void WorkoutViewController::viewDidLoad()
{
    TableViewController::viewDidLoad();
    platform::Analytics::logEvent(QStringLiteral("Selected View: Workout"));
    platform::TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    table->setSeparatorStyle(platform::TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(kRowHeight);
    // Rows must stay tappable in editing mode, because a tap there opens the workout's form.
    table->setAllowsSelectionDuringEditing(true);
    m_cellSelected = false;
    SharedStatusBarMessage::registerStyle();

    platform::NavigationItem* item = navigationItem();
    // The mode has to be set before the view loads, since the bar is built only here. The Edit and
    // Done buttons exist only outside adding mode, so code that swaps them must check the mode
    // first.
    if (m_addingToWorkout) {
        auto* save = new platform::BarButtonItem(platform::SystemItem::Save, this);
        connect(save, &platform::BarButtonItem::triggered, this, [this] { addExerciseToWorkout(); });
        item->setRightBarButtonItem(save);
    } else {
        m_editButton = new platform::BarButtonItem(platform::SystemItem::Edit, this);
        connect(m_editButton, &platform::BarButtonItem::triggered, this, [this] { startEeditingTable(); });
        m_doneButton = new platform::BarButtonItem(platform::SystemItem::Done, this);
        connect(m_doneButton, &platform::BarButtonItem::triggered, this, [this] { stopEeditingTable(); });
        auto* add = new platform::BarButtonItem(platform::SystemItem::Add, this);
        add->setAccessibilityLabel(platform::uiText("AccessibilityNewWorkout", "New workout"));
        connect(add, &platform::BarButtonItem::triggered, this, [this] { insertNewWorkout(); });
        item->setRightBarButtonItem(m_editButton, true);
        item->setLeftBarButtonItem(add, true);
    }
    m_tickedName.reset();
    m_tickedRow = -1;
    showGestureHints();
}

// Each hint once: its flag in "kTippsDictionary" is set when it has been asked for.
void WorkoutViewController::showGestureHints()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const QString dictionaryKey = QLatin1String(kTippsDictionary);
    // The whole dictionary is read, added to and written back, so flags set for other hints are
    // kept.
    QVariantMap flags = defaults.dictionaryForKey(dictionaryKey);
    const QString info = QLatin1String(kGestureClickWorkoutInfo);
    const QString pencil = QLatin1String(kGestureClickPencil);
    if (platform::Device::current().isPad()) {
        // The tablet shows both hints together, so either flag is enough to count the pair as
        // shown.
        if (flags.value(info).toBool() || flags.value(pencil).toBool())
            return;
        platform::GestureHint::present({platform::GestureHintKind::TapInfoButton, platform::GestureHintKind::TapPencil},
                                       QStringLiteral("iPadWorkout"));
        flags.insert(info, true);
        flags.insert(pencil, true);
    } else {
        if (flags.value(info).toBool())
            return;
        platform::GestureHint::present({platform::GestureHintKind::TapInfoButton}, info);
        flags.insert(info, true);
    }
    defaults.setObject(dictionaryKey, flags);
    defaults.synchronize();
}

// Tips are shown only where the list is the root of its tab's navigation, told by the tag 1.
bool WorkoutViewController::inWorkoutsTab() const
{
    platform::NavigationController* navigation = navigationController();
    return navigation && navigation->tabBarItem()->tag() == 1;
}

void WorkoutViewController::readWorkouts()
{
    // A failed read is shown as an empty list, which also drops the tick below.
    m_workoutNameArray = m_data.getAllWorkoutsFromTableWorkout().value_or(QStringList());
    // The tick follows its workout: the same row while it still holds that name, else the name's
    // row, else none (the workout is gone).
    if (m_tickedName && m_workoutNameArray.value(m_tickedRow) != *m_tickedName) {
        // A row past the end of a shortened list yields an empty text in the test above, not an
        // error, so that case normally lands here too. With "Legs" ticked at row 2 and the list
        // now Legs, Push, Pull, the tick moves to row 0.
        m_tickedRow = int(m_workoutNameArray.indexOf(*m_tickedName));
        if (m_tickedRow < 0)
            m_tickedName.reset();
    }
}

void WorkoutViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    readWorkouts();
    tableView()->reloadData();
    if (inWorkoutsTab() && showTipps()) {
        // This also cancels a tip still waiting, so coming back quickly starts the delay afresh.
        m_tips.dismissAll(false);
        m_tips.showFirstAfter(kFirstTipsDelayMSecs);
    }
    // On a tablet the detail shows the first workout once, without a tap.
    if (platform::Device::current().isPad() && !m_addingToWorkout && !m_cellSelected && !m_workoutNameArray.isEmpty()) {
        // The flag is set only once there is a workout to open, so a tablet that starts with an
        // empty list still opens the first one on a later appearance.
        m_cellSelected = true;
        tableView()->selectRowAtIndexPath(IndexPath::forRow(0, 0), true, platform::TableViewScrollPosition::None);
        // Selecting a row in code is followed by a direct call of the tap handler, so the first
        // workout opens by the same path as a tap.
        tableViewDidSelectRowAtIndexPath(tableView(), IndexPath::forRow(0, 0));
    }
}

void WorkoutViewController::viewDidAppear(bool animated)
{
    TableViewController::viewDidAppear(animated);
    tableView()->reloadData();
}

void WorkoutViewController::viewWillDisappear(bool animated)
{
    TableViewController::viewWillDisappear(animated);
    m_tips.dismissAll(true);
}

int WorkoutViewController::tableViewNumberOfRowsInSection(platform::TableView*, int)
{
    return int(m_workoutNameArray.size());
}

platform::TableViewCell* WorkoutViewController::tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                                               const IndexPath& path)
{
    // A reused cell may have served another row, so the text and accessory are set on each call,
    // while the fonts, colours and icon, equal for every row, are set only when the cell is made.
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCellStyle::Default, kCellIdentifier);
        cell->setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
        cell->setBackgroundColor(AppLook::cellBackground());
        cell->textLabel()->setFont(AppLook::helveticaNeue(17));
        cell->textLabel()->setTextColor(AppLook::darkGrayText());
        cell->setImageName(QStringLiteral("809-clipboard"));
    }
    cell->textLabel()->setText(m_workoutNameArray.value(path.row));
    if (m_addingToWorkout)
        cell->setAccessoryType(path.row == selectedIndex() ? platform::TableViewCellAccessoryType::Checkmark
                                                           : platform::TableViewCellAccessoryType::None);
    else
        cell->setAccessoryType(platform::TableViewCellAccessoryType::DetailButton);
    return cell;
}

// Changes the marks of visible cells in place, without a reload; rows that scroll in later get
// theirs from tableViewCellForRowAtIndexPath.
void WorkoutViewController::refreshTicks()
{
    platform::TableView* table = tableView();
    for (platform::TableViewCell* cell : table->visibleCells()) {
        if (const auto path = table->indexPathForCell(cell))
            cell->setAccessoryType(path->row == selectedIndex() ? platform::TableViewCellAccessoryType::Checkmark
                                                                : platform::TableViewCellAccessoryType::None);
    }
}

void WorkoutViewController::tick(int row)
{
    // Name and row must change together: selectedIndex relies on the name to know that there is a
    // tick, and on the row to say where.
    m_tickedName = m_workoutNameArray.value(row);
    m_tickedRow = row;
    refreshTicks();
    ConsoleLog::log(QStringLiteral("selected Workout: %1").arg(m_workoutName));
}

void WorkoutViewController::tableViewDidSelectRowAtIndexPath(platform::TableView* table, const IndexPath& path)
{
    // The highlight is taken away first, so it does not linger in any of the three outcomes below.
    table->deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= m_workoutNameArray.size())
        return;
    m_workoutName = m_workoutNameArray[path.row];
    // Adding mode is tested before editing, so a tap there can only tick and never leaves the
    // screen.
    if (m_addingToWorkout) {
        tick(path.row);
        return;
    }
    if (isEditing()) {
        openForm(m_workoutName);
        return;
    }
    openWorkout(path.row);
}

void WorkoutViewController::tableViewAccessoryButtonTappedForRowWithIndexPath(platform::TableView*, const IndexPath& path)
{
    // The detail button opens the form whether or not the list is being edited.
    if (path.row >= 0 && path.row < m_workoutNameArray.size())
        openForm(m_workoutNameArray[path.row]);
}

void WorkoutViewController::openForm(const QString& name)
{
    auto* form = new WorkoutAddViewController;
    form->setWorkoutName(name);
    // A tablet's detail showing the workout follows its new name (back at its rows, as after a
    // tap), so that rows added and sets logged there go to the renamed workout, not to a name
    // that no workout carries any more.
    connect(form, &WorkoutAddViewController::workoutRenamed, this, [this](const QString& oldName, const QString& newName) {
        // The detail is first looked at without popping, so that renaming one workout does not
        // disturb a detail showing another. An empty title is what clearDetail leaves behind and
        // means that no workout is on display.
        WorkoutExerciseListViewController* shown = detailRowsScreen(false);
        if (!shown || shown->workoutName() != oldName || shown->title().isEmpty())
            return;
        // Only now, with the renamed workout known to be the one shown, is the detail taken back
        // to its rows.
        WorkoutExerciseListViewController* rows = detailRowsScreen(true);
        rows->setWorkoutName(newName);
        rows->setTitle(newName);
        rows->reloadTable();
    });
    // Editing ends before the form goes up, so the list is back in its normal mode on return.
    stopEeditingTable();
    if (platform::NavigationController* navigation = navigationController())
        navigation->pushViewController(form, true);
    else
        delete form;
}

void WorkoutViewController::openWorkout(int row)
{
    const QString name = m_workoutNameArray[row];
    ConsoleLog::log(QStringLiteral("selected Workout: %1").arg(name));
    // A tablet reuses the one rows screen already in the detail, whereas a phone pushes a new one.
    // The phone test in the second branch matters when a tablet's detail is missing or holds
    // something else: nothing is pushed over the list there.
    if (WorkoutExerciseListViewController* detail = detailRowsScreen(true)) {
        detail->setWorkoutName(name);
        detail->setTitle(name);
        detail->reloadTable();
    } else if (platform::NavigationController* navigation = navigationController();
               navigation && !platform::Device::current().isPad()) {
        auto* rows = new WorkoutExerciseListViewController(platform::TableViewStyle::Plain);
        rows->setWorkoutName(name);
        rows->setTitle(name);
        navigation->pushViewController(rows, true);
    }
    platform::Analytics::logEvent(QStringLiteral("Selected View: Workout -> Workout Selected"));
}

// Gives the detail's navigation controller only on a tablet, and only when its root is a workout
// rows screen. In the other cases it is null, so callers leave a detail that belongs to something
// else alone.
platform::NavigationController* WorkoutViewController::workoutsDetail() const
{
    if (!platform::Device::current().isPad())
        return nullptr;
    platform::SplitViewController* split = splitViewController();
    auto* detail = split ? qobject_cast<platform::NavigationController*>(split->detailViewController()) : nullptr;
    return detail && qobject_cast<WorkoutExerciseListViewController*>(detail->rootViewController()) ? detail : nullptr;
}

WorkoutExerciseListViewController* WorkoutViewController::detailRowsScreen(bool popToRoot) const
{
    platform::NavigationController* detail = workoutsDetail();
    if (!detail)
        return nullptr;
    // The root is looked up after the pop and is the same screen either way; popToRoot only
    // decides whether screens above it are closed.
    if (popToRoot && detail->viewControllers().size() > 1)
        detail->popToRootViewController(true);
    return qobject_cast<WorkoutExerciseListViewController*>(detail->rootViewController());
}

// After any delete the detail goes back to its rows screen, untitled and without its action menu,
// until the next tap.
void WorkoutViewController::clearDetail()
{
    platform::NavigationController* detail = workoutsDetail();
    if (!detail)
        return;
    // Logged before the pop below, which would bring the count down to one.
    ConsoleLog::log(detail->viewControllers().size() > 1 ? QStringLiteral("ExerciseDetailViewController visible")
                                                         : QStringLiteral("ExerciseListViewController visible"));
    // The root's type was checked in workoutsDetail, so the result needs no null test here.
    WorkoutExerciseListViewController* rows = detailRowsScreen(true);
    // The empty title also tells the rename handler in openForm that this detail shows no workout.
    rows->setTitle(QString());
    // The action menu, not whatever is on the right: in editing or targets mode that is Done,
    // which must stay usable.
    if (platform::BarButtonItem* action = rows->actionButton())
        action->setEnabled(false);
    rows->reloadTable();
}

void WorkoutViewController::tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* table,
                                                                         platform::TableViewCellEditingStyle style,
                                                                         const IndexPath& path)
{
    if (style != platform::TableViewCellEditingStyle::Delete || path.row < 0 || path.row >= m_workoutNameArray.size())
        return;
    // A copy is needed, because the list entry it comes from is removed below while the name is
    // still being compared.
    const QString name = m_workoutNameArray[path.row];
    // The file comes first: when the delete fails, the list and the tick stay as they were.
    if (!m_data.deleteWorkoutFromTableWorkoutWithName(name)) {
        SharedStatusBarMessage::show(uiText("WorkoutNotDeleted", "The workout could not be deleted. Please try again."));
        return;
    }
    // Every row of that name went from the file, so every row of it goes from the list.
    QList<IndexPath> gone;
    // Going from the end keeps the indexes still to be visited valid, and prepending puts the
    // collected rows in rising order, numbered as they were before the delete. For A, B, A, C with
    // A deleted, rows 2 and 0 are removed in turn, leaving B, C and the paths 0 and 2.
    for (int i = int(m_workoutNameArray.size()) - 1; i >= 0; --i) {
        if (m_workoutNameArray[i] == name) {
            m_workoutNameArray.removeAt(i);
            gone.prepend(IndexPath::forRow(i, 0));
        }
    }
    if (m_tickedName == name) {
        m_tickedName.reset();
        m_tickedRow = -1;
    } else if (m_tickedName) {
        // The ticked workout is still there but may have moved up: ticked at row 3, it is at row 2
        // once row 0 is gone.
        m_tickedRow = int(m_workoutNameArray.indexOf(*m_tickedName));
    }
    // The names must already be gone from the array, because the table takes its row count from
    // it.
    table->deleteRowsAtIndexPaths(gone, platform::TableViewRowAnimation::Fade);
    refreshTicks();
    clearDetail();
}

void WorkoutViewController::tableViewMoveRowAtIndexPathToIndexPath(platform::TableView* table, const IndexPath& from,
                                                                   const IndexPath& to)
{
    QStringList moved = m_workoutNameArray;
    // The row is taken out and put in at its final index: moving row 0 of A, B, C to 2 gives B, C,
    // A.
    moved.move(from.row, to.row);
    m_workoutNameArray = moved;
    if (m_tickedName)
        m_tickedRow = int(m_workoutNameArray.indexOf(*m_tickedName));
    // A failed run may have saved some of the new numbers already, so the list is read again from
    // the file instead of just undoing the move.
    if (!m_data.writeOrder(m_workoutNameArray)) {
        SharedStatusBarMessage::show(uiText("WorkoutOrderNotSaved", "The new order could not be saved."));
        readWorkouts();
        table->reloadData();
    }
}

void WorkoutViewController::startEeditingTable()
{
    setEditing(true, true);
    navigationItem()->setRightBarButtonItem(m_doneButton, true);
    if (showTipps()) {
        m_tips.dismissFirst(true);
        // Scheduling the second tip also cancels a first tip still waiting, which dismissFirst
        // alone would leave to come up during editing.
        m_tips.showSecondAfter(kTipsAfterModeChangeMSecs);
    }
}

void WorkoutViewController::stopEeditingTable()
{
    // In adding mode the right-hand item is Save and no Edit button was made, so the bar must be
    // left alone.
    if (m_addingToWorkout) {
        setEditing(false, true);
        return;
    }
    // Noted before editing is switched off. The forms call this method even when the list was not
    // being edited, and then the first tips must not be scheduled again.
    const bool wasEditing = isEditing();
    setEditing(false, true);
    navigationItem()->setRightBarButtonItem(m_editButton, true);
    if (wasEditing && inWorkoutsTab() && showTipps()) {
        m_tips.dismissSecond(true);
        m_tips.showFirstAfter(kTipsAfterModeChangeMSecs);
    }
}

void WorkoutViewController::insertNewWorkout()
{
    auto* form = new WorkoutAddViewController;
    // The form gets the names as they stand now; workouts created later do not reach this copy.
    form->setWorkoutNameArray(m_workoutNameArray);
    form->setTitle(uiText("New", "New"));
    connect(form, &WorkoutAddViewController::workoutCreated, this, [this](const QString& name) {
        // The new name goes to the end only for the time being. The next read sorts by order
        // number, and a new workout's number 0 puts it at the top.
        m_workoutNameArray << name;
        tableView()->reloadData();
    });
    platform::NavigationController* navigation = navigationController();
    // A tablet pushes the form onto the list's own navigation; otherwise the form is presented in
    // a navigation controller of its own, which supplies its bar.
    if (platform::Device::current().isPad() && navigation) {
        navigation->pushViewController(form, true);
    } else {
        presentViewController(new platform::NavigationController(form), true);
    }
    stopEeditingTable();
}

// Returns true only when the entry was written. In the other cases the screen stays up with a
// message, so the user can choose again or retry.
bool WorkoutViewController::addExerciseToWorkout()
{
    // The tick decides the target, not m_workoutName, which keeps the last tapped name even after
    // readWorkouts has dropped the tick.
    if (!m_tickedName) {
        SharedStatusBarMessage::show(uiText("AlertSelectWorkout", "Please select workout first"));
        return false;
    }
    const QString notAdded = uiText("ExerciseNotAdded", "The exercise could not be added to the workout.");
    // The exercise is handed in from outside this class's own flow, so its absence is handled like
    // a failed insert.
    if (!m_exerciseArray) {
        SharedStatusBarMessage::show(notAdded);
        return false;
    }
    using Result = WorkoutListData::AddResult;
    switch (m_data.insertExerciseIntoWorkoutWithNameWithWorkoutExerciseNameWithExerciseMusclegroupAndExerciseID(
        *m_tickedName, m_exerciseArray->name, m_exerciseArray->musclegroup, m_exerciseArray->id)) {
    case Result::Added:
        SharedStatusBarMessage::show(uiText("AlertExerciseAdded", "Exercise was added to workout"));
        // Goes back to the previous screen only after success; the message is shown independently
        // of this one.
        if (platform::NavigationController* navigation = navigationController())
            navigation->popViewController(true);
        return true;
    case Result::WorkoutMissing:
        // Deleted elsewhere since the list was read: the list shows what there is now.
        SharedStatusBarMessage::show(uiText("WorkoutNotFound", "This workout no longer exists. Please select another one."));
        // The read drops the tick along with the missing workout, so another Save asks for a
        // selection first.
        readWorkouts();
        tableView()->reloadData();
        return false;
    case Result::Failed:
        break;
    }
    SharedStatusBarMessage::show(notAdded);
    return false;
}
