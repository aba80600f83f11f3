/*
 * Shows a fixed table of groups and leads from a row to its exercise list, or from a button to the
 * editor or out of picking. viewDidLoad reads the mode from the navigation stack and sets the
 * buttons by it, so the mode has to be on the stack before the view loads. In create-while-picking
 * mode it also remembers the stack in m_chainStack; endCreateChain later puts the stack's tag back
 * to picking, when the menu leaves or is destroyed. The static row functions map row numbers to
 * stored names, titles and icons.
 */
#include "catalogue/ExerciseViewController.h"

#include "catalogue/CatalogueMode.h"
#include "catalogue/CatalogueTableLook.h"
#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseListData.h"
#include "catalogue/ExerciseListViewController.h"
#include "catalogue/MuscleGroupNames.h"
#include "core/widgets/AppLook.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

using platform::BarButtonItem;
using platform::IndexPath;
using platform::NavigationController;
using platform::SystemItem;
using platform::TableView;
using platform::TableViewCell;
using platform::uiText;

namespace {

// Indexed by row, so the order has to follow MuscleGroupNames::all() shifted by one: row 1 is
// abs_icon for "Abdominals", row 8 stretch_icon for "Stretch".
const char* const kRowIcons[ExerciseViewController::kRowCount] = {"all_icon", "abs_icon", "arms_icon",
    "back_icon", "chest_icon", "shoulders_icon", "legs_icon", "cardio_icon", "stretch_icon"};

bool isPad() { return platform::Device::current().isPad(); }

} // namespace

ExerciseViewController::ExerciseViewController(platform::TableViewStyle style, QObject* owner)
    : TableViewController(style, owner)
{
    setTitle(uiText("Musclegroup", "Muscle Group"));
}

ExerciseViewController::~ExerciseViewController()
{
    // Popped below the top (the tab's root) or with its stack: the chain ends all the same.
    endCreateChain();
}

QString ExerciseViewController::muscleGroupOfRow(int row)
{
    // Row 0 is not in the list of names, hence the shift: row 3 reads index 2, "Back". value()
    // gives an empty string for a row outside the table.
    return row == 0 ? ExerciseListData::kAll : MuscleGroupNames::all().value(row - 1);
}

QString ExerciseViewController::iconOfRow(int row)
{
    return row >= 0 && row < kRowCount ? QString::fromLatin1(kRowIcons[row]) : QString();
}

QStringList ExerciseViewController::rowIcons()
{
    QStringList icons;
    for (int row = 0; row < kRowCount; ++row)
        icons << iconOfRow(row);
    return icons;
}

QString ExerciseViewController::titleOfRow(int row)
{
    // Uses the short key "All", while the cell of row 0 shows the text of "All Exercises".
    return row == 0 ? uiText("All", "All") : MuscleGroupNames::localized(muscleGroupOfRow(row));
}

void ExerciseViewController::viewDidLoad()
{
    platform::Analytics::logEvent(QStringLiteral("Selected View: Musclegroup"));
    CatalogueTableLook::styleTable(tableView());
    platform::NavigationItem* item = navigationItem();
    // Builds a new button at each call, as two separate cases below need one.
    const auto done = [this] {
        auto* button = new BarButtonItem(SystemItem::Done, this);
        connect(button, &BarButtonItem::triggered, this, &ExerciseViewController::insertExerciseToWorkout);
        return button;
    };
    const int mode = CatalogueModeTag::ofNavigationController(this);
    if (mode == CatalogueModePick) {
        item->setRightBarButtonItem(done());
    } else {
        auto* add = new BarButtonItem(SystemItem::Add, this);
        add->setAccessibilityLabel(uiText("AccessibilityNewExercise", "New exercise"));
        connect(add, &BarButtonItem::triggered, this, &ExerciseViewController::addExercise);
        item->setLeftBarButtonItem(add);
    }
    // On a tablet the Workouts tab's split view says so too: a chain's menu shows "+" and Done.
    if (mode != CatalogueModePick && isPad() && CatalogueModeTag::ofSplitView(this) == CatalogueModePick)
        item->setRightBarButtonItem(done());
    // Only this mode fills m_chainStack, so a menu opened in another mode has no tag to put back.
    if (mode == CatalogueModeCreateWhilePicking) {
        // "+" takes the left side; the back button stays beside it as the way back to the list.
        m_chainStack = navigationController();
        item->setLeftItemsSupplementBackButton(true);
    }
}

void ExerciseViewController::viewWillDisappear(bool animated)
{
    TableViewController::viewWillDisappear(animated);
    // Gone from the stack (back, the tab's root): before the screen below reads the mode.
    if (m_chainStack && !m_chainStack->viewControllers().contains(this))
        endCreateChain();
}

void ExerciseViewController::endCreateChain()
{
    // Empty when no chain was started, when it has ended already, or when the stack itself is
    // gone, since QPointer clears itself.
    if (!m_chainStack)
        return;
    platform::TabBarItem* item = m_chainStack->tabBarItem();
    // Another tag means the mode has been changed since, and that one stays.
    if (item->tag() == CatalogueModeCreateWhilePicking)
        item->setTag(CatalogueModePick);
    // Makes a second call do nothing, as when the destructor follows viewWillDisappear.
    m_chainStack = nullptr;
}

platform::InterfaceOrientationMask ExerciseViewController::supportedInterfaceOrientations() const
{
    return CatalogueTableLook::orientations();
}

// --- Rows ----------------------------------------------------------------------------------------

TableViewCell* ExerciseViewController::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path)
{
    TableViewCell* cell = CatalogueTableLook::dequeueCell(table);
    // Set on each call, since a dequeued cell may have served another row.
    cell->textLabel()->setFont(AppLook::helveticaNeue(20));
    cell->setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    if (path.row < 0 || path.row >= kRowCount)
        return cell;
    const QString key = path.row == 0 ? QStringLiteral("All Exercises") : muscleGroupOfRow(path.row);
    cell->textLabel()->setText(MuscleGroupNames::localized(key));
    const QString icon = iconOfRow(path.row);
    // Fitted into the row with a margin, the aspect kept.
    const int side = CatalogueTableLook::kRowHeight - 10;
    cell->setImage(platform::Image::pixmap(icon, QSize(side, side)));
    return cell;
}

int ExerciseViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&)
{
    return CatalogueTableLook::kRowHeight;
}

void ExerciseViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& path)
{
    table->deselectRowAtIndexPath(path, true);
    if (path.row < 0 || path.row >= kRowCount)
        return;
    const QString group = muscleGroupOfRow(path.row);
    const QString title = titleOfRow(path.row);
    // Logs the stored name, not the title, so the event reads the same in each language.
    platform::Analytics::logEvent(path.row == 0 ? QStringLiteral("Selected Musclegroup: All")
                                                : QStringLiteral("Selected Musclegroup: %1").arg(group));
    // The list already stands in the detail pane here, so nothing is pushed. Picking on a tablet
    // goes on to the push below, like a phone.
    if (isPad() && CatalogueModeTag::ofSplitView(this) == CatalogueModeBrowse) {
        showInDetailList(group, title);
        return;
    }
    NavigationController* nav = navigationController();
    // Tested before the list is created, which would otherwise have no stack to go to.
    if (!nav)
        return;
    auto* list = new ExerciseListViewController;
    // Workout and group are set before the push, so the list has them when it appears.
    list->setWorkoutName(m_workoutName);
    list->setMuscleGroup(group);
    list->setTitle(title);
    nav->pushViewController(list, true);
}

void ExerciseViewController::showInDetailList(const QString& group, const QString& title)
{
    platform::SplitViewController* split = splitViewController();
    // A missing split view or detail gives null, and qobject_cast passes null on, so a single test
    // of list covers each missing step.
    auto* detail = qobject_cast<NavigationController*>(split ? split->detailViewController() : nullptr);
    auto* list = qobject_cast<ExerciseListViewController*>(detail ? detail->rootViewController() : nullptr);
    if (!list)
        return;
    list->setWorkoutName(m_workoutName);
    list->setTitle(title);
    list->setMuscleGroup(group);
    // Back to the list (from a detail or the editor); its appearance reads the new group.
    if (detail->viewControllers().size() > 1)
        detail->popToRootViewController(true);
    else
        list->reloadTable();
}

// --- Buttons -------------------------------------------------------------------------------------

void ExerciseViewController::addExercise()
{
    // The menu's own stack is the fallback; on a tablet the detail stack replaces it if the split
    // view has one, so the editor opens beside the menu.
    NavigationController* target = navigationController();
    if (isPad()) {
        platform::SplitViewController* split = splitViewController();
        if (auto* detail = qobject_cast<NavigationController*>(split ? split->detailViewController() : nullptr))
            target = detail;
    }
    if (!target)
        return;
    auto* editor = new ExerciseAddViewController;
    editor->setTitle(uiText("NewExercise", "New Exercise"));
    target->pushViewController(editor, true);
}

void ExerciseViewController::insertExerciseToWorkout()
{
    // The lists' Save wrote the exercises already; Done only ends picking.
    platform::StatusBarMessage::show(uiText("AddedToWorkout", "Selected Exercises were added to your workout"), 3000,
                                     platform::StatusBarMessage::darkStyleName());
    // The mode goes back to picking before the pop, and m_chainStack is cleared, so
    // viewWillDisappear and the destructor find no chain left to end.
    CatalogueModeTag::setOnNavigationController(this, CatalogueModePick);
    m_chainStack = nullptr;
    if (NavigationController* nav = navigationController())
        nav->popViewController(true);
}
