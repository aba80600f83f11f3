#pragma once

#include "core/widgets/CustomTextField.h"
#include "logging/SetLogEntry.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/presentation/PopoverFrame.h"
#include "platform/ui/table/TableView.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

struct SetLogDayKey;
struct WorkoutEntryRow;
class RestTimerController;
class SetEntryFields;
class SetListModel;
class ExerciseEditLogViewController;
class ExerciseSlide;
class PKHPickerContainerView;
class SetLogStore;
class SetLoggingTips;
class WorkoutStopwatchController;

namespace platform {
class BarButtonItem;
struct Notification;
class PopoverController;
} // namespace platform

// The set-logging screen: the sets of one exercise of a workout on one day. It shows the exercise
// name, the weight, repetitions and note fields with the Add button, the stopwatch row (start,
// pause, stop, the log day, the rest timer) and the set list: the log day's sets and, under a
// header, those of the previous training day. Add stores the day's list at once and posts
// "nLogAdded".
//
// Opening it: make one with the plain constructor, hand over the properties below (or use
// forWorkoutRows), then show() it: pushed on a phone, in a popover inside a navigation controller
// on a tablet. A new screen for every opening.
//
// It is made of collaborators, one concern each: the day's database work (SetLogStore), the set
// list (SetListModel, the table's data source and delegate), the entry fields (SetEntryFields), the
// rest timer (RestTimerController), the workout stopwatch (WorkoutStopwatchController) and the
// pop-up tips (SetLoggingTips). The screen lays them out and runs Add and the edit mode.
class ExerciseAddLogViewController : public platform::ViewController
{
    Q_OBJECT
public:
    // Posted after every save of the day's sets, object the screen. The workout's rows reload on it.
    static const QString kLogAddedNotification; // "nLogAdded"
    static const QString kExerciseKey;          // "kExercise": the exercise name (text)
    static const QString kDateKey;              // "kDate": dateForDB (a QDateTime, LocalWallClockDate)
    // The popover's content on a tablet (the screen's 320-point layout and a list below it).
    static const QSize kPopoverContentSize;

    explicit ExerciseAddLogViewController(QObject* owner = nullptr);
    ~ExerciseAddLogViewController() override;

    // --- Hand-over: set by the opener before the screen is shown. ---

    // The workout's name; "sommmmme workkkkkout" from an exercise's detail in the Exercises tab.
    // A null text is unset: nothing stored is shown, and the first Add stores the set under
    // "Logs without workout".
    QString workoutName() const { return m_workoutName; }
    void setWorkoutName(const QString& name) { m_workoutName = name; }
    // The shown entry of the parallel lists below.
    qsizetype swipeIndex() const { return m_swipeIndex; }
    void setSwipeIndex(qsizetype index) { m_swipeIndex = index; }
    // One text per row of the workout in table order, separators included (one element when
    // opened for a single exercise): names, separator flags ("YES"/"NO"; may be left empty: no
    // separators), stored muscle groups ("Cardio" makes the fields distance and minutes), exercise ids.
    QStringList exerciseListForWorkout() const { return m_exerciseListForWorkout; }
    void setExerciseListForWorkout(const QStringList& names) { m_exerciseListForWorkout = names; }
    QStringList separatorArray() const { return m_separatorArray; }
    void setSeparatorArray(const QStringList& flags) { m_separatorArray = flags; }
    QStringList exerciseMusclegroupArray() const { return m_exerciseMusclegroupArray; }
    void setExerciseMusclegroupArray(const QStringList& groups) { m_exerciseMusclegroupArray = groups; }
    QStringList exerciseIDsArray() const { return m_exerciseIDsArray; }
    void setExerciseIDsArray(const QStringList& ids) { m_exerciseIDsArray = ids; }
    // The entries' last weight, repetitions and note (may be left empty). The screen keeps its own
    // copies and replaces the shown entry's values with those of every set it stores.
    QStringList lastWeightArray() const { return m_lastWeightArray; }
    void setLastWeightArray(const QStringList& values) { m_lastWeightArray = values; }
    QStringList lastRepsArray() const { return m_lastRepsArray; }
    void setLastRepsArray(const QStringList& values) { m_lastRepsArray = values; }
    QStringList lastNoteArray() const { return m_lastNoteArray; }
    void setLastNoteArray(const QStringList& values) { m_lastNoteArray = values; }
    // Opened from an exercise's detail; changes nothing on this screen.
    bool addLogFromAlert() const { return m_addLogFromAlert; }
    void setAddLogFromAlert(bool fromAlert) { m_addLogFromAlert = fromAlert; }
    // The log day as a LocalWallClockDate: its day selects the sets shown and stored, and new sets
    // carry its text as their date.
    QDateTime dateForDB() const { return m_dateForDB; }
    void setDateForDB(const QDateTime& localWallClockDate) { m_dateForDB = localWallClockDate; }

    // The pencil of a workout's rows: every row in display order (separators included) and the
    // tapped one; the log day is dateForDB (LocalWallClock::now() for today).
    static ExerciseAddLogViewController* forWorkoutRows(const QString& workoutName, const QList<WorkoutEntryRow>& rows,
                                                        qsizetype tappedRow, const QDateTime& dateForDB);

    // Shows a new screen as its openers do. Phone: pushed (animated) onto the opener's navigation
    // stack; returns none. Tablet: the root of a new navigation controller in a popover of
    // kPopoverContentSize pointing at `anchor` (in `anchorView`'s coordinates) or at a bar button
    // item; the popover belongs to the opener and deletes itself, with the screen, once closed
    // (keep it in a QPointer to close it: dismissPopoverAnimated). A screen that cannot be shown
    // (no opener, no stack) is deleted.
    static platform::PopoverController* show(ExerciseAddLogViewController* screen, platform::ViewController* opener,
                                             const QRect& anchor, QWidget* anchorView,
                                             platform::PopoverArrowDirections directions);
    static platform::PopoverController* show(ExerciseAddLogViewController* screen, platform::ViewController* opener,
                                             platform::BarButtonItem* anchor, platform::PopoverArrowDirections directions);

    // --- What is shown (tests and assistive tools read it; the user acts through the views). ---

    QString exerciseName() const; // the shown entry's name
    bool isCardio() const;        // the shown entry's muscle group is "Cardio"
    bool isSeparator() const;     // the shown entry is a separator: only its name shows
    QList<SetLogEntry> exerciseLogArray() const;
    QList<SetLogEntry> exerciseLogLastDateArray() const;
    QString lastDateString() const;

    platform::Label* exerciseNameLabel() const { return m_exerciseNameLabel; }
    CustomTextField* weightTextField() const;
    CustomTextField* repsTextField() const;
    CustomTextField* notesTextField() const;
    platform::Button* addButton() const { return m_addButton; }
    platform::Button* timerButton() const { return m_timerButton; }
    platform::Button* workoutStartButton() const { return m_workoutStartButton; }
    platform::Button* pauseButton() const { return m_pauseButton; }
    platform::Button* stopButton() const { return m_stopButton; }
    platform::Button* dateButton() const { return m_dateButton; }
    platform::TableView* logListTableView() const { return m_logListTableView; }
    // The log-date picker while it is open, else none.
    PKHPickerContainerView* datePickerView() const;
    // The log edit sheet while it is open, else none.
    ExerciseEditLogViewController* logEditSheet() const;
    // Whether the screen follows the device's orientation now (a phone, no edit sheet open).
    bool observesOrientation() const { return m_observesOrientation; }
    // The rest timer (its picker and this screen's ring) and the workout stopwatch.
    RestTimerController* restTimer() const { return m_restTimer.get(); }
    WorkoutStopwatchController* stopwatch() const { return m_stopwatch.get(); }

    // --- Actions (the controls call them). ---

    // The Add button: adds a set, ends the edit mode, then warns about calories without a stopwatch.
    void addLog();
    // Edit mode of the set list (the Edit and Done items); leaving it stores the list.
    void startEeditingTable();
    void stopEeditingTable();
    // A tap on the background: the fields give up the keyboard.
    void backgroundTouched();

    // Moving through the workout's entries: a left swipe (or Alt+Right, or the name's accessible
    // action) shows the next entry, a right swipe (Alt+Left) the previous one; the ends say so.
    void swipeToNextExercise();
    void swipeToPreviousExercise();
    // The log date: the date button opens the picker at today; scrolling previews the day on the
    // button; Done takes it as the log day (with the clock time of the opening), Cancel restores it.
    void changeDateInDateButton();
    void changeDateInLabel(const QDateTime& picked);
    void doneButtonPressed();
    void cancelButtonPressed();
    // A tap on the exercise name (phone, not on a separator): the exercise's detail, modally.
    void showExerciseDetailsWithName();
    // The device turned: landscape shows the shown entry's graph, portrait closes it.
    void didRotate();
    void loadGraph();
    // The one-time gesture hints (delayed calls of the moves, the load and the saves).
    void tippSwipeLeft();
    void tippSwipeRight();
    void tippSwipeRotate();

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    enum class Move { Next, Previous };
    friend class SetListModel;

    void buildViews();
    void layoutViews();
    platform::Button* makeBorderedButton(const QString& title);
    SetLogDayKey dayKey() const;
    // The shown entry's day is read: the previous training day, the log day's sets and that day's sets.
    void loadDays();
    void applyPlaceholders();
    void updateDateButtonTitle();
    enum class AddOutcome {
        Refused,   // the fields hold no set; nothing was added
        NotStored, // the set could not be stored; the list shows the stored day again
        Stored,
    };
    // Builds, appends and stores a new set.
    AddOutcome addLogFunction();
    // Ends edit mode; with `save` the list, with its deletions and moves, is stored and read back.
    // False when it could not be stored (a message says so).
    bool leaveEditMode(bool save);
    // Stores the day's list and reads it back; posts "nLogAdded" when it was stored.
    bool saveLog();
    void reloadList();
    // The set list's taps.
    void copySetIntoFields(const SetLogEntry& entry);
    void editSet(int row);
    // The form sheets' will-dismiss announcement and "DismissPopOver": the day's sets again.
    void receiveNotification(const platform::Notification& notification);
    void rereadDay();
    void moveTo(Move move);
    // A separator shows only its name; an entry every control of its row.
    void showControlsForEntry();
    QList<QWidget*> movingControls() const;
    bool inWorkoutsTab() const;
    void startObservingOrientation();
    void stopObservingOrientation();
    void closeDatePicker();

    QString m_workoutName;
    qsizetype m_swipeIndex = 0;
    QStringList m_exerciseListForWorkout;
    QStringList m_separatorArray;
    QStringList m_exerciseMusclegroupArray;
    QStringList m_exerciseIDsArray;
    QStringList m_lastWeightArray;
    QStringList m_lastRepsArray;
    QStringList m_lastNoteArray;
    bool m_addLogFromAlert = false;
    QDateTime m_dateForDB;

    std::unique_ptr<SetLogStore> m_store;
    std::unique_ptr<SetListModel> m_setList;
    std::unique_ptr<SetEntryFields> m_fields;
    std::unique_ptr<RestTimerController> m_restTimer;
    std::unique_ptr<WorkoutStopwatchController> m_stopwatch;
    std::unique_ptr<SetLoggingTips> m_tips;
    std::unique_ptr<ExerciseSlide> m_slide;
    bool m_observesOrientation = false;
    QPointer<PKHPickerContainerView> m_datePickerView;
    QPointer<ExerciseEditLogViewController> m_editSheet;

    QPointer<platform::Label> m_exerciseNameLabel;
    QPointer<platform::Button> m_addButton;
    QPointer<platform::Button> m_timerButton;
    QPointer<platform::Button> m_workoutStartButton;
    QPointer<platform::Button> m_pauseButton;
    QPointer<platform::Button> m_stopButton;
    QPointer<platform::Button> m_dateButton;
    QPointer<QWidget> m_entryPanel;
    QPointer<platform::TableView> m_logListTableView;
};
