/*
 * Drives a stopwatch row of start, pause, stop, timer and date buttons from a count kept in
 * RunState, not in this object. Each change follows the same path: take the count, alter it, store
 * it in RunState, then call syncWithStopwatch(), which redraws the label and buttons from the
 * shared count. Starting and stopping also slide the row, and showRowFor() settles what is visible
 * at the end of the slide. A confirmed stop clears the count and, where health data is available,
 * saves the span as a workout.
 */
#include "logging/WorkoutStopwatchController.h"

#include "core/RunState.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/HealthStore.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/StopwatchLabel.h"
#include "platform/ui/presentation/AlertController.h"

using namespace platform;

const QString WorkoutStopwatchController::kTimeFormat = QStringLiteral("HH:mm:ss");

namespace {

// Returns a copy, so changing it has no effect until it is stored with setWorkoutStopwatch().
// Without a RunState a default count stands in, which spares the readers a null check.
StopwatchCount sharedCount()
{
    const RunState* state = RunState::current();
    return state ? state->workoutStopwatch() : StopwatchCount();
}

QString energyText(const std::optional<HealthQuantity>& energy)
{
    return energy ? QStringLiteral("%1 kcal").arg(energy->value()) : QStringLiteral("(null)");
}

} // namespace

// The label is made as a child of the start button and lies over it. The closing sync picks up a
// count that is already in RunState, but it sets only the label and the buttons' looks;
// showRowFor() is what switches between the date and the pause, stop and timer buttons.
WorkoutStopwatchController::WorkoutStopwatchController(const Row& row, ViewController* screen, QObject* owner)
    : QObject(owner)
    , m_start(row.start)
    , m_pause(row.pause)
    , m_stop(row.stop)
    , m_date(row.date)
    , m_timer(row.timer)
    , m_screen(screen)
{
    // Sizes are given for a factor of 1 and scaled: at 1.5 the label is 135 by 56 (55.5 rounded)
    // with a 27 point font.
    const double f = ZVScale::factor();
    m_label = new StopwatchLabel(row.start);
    m_label->setTimeFormat(kTimeFormat);
    m_label->setGeometry(0, 0, qRound(90 * f), qRound(37 * f));
    m_label->setFont(AppLook::helveticaNeue(18 * f));
    m_label->setTextColor(AppLook::accentColor());
    m_label->setTextAlignment(Qt::AlignCenter);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents); // a tap goes to the start button
    m_label->setAccessibleName(uiText("AccessibilityWorkoutTime", "Workout time"));

    connect(row.start, &Button::clicked, this, &WorkoutStopwatchController::startWorkoutTime);
    connect(row.pause, &Button::clicked, this, &WorkoutStopwatchController::pauseWorkoutTime);
    connect(row.stop, &Button::clicked, this, &WorkoutStopwatchController::stopWorkoutTime);
    row.pause->setAccessibilityLabel(uiText("AccessibilityPause", "Pause"));
    row.stop->setAccessibilityLabel(uiText("AccessibilityStop", "Stop"));
    syncWithStopwatch();
}

bool WorkoutStopwatchController::isActive() const { return sharedCount().isActive(); }

bool WorkoutStopwatchController::isCounting() const { return sharedCount().isCounting(); }

// Computed from the shared count and the clock, not read from the label, so it does not depend on
// when the label was last drawn.
QString WorkoutStopwatchController::text() const
{
    return StopwatchLabel::format(sharedCount().countedMSecs(Clock::current().now()), kTimeFormat);
}

SetDuration::Taken WorkoutStopwatchController::measureSetDuration() const
{
    return SetDuration::measure(isActive(), text());
}

// Takes the measurement made earlier instead of measuring again, so the time spent on storing the
// set does not enter it. Without an active stopwatch there is nothing to mark.
void WorkoutStopwatchController::setStored(const SetDuration::Taken& duration)
{
    if (isActive())
        SetDuration::markSetAdded(duration);
}

// A tap while the stopwatch is active does nothing, even when it is paused; resuming belongs to
// pauseWorkoutTime().
void WorkoutStopwatchController::startWorkoutTime()
{
    RunState* state = RunState::current();
    if (!state || isActive())
        return;
    // One reading of the clock serves both the count and the workout's start date, so the two
    // agree exactly.
    const QDateTime now = Clock::current().now();
    StopwatchCount count;
    count.start(now);
    state->setWorkoutStopwatch(count);
    state->setHKworkoutStartDate(now);
    // Clears what an earlier workout left, because workoutTimerStopped() passes this sum on to the
    // health store.
    state->setHKworkoutCaloriesDouble(0);
    syncWithStopwatch();
    // Must come after the count is stored, since text() reads it from RunState. It makes the start
    // of the workout the mark for the first set.
    SetDuration::markSetAdded(text()); // "00:00:00"
    slideRow(true);
}

// One button does both: it pauses a counting stopwatch and resumes a paused one. The stopwatch
// stays active either way, so the row does not slide.
void WorkoutStopwatchController::pauseWorkoutTime()
{
    RunState* state = RunState::current();
    if (!state || !isActive())
        return; // out of view until the stopwatch is started
    StopwatchCount count = state->workoutStopwatch();
    const QDateTime now = Clock::current().now();
    if (count.isCounting())
        count.pause(now);
    else
        count.start(now); // resumes
    state->setWorkoutStopwatch(count);
    syncWithStopwatch();
}

// Only asks. The stopwatch goes on counting while the alert is up, and Cancel has no handler, so
// it leaves everything as it was.
void WorkoutStopwatchController::stopWorkoutTime()
{
    if (!isActive() || !m_screen)
        return;
    auto* alert = new AlertController(uiText("Stop timer?", "Stop timer?"), QString(), AlertControllerStyle::Alert);
    alert->addAction(uiText("Cancel", "Cancel"), AlertActionStyle::Cancel);
    // The alert can outlive this controller, so its handler goes through a guarded pointer.
    QPointer<WorkoutStopwatchController> self(this);
    alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Default, [self](AlertAction*) {
        if (self)
            self->workoutTimerStopped();
    });
    m_screen->presentViewController(alert, true);
}

void WorkoutStopwatchController::workoutTimerStopped()
{
    RunState* state = RunState::current();
    // Tested again because the shared count may have been stopped elsewhere while the alert was
    // open; a second run would save the workout twice.
    if (!state || !isActive())
        return;
    // The saved span goes from the first start to now, pauses included: started at 10:00, paused
    // for 15 minutes and stopped at 11:00, it is 10:00 to 11:00.
    const QDateTime start = state->HKworkoutStartDate();
    const QDateTime end = Clock::current().now();
    // The count is emptied before the sync, which would otherwise draw the row as still active.
    state->setWorkoutStopwatch({});
    slideRow(false);
    syncWithStopwatch();
    if (HealthStore::isHealthDataAvailable())
        saveWorkout(start, end, state->HKworkoutCaloriesDouble());
}

// Works in two steps: the workout is saved first, and the energy sample is added only in the
// answer to that save. The callback captures a copy of the workout and not this controller, so it
// still works when the screen is gone.
void WorkoutStopwatchController::saveWorkout(const QDateTime& start, const QDateTime& end, double kilocalories)
{
    // Stays empty when the calorie setting is off or the sum is 0. The workout is then saved
    // without energy, and no sample follows.
    std::optional<HealthQuantity> energy;
    if (UserDefaults::standard().boolForKey(QStringLiteral("settingCalories")) && kilocalories > 0)
        energy = HealthQuantity(kilocalories, HealthUnit::Kilocalorie);
    // Made with its uuid, so that the energy sample can be added to this very workout once saved.
    const HealthWorkout workout =
        HealthWorkout::create(HealthWorkout::kTraditionalStrengthTraining, start, end, energy, std::nullopt,
                              {{kHealthMetadataBrandName, QStringLiteral("Tolvane")}});
    // The answers come on the health store's thread: console lines and the sample only.
    HealthStore().saveWorkout(workout, [workout](bool success, const std::optional<ServiceError>& error) {
        if (success)
            ConsoleLog::log(QStringLiteral("saved workout: %1 with duration %2")
                                .arg(energyText(workout.totalEnergyBurned))
                                .arg(workout.durationSeconds, 0, 'f', 6));
        else
            ConsoleLog::log(QStringLiteral("*** An error occurred while saving the workout: %1 ***")
                                .arg(error ? error->description : QString()));
        // A sample needs a workout that is in the store and an energy value to carry.
        if (!success || !workout.totalEnergyBurned)
            return;
        const HealthSample sample = HealthSample::quantitySample(HealthType::ActiveEnergyBurned,
                                                                 *workout.totalEnergyBurned, workout.startDate,
                                                                 workout.endDate);
        HealthStore().addSamplesToWorkout({sample}, workout, [](bool added, const std::optional<ServiceError>& failed) {
            ConsoleLog::log(added ? QStringLiteral("*** workout saved with sample: ActiveEnergyBurned ***")
                                  : QStringLiteral("*** An error occurred while adding a sample to the workout: %1 ***")
                                        .arg(failed ? failed->description : QString()));
        });
    });
}

void WorkoutStopwatchController::requestHealthSharing()
{
    if (!HealthStore::isHealthDataAvailable()) {
        ConsoleLog::log(QStringLiteral("Health data is not available on this device."));
        return;
    }
    // The answer is not looked at: the stop saves what the store accepts.
    HealthStore().requestAuthorization({HealthType::Workout, HealthType::ActiveEnergyBurned}, {},
                                       [](bool, const std::optional<ServiceError>&) {});
}

// To be called after every change of the shared count. It does not touch which buttons of the row
// are visible.
void WorkoutStopwatchController::syncWithStopwatch()
{
    // As a child of the start button, the label can go before this controller does.
    if (m_label) {
        m_label->setCount(sharedCount());
        m_label->setVisible(isActive());
    }
    updateButtons();
}

void WorkoutStopwatchController::updateButtons()
{
    const bool active = isActive();
    if (m_start) {
        // The label shows the time; the blank title keeps the button's look.
        m_start->setTitle(active ? QString(14, QLatin1Char(' ')) : uiText("Start", "START"));
        m_start->setAccessibilityLabel(active ? uiText("AccessibilityWorkoutTime", "Workout time")
                                              : uiText("AccessibilityStartWorkout", "Start the workout stopwatch"));
    }
    if (m_pause) {
        const bool counting = isCounting();
        // The picture shows what a tap will do, not the present state: "pause" while counting,
        // "play" while paused.
        m_pause->setImage(counting ? QStringLiteral("pause") : QStringLiteral("play"));
        m_pause->setImage(counting ? QStringLiteral("pause_white") : QStringLiteral("play_white"),
                          ControlState::Highlighted);
        m_pause->setAccessibilityLabel(counting ? uiText("AccessibilityPause", "Pause")
                                                : uiText("AccessibilityResume", "Resume"));
    }
    if (m_stop) {
        m_stop->setImage(QStringLiteral("stop"));
        m_stop->setImage(QStringLiteral("stop_white"), ControlState::Highlighted);
    }
}

// The date and the three stopwatch buttons exclude each other: active shows pause, stop and timer,
// inactive shows the date. The start button stays visible in both.
void WorkoutStopwatchController::showRowFor(bool active)
{
    for (Button* inRow : {m_pause.data(), m_stop.data(), m_timer.data()})
        if (inRow)
            inRow->setVisible(active);
    if (m_date)
        m_date->setVisible(!active);
}

// Going active moves the buttons left, going inactive moves them right by the same distance, which
// brings them back. At a factor of 1.5 the start button moves by 300 and the others by 375.
void WorkoutStopwatchController::slideRow(bool toActive)
{
    // The start button moves by 200 points, the others by 250, in 0.3 s.
    const double f = ZVScale::factor();
    const int sign = toActive ? -1 : 1;
    struct Move
    {
        // Guarded, because a button may be destroyed while the slide is running.
        QPointer<Button> button;
        QPoint from;
        QPoint by;
    };
    QList<Move> moves;
    for (Button* button : {m_start.data(), m_timer.data(), m_date.data(), m_pause.data(), m_stop.data()})
        if (button)
            moves.append({button, button->pos(), QPoint(sign * qRound((button == m_start ? 200 : 250) * f), 0)});
    for (Button* button : {m_timer.data(), m_date.data(), m_pause.data(), m_stop.data()})
        if (button)
            button->setVisible(true); // seen while they slide
    m_slide.finish();
    QPointer<WorkoutStopwatchController> self(this);
    m_slide = Animation::start(
        this, kSlideMSecs,
        [moves](double t) {
            // Each step is reckoned from the starting point and not from the step before, so
            // rounding errors do not add up: with a shift of -200, t = 0.5 puts the button 100 to
            // the left of where it began.
            for (const Move& move : moves)
                if (move.button)
                    move.button->move(move.from + QPoint(qRound(move.by.x() * t), 0));
        },
        [self, toActive] {
            // Visibility is settled only now, as hiding the buttons earlier would cut the slide
            // short.
            if (self)
                self->showRowFor(toActive);
        });
}
