/*
 * Walks the program's screens through taps and checks the accessibility tree at each stop for
 * controls that have no name or share one. namingFaults() gathers the faults, expectNamed()
 * reports them under a screen label, and showTab() brings a tab forward by the class of its root
 * screen. Each test runs once as a phone and once as a tablet, and has to launch the program
 * before it uses the tabs. The steps within a test depend on each other: a sheet or pushed screen
 * is closed again before the next one is opened, because the check reads whatever is showing.
 */
#include "workouts/WorkoutScreensFixture.h"
#include "support/AccessibleTree.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "catalogue/ExerciseViewController.h"
#include "core/db/LocalWallClock.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "history/LogCalendarViewController.h"
#include "logging/ExerciseAddLogViewController.h"
#include "logging/ExerciseEditLogViewController.h"
#include "personal_plan/PersonalWorkoutViewController.h"
#include "plans/ExtrasDetailViewController.h"
#include "plans/ExtrasViewController.h"
#include "workouts/SeparatorAddViewController.h"
#include "workouts/TargetSetsRepsViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/foundation/PlatformSettings.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/presentation/ImageCropViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/table/TableViewController.h"

#include <QAccessible>
#include <QDir>
#include <QImage>
#include <QSet>

using namespace platform;
using namespace tolvane::test;

namespace {

// List items are left out on purpose: a row is not a control here, but insideRow() uses that role
// to recognise the controls inside one.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::EditableText:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::PageTab:
    case QAccessible::ComboBox: return true;
    default: return false;
    }
}

// The climb starts at the parent, so a node that is itself a list item does not count as inside a
// row unless another row encloses it. It ends with false when the parents run out.
bool insideRow(QAccessibleInterface* node)
{
    for (QAccessibleInterface* p = node->parent(); p; p = p->parent())
        if (p->role() == QAccessible::ListItem)
            return true;
    return false;
}

// What a screen reader user trips over on the screen shown: a control without a name, or two
// controls (outside the rows of a list) with the same name.
QStringList namingFaults(QWidget* window)
{
    QStringList faults;
    QSet<QString> names;
    for (QAccessibleInterface* node : accessibleTree(window)) {
        // Nodes marked offscreen are skipped, so a control that is scrolled or moved out of view
        // can neither fail the check nor clash with a visible one.
        if (!isControl(node->role()) || node->state().offscreen)
            continue;
        // Trimming makes a name of nothing but spaces count as missing.
        const QString name = node->text(QAccessible::Name).trimmed();
        // The role number and class name identify a control that has no name to report. An
        // accessible interface need not have a QObject behind it, hence the empty class name in
        // that case.
        const QString what = QString("%1 %2").arg(int(node->role())).arg(node->object() ? node->object()->metaObject()->className() : "");
        if (name.isEmpty()) {
            faults << "unnamed " + what;
            continue;
        }
        // This comes after the test for an empty name: controls in rows still need a name, but may
        // repeat one, as a button that occurs in each row would.
        if (insideRow(node))
            continue;
        // Names are compared across roles, so a button and a text field both called "Notes" are a
        // fault. Each repeat adds an entry: three controls of one name give two faults.
        if (names.contains(name))
            faults << "two named \"" + name + "\"";
        names.insert(name);
    }
    return faults;
}

} // namespace

// Every screen that the program has, walked as a screen reader does, on a phone and a tablet.
class ScreenNamesTest : public WorkoutScreensTest, public ::testing::WithParamInterface<const char*>
{
protected:
    // Flushes first, so callers may tap and call this directly. The check is an EXPECT, so a
    // faulty screen is reported and the walk goes on to the next one.
    void expectNamed(const QString& screen)
    {
        flush();
        const QStringList faults = namingFaults(&window());
        EXPECT_TRUE(faults.isEmpty()) << screen.toStdString() << ": " << faults.join("; ").toStdString();
    }
    TabBarViewController* tabs() { return qobject_cast<TabBarViewController*>(window().rootViewController()); }
    // Finds the tab by its root screen's class, which keeps the tests independent of tab order and
    // titles. An ASSERT or FAIL in here leaves this helper but not the calling test, which goes on
    // with whatever screen is showing.
    void showTab(const QString& rootClass)
    {
        for (int i = 0; i < tabs()->viewControllers().size(); ++i)
            if (TabBarViewController::rootScreenOf(tabs()->viewControllers().at(i))->className() == rootClass) {
                // A tab that cannot be tapped on the bar is reached through the More list instead.
                if (!tabs()->tapTab(i)) {
                    ASSERT_TRUE(tabs()->tapTab(QStringLiteral("More")));
                    // The More list starts with the fifth tab, so the tab at index 4 is its row 0
                    // and the one at index 5 its row 1.
                    ASSERT_TRUE(tabs()->openFromMoreList(i - 4));
                }
                flush();
                return;
            }
        FAIL() << rootClass.toStdString();
    }
};

TEST_P(ScreenNamesTest, EveryControlOfEveryScreenHasANameOfItsOwn)
{
    const QString profile = GetParam();
    ASSERT_NE(launch(profile), nullptr);
    const bool tablet = profile == "tablet";

    // These are the classes of the tabs' root screens, as showTab() compares them, and they serve
    // as labels in the failure messages too.
    for (const char* root : {"ExerciseViewController", "WorkoutViewController", "LogCalendarViewController",
                             "ExtrasViewController", "BodyViewController", "SettingsViewController"}) {
        showTab(root);
        expectNamed(root);
    }
    if (!tablet) {
        ASSERT_TRUE(tabs()->tapTab(QStringLiteral("More")));
        expectNamed("More");
    }

    // The catalogue: the list of all exercises, its search.
    showTab("ExerciseViewController");
    // The tab holds either a navigation stack directly or a split view whose master side is that
    // stack. Both cases end with the stack of the exercise menu in hand.
    auto* menu = qobject_cast<NavigationController*>(tabs()->selectedViewController());
    if (!menu)
        menu = qobject_cast<NavigationController*>(
            qobject_cast<SplitViewController*>(tabs()->selectedViewController())->masterViewController());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(qobject_cast<TableViewController*>(menu->topViewController())->tableView()->tapRow(IndexPath::forRow(0, 0)));
    expectNamed("ExerciseListViewController");

    // The editor of a new exercise, from the menu's "+".
    menu->popToRootViewController(false);
    // The list pushed above has to be gone before "Add" is tapped, since the button wanted is the
    // one on the menu's own bar.
    flush();
    ASSERT_TRUE(menu->tapBarButton("Add"));
    flush();
    ASSERT_EQ(window().topViewController()->className(), "ExerciseAddViewController");
    expectNamed("ExerciseAddViewController");
    menu->popToRootViewController(false);
    flush();

    // On a phone an Extras page is pushed (a tablet shows it beside the list, walked with the tabs
    // above).
    if (!tablet) {
        showTab("ExtrasViewController");
        auto* extras = qobject_cast<TableViewController*>(tabs()->selectedViewController()->findChild<ViewController*>());
        auto* extrasStack = qobject_cast<NavigationController*>(tabs()->selectedViewController());
        // When the tab is a navigation stack, its top screen replaces the first child found above,
        // which need not be the table that is showing.
        if (extrasStack)
            extras = qobject_cast<TableViewController*>(extrasStack->topViewController());
        ASSERT_NE(extras, nullptr);
        ASSERT_TRUE(extras->tableView()->tapRow(IndexPath::forRow(1, 0)));
        flush();
        ASSERT_EQ(window().topViewController()->className(), "ExtrasDetailViewController");
        expectNamed("ExtrasDetailViewController");
        // The stack is taken back to its root so that the Extras tab is not left on the detail
        // page.
        extrasStack->popToRootViewController(false);
        flush();

    }

    // The workouts: the list, the new workout's form, the rows, their sheets and set logging.
    showTab("WorkoutViewController");
    ASSERT_TRUE(workoutsStack()->tapBarButton("Add"));
    expectNamed("WorkoutAddViewController");
    // The new workout's form is left in two ways: by its Cancel button on the phone, and by the
    // Back button of the workouts stack on the tablet.
    if (!tablet)
        ASSERT_TRUE(tapBarButton("Cancel"));
    else
        ASSERT_TRUE(workoutsStack()->tapBackButton());
    flush();

    open(sample());
    expectNamed("WorkoutExerciseListViewController");
    // Only the rows of the list on screen are read: none of the lists of other tabs or of the
    // screens under this one.
    QStringList shownRows;
    // Collects the names in tree order. The comparison below is between ordered lists, so a row
    // that is read out of sequence fails as surely as a missing or extra one.
    for (QAccessibleInterface* node : accessibleTree(&window()))
        if (node->role() == QAccessible::ListItem && !node->state().offscreen)
            shownRows << node->text(QAccessible::Name);
    QStringList expected;
    // A row is expected to be read as its texts joined by a comma and a space: the texts "A" and
    // "B" give "A, B".
    for (const platform::IndexPath& path : table()->indexPathsForVisibleRows())
        expected << table()->textsOfRow(path).join(", ");
    if (tablet)
        expected.prepend(sample()); // the workouts list beside it
    EXPECT_EQ(shownRows, expected);
    ASSERT_TRUE(tapMenu("Add new header"));
    ASSERT_NE(sheetOnTop<SeparatorAddViewController>(), nullptr);
    expectNamed("SeparatorAddViewController");
    sheetOnTop<SeparatorAddViewController>()->cancelSeparator();
    flush();
    ASSERT_EQ(window().topFormSheet(), nullptr);
    int entry = 0;
    // Looks for the first row that has a pencil, since a row without one cannot open set logging.
    // If there is none, entry ends equal to rowCount() and the assertion below stops the test
    // before that index is used.
    while (entry < rowCount() && !pencil(entry))
        ++entry;
    ASSERT_LT(entry, rowCount());
    // This menu choice comes before the row tap because the tap is meant to open the targets sheet
    // for that row.
    ASSERT_TRUE(tapMenu("Enter target sets and reps."));
    ASSERT_TRUE(table()->tapRow(row(entry)));
    flush();
    ASSERT_NE(sheetOnTop<TargetSetsRepsViewController>(), nullptr);
    expectNamed("TargetSetsRepsViewController");
    sheetOnTop<TargetSetsRepsViewController>()->cancel();
    flush();
    // Entering targets is ended here, after its sheet is cancelled, so that the same row can next
    // be used for logging through its pencil.
    m_screen->stopEnteringTargets();
    flush();

    ASSERT_NE(pencil(entry), nullptr);
    pencil(entry)->tap();
    flush();
    expectNamed("ExerciseAddLogViewController");
    screenshot("screen-names-set-logging-" + profile);

    // Set logging's log-date picker and log edit sheet (with its duration wheels).
    auto* logging = qobject_cast<ExerciseAddLogViewController*>(window().topViewController());
    // Set logging may be the top screen or sit elsewhere under the tabs. The search through the
    // children covers the second case, and an empty result becomes a null pointer for the
    // assertion below.
    if (!logging) {
        const auto found = tabs()->findChildren<ExerciseAddLogViewController*>();
        logging = found.isEmpty() ? nullptr : found.first();
    }
    ASSERT_NE(logging, nullptr);
    ASSERT_TRUE(logging->dateButton()->tap());
    ASSERT_NE(logging->datePickerView(), nullptr);
    expectNamed("PKHPickerContainerView (log date)");
    // The date picker is dismissed before the reps are typed, so the log date is left as it was.
    ASSERT_TRUE(logging->datePickerView()->cancelButton()->tap());
    flush();
    logging->backgroundTouched();
    // Logging one set of 10 reps gives the log table a row, which the tap on row 0 below needs to
    // open the edit sheet.
    ASSERT_TRUE(logging->repsTextField()->enterText("10"));
    ASSERT_TRUE(logging->addButton()->tap());
    flush();
    logging->startEeditingTable();
    ASSERT_TRUE(logging->logListTableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    ASSERT_NE(logging->logEditSheet(), nullptr);
    // Putting the focus in the time field brings up the duration wheels, so that they are part of
    // what is read next.
    ASSERT_TRUE(logging->logEditSheet()->timeTextField()->becomeFirstResponder());
    expectNamed("ExerciseEditLogViewController");
    logging->logEditSheet()->cancelLogEdit();
    flush();
}

// Applies to all the TEST_P cases of this fixture, including those defined further down.
// GoogleTest allows only letters, digits and underscores in such names, so "phone-4.7" is turned
// into "Phone".
INSTANTIATE_TEST_SUITE_P(Devices, ScreenNamesTest, ::testing::Values("phone-4.7", "tablet"),
                         [](const auto& info) { return std::string(info.param) == "tablet" ? "Tablet" : "Phone"; });

// The personal plan's questionnaire and its picker, opened from the personal plan's Extras page.
TEST_P(ScreenNamesTest, TheQuestionnaireAndItsPickerNameEveryControl)
{
    const QString profile = GetParam();
    ASSERT_NE(launch(profile), nullptr);
    showTab("ExtrasViewController");
    ViewController* tab = tabs()->selectedViewController();
    // A split view is reduced to its master side, so that the cast below finds the navigation
    // stack in either layout.
    if (auto* split = qobject_cast<SplitViewController*>(tab))
        tab = split->masterViewController();
    auto* extras = qobject_cast<ExtrasViewController*>(qobject_cast<NavigationController*>(tab)->rootViewController());
    ASSERT_NE(extras, nullptr);
    ExtrasDetailViewController* page = extras->detailPage();
    // A detail page that is already there is used as it is. Otherwise the first row is tapped and
    // the page is taken from the top of the stack.
    if (!page) {
        ASSERT_TRUE(extras->tableView()->tapRow(IndexPath::forRow(0, 0)));
        flush();
        page = qobject_cast<ExtrasDetailViewController*>(extras->navigationController()->topViewController());
    }
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->tableView()->tapRow(IndexPath::forRow(ExtrasDetailViewController::NameRow, 0)));
    flush();
    auto* questionnaire = page->findChild<PersonalWorkoutViewController*>();
    // The questionnaire is looked for first among the page's children. If it is not there, it is
    // taken as the root of a navigation stack presented over the page.
    if (!questionnaire && page->navigationController()->presentedViewController())
        questionnaire = qobject_cast<PersonalWorkoutViewController*>(
            qobject_cast<NavigationController*>(page->navigationController()->presentedViewController())->rootViewController());
    ASSERT_NE(questionnaire, nullptr);
    expectNamed("PersonalWorkoutViewController");
    ASSERT_TRUE(questionnaire->tableView()->tapRow(IndexPath::forRow(2, 0)));
    flush();
    ASSERT_NE(questionnaire->pickerView(), nullptr);
    expectNamed("PersonalWorkoutViewController picker");
    ASSERT_TRUE(questionnaire->pickerView()->cancelButton()->tap());
    flush();
}

// The share sheet of a workout's rows, read as a screen reader reads it: its activities named,
// the rows under it out of reach.
TEST_P(ScreenNamesTest, TheShareSheetIsNamedAndCoversTheScreenUnderIt)
{
    // Nothing is kept from the launch but the non-null check; the sheet is then opened from the
    // sample workout's menu.
    ASSERT_NE(launch(GetParam()), nullptr);
    open(sample());
    ASSERT_TRUE(tapMenu("Share"));
    expectNamed("ActivityViewController");
    EXPECT_NE(findAccessible(&window(), QAccessible::Button, "Mail"), nullptr);
    EXPECT_NE(findAccessible(&window(), QAccessible::Button, "Save Image"), nullptr);
    // "Actions" belongs to the screen under the sheet. Finding it would mean that a screen reader
    // could still move behind the sheet.
    EXPECT_EQ(findAccessible(&window(), QAccessible::Button, "Actions"), nullptr);
}

// The exercise detail (each segment on a phone) and the photo's screens: the library and the crop view.
TEST_P(ScreenNamesTest, TheExerciseDetailAndThePhotoScreensNameEveryControl)
{
    const QString profile = GetParam();
    const QString library = outputPath("screen-names-photos-" + profile);
    // The folder is cleared at the start as well as at the end, because a failed ASSERT returns
    // early and leaves its photo behind. The profile in the name keeps the phone's and the
    // tablet's folders apart.
    QDir(library).removeRecursively();
    QDir().mkpath(library);
    QImage photo(200, 150, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    ASSERT_TRUE(photo.save(QDir(library).filePath("photo.png")));
    // The photo folder and the camera setting are in place before launch(), so the program starts
    // with them.
    PlatformSettings::setValueForTesting("photos/libraryFolder", library);
    PlatformSettings::setValueForTesting("camera/available", false);
    ASSERT_NE(launch(profile), nullptr);

    showTab("ExerciseViewController");
    auto* menu = qobject_cast<NavigationController*>(tabs()->selectedViewController());
    if (!menu)
        menu = qobject_cast<NavigationController*>(
            qobject_cast<SplitViewController*>(tabs()->selectedViewController())->masterViewController());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(qobject_cast<TableViewController*>(menu->topViewController())->tableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    auto* list = qobject_cast<TableViewController*>(window().topViewController());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    auto* detail = qobject_cast<ExerciseDetailViewController*>(window().topViewController());
    ASSERT_NE(detail, nullptr);
    expectNamed("ExerciseDetailViewController");
    // The segments are tapped in the phone run alone; the tablet's detail is read once, as it
    // opens.
    if (profile != "tablet") {
        for (int segment : {1, 2}) {
            ASSERT_TRUE(detail->menuSegmentedControl()->tapSegment(segment));
            expectNamed(QString("ExerciseDetailViewController segment %1").arg(segment));
        }
    }
    // The action menu is read while open and then closed, since the stack is popped next.
    detail->rightButton()->tap();
    expectNamed("ExerciseDetailViewController action menu");
    ASSERT_TRUE(detail->actionMenu()->tapClose());
    flush();

    // Back at the menu's root, "Add" opens a new exercise's editor, from which the photo screens
    // are reached.
    menu->popToRootViewController(false);
    flush();
    ASSERT_TRUE(menu->tapBarButton("Add"));
    flush();
    auto* editor = qobject_cast<ExerciseAddViewController*>(window().topViewController());
    ASSERT_NE(editor, nullptr);
    editor->segControl()->tapSegment(0);
    expectNamed("ExerciseAddViewController image");
    editor->selectImage();
    // selectImage() asks for the source in an alert, and the picker exists only after "Choose
    // Photo" is answered.
    ASSERT_TRUE(answerAlert("Choose Photo"));
    flush();
    ASSERT_NE(editor->imagePicker(), nullptr);
    expectNamed("PhotoLibraryViewController");
    // Picks the very file saved at the top of the test; the crop view opens on the picked photo.
    ASSERT_TRUE(editor->imagePicker()->pickFile(QDir(library).filePath("photo.png")));
    flush();
    ASSERT_NE(editor->cropViewController(), nullptr);
    expectNamed("ImageCropViewController");
    // The crop is cancelled, so the test ends without taking over the photo.
    editor->cropViewController()->cancel();
    flush();
    QDir(library).removeRecursively();
}

// The Logs tab with a logged day, its day log, and (on a phone) its landscape list.
class LogsScreenNamesTest : public ScreenNamesTest
{
};

TEST_P(LogsScreenNamesTest, TheLogsTabAndTheDayLogNameEveryControl)
{
    const QString profile = GetParam();
    ASSERT_NE(launch(profile), nullptr);
    // The date is bound to the present day, which is what lets calendar->today() below land on a
    // day that has a log.
    ASSERT_TRUE(execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, "
                        "exercise_musclegroup, exercise_id, superset, workout_time, calories) VALUES ('Bench Press', "
                        "'Push', ' 1', '80', '10', 'easy', ?, 'Chest', '1', 'NO', '00:01:00', '12')",
                        {LocalWallClock::dateText(LocalWallClock::now())}));
    showTab("LogCalendarViewController");
    // The calendar need not be the window's top screen, so it is searched for under the root
    // controller when the cast gives null.
    auto* calendar = qobject_cast<LogCalendarViewController*>(window().topViewController());
    if (!calendar)
        calendar = window().rootViewController()->findChild<LogCalendarViewController*>();
    ASSERT_NE(calendar, nullptr);
    calendar->today();
    expectNamed("LogCalendarViewController with a day");
    screenshot("screen-names-logs-" + profile);
    // The tablet run reads the day log without a tap and ends here. The phone has to open it from
    // the day's row and goes on to the landscape layout.
    if (profile == "tablet") {
        expectNamed("LogExerciseViewController");
        return;
    }
    ASSERT_TRUE(calendar->tableView()->tapRow(IndexPath::forRow(0, 0)));
    flush();
    ASSERT_EQ(window().topViewController()->className(), "LogExerciseViewController");
    expectNamed("LogExerciseViewController");
    // The day log is closed before the device is turned, so that the calendar is the screen that
    // lays itself out in landscape.
    ASSERT_TRUE(tapBackButton());
    flush();
    window().rotateDeviceLeft();
    flush();
    ASSERT_TRUE(calendar->isLandscapeLayout());
    expectNamed("LogCalendarViewController in landscape");
    screenshot("screen-names-logs-landscape-" + profile);
    // Turns the device upright again after the landscape reading.
    window().rotateDeviceRight();
    flush();
}

// The derived fixture is a suite of its own to GoogleTest: it does not take over the instantiation
// above, nor does it run the base fixture's tests again.
INSTANTIATE_TEST_SUITE_P(Devices, LogsScreenNamesTest, ::testing::Values("phone-4.7", "tablet"),
                         [](const auto& info) { return std::string(info.param) == "tablet" ? "Tablet" : "Phone"; });

TEST_P(ScreenNamesTest, TheSettingsTheUnitsAndTheLanguageScreensNameEveryControl)
{
    ASSERT_NE(launch(GetParam()), nullptr);
    showTab("SettingsViewController");
    auto* settings = qobject_cast<TableViewController*>(window().topViewController());
    ASSERT_NE(settings, nullptr);
    expectNamed("SettingsViewController");
    for (int row : {0, 1}) {
        ASSERT_TRUE(settings->tableView()->tapRow(IndexPath::forRow(row, 0)));
        flush();
        // The opened screen's own class name is the label, so one loop serves both rows and a
        // failure still tells which screen it was.
        expectNamed(window().topViewController()->className());
        // Going back each time matters, because the next row is tapped in the settings table
        // itself.
        ASSERT_TRUE(tapBackButton());
        flush();
    }
}
