#pragma once

#include "logging/LogEditDuration.h"
#include "logging/SetLogEditStore.h"

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"
#include "platform/ui/controls/TextFieldDelegate.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

class CustomTextField;
struct SetLogEntry;

namespace platform {
class FormSheetController;
class Label;
class PickerView;
} // namespace platform

// The small sheet in which the user corrects one logged set: its weight (a distance for "Cardio"),
// repetitions (minutes for "Cardio"), duration on three wheels (hours, minutes, seconds) and note.
// Save recomputes the set's calories from the edited duration and writes the five values into the
// set's row; nothing else of the row, the entry's last values or the stopwatch's calorie sum
// changes. A write that failed keeps the sheet open with the user's input and says so; a set that
// is gone says so and the sheet closes. Cancel writes nothing.
class ExerciseEditLogViewController : public platform::ViewController,
                                      public platform::PickerViewDataSource,
                                      public platform::PickerViewDelegate,
                                      public platform::TextFieldDelegate
{
    Q_OBJECT
public:
    static constexpr QSize kSheetSize {300, 195};
    static constexpr int kPickerWidth = 320; // times ZVScale
    static constexpr int kPickerHeight = 260;
    static constexpr int kRowHeight = 30;

    explicit ExerciseEditLogViewController(QObject* owner = nullptr);
    ~ExerciseEditLogViewController() override;

    // Put up over the presenter as the 300 x 195 form sheet for a stored set.
    static ExerciseEditLogViewController* present(platform::ViewController* presenter, const SetLogEntry& set);

    // What the opener sets before the sheet loads (texts of the set).
    QString logID() const { return m_logID; }
    void setLogID(const QString& id) { m_logID = id; }
    QString weightString() const { return m_weightString; }
    void setWeightString(const QString& text) { m_weightString = text; }
    QString repsString() const { return m_repsString; }
    void setRepsString(const QString& text) { m_repsString = text; }
    QString notesString() const { return m_notesString; }
    void setNotesString(const QString& text) { m_notesString = text; }
    QString musclegroup() const { return m_musclegroup; }
    void setMusclegroup(const QString& group) { m_musclegroup = group; }
    QString timeString() const { return m_timeString; }
    void setTimeString(const QString& text) { m_timeString = text; }

    CustomTextField* weightTextField();
    CustomTextField* repsTextField();
    CustomTextField* timeTextField();
    CustomTextField* notesTextField();
    platform::Label* weightLabel();
    platform::Label* repsLabel();
    platform::Label* timeLabel();
    platform::Label* notesLabel();
    platform::PickerView* timePickerView();

    // Save and Cancel. Save is true when the set was written (the sheet then closes).
    bool saveLogEdit();
    void cancelLogEdit();

    // The calorie text of a duration text, as Add estimates a set's: empty for an unreadable
    // duration, for none, or without a stored body weight.
    static QString caloriesForDuration(const QString& duration);

    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return true; }

    // PickerViewDataSource and PickerViewDelegate: the three wheels.
    int numberOfComponentsInPickerView(platform::PickerView*) override;
    int pickerViewNumberOfRowsInComponent(platform::PickerView*, int component) override;
    int pickerViewRowHeightForComponent(platform::PickerView*, int) override { return kRowHeight; }
    int pickerViewWidthForComponent(platform::PickerView* picker, int component) override;
    QString pickerViewTitleForRowForComponent(platform::PickerView*, int row, int component) override;
    QWidget* pickerViewViewForRowForComponentReusingView(platform::PickerView*, int row, int component,
                                                         QWidget* reusing) override;
    void pickerViewDidSelectRowInComponent(platform::PickerView*, int row, int component) override;

    // TextFieldDelegate: the number filter and the wheels turned when the duration field edits.
    void textFieldDidBeginEditing(platform::TextField* field) override;
    bool textFieldShouldChangeCharactersInRange(platform::TextField* field, int start, int length,
                                                const QString& replacement) override;
    bool textFieldShouldReturn(platform::TextField* field) override;

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeUnitLabels();
    CustomTextField* makeField(const QRect& frame, const QString& text);
    platform::Label* makeLabel(const QRect& frame, const QString& text);
    void buildPicker();

    SetLogEditStore m_store;
    QString m_logID;
    QString m_weightString;
    QString m_repsString;
    QString m_notesString;
    QString m_musclegroup;
    QString m_timeString;

    LogEditDuration m_start;   // the rows the sheet was opened with
    LogEditDuration m_current; // the rows chosen since
    bool m_saved = false;      // a second Save while the sheet goes writes nothing more

    QPointer<CustomTextField> m_weight;
    QPointer<CustomTextField> m_reps;
    QPointer<CustomTextField> m_time;
    QPointer<CustomTextField> m_notes;
    QPointer<platform::Label> m_weightLabel;
    QPointer<platform::Label> m_repsLabel;
    QPointer<platform::Label> m_timeLabel;
    QPointer<platform::Label> m_notesLabel;
    QPointer<platform::PickerView> m_picker;
    QList<QPointer<platform::Label>> m_unitLabels; // "H", "Min.", "Sec" on the wheels
};
