/*
 * Lists the rows of one workout, exercises and header rows alike, and lets the user log, edit,
 * order and share them. reloadTable() reads the rows and today's logs into m_rows and m_todayLogs,
 * and the table methods draw from these copies. A deletion reaches the database before the list,
 * and a failed move is followed by a fresh read. Three modes decide what a tap does and what a row
 * shows: normal, table editing and target entry (m_targetEditingActive). The sheets report a save
 * through a notification, which starts a new read.
 */
#include "workouts/WorkoutExerciseListViewController.h"

#include "workouts/SeparatorAddViewController.h"
#include "workouts/TargetSetsRepsViewController.h"
#include "workouts/WorkoutScreens.h"

#include "catalogue/ExerciseDetailViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "core/ProductLink.h"
#include "core/RunState.h"
#include "core/TextFormat.h"
#include "core/db/LocalWallClock.h"
#include "core/shell/GestureHints.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ClearLabelsCellView.h"
#include "core/widgets/TableScreenshot.h"
#include "logging/ExerciseAddLogViewController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/gestures/PopTipView.h"
#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/ActivityViewController.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QDir>

using namespace platform;

namespace {

// Each kind of row has its own reuse identifier, because a recycled cell keeps the style, fonts
// and colours it was created with.
const QString kEntryCell = QStringLiteral("Cell");
const QString kHeaderCell = QStringLiteral("HeaderCell");
const QString kBlankCell = QStringLiteral("BlankCell");

QString yesNo(bool value) { return value ? QStringLiteral("YES") : QStringLiteral("NO"); }

} // namespace

// The style argument is ignored: the list is Plain whatever the caller passes. The bar buttons are
// made once here and later only swapped in and out of the navigation item as the mode changes.
WorkoutExerciseListViewController::WorkoutExerciseListViewController(TableViewStyle, QObject* owner)
    : TableViewController(TableViewStyle::Plain, owner)
{
    m_actionButton = BarButtonItem::withImage(QStringLiteral("ActionButton"), BarButtonItemStyle::Bordered, this);
    m_actionButton->setAccessibilityLabel(uiText("Actions", "Actions"));
    // Off until setWorkoutName() brings a name that is not empty. motionShakeEnded() also reads
    // this state to decide whether a shake may start editing.
    m_actionButton->setEnabled(false);
    connect(m_actionButton, &BarButtonItem::triggered, this, [this] { WorkoutAction(); });
    m_doneEditingButton = new BarButtonItem(SystemItem::Done, this);
    connect(m_doneEditingButton, &BarButtonItem::triggered, this, [this] { stopEeditingTable(); });
    m_doneTargetsButton = new BarButtonItem(SystemItem::Done, this);
    connect(m_doneTargetsButton, &BarButtonItem::triggered, this, [this] { stopEnteringTargets(); });
    m_addButton = new BarButtonItem(SystemItem::Add, this);
    m_addButton->setAccessibilityLabel(uiText("AddExercises", "Add Exercises"));
    connect(m_addButton, &BarButtonItem::triggered, this, [this] { addExercise(); });

    m_menu = new DropDownMenu(this);
    m_menu->setItemsAlignedRight(true);
    m_menu->setCloseImageName(QStringLiteral("closex"));
    m_menu->addItem(uiText("Edit", "Edit"), QStringLiteral("704-compose_orange"), [this] { startEeditingTable(); });
    m_menu->addItem(uiText("AddExercises", "Add Exercises"), QStringLiteral("709-plus_orange"),
                    [this] { addExercise(); });
    m_menu->addItem(uiText("AddnewHeader", "Add new header"), QStringLiteral("831-stack-2_orange"),
                    [this] { insertSeparator(); });
    m_menu->addItem(uiText("TargetSetsReps", "Enter target sets and reps."), QStringLiteral("784-target_orange"),
                    [this] { startEnteringTargets(); });
    m_menu->addItem(uiText("Share", "Share"), QStringLiteral("702-share_orange"), [this] { actionSheetShare(); });

    navigationItem()->setBackBarButtonItem(
        new BarButtonItem(uiText("BackButton", "Back"), BarButtonItemStyle::Bordered, this));
    navigationItem()->setRightBarButtonItem(m_actionButton);
}

WorkoutExerciseListViewController::~WorkoutExerciseListViewController()
{
    // The delayed tips call captures this object, so it must not run after the destructor.
    Scheduler::main().cancelAll(this);
    dismissTips(false);
}

void WorkoutExerciseListViewController::setWorkoutName(const QString& name)
{
    m_workoutName = name;
    m_actionButton->setEnabled(!name.isEmpty());
}

void WorkoutExerciseListViewController::viewDidLoad()
{
    TableView* table = tableView();
    table->setBackgroundBrush(AppLook::listBackground());
    // Without this a tap on a header during editing would not reach
    // tableViewDidSelectRowAtIndexPath(), which opens the sheet for renaming it.
    table->setAllowsSelectionDuringEditing(true);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    reloadTable();

    // One handler serves both notifications. The rows are read again from the database each time,
    // since the handler takes nothing but the name from the notification.
    const auto reload = [this](const Notification& n) {
        ConsoleLog::log(QStringLiteral("Notification nLogAdded: %1").arg(n.name));
        reloadTable();
    };
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, QStringLiteral("nLogAdded"), reload);
    center.addObserver(this, QStringLiteral("DismissPopOver"), reload);

    showPencilHintOnce();
}

void WorkoutExerciseListViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    reloadTable();
    // The read just above may have set m_broken. Clearing it after the alert gives one alert per
    // appearance; as long as broken rows remain, the next read sets it again.
    if (m_broken) {
        ConsoleLog::log(QStringLiteral("broken exercises detected"));
        auto* alert = new AlertController(
            uiText("BrokenWorkoutTitle", "System Error detected"),
            uiText("BrokenWorkoutMessage",
                   "Please delete all marked exercises from your workout and add them again. Otherwise the app will "
                   "not work properly. Your logs and other data will not be changed."),
            AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Cancel);
        presentViewController(alert, true);
        m_broken = false;
    } else {
        ConsoleLog::log(QStringLiteral("NO broken exercises"));
    }
    if (UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps"))) {
        dismissTips(false);
        // The wait is cancelled by viewWillDisappear(), so the tips do not come up after the user
        // has left this screen.
        Scheduler::main().after(600, this, [this] { showTips(); });
    }
}

void WorkoutExerciseListViewController::viewDidAppear(bool animated)
{
    TableViewController::viewDidAppear(animated);
    tableView()->reloadData();
}

void WorkoutExerciseListViewController::viewWillDisappear(bool animated)
{
    TableViewController::viewWillDisappear(animated);
    Scheduler::main().cancelAll(this);
    dismissTips(true);
}

void WorkoutExerciseListViewController::reloadTable()
{
    if (m_workoutName.isEmpty()) {
        m_rows.clear();
        m_todayLogs.clear();
    } else {
        const WorkoutRowsData::Contents contents = m_data.readWorkout(m_workoutName);
        m_rows = contents.rows;
        m_todayLogs = contents.todayLogs;
        // The mark is sticky: a later read without broken rows does not clear it, so a finding
        // made while the screen is hidden still leads to the alert in viewWillAppear().
        m_broken = m_broken || contents.broken;
    }
    if (isViewLoaded()) {
        tableView()->reloadData();
        showPencilHintOnce();
    }
}

InterfaceOrientationMask WorkoutExerciseListViewController::supportedInterfaceOrientations() const
{
    return WorkoutScreens::orientations();
}

// --- Modes and the menu ---

void WorkoutExerciseListViewController::WorkoutAction()
{
    if (m_workoutName.isEmpty())
        return;
    m_menu->presentFromViewController(this, true);
}

void WorkoutExerciseListViewController::showActionButton(bool animated)
{
    navigationItem()->setRightBarButtonItem(m_actionButton, animated);
}

// Rebuilds the cells on screen after a change of mode, because their detail text, pencil and
// height depend on it. Rows outside the screen get the new look when they are scrolled in.
void WorkoutExerciseListViewController::refreshVisibleRows()
{
    TableView* table = tableView();
    table->beginUpdates();
    table->reloadRowsAtIndexPaths(table->indexPathsForVisibleRows(), TableViewRowAnimation::Middle);
    table->endUpdates();
    ConsoleLog::log(QStringLiteral("targetEditingActive %1").arg(yesNo(m_targetEditingActive)));
}

void WorkoutExerciseListViewController::startEeditingTable()
{
    // Editing is switched on before the refresh, because row heights depend on it: header rows
    // grow from 25 to 45 while the table is editing.
    setEditing(true, true);
    navigationItem()->setRightBarButtonItem(m_doneEditingButton, true);
    navigationItem()->setLeftBarButtonItem(m_addButton, true);
    refreshVisibleRows();
}

void WorkoutExerciseListViewController::stopEeditingTable()
{
    setEditing(false, true);
    showActionButton(true);
    navigationItem()->setLeftBarButtonItem(nullptr, true);
    refreshVisibleRows();
}

// A shake switches table editing on or off, as the menu's Edit and the Done button do. The result
// tells the caller whether the shake was used.
bool WorkoutExerciseListViewController::motionShakeEnded()
{
    if (isEditing())
        stopEeditingTable();
    else if (m_actionButton->isEnabled())
        startEeditingTable();
    else
        return false; // no workout to edit: the menu is off, and so is the shake
    Analytics::logEvent(QStringLiteral("Shaking Workout Exercise List"));
    return true;
}

void WorkoutExerciseListViewController::startEnteringTargets()
{
    // Set before refreshVisibleRows(), so that the rebuilt cells show the prompt in place of their
    // targets and pencil.
    m_targetEditingActive = true;
    // Table editing has to be off, because a tap is tested for editing first and would not reach
    // the target sheet.
    setEditing(false, true);
    navigationItem()->setRightBarButtonItem(m_doneTargetsButton, true);
    navigationItem()->setHidesBackButton(true, true);
    refreshVisibleRows();
}

void WorkoutExerciseListViewController::stopEnteringTargets()
{
    m_targetEditingActive = false;
    setEditing(false, true);
    showActionButton(true);
    navigationItem()->setHidesBackButton(false, true);
    refreshVisibleRows();
}

void WorkoutExerciseListViewController::addExercise()
{
    NavigationController* navigation = navigationController();
    if (m_workoutName.isEmpty() || !navigation)
        return;
    auto* menu = new ExerciseViewController(TableViewStyle::Plain);
    menu->setWorkoutName(m_workoutName);
    // The menu's own Done is the way back.
    menu->navigationItem()->setHidesBackButton(true);
    // Where the picked exercises start; the list numbers them after every row of the workout.
    if (RunState* state = RunState::current())
        state->setOrder_nr(m_rows.size());
    navigation->pushViewController(menu, true);
    ConsoleLog::log(QStringLiteral("addExercise Methode"));
    // The list leaves editing without animation, as the pushed screen takes its place, and
    // restores its bar so that the user comes back to a list that is not being edited.
    setEditing(false, false);
    showActionButton(false);
    navigationItem()->setLeftBarButtonItem(nullptr);
}

void WorkoutExerciseListViewController::insertSeparator()
{
    if (m_workoutName.isEmpty())
        return;
    // The sheet numbers the new header after every row of the workout when it saves.
    SeparatorAddViewController::present(this, m_workoutName);
}

QString WorkoutExerciseListViewController::shareMessage(const QString& workoutName)
{
    // The name is an argument, never part of the format: its own "%@" or quotes stay as typed.
    return TextFormat::fill(
        uiText("WorkoutShareMessage", "Here is my workout \"%@\". Created with Tolvane for iOS"), {workoutName});
}

QString WorkoutExerciseListViewController::screenshotPath() { return TableScreenshot::path(); }

bool WorkoutExerciseListViewController::makeScreenshot()
{
    return TableScreenshot::write(tableView(), QStringLiteral("the workout"));
}

void WorkoutExerciseListViewController::actionSheetShare()
{
    if (m_workoutName.isEmpty())
        return;
    // A picture that could not be written leaves the file of an earlier share, which is not this one.
    const bool written = makeScreenshot();
    QList<ActivityItem> items {ActivityItem::fromText(shareMessage(m_workoutName))};
    // A null picture covers two cases: the write failed, or the file could not be loaded as an
    // image. The text and, if there is one, the product link are shared either way.
    const QImage picture = written ? QImage(screenshotPath()) : QImage();
    if (!picture.isNull())
        items << ActivityItem::fromImage(picture, QStringLiteral("screenshot.png"));
    else
        ConsoleLog::log(QStringLiteral("The workout is shared without its picture."));
    if (const auto link = ProductLink::url())
        items << ActivityItem::fromUrl(*link);

    auto* sheet = new ActivityViewController(items);
    sheet->setExcludedActivityTypes({Activity::typeAssignToContact(), Activity::typeCopyToPasteboard()});
    sheet->setAnalyticsPrefix(QStringLiteral("Share Workout with "));
    if (m_sharePopover)
        m_sharePopover->dismissPopoverAnimated(false);
    m_sharePopover = sheet->presentFrom(this, navigationItem()->rightBarButtonItem(), true);
}

// --- The table ---

int WorkoutExerciseListViewController::tableViewNumberOfRowsInSection(TableView*, int)
{
    // The table's row count is the size of m_rows, so a change to m_rows must be followed by a
    // matching update or reload of the table.
    return int(m_rows.size());
}

TableViewCell* WorkoutExerciseListViewController::tableViewCellForRowAtIndexPath(TableView* table,
                                                                                  const IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_rows.size()) {
        // A table that asks beyond the list (it changed under it) gets a blank row, never a crash.
        ConsoleLog::log(QStringLiteral("No workout row at index %1 of %2").arg(indexPath.row).arg(m_rows.size()));
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kBlankCell);
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Default, kBlankCell);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        return cell;
    }
    const WorkoutEntryRow& row = m_rows.at(indexPath.row);
    if (row.isSeparator()) {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kHeaderCell);
        if (!cell) {
            cell = new ClearLabelsCellView(TableViewCellStyle::Value1, kHeaderCell);
            cell->setBackgroundColor(Qt::transparent);
            cell->textLabel()->setBackgroundColor(Qt::transparent);
            cell->textLabel()->setFont(AppLook::helveticaNeue(18));
            cell->textLabel()->setTextColor(AppLook::sectionHeaderText());
            cell->textLabel()->setAlignment(Qt::AlignCenter);
        }
        cell->textLabel()->setText(row.name);
        cell->setSelectionStyle(TableViewCellSelectionStyle::None);
        auto* empty = new QWidget;
        empty->resize(0, 0);
        cell->setAccessoryView(empty); // no pencil on a header
        return cell;
    }
    TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kEntryCell);
    if (!cell) {
        cell = new ClearLabelsCellView(TableViewCellStyle::Subtitle, kEntryCell);
        cell->textLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell->textLabel()->setFont(AppLook::helveticaNeue(17));
        cell->textLabel()->setTextColor(AppLook::darkGrayText());
        cell->detailTextLabel()->setFont(AppLook::helveticaNeueLight(13));
        cell->detailTextLabel()->setTextColor(AppLook::darkGrayText());
        cell->setBackgroundColor(AppLook::cellBackground());
    }
    // Runs for new and recycled cells alike, since a recycled one still carries the text, icon and
    // accessory of another row.
    configureEntryCell(cell, row);
    return cell;
}

// Fills an entry cell for the current mode. In target mode a prompt takes the place of the stored
// targets and there is no pencil, so logging cannot be started from the row.
void WorkoutExerciseListViewController::configureEntryCell(TableViewCell* cell, const WorkoutEntryRow& row)
{
    cell->textLabel()->setText(row.name);
    cell->setImageName(row.icon);
    cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
    if (m_targetEditingActive) {
        cell->detailTextLabel()->setText(uiText("TargetSetsReps", "Enter target sets and reps."));
        cell->setAccessoryView(nullptr);
    } else {
        cell->detailTextLabel()->setText(row.targetsText());
        auto* pencil = new Button;
        pencil->resize(60, 45);
        pencil->setImageContentMode(ContentMode::ScaleAspectFit);
        // The logs are looked up by exercise name, not by row: if a workout holds "Squat" twice,
        // one log of today fills the pencil in both rows.
        pencil->setBackgroundImage(m_todayLogs.contains(row.name) ? QStringLiteral("pencil_filled")
                                                                 : QStringLiteral("pencil"));
        pencil->setAccessibilityLabel(uiText("LogSets", "Log sets"));
        pencil->setAccessibleDescription(m_todayLogs.contains(row.name) ? uiText("LoggedToday", "Logged today")
                                                                        : uiText("NotLoggedToday", "Not logged today"));
        // The row under the button at the time of the tap, as rows move and go.
        connect(pencil, &Button::clicked, this, [this, pencil] {
            if (const auto path = tableView()->indexPathForWidget(pencil))
                tableViewAccessoryButtonTappedForRowWithIndexPath(tableView(), *path);
        });
        cell->setAccessoryView(pencil);
    }
    // Remembers the entry cell filled last; showTips() takes the pencil to point at from it.
    m_cell = cell;
}

// Header rows are 25 high and entries 45. While the table is editing all rows are 45, as is an
// index outside the list.
int WorkoutExerciseListViewController::tableViewHeightForRowAtIndexPath(TableView* table, const IndexPath& indexPath)
{
    if (table->isEditing() || indexPath.row < 0 || indexPath.row >= m_rows.size())
        return 45;
    return m_rows.at(indexPath.row).isSeparator() ? 25 : 45;
}

// Deletes one row by name and key. A row without a key is refused with the same message as a
// failed delete, as nothing in the database could be addressed.
void WorkoutExerciseListViewController::tableViewCommitEditingStyleForRowAtIndexPath(TableView* table,
                                                                                     TableViewCellEditingStyle style,
                                                                                     const IndexPath& indexPath)
{
    if (style != TableViewCellEditingStyle::Delete || indexPath.row >= m_rows.size())
        return;
    const WorkoutEntryRow row = m_rows.at(indexPath.row);
    const auto key = row.key();
    // The row stays on the screen unless it is gone from the database too.
    if (!key || !m_data.deleteExerciseFromTableWorkoutwithNameWorkoutID(row.name, *key)) {
        WorkoutScreens::showStatusMessage(uiText("RowNotDeleted", "The row could not be deleted. Please try again."));
        return;
    }
    // m_rows shrinks before the table is told, because the table takes its row count from it: with
    // 5 rows, deleting one must leave it reporting 4 during the update.
    m_rows.removeAt(indexPath.row);
    table->beginUpdates();
    table->deleteRowsAtIndexPaths({indexPath}, TableViewRowAnimation::Right);
    table->endUpdates();
    table->reloadData();
}

IndexPath WorkoutExerciseListViewController::tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(
    TableView*, const IndexPath&, const IndexPath& proposed)
{
    // Keeps a drag inside the list. With 5 rows last is 4, so a proposed row 5 becomes 4; a target
    // in another section also goes to the last row. For an empty list last is -1 and max() gives
    // 0.
    const int last = int(m_rows.size()) - 1;
    if (proposed.section != 0 || proposed.row > last)
        return IndexPath::forRow(std::max(0, last), 0);
    return proposed;
}

void WorkoutExerciseListViewController::tableViewMoveRowAtIndexPathToIndexPath(TableView*, const IndexPath& from,
                                                                               const IndexPath& to)
{
    if (from.row >= m_rows.size() || to.row >= m_rows.size())
        return;
    QList<WorkoutEntryRow> moved = m_rows;
    // move() shifts the rows between the two places: moving 0 to 2 in A, B, C, D gives B, C, A, D.
    moved.move(from.row, to.row);
    m_rows = moved;
    // The new order is passed as the sequence of the list; the orderNr of each row still has its
    // old value during the write.
    if (!m_data.writeOrder(m_rows)) {
        // Whatever did get written, the list shows the order that is stored.
        WorkoutScreens::showStatusMessage(uiText("OrderNotSaved", "The new order could not be saved. Please try again."));
        reloadTable();
        return;
    }
    // Done only after a successful write, so that the numbers in memory change along with the
    // stored order: the rows B, C, A, D now carry 0, 1, 2, 3.
    for (qsizetype i = 0; i < m_rows.size(); ++i)
        m_rows[i].orderNr = QString::number(i);
}

// What a tap does depends on the mode, tested in this order: table editing renames a header and
// ignores entries, target mode opens the target sheet, and the normal mode opens the exercise.
// Outside editing, headers do nothing.
void WorkoutExerciseListViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row >= m_rows.size())
        return;
    const WorkoutEntryRow row = m_rows.at(indexPath.row);
    if (table->isEditing()) {
        const auto key = row.key();
        if (row.isSeparator() && key)
            SeparatorAddViewController::presentForRenaming(this, m_workoutName, *key, row.name);
        return;
    }
    if (!row.isEntry())
        return;
    if (m_targetEditingActive) {
        m_selectedRow = indexPath.row;
        TargetSetsRepsViewController::present(this, row);
        return;
    }
    openExerciseDetail(row);
}

void WorkoutExerciseListViewController::openExerciseDetail(const WorkoutEntryRow& row)
{
    // The exercise name travels through RunState, since the detail screen below is given only the
    // workout name and a title. It is set even when the check below stops the method.
    if (RunState* state = RunState::current())
        state->setExerciseNameForDB(row.name);
    NavigationController* navigation = navigationController();
    if (row.isBroken() || !navigation)
        return; // an exercise that is gone has no detail
    auto* detail = new ExerciseDetailViewController;
    detail->setWorkoutName(m_workoutName);
    detail->setTitle(uiText("ExerciseDetails", "Exercise Details"));
    ConsoleLog::log(QStringLiteral("WorkoutName in WorkoutExerciseListViewController: %1").arg(m_workoutName));
    navigation->pushViewController(detail, true);
}

// Pencil taps arrive here through the closure set in configureEntryCell(). Header rows and indexes
// beyond the list are ignored, so openSetLogging() can use its row without a check.
void WorkoutExerciseListViewController::tableViewAccessoryButtonTappedForRowWithIndexPath(TableView*,
                                                                                          const IndexPath& indexPath)
{
    if (indexPath.row < m_rows.size() && m_rows.at(indexPath.row).isEntry())
        openSetLogging(indexPath.row);
}

// Opens logging for the row at this index, which the caller must have checked. The screen receives
// the whole list along with the index. On a tablet it is anchored to the row; on a phone it gets
// no anchor and no popover is kept.
void WorkoutExerciseListViewController::openSetLogging(int row)
{
    const bool pad = Device::current().isPad();
    // A phone has nothing to log for an entry whose exercise is gone; the tablet's popover opens anyway.
    if (!pad && m_rows.at(row).isBroken())
        return;
    const QDateTime today = LocalWallClock::now();
    ConsoleLog::log(QStringLiteral("addLog.dateForDB: %1").arg(today.toString(Qt::ISODate)));
    auto* screen = ExerciseAddLogViewController::forWorkoutRows(m_workoutName, m_rows, row, today);
    if (!pad) {
        ExerciseAddLogViewController::show(screen, this, QRect(), nullptr, PopoverArrowDirection::Right);
        return;
    }
    if (m_popoverController)
        m_popoverController->dismissPopoverAnimated(false);
    // The row where it is drawn now: the table may be scrolled.
    const QRect rowRect = tableView()->mapFromContent(tableView()->rectForRowAtIndexPath(IndexPath::forRow(row, 0)));
    // A strip 10 wide that starts 50 before the right edge of the row: for a row at left 0 and 700
    // wide it runs from 650 to 660. The popover is anchored to this strip, not to the whole row.
    const QRect anchor(rowRect.left() + rowRect.width() - 50, rowRect.top(), 10, rowRect.height());
    m_popoverController = ExerciseAddLogViewController::show(screen, this, anchor, tableView(), PopoverArrowDirection::Right);
}

// --- Hints and tips ---

void WorkoutExerciseListViewController::showPencilHintOnce()
{
    // Once there is a workout to show: an empty tablet detail has no pencil to point at.
    UserDefaults& defaults = UserDefaults::standard();
    // This is a copy of all hint flags. The new flag is added to it and the whole map is written
    // back, so the other hints keep theirs.
    QVariantMap hints = defaults.dictionaryForKey(QLatin1String(kTippsDictionary));
    // reloadTable() calls this each time the view is loaded, so the stored flag must stop repeats.
    if (m_workoutName.isEmpty() || hints.value(QLatin1String(kGestureClickPencil)).toBool())
        return;
    GestureHint::present({GestureHintKind::TapPencil}, QLatin1String(kGestureClickPencil));
    hints.insert(QLatin1String(kGestureClickPencil), true);
    defaults.setObject(QLatin1String(kTippsDictionary), hints);
    defaults.synchronize();
}

void WorkoutExerciseListViewController::showTips()
{
    dismissTips(false);
    m_tipp1 = new PopTipView(uiText("TippAddExercisesToWorkout",
                                    "Tap here to add exercises to your workout or edit existing ones."),
                             view());
    m_tipp1->presentPointingAtBarButtonItem(navigationItem()->rightBarButtonItem(), true);
    // The pencil comes from the cell filled last. It is missing in target mode, and no entry cell
    // may have been filled yet, so both steps are checked for null.
    QWidget* pencil = m_cell ? m_cell->accessoryView() : nullptr;
    if (m_rows.isEmpty() || !pencil || !pencil->isVisible())
        return;
    m_tipp2 = new PopTipView(uiText("TippAddLog", "Tap the pencil to add log for the exercise."), view());
    m_tipp2->presentPointingAtView(pencil, view(), true);
    m_tipp1->dismissAnimated(false);
}

void WorkoutExerciseListViewController::dismissTips(bool animated)
{
    for (PopTipView* tip : {m_tipp1.data(), m_tipp2.data()})
        if (tip)
            tip->dismissAnimated(animated);
}
