/*
 * Lets sets be logged for one entry at a time out of a list of exercises; m_swipeIndex picks the
 * entry in several parallel lists. Typed texts become a SetLogEntry in m_setList, saveLog() hands
 * the whole day to m_store, and the store's answer becomes the list. What is read and written
 * hangs on dayKey(), so a change of entry, workout name or date must be followed by a new read.
 * viewDidLoad builds the controls, viewWillAppear fills them, and viewWillDisappear cancels the
 * delayed calls.
 */
#include "logging/ExerciseAddLogViewController.h"

#include "core/RunState.h"
#include "core/db/LocalWallClock.h"
#include "core/db/WorkoutEntryRow.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/ShadowedTableView.h"
#include "core/widgets/SharedStatusBarMessage.h"
#include "core/widgets/ZVScale.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "core/graph/GraphController.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "logging/ExerciseEditLogViewController.h"
#include "logging/ExerciseSlide.h"
#include "logging/RestTimerController.h"
#include "logging/SetCalorieEstimate.h"
#include "logging/SetEntryFields.h"
#include "logging/SetListModel.h"
#include "logging/SetLogStore.h"
#include "logging/SetLoggingGestureHints.h"
#include "logging/SetLoggingTips.h"
#include "logging/WorkoutStopwatchController.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarItem.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/gestures/SwipeGestureRecognizer.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimeZone>

#include <functional>

using namespace platform;

// saveLog posts this after a successful save, with the exercise's name under kExerciseKey and the
// log date under kDateKey.
const QString ExerciseAddLogViewController::kLogAddedNotification = QStringLiteral("nLogAdded");
const QString ExerciseAddLogViewController::kExerciseKey = QStringLiteral("kExercise");
const QString ExerciseAddLogViewController::kDateKey = QStringLiteral("kDate");
const QSize ExerciseAddLogViewController::kPopoverContentSize(320, 600);

namespace {

constexpr int kLayoutWidth = 320; // the layout's points, times ZVScale
constexpr int kListTop = 200;
// After a refused Add the first tip waits 4000 instead of 600, since the refusal puts its own
// message in the status bar at that moment.
constexpr qint64 kFirstTipDelay = 600;
constexpr qint64 kFirstTipAfterRefusalDelay = 4000;
constexpr qint64 kSecondTipDelay = 600;
constexpr qint64 kGestureHintDelay = 500;
constexpr qint64 kFirstTipAfterMoveDelay = 1500;

// The screen's root view: lays the screen out when its size changes, and a press on the
// background itself (not on a field, button or the list) ends the editing of the fields.
// Alt+Right and Alt+Left, wherever the focus is on the screen, are the swipes' moves.
class SetLoggingView : public QWidget
{
public:
    SetLoggingView(std::function<void()> relayout, std::function<void()> backgroundTouched,
                   std::function<bool(bool next)> move)
        : m_relayout(std::move(relayout))
        , m_backgroundTouched(std::move(backgroundTouched))
        , m_move(std::move(move))
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // A resize can come before buildViews has made the controls; layoutViews returns early
        // then.
        m_relayout();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QWidget::mousePressEvent(event);
        m_backgroundTouched();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // m_move is asked only when modifier and key both match. When it answers false, as it does
        // on a pad, the key goes on to QWidget like any other.
        if (event->modifiers() == Qt::AltModifier && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Left)
            && m_move(event->key() == Qt::Key_Right)) {
            event->accept();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_relayout;
    std::function<void()> m_backgroundTouched;
    std::function<bool(bool)> m_move;
};

// Both formatters read the date in GMT. Read in a zone two hours east, 23:30 GMT on the 5th would
// be titled as the 6th. An invalid date gives an empty title.
QString dayTitle(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    DateFormatter weekday(QStringLiteral("E"));
    weekday.setTimeZone(QTimeZone::utc());
    DateFormatter medium;
    medium.setDateStyle(DateFormatter::Style::Medium);
    medium.setTimeZone(QTimeZone::utc());
    return QStringLiteral("%1, %2").arg(weekday.stringFromDate(date), medium.stringFromDate(date));
}

} // namespace

ExerciseAddLogViewController::ExerciseAddLogViewController(QObject* owner)
    : ViewController(owner)
    , m_store(std::make_unique<SetLogStore>())
    , m_setList(std::make_unique<SetListModel>())
{
    // The model belongs to the screen and goes with it, so its callbacks can hold a plain `this`.
    m_setList->onCopySet = [this](const SetLogEntry& set) { copySetIntoFields(set); };
    m_setList->onEditSet = [this](int row) { editSet(row); };
}

ExerciseAddLogViewController::~ExerciseAddLogViewController()
{
    // viewWillDisappear leaves the orientation watch on, so one that is still running is ended
    // here, which also pairs the device's begin call with its end call.
    stopObservingOrientation();
    if (m_slide)
        m_slide->finish();
    if (m_datePickerView)
        m_datePickerView->hidePickerContainerView(); // it lies in the tab bar's view on a phone
    // The table may outlive the model for a moment while the view is taken down.
    if (m_logListTableView) {
        m_logListTableView->setDataSource(nullptr);
        m_logListTableView->setDelegate(nullptr);
    }
}

// Splits the rows into parallel lists of equal length, separators included, so that tappedRow is
// the right index in each of them. The screen is only made here; show() then pushes it, puts it in
// a popover or deletes it.
ExerciseAddLogViewController* ExerciseAddLogViewController::forWorkoutRows(const QString& workoutName,
                                                                           const QList<WorkoutEntryRow>& rows,
                                                                           qsizetype tappedRow,
                                                                           const QDateTime& dateForDB)
{
    auto* screen = new ExerciseAddLogViewController;
    QStringList names, separators, groups, ids, weights, reps, notes;
    for (const WorkoutEntryRow& row : rows) {
        names << row.name;
        separators << row.separatorFlag;
        groups << row.muscleGroup;
        ids << row.exerciseId;
        weights << row.lastWeight;
        reps << row.lastReps;
        notes << row.lastNote;
    }
    screen->setWorkoutName(workoutName);
    screen->setSwipeIndex(tappedRow);
    screen->setExerciseListForWorkout(names);
    screen->setSeparatorArray(separators);
    screen->setExerciseMusclegroupArray(groups);
    screen->setExerciseIDsArray(ids);
    screen->setLastWeightArray(weights);
    screen->setLastRepsArray(reps);
    screen->setLastNoteArray(notes);
    screen->setAddLogFromAlert(false);
    screen->setDateForDB(dateForDB);
    return screen;
}

namespace {

PopoverController* inPopover(ExerciseAddLogViewController* screen, ViewController* opener)
{
    auto* navigation = new NavigationController(screen);
    // Only wraps the screen. The two show() overloads differ in their anchor, so each presents the
    // popover itself.
    auto* popover = new PopoverController(navigation, opener);
    popover->setPopoverContentSize(ExerciseAddLogViewController::kPopoverContentSize);
    // A closed screen is not shown again: the next opening makes a new one.
    QObject::connect(popover, &PopoverController::dismissed, popover, &QObject::deleteLater);
    return popover;
}

// Phone: the push; true when the screen was taken care of (pushed, or deleted for want of a stack).
bool pushOnPhone(ExerciseAddLogViewController* screen, ViewController* opener)
{
    // A pad without an opener does not stop here: it finds no stack below, and the screen is
    // deleted instead of being left without an owner.
    if (Device::current().isPad() && opener)
        return false;
    NavigationController* stack = opener ? opener->navigationController() : nullptr;
    if (!stack) {
        ConsoleLog::log(QStringLiteral("The set-logging screen has no navigation stack to be shown in."));
        delete screen;
        return true;
    }
    stack->pushViewController(screen, true);
    return true;
}

} // namespace

// Null is no sign of failure: it comes back for a null screen, but also after a push on a phone.
// The caller must not use the screen after a null result without knowing that it was pushed, since
// for want of a stack it has been deleted.
PopoverController* ExerciseAddLogViewController::show(ExerciseAddLogViewController* screen, ViewController* opener,
                                                      const QRect& anchor, QWidget* anchorView,
                                                      PopoverArrowDirections directions)
{
    if (!screen || pushOnPhone(screen, opener))
        return nullptr;
    PopoverController* popover = inPopover(screen, opener);
    popover->presentPopoverFromRect(anchor, anchorView, directions, true);
    return popover;
}

PopoverController* ExerciseAddLogViewController::show(ExerciseAddLogViewController* screen, ViewController* opener,
                                                      BarButtonItem* anchor, PopoverArrowDirections directions)
{
    if (!screen || pushOnPhone(screen, opener))
        return nullptr;
    PopoverController* popover = inPopover(screen, opener);
    popover->presentPopoverFromBarButtonItem(anchor, directions, true);
    return popover;
}

// value() gives an empty string for an index outside the list, negative ones included.
// addLogFunction and showExerciseDetailsWithName test for that before they use the name.
QString ExerciseAddLogViewController::exerciseName() const { return m_exerciseListForWorkout.value(m_swipeIndex); }

// An entry without a muscle group counts as not cardio, since a missing value compares as an empty
// string.
bool ExerciseAddLogViewController::isCardio() const
{
    return m_exerciseMusclegroupArray.value(m_swipeIndex) == QLatin1String("Cardio");
}

PKHPickerContainerView* ExerciseAddLogViewController::datePickerView() const { return m_datePickerView; }
ExerciseEditLogViewController* ExerciseAddLogViewController::logEditSheet() const { return m_editSheet; }

bool ExerciseAddLogViewController::isSeparator() const
{
    // Openers without separator flags (the day log) have none.
    return m_separatorArray.value(m_swipeIndex) == QLatin1String("YES");
}

QList<SetLogEntry> ExerciseAddLogViewController::exerciseLogArray() const { return m_setList->day(); }
QList<SetLogEntry> ExerciseAddLogViewController::exerciseLogLastDateArray() const { return m_setList->previousDay(); }
QString ExerciseAddLogViewController::lastDateString() const { return m_setList->lastDateString(); }

// The three field getters return null until buildViews has made m_fields.
CustomTextField* ExerciseAddLogViewController::weightTextField() const { return m_fields ? m_fields->weight() : nullptr; }
CustomTextField* ExerciseAddLogViewController::repsTextField() const { return m_fields ? m_fields->reps() : nullptr; }
CustomTextField* ExerciseAddLogViewController::notesTextField() const { return m_fields ? m_fields->notes() : nullptr; }

// On a phone the screen itself stays upright. A turn to landscape is noticed through the device's
// orientation notification, and didRotate answers it with the graph.
InterfaceOrientationMask ExerciseAddLogViewController::supportedInterfaceOrientations() const
{
    if (Device::current().isPad())
        return orientation::landscape();
    return InterfaceOrientationFlag::Portrait;
}

// Built anew at each call from the current entry, workout name and date, and not kept. A caller
// that changes one of them gets the new key with its next call, so the change has to come before
// the read or save that it is meant for.
SetLogDayKey ExerciseAddLogViewController::dayKey() const
{
    return SetLogDayKey::of(exerciseName(), m_workoutName, m_dateForDB);
}

// --- Building ---

void ExerciseAddLogViewController::loadView()
{
    auto* view = new SetLoggingView([this] { layoutViews(); }, [this] { backgroundTouched(); },
                                    [this](bool next) {
                                        // The swipe recognizers are not installed on a pad either,
                                        // so the keys and the swipes are available on the same
                                        // devices.
                                        if (Device::current().isPad())
                                            return false;
                                        next ? swipeToNextExercise() : swipeToPreviousExercise();
                                        // True even at an end of the list, where moveTo changes
                                        // nothing but shows its message: the key has been used
                                        // either way.
                                        return true;
                                    });
    view->setAutoFillBackground(true);
    setView(view);
}

void ExerciseAddLogViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    SharedStatusBarMessage::registerStyle();
    Analytics::logEvent(QStringLiteral("Selected View: Add Logs"));
    PatternBackground::apply(view());
    setTitle(uiText("LOGS", "LOGS"));

    auto* edit = new BarButtonItem(SystemItem::Edit, nullptr);
    connect(edit, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::startEeditingTable);
    navigationItem()->setRightBarButtonItem(edit);

    // Has to come before the lines below, which use the name label, the date button and the table.
    buildViews();
    m_exerciseNameLabel->setText(exerciseName());
    updateDateButtonTitle();
    layoutViews();
    reloadList();

    // moveTo uses m_slide without a null test, so it is made before the swipes and the name's
    // actions are connected.
    m_slide = std::make_unique<ExerciseSlide>(this, [this] { layoutViews(); });
    auto* nameTap = new TapGestureRecognizer(m_exerciseNameLabel);
    connect(nameTap, &GestureRecognizer::action, this, &ExerciseAddLogViewController::showExerciseDetailsWithName);
    // Stays empty on a pad, where there are no swipes and showExerciseDetailsWithName returns at
    // once.
    QList<Label::AccessibilityAction> nameActions;
    if (!Device::current().isPad()) {
        auto* left = new SwipeGestureRecognizer(view(), SwipeDirection::Left);
        connect(left, &GestureRecognizer::action, this, &ExerciseAddLogViewController::swipeToNextExercise);
        auto* right = new SwipeGestureRecognizer(view(), SwipeDirection::Right);
        connect(right, &GestureRecognizer::action, this, &ExerciseAddLogViewController::swipeToPreviousExercise);
        // The label keeps these closures, so they hold a guarded pointer and do nothing once the
        // screen is gone.
        QPointer<ExerciseAddLogViewController> self(this);
        nameActions = {
            {uiText("AccessibilityExerciseDetails", "Show exercise details"),
             [self] {
                 if (self)
                     self->showExerciseDetailsWithName();
             }},
            {uiText("AccessibilityNextExercise", "Next exercise"),
             [self] {
                 if (self)
                     self->swipeToNextExercise();
             }},
            {uiText("AccessibilityPreviousExercise", "Previous exercise"),
             [self] {
                 if (self)
                     self->swipeToPreviousExercise();
             }},
        };
    }
    m_exerciseNameLabel->setAccessibilityActions(nameActions);
    showControlsForEntry();

    NotificationCenter& center = NotificationCenter::defaultCenter();
    // Both names lead to receiveNotification, which ignores what the notification carries. A sheet
    // other than the edit sheet therefore also causes a new read of the day, which costs a read
    // but changes nothing else.
    for (const QString& name : {FormSheetController::willDismissNotification(), QStringLiteral("DismissPopOver")})
        center.addObserver(this, name, [this](const Notification& n) { receiveNotification(n); });
    startObservingOrientation();
    // Tied to `this`, so cancelAll in viewWillDisappear drops the hint when the screen is left
    // before the delay is over.
    Scheduler::main().after(kGestureHintDelay, this, [this] { tippSwipeLeft(); });
}

// Gives the buttons of the entry panel one look. The panel is their parent, so it must exist
// before the first call; their places come from layoutViews.
Button* ExerciseAddLogViewController::makeBorderedButton(const QString& title)
{
    auto* button = new Button(ButtonType::Custom, m_entryPanel);
    button->setTitle(title);
    button->setTitleFont(AppLook::helveticaNeue(18 * ZVScale::factor()));
    button->setTitleColor(AppLook::accentColor());
    LayerStyle look;
    look.backgroundColor = AppLook::cellBackground();
    button->setLayerStyle(look);
    IOS7BorderedRevertColorButton(*button);
    return button;
}

void ExerciseAddLogViewController::buildViews()
{
    m_entryPanel = new QWidget(view());

    m_exerciseNameLabel = new Label(m_entryPanel);
    LayerStyle nameLook;
    nameLook.backgroundColor = AppLook::cellBackground();
    nameLook.cornerRadius = 4;
    nameLook.clipsToBounds = true;
    m_exerciseNameLabel->setLayerStyle(nameLook);
    m_exerciseNameLabel->setTextAlignment(Qt::AlignCenter);
    m_exerciseNameLabel->setTextColor(AppLook::darkGrayText());
    m_exerciseNameLabel->setFont(AppLook::helveticaNeue(17 * ZVScale::factor()));
    m_exerciseNameLabel->setLineBreakMode(LineBreakMode::TruncateTail);

    m_fields = std::make_unique<SetEntryFields>(m_entryPanel);
    m_fields->setCardio(isCardio());

    m_addButton = makeBorderedButton(QString());
    m_addButton->setImage(QStringLiteral("709-plus_orange"));
    m_addButton->setImage(QStringLiteral("709-plus-white"), ControlState::Highlighted);
    m_addButton->setAccessibilityLabel(uiText("AccessibilityAddSet", "Add set"));
    connect(m_addButton, &Button::clicked, this, &ExerciseAddLogViewController::addLog);

    m_timerButton = makeBorderedButton(QString());
    // The callback lets the rest timer end the editing of the fields, just as a press on the
    // background does.
    m_restTimer = std::make_unique<RestTimerController>(m_timerButton, this, [this] { backgroundTouched(); });

    m_workoutStartButton = makeBorderedButton(QString());
    m_pauseButton = makeBorderedButton(QString());
    m_stopButton = makeBorderedButton(QString());
    m_dateButton = makeBorderedButton(QString());
    connect(m_dateButton, &Button::clicked, this, &ExerciseAddLogViewController::changeDateInDateButton);
    // The row takes the five button pointers as they are now, so all five must have been made by
    // this point.
    m_stopwatch = std::make_unique<WorkoutStopwatchController>(
        WorkoutStopwatchController::Row {m_workoutStartButton, m_pauseButton, m_stopButton, m_dateButton, m_timerButton},
        this);

    auto* table = new ShadowedTableView(TableViewStyle::Plain, view());
    table->setBackgroundBrush(AppLook::listBackground());
    table->setAllowsSelectionDuringEditing(true);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(SetListModel::kRowHeight);
    table->setTableFooterView(new QWidget);
    // The table gets plain pointers to the model and does not own it; the destructor clears both
    // before the model goes.
    table->setDataSource(m_setList.get());
    table->setDelegate(m_setList.get());
    m_logListTableView = table;

    m_tips = std::make_unique<SetLoggingTips>(view());
}

void ExerciseAddLogViewController::layoutViews()
{
    // buildViews sets the table pointer after it has made the fields, the buttons and the
    // stopwatch, so a table here means that all the rest used below exists. Making the table
    // earlier would break this test.
    if (!m_entryPanel || !m_logListTableView)
        return;
    const double f = ZVScale::factor();
    const QSize size = view()->size();
    // With a factor of 1.5 the panel is 480 wide. In a view 600 wide it starts at 60; in one 400
    // wide it starts at 0, not at -40, so the left side stays in view and the right side is cut.
    const int width = qRound(kLayoutWidth * f);
    // The 320-point layout, centred when the view is wider.
    m_entryPanel->setGeometry(std::max(0, (size.width() - width) / 2), 0, width, qRound(kListTop * f));
    // Scales a rectangle given in layout points. The result is relative to the panel, so the
    // centring moves all the controls together.
    const auto at = [f](int x, int y, int w, int h) {
        return QRect(qRound(x * f), qRound(y * f), qRound(w * f), qRound(h * f));
    };
    m_exerciseNameLabel->setGeometry(at(15, 10, 290, 30));
    m_fields->weight()->setGeometry(at(15, 48, 90, 37));
    m_fields->reps()->setGeometry(at(115, 48, 90, 37));
    m_addButton->setGeometry(at(215, 48, 90, 37));
    m_fields->notes()->setGeometry(at(15, 138, 290, 37));
    // The stopwatch row: the log day and Start until the stopwatch runs; then the stopwatch in
    // Start, pause, stop and the rest timer (the others lie outside the 320 points).
    const bool active = m_stopwatch->isActive();
    m_timerButton->setGeometry(at(active ? 215 : 465, 93, 90, 37));
    m_workoutStartButton->setGeometry(at(active ? 15 : 215, 93, 90, 37));
    m_pauseButton->setGeometry(at(active ? 115 : 365, 93, 40, 37));
    m_stopButton->setGeometry(at(active ? 165 : 415, 93, 40, 37));
    // While the stopwatch runs, this button reaches from -235 to -45, left of the panel, and the
    // panel clips it. While it is idle, the timer button at 465 lies beyond the right edge in the
    // same way.
    m_dateButton->setGeometry(at(active ? -235 : 15, 93, 190, 37));
    m_stopwatch->showRowFor(active);
    // Has to follow showRowFor: for a separator the whole row is hidden again, whatever that call
    // has shown.
    if (isSeparator())
        showControlsForEntry();
    const int listTop = qRound(kListTop * f);
    // A view lower than the entry panel gives the list a height of 0 and not a negative one.
    m_logListTableView->setGeometry(0, listTop, size.width(), std::max(0, size.height() - listTop));
}

namespace {

// Serves the stored log date as well as a date still being chosen in the picker, so title and
// spoken label change together in both cases.
void showDayOnButton(Button* button, const QDateTime& day)
{
    if (!button)
        return;
    button->setTitle(dayTitle(day));
    button->setAccessibilityLabel(uiText("AccessibilityLogDate", "Log date: %@").replace(QLatin1String("%@"), dayTitle(day)));
}

} // namespace

void ExerciseAddLogViewController::updateDateButtonTitle() { showDayOnButton(m_dateButton, m_dateForDB); }

// --- Appearance ---

void ExerciseAddLogViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Read at each appearance and not only at loading, so changes made to the day on another
    // screen show up on return.
    loadDays();
    applyPlaceholders();
    if (SetLoggingTips::enabled())
        m_tips->showFirstTippAfter(kFirstTipDelay, m_addButton);
    // The stopwatch and the rest may have moved on on another screen.
    m_stopwatch->syncWithStopwatch();
    // Comes after the stopwatch has been synced, because the places of the row's buttons depend on
    // isActive().
    layoutViews();
    m_restTimer->syncWithRest();
}

void ExerciseAddLogViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    WorkoutStopwatchController::requestHealthSharing();
}

void ExerciseAddLogViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    m_tips->dismissAll(true);
    m_tips->cancel();
    if (m_slide)
        m_slide->finish(); // its frames are the screen's delayed calls too
    // Drops the gesture hints and other calls waiting under `this`. The slide is finished before
    // that; cancelling its frames alone would leave the controls part of the way along.
    Scheduler::main().cancelAll(this);
}

// Puts the stored day and the previous training day into the list. Whatever the model held is
// replaced, unsaved deletions, moves and appended sets included, so a caller that wants to keep
// them must save first. rereadDay and the date picker use readDays instead, which is given the
// last date already known.
void ExerciseAddLogViewController::loadDays()
{
    const SetLogDayKey key = dayKey();
    const SetLogDays days = m_store->openDay(key);
    m_setList->setLogDay(key.day);
    m_setList->setDay(days.day);
    m_setList->setPreviousDay(days.previousDay, days.lastDateString);
    reloadList();
}

// List and fields each keep their own cardio flag, so both must be told when the entry changes.
void ExerciseAddLogViewController::applyPlaceholders()
{
    m_setList->setCardio(isCardio());
    m_fields->setCardio(isCardio());
}

void ExerciseAddLogViewController::reloadList()
{
    if (m_logListTableView)
        m_logListTableView->reloadData();
}

void ExerciseAddLogViewController::backgroundTouched()
{
    if (m_fields)
        m_fields->resignAll();
}

// --- Adding a set ---

void ExerciseAddLogViewController::addLog()
{
    // A refused Add still stores what edit mode has pending: leaveEditMode gets true for Stored
    // and for Refused, and false only for NotStored.
    const AddOutcome outcome = addLogFunction();
    // A set that could not be stored took the pending changes with it (the list is the stored day
    // again), and its own message stays in view.
    if (m_logListTableView->isEditing())
        leaveEditMode(outcome != AddOutcome::NotStored);
    // Does not look at the outcome, so a refused Add brings the warning too, as long as the
    // calorie setting is on and the stopwatch is idle.
    if (!m_stopwatch->isActive() && UserDefaults::standard().boolForKey(QStringLiteral("settingCalories"))) {
        auto* alert = new AlertController(
            uiText("TransferAttention", "Attention"),
            uiText("CaloriesTimerWarning",
                   "To count calories you need to turn the workout timer on.  Please click the \"start\" button. To "
                   "get accurate results add new logs after every set."),
            AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Cancel);
        presentViewController(alert, true);
    }
}

// Checks the texts, settles the workout name, appends the set and saves. The stopwatch, the energy
// total, the last values and the rest timer are touched only after the save has worked, so a
// failed Add can be repeated without counting anything twice.
ExerciseAddLogViewController::AddOutcome ExerciseAddLogViewController::addLogFunction()
{
    const SetEntryFields::Texts texts = m_fields->texts();
    if (const SetEntryFields::Problem problem = SetEntryFields::check(texts); problem != SetEntryFields::Problem::None) {
        SharedStatusBarMessage::show(SetEntryFields::message(problem));
        if (SetLoggingTips::enabled()) {
            m_tips->dismissAll(true);
            m_tips->showFirstTippAfter(kFirstTipAfterRefusalDelay, m_addButton);
        }
        return AddOutcome::Refused;
    }
    if (exerciseName().isEmpty()) {
        // An opener that named no exercise at swipeIndex: nothing to store the set under.
        SharedStatusBarMessage::show(uiText("SetNotSaved", "The set was not saved. Please add it again."));
        return AddOutcome::Refused;
    }
    Analytics::logEvent(QStringLiteral("Selected View: Add Logs -> Log Added"));
    // Tests for null and not for empty: an empty name that is not null stays as it is. The name
    // set here is kept, so later sets on this screen go to the same day key.
    if (m_workoutName.isNull()) {
        // The day is read under that name first: it may hold sets already, which the save keeps.
        m_workoutName = SetLogStore::kLogsWithoutWorkout;
        loadDays();
    }

    // Must come before appendSet, since loadDays replaces the list and would drop a set that had
    // just been added to it.
    if (m_store->fileReplacedSinceRead())
        loadDays(); // an import replaced the file: its day's sets, not the list read before, are kept

    // Only measured here. The stopwatch is told through setStored further down, once the set has
    // been saved.
    const SetDuration::Taken duration = m_stopwatch->measureSetDuration();
    const SetCalorieEstimate::Estimate calories = SetCalorieEstimate::forSeconds(duration.seconds);
    // The set enters the list as a new one. saveLog then puts the store's version of the day in
    // its place, and editSet accepts only a set that isStored().
    m_setList->appendSet(SetLogEntry {
        .logId = SetLogEntry::kNewLogId,
        .exerciseName = exerciseName(),
        .workoutName = m_workoutName,
        .weight = texts.weight,
        .reps = texts.reps,
        .notes = texts.notes,
        .dateText = LocalWallClock::dateText(m_dateForDB),
        .muscleGroup = m_exerciseMusclegroupArray.value(m_swipeIndex),
        .exerciseId = m_exerciseIDsArray.value(m_swipeIndex),
        .duration = duration.storedText,
        .calories = calories.storedText,
    });

    const bool saved = saveLog();
    m_fields->resignAll();
    if (!saved) {
        // The stored day came back without the set; it stays in the fields for another Add, and
        // its time and energy go with it.
        m_fields->setTexts(texts);
        SharedStatusBarMessage::show(uiText("SetNotSaved", "The set was not saved. Please add it again."));
        return AddOutcome::NotStored;
    }
    m_stopwatch->setStored(duration);
    // Without an energy figure, or without a current RunState, the workout's total stays as it is.
    if (calories.kcal)
        if (RunState* state = RunState::current())
            state->setHKworkoutCaloriesDouble(state->HKworkoutCaloriesDouble() + *calories.kcal);
    // An opener may give fewer last values than exercises, so each list is tested by itself. With
    // two weights and index 2 the weights are left alone, while a longer list of reps still gets
    // its value.
    if (m_swipeIndex >= 0) {
        if (m_swipeIndex < m_lastWeightArray.size())
            m_lastWeightArray[m_swipeIndex] = texts.weight;
        if (m_swipeIndex < m_lastRepsArray.size())
            m_lastRepsArray[m_swipeIndex] = texts.reps;
        if (m_swipeIndex < m_lastNoteArray.size())
            m_lastNoteArray[m_swipeIndex] = texts.notes;
    }
    m_restTimer->startIfAutostart();
    if (SetLoggingTips::enabled()) {
        m_tips->dismissAll(true);
        QPointer<ExerciseAddLogViewController> self(this);
        // The cell is looked up when the tip asks for it, not now, since the table may have been
        // reloaded or scrolled by then. A null answer means there is no visible cell, or no screen
        // any more.
        m_tips->showSecondTippAfter(kSecondTipDelay, [self]() -> QWidget* {
            TableViewCell* cell = self ? self->m_setList->lastConfiguredCell() : nullptr;
            return cell && cell->isVisible() ? cell->contentView() : nullptr;
        });
    }
    return AddOutcome::Stored;
}

// The whole list for the day is written, not a single set, so deletions and moves are stored by
// the same call as an added set. The result is false when the store refused it.
bool ExerciseAddLogViewController::saveLog()
{
    const SetLogSave save = m_store->replaceDayLogs(dayKey(), m_setList->day());
    // Taken over before the result is tested. After a failure it is the day as stored, so the list
    // does not go on showing changes that were not kept.
    m_setList->setDay(save.day);
    reloadList();
    if (!save.saved)
        return false;
    // Leaving edit mode saves through here as well, so the notification also goes out when sets
    // were deleted or moved and none was added.
    NotificationCenter::defaultCenter().post(kLogAddedNotification, this,
                                             {{kExerciseKey, exerciseName()}, {kDateKey, m_dateForDB}});
    Scheduler::main().after(kGestureHintDelay, this, [this] { tippSwipeRotate(); });
    return true;
}

// Only weight, reps and notes are copied, over whatever the fields hold. Add then makes a new set
// of them, with its own id, date and duration.
void ExerciseAddLogViewController::copySetIntoFields(const SetLogEntry& entry)
{
    m_fields->setTexts({entry.weight, entry.reps, entry.notes});
}

// --- Edit mode ---

namespace {

// Called after setEditing in both directions, so that the rows in view are configured again for
// the new mode; rows out of view get their turn when they are scrolled in.
void reloadVisibleRows(TableView* table)
{
    table->beginUpdates();
    table->reloadRowsAtIndexPaths(table->indexPathsForVisibleRows(), TableViewRowAnimation::Middle);
    table->endUpdates();
}

} // namespace

void ExerciseAddLogViewController::startEeditingTable()
{
    m_fields->resignAll();
    m_logListTableView->setEditing(true, true);
    auto* done = new BarButtonItem(SystemItem::Done, nullptr);
    connect(done, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::stopEeditingTable);
    navigationItem()->setRightBarButtonItem(done, true);
    // Hiding the back button leaves Done in the bar, and Done saves the pending deletions and
    // moves.
    navigationItem()->setHidesBackButton(true, true);
    reloadVisibleRows(m_logListTableView);
}

void ExerciseAddLogViewController::stopEeditingTable() { leaveEditMode(true); }

// Returns false only when a save was asked for and failed. With save false, or on a separator,
// saveLog is not called and the result is true. The bar buttons are restored in each case, so a
// failure does not keep the table in edit mode.
bool ExerciseAddLogViewController::leaveEditMode(bool save)
{
    m_logListTableView->setEditing(false, true);
    auto* edit = new BarButtonItem(SystemItem::Edit, nullptr);
    connect(edit, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::startEeditingTable);
    navigationItem()->setRightBarButtonItem(edit, true);
    navigationItem()->setHidesBackButton(false, true);
    // A separator has no sets to store.
    const bool saved = !save || isSeparator() || saveLog();
    if (!saved)
        SharedStatusBarMessage::show(uiText("SetChangesNotSaved", "Your changes to the sets were not saved."));
    reloadVisibleRows(m_logListTableView);
    return saved;
}

void ExerciseAddLogViewController::editSet(int row)
{
    // The day's pending deletions and moves are stored first, so the set carries its stored id.
    // When they could not be stored, the list is the stored day again and the row may be another set.
    if (!leaveEditMode(true))
        return;
    // Read after leaveEditMode, whose save has replaced the list. A row out of range, a set
    // without a stored id or a sheet that is already up ends the call, but edit mode has been left
    // by then.
    const QList<SetLogEntry>& day = m_setList->day();
    if (row < 0 || row >= day.size() || !day[row].isStored() || m_editSheet)
        return;
    // When no sheet comes up, the orientation watch is left on, since there would be no closing
    // sheet to start it again.
    m_editSheet = ExerciseEditLogViewController::present(this, day[row]);
    // While the sheet is up the device's turns show no graph; its closing brings them back.
    if (m_editSheet)
        stopObservingOrientation();
}

// --- The log edit sheet and the announcements ---

void ExerciseAddLogViewController::receiveNotification(const Notification&)
{
    // Brings in what a sheet may have changed in the store; the list itself is not told of such
    // changes.
    rereadDay();
    // Presenting the edit sheet stopped the orientation; any closing sheet brings it back, once.
    startObservingOrientation();
}

void ExerciseAddLogViewController::rereadDay()
{
    // Announcements can arrive from other screens, so the view is tested before the list is read
    // and shown.
    if (!isViewLoaded())
        return;
    // The day's sets only; the previous training day stays as read.
    const SetLogDays days = m_store->readDays(dayKey(), m_setList->lastDateString());
    m_setList->setDay(days.day);
    reloadList();
}

void ExerciseAddLogViewController::startObservingOrientation()
{
    // Calling this twice has no effect, which receiveNotification relies on, since it calls it for
    // each closing sheet. Without the flag the handler would be registered again and one turn
    // answered twice.
    if (m_observesOrientation || Device::current().isPad() || !isViewLoaded())
        return;
    Device::current().beginGeneratingDeviceOrientationNotifications();
    NotificationCenter::defaultCenter().addObserver(this, Device::orientationDidChangeNotification(),
                                                    [this](const Notification&) { didRotate(); });
    m_observesOrientation = true;
}

void ExerciseAddLogViewController::stopObservingOrientation()
{
    // Does nothing when the watch is off, so editSet and the destructor can both call it and the
    // end call still matches one begin call.
    if (!m_observesOrientation)
        return;
    NotificationCenter::defaultCenter().removeObserver(this, Device::orientationDidChangeNotification());
    Device::current().endGeneratingDeviceOrientationNotifications();
    m_observesOrientation = false;
}

// --- Moving between the entries ---

QList<QWidget*> ExerciseAddLogViewController::movingControls() const
{
    // The ring moves inside the timer button.
    QList<QWidget*> controls {m_addButton,         m_fields->weight(),  m_fields->reps(),     m_workoutStartButton,
                              m_fields->notes(),   m_exerciseNameLabel, m_logListTableView};
    // Only the buttons placed inside the panel take part. Start is in both rows; pause, stop and
    // the rest timer belong to the running one, the date button to the idle one.
    if (m_stopwatch->isActive())
        controls << m_pauseButton << m_stopButton << m_timerButton;
    else
        controls << m_dateButton;
    controls.removeAll(nullptr);
    return controls;
}

// Leaves only the name label in view on a separator. It is called again after each move, since
// neighbouring entries may be of different kinds.
void ExerciseAddLogViewController::showControlsForEntry()
{
    if (!m_entryPanel)
        return;
    const bool entry = !isSeparator();
    for (QWidget* control : QList<QWidget*> {m_fields->weight(), m_fields->reps(), m_fields->notes(), m_addButton,
                                              m_workoutStartButton, m_logListTableView})
        if (control)
            control->setVisible(entry);
    if (entry) {
        // Which of the row's other buttons are shown depends on the stopwatch, so that is left to
        // showRowFor. Start belongs to both states and has been shown above.
        m_stopwatch->showRowFor(m_stopwatch->isActive());
    } else {
        for (QWidget* control : QList<QWidget*> {m_dateButton, m_timerButton, m_pauseButton, m_stopButton})
            if (control)
                control->setVisible(false);
    }
}

void ExerciseAddLogViewController::swipeToNextExercise() { moveTo(Move::Next); }
void ExerciseAddLogViewController::swipeToPreviousExercise() { moveTo(Move::Previous); }

void ExerciseAddLogViewController::moveTo(Move move)
{
    if (!isViewLoaded())
        return;
    const bool next = move == Move::Next;
    const qsizetype count = m_exerciseListForWorkout.size();
    // With three entries, next moves from index 1 to 2 but not from 2, because 3 < 3 is false;
    // previous stops at 0. Separators are not skipped but shown as entries of their own.
    const bool moves = next ? m_swipeIndex + 1 < count : m_swipeIndex > 0;
    if (moves) {
        // A swipe made while a slide is still running ends that slide first, so that the new one
        // starts from controls in their proper places.
        m_slide->finish();
        // A date still open in the picker is dropped, not taken over: the next entry is logged on
        // the same m_dateForDB.
        closeDatePicker();
        // Name, separator, cardio and day key are all found through this index, so it changes
        // before any of the lines below. The fields are cleared too; text typed for the entry just
        // left is not kept.
        m_swipeIndex += next ? 1 : -1;
        m_exerciseNameLabel->setText(exerciseName());
        showControlsForEntry();
        m_fields->setTexts({});
        loadDays();
        applyPlaceholders();
        // Started last, when the controls already hold the new entry's texts and sets. Going on
        // slides to the left, going back to the right, as the finger moved.
        m_slide->slide(movingControls(), view()->width(),
                       next ? ExerciseSlide::Direction::Left : ExerciseSlide::Direction::Right);
    } else {
        SharedStatusBarMessage::show(next ? uiText("SwipeEnd", "List end") : uiText("SwipeFirst", "List beginning"));
    }
    if (SetLoggingTips::enabled()) {
        m_tips->dismissAll(true);
        // The tip is attached to the Add button, which a separator hides.
        if (!isSeparator())
            m_tips->showFirstTippAfter(kFirstTipAfterMoveDelay, m_addButton);
    }
    // Comes after each attempt to go on, also one that met the end of the list.
    if (next)
        Scheduler::main().after(kGestureHintDelay, this, [this] { tippSwipeRight(); });
}

// --- The log date ---

void ExerciseAddLogViewController::changeDateInDateButton()
{
    m_fields->resignAll();
    // One picker at a time: a second tap on the date button leaves the open one as it is.
    if (m_datePickerView)
        return;
    QWidget* host = view();
    // On a phone the picker is laid into the tab bar's view. On a pad, or without a tab bar
    // controller, the screen's own view is used.
    if (!Device::current().isPad())
        if (TabBarController* tabs = tabBarController())
            host = tabs->view();
    auto* container = new PKHPickerContainerView(host, true);
    DatePicker* picker = container->datePicker();
    // Today, with the clock time of this moment: Done keeps that time on the picked day.
    picker->setDate(LocalWallClock::now());
    connect(picker, &DatePicker::valueChanged, this, [this, picker] { changeDateInLabel(picker->date()); });
    container->setBackgroundColor(Qt::white);
    auto* cancel = new BarButtonItem(SystemItem::Cancel, nullptr);
    connect(cancel, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::cancelButtonPressed);
    auto* done = new BarButtonItem(SystemItem::Done, nullptr);
    connect(done, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::doneButtonPressed);
    container->setToolbarItems({cancel, new BarButtonItem(SystemItem::FlexibleSpace, nullptr), done});
    container->setCancelButton(cancel);
    container->setDoneButton(done);
    m_datePickerView = container;
    container->showPickerContainerView();
}

// Only a preview in the button's title. m_dateForDB, and with it the day that sets are saved
// under, changes in doneButtonPressed.
void ExerciseAddLogViewController::changeDateInLabel(const QDateTime& picked) { showDayOnButton(m_dateButton, picked); }

void ExerciseAddLogViewController::closeDatePicker()
{
    if (!m_datePickerView)
        return;
    m_datePickerView->hidePickerContainerView(); // it deletes itself once down
    // Cleared at once, although the container may still be on its way down, so that the date
    // button can open a new one.
    m_datePickerView = nullptr;
    // Shows m_dateForDB again. After Cancel that takes back the preview; after Done it is the
    // picked date, which is stored before this call.
    updateDateButtonTitle();
}

void ExerciseAddLogViewController::doneButtonPressed()
{
    if (!m_datePickerView)
        return;
    // Read before closeDatePicker, which clears the pointer to the container.
    const QDateTime picked = m_datePickerView->datePicker()->date();
    if (picked.isValid())
        m_dateForDB = picked;
    closeDatePicker();
    // dayKey() carries the picked date from here on. The sets of that day take the place of those
    // in the list, and the previous training day is renewed with them.
    m_setList->setLogDay(dayKey().day);
    const SetLogDays days = m_store->readDays(dayKey(), m_setList->lastDateString());
    m_setList->setDay(days.day);
    m_setList->setPreviousDay(days.previousDay, days.lastDateString);
    reloadList();
}

// There is nothing more to undo, since the picked date had reached only the button's title.
void ExerciseAddLogViewController::cancelButtonPressed() { closeDatePicker(); }

// --- The exercise's detail and graph ---

void ExerciseAddLogViewController::showExerciseDetailsWithName()
{
    if (Device::current().isPad() || isSeparator() || exerciseName().isEmpty())
        return;
    NavigationController* stack = navigationController();
    // A second tap while the details, or anything else the stack presents, are still up does
    // nothing.
    if (!stack || stack->presentedViewController())
        return;
    // The detail screen is given the workout's name below but not the exercise's, which is left in
    // RunState before that screen is made.
    if (RunState* state = RunState::current())
        state->setExerciseNameForDB(exerciseName());
    auto* detail = new ExerciseDetailViewController;
    detail->setWorkoutName(m_workoutName);
    detail->setAddLogClick(true);
    detail->setTitle(uiText("ExerciseDetails", "Exercise Details"));
    stack->presentViewController(new NavigationController(detail), true);
}

void ExerciseAddLogViewController::didRotate()
{
    const DeviceOrientation orientation = Device::current().orientation();
    // An orientation can also be neither landscape nor portrait, as when the phone lies flat. Both
    // branches are then passed over, and a graph already shown stays.
    if (orientation::isLandscape(orientation)) {
        // Only while the screen is in view: a graph over it, or another tab, takes it away.
        if (isViewLoaded() && view()->isVisible() && !presentedViewController()) {
            Analytics::logEvent(QStringLiteral("Rotated Exercise Details View"));
            loadGraph();
        }
    } else if (orientation::isPortrait(orientation)) {
        // Only a graph is taken down by turning back; another screen presented here stays.
        if (qobject_cast<GraphController*>(presentedViewController()))
            dismissViewController(true);
    }
}

void ExerciseAddLogViewController::loadGraph() { GraphController::presentForExercise(exerciseName(), this); }

// --- One-time gesture hints ---

bool ExerciseAddLogViewController::inWorkoutsTab() const
{
    NavigationController* navigation = navigationController();
    // The tab is told by the tag 1 of its bar item. Without a navigation controller the answer is
    // false.
    return navigation && navigation->tabBarItem()->tag() == 1;
}

void ExerciseAddLogViewController::tippSwipeLeft() { SetLoggingGestureHints::tippSwipeLeft(inWorkoutsTab()); }
void ExerciseAddLogViewController::tippSwipeRight() { SetLoggingGestureHints::tippSwipeRight(inWorkoutsTab()); }
void ExerciseAddLogViewController::tippSwipeRotate() { SetLoggingGestureHints::tippSwipeRotate(); }
