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
#include "logging/RestTimerController.h"
#include "logging/SetCalorieEstimate.h"
#include "logging/SetEntryFields.h"
#include "logging/SetListModel.h"
#include "logging/SetLogStore.h"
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
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QMouseEvent>
#include <QTimeZone>

#include <functional>

using namespace platform;

const QString ExerciseAddLogViewController::kLogAddedNotification = QStringLiteral("nLogAdded");
const QString ExerciseAddLogViewController::kExerciseKey = QStringLiteral("kExercise");
const QString ExerciseAddLogViewController::kDateKey = QStringLiteral("kDate");
const QSize ExerciseAddLogViewController::kPopoverContentSize(320, 600);

namespace {

constexpr int kLayoutWidth = 320; // the layout's points, times ZVScale
constexpr int kListTop = 200;
constexpr qint64 kFirstTipDelay = 600;
constexpr qint64 kFirstTipAfterRefusalDelay = 4000;
constexpr qint64 kSecondTipDelay = 600;

// The screen's root view: lays the screen out when its size changes, and a press on the
// background itself (not on a field, button or the list) ends the editing of the fields.
class SetLoggingView : public QWidget
{
public:
    SetLoggingView(std::function<void()> relayout, std::function<void()> backgroundTouched)
        : m_relayout(std::move(relayout))
        , m_backgroundTouched(std::move(backgroundTouched))
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_relayout();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        QWidget::mousePressEvent(event);
        m_backgroundTouched();
    }

private:
    std::function<void()> m_relayout;
    std::function<void()> m_backgroundTouched;
};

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
    m_setList->onCopySet = [this](const SetLogEntry& set) { copySetIntoFields(set); };
    m_setList->onEditSet = [this](int row) { editSet(row); };
}

ExerciseAddLogViewController::~ExerciseAddLogViewController()
{
    // The table may outlive the model for a moment while the view is taken down.
    if (m_logListTableView) {
        m_logListTableView->setDataSource(nullptr);
        m_logListTableView->setDelegate(nullptr);
    }
}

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
    auto* popover = new PopoverController(navigation, opener);
    popover->setPopoverContentSize(ExerciseAddLogViewController::kPopoverContentSize);
    // A closed screen is not shown again: the next opening makes a new one.
    QObject::connect(popover, &PopoverController::dismissed, popover, &QObject::deleteLater);
    return popover;
}

// Phone: the push; true when the screen was taken care of (pushed, or deleted for want of a stack).
bool pushOnPhone(ExerciseAddLogViewController* screen, ViewController* opener)
{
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

QString ExerciseAddLogViewController::exerciseName() const { return m_exerciseListForWorkout.value(m_swipeIndex); }

bool ExerciseAddLogViewController::isCardio() const
{
    return m_exerciseMusclegroupArray.value(m_swipeIndex) == QLatin1String("Cardio");
}

QList<SetLogEntry> ExerciseAddLogViewController::exerciseLogArray() const { return m_setList->day(); }
QList<SetLogEntry> ExerciseAddLogViewController::exerciseLogLastDateArray() const { return m_setList->previousDay(); }
QString ExerciseAddLogViewController::lastDateString() const { return m_setList->lastDateString(); }

CustomTextField* ExerciseAddLogViewController::weightTextField() const { return m_fields ? m_fields->weight() : nullptr; }
CustomTextField* ExerciseAddLogViewController::repsTextField() const { return m_fields ? m_fields->reps() : nullptr; }
CustomTextField* ExerciseAddLogViewController::notesTextField() const { return m_fields ? m_fields->notes() : nullptr; }

InterfaceOrientationMask ExerciseAddLogViewController::supportedInterfaceOrientations() const
{
    if (Device::current().isPad())
        return orientation::landscape();
    return InterfaceOrientationFlag::Portrait;
}

SetLogDayKey ExerciseAddLogViewController::dayKey() const
{
    return SetLogDayKey::of(exerciseName(), m_workoutName, m_dateForDB);
}

// --- Building ---

void ExerciseAddLogViewController::loadView()
{
    auto* view = new SetLoggingView([this] { layoutViews(); }, [this] { backgroundTouched(); });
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

    buildViews();
    m_exerciseNameLabel->setText(exerciseName());
    updateDateButtonTitle();
    layoutViews();
    reloadList();
}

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
    m_restTimer = std::make_unique<RestTimerController>(m_timerButton, this, [this] { backgroundTouched(); });

    m_workoutStartButton = makeBorderedButton(QString());
    m_pauseButton = makeBorderedButton(QString());
    m_stopButton = makeBorderedButton(QString());
    m_dateButton = makeBorderedButton(QString());
    m_stopwatch = std::make_unique<WorkoutStopwatchController>(
        WorkoutStopwatchController::Row {m_workoutStartButton, m_pauseButton, m_stopButton, m_dateButton, m_timerButton},
        this);

    auto* table = new ShadowedTableView(TableViewStyle::Plain, view());
    table->setBackgroundBrush(AppLook::listBackground());
    table->setAllowsSelectionDuringEditing(true);
    table->setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    table->setRowHeight(SetListModel::kRowHeight);
    table->setTableFooterView(new QWidget);
    table->setDataSource(m_setList.get());
    table->setDelegate(m_setList.get());
    m_logListTableView = table;

    m_tips = std::make_unique<SetLoggingTips>(view());
}

void ExerciseAddLogViewController::layoutViews()
{
    if (!m_entryPanel || !m_logListTableView)
        return;
    const double f = ZVScale::factor();
    const QSize size = view()->size();
    const int width = qRound(kLayoutWidth * f);
    // The 320-point layout, centred when the view is wider.
    m_entryPanel->setGeometry(std::max(0, (size.width() - width) / 2), 0, width, qRound(kListTop * f));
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
    m_dateButton->setGeometry(at(active ? -235 : 15, 93, 190, 37));
    m_stopwatch->showRowFor(active);
    const int listTop = qRound(kListTop * f);
    m_logListTableView->setGeometry(0, listTop, size.width(), std::max(0, size.height() - listTop));
}

void ExerciseAddLogViewController::updateDateButtonTitle()
{
    if (m_dateButton)
        m_dateButton->setTitle(dayTitle(m_dateForDB));
}

// --- Appearance ---

void ExerciseAddLogViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    loadDays();
    applyPlaceholders();
    if (SetLoggingTips::enabled())
        m_tips->showFirstTippAfter(kFirstTipDelay, m_addButton);
    // The stopwatch and the rest may have moved on on another screen.
    m_stopwatch->syncWithStopwatch();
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
    Scheduler::main().cancelAll(this);
}

void ExerciseAddLogViewController::loadDays()
{
    const SetLogDayKey key = dayKey();
    const SetLogDays days = m_store->openDay(key);
    m_setList->setLogDay(key.day);
    m_setList->setDay(days.day);
    m_setList->setPreviousDay(days.previousDay, days.lastDateString);
    reloadList();
}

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
    const AddOutcome outcome = addLogFunction();
    // A set that could not be stored took the pending changes with it (the list is the stored day
    // again), and its own message stays in view.
    if (m_logListTableView->isEditing())
        leaveEditMode(outcome != AddOutcome::NotStored);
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
    if (m_workoutName.isNull()) {
        // The day is read under that name first: it may hold sets already, which the save keeps.
        m_workoutName = SetLogStore::kLogsWithoutWorkout;
        loadDays();
    }

    if (m_store->fileReplacedSinceRead())
        loadDays(); // an import replaced the file: its day's sets, not the list read before, are kept

    const SetDuration::Taken duration = m_stopwatch->measureSetDuration();
    const SetCalorieEstimate::Estimate calories = SetCalorieEstimate::forSeconds(duration.seconds);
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
    if (calories.kcal)
        if (RunState* state = RunState::current())
            state->setHKworkoutCaloriesDouble(state->HKworkoutCaloriesDouble() + *calories.kcal);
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
        m_tips->showSecondTippAfter(kSecondTipDelay, [self]() -> QWidget* {
            TableViewCell* cell = self ? self->m_setList->lastConfiguredCell() : nullptr;
            return cell && cell->isVisible() ? cell->contentView() : nullptr;
        });
    }
    return AddOutcome::Stored;
}

bool ExerciseAddLogViewController::saveLog()
{
    const SetLogSave save = m_store->replaceDayLogs(dayKey(), m_setList->day());
    m_setList->setDay(save.day);
    reloadList();
    if (!save.saved)
        return false;
    NotificationCenter::defaultCenter().post(kLogAddedNotification, this,
                                             {{kExerciseKey, exerciseName()}, {kDateKey, m_dateForDB}});
    return true;
}

void ExerciseAddLogViewController::copySetIntoFields(const SetLogEntry& entry)
{
    m_fields->setTexts({entry.weight, entry.reps, entry.notes});
}

// --- Edit mode ---

namespace {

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
    navigationItem()->setHidesBackButton(true, true);
    reloadVisibleRows(m_logListTableView);
}

void ExerciseAddLogViewController::stopEeditingTable() { leaveEditMode(true); }

bool ExerciseAddLogViewController::leaveEditMode(bool save)
{
    m_logListTableView->setEditing(false, true);
    auto* edit = new BarButtonItem(SystemItem::Edit, nullptr);
    connect(edit, &BarButtonItem::triggered, this, &ExerciseAddLogViewController::startEeditingTable);
    navigationItem()->setRightBarButtonItem(edit, true);
    navigationItem()->setHidesBackButton(false, true);
    const bool saved = !save || saveLog();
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
    const QList<SetLogEntry>& day = m_setList->day();
    if (row < 0 || row >= day.size() || !day[row].isStored())
        return;
    // The log edit sheet opens here for day[row].
}
