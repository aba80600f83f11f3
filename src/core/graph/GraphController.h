#pragma once

#include "core/graph/ExerciseGraphData.h"
#include "core/graph/ZVGraphController.h"

#include <QString>

// The progress graph of one exercise: every logged set of it from LOG, oldest to newest, its
// weight (or distance) as series 1 and its repetitions (or time) as series 2, opened scrolled to
// the newest set. The log is read in the background while a progress overlay shows; an exercise
// without sets (or a log that cannot be read) shows "There are no logs for this exercise".
//
// The screens that open it (exercise detail, set logging in landscape, day log) call
// presentForExercise(); that is all they need.
class GraphController : public ZVGraphController
{
    Q_OBJECT

public:
    explicit GraphController(QObject* owner = nullptr);

    // Creates the graph of an exercise and shows it for the presenter as every graph opens (see
    // ZVGraphController::presentGraph: modal on a phone, a popover on a tablet). Returns it; keep
    // it in a QPointer (it is deleted once closed, or at once when the presenter refuses it).
    static GraphController* presentForExercise(const QString& exerciseName, platform::ViewController* presenter);

    QString exerciseName() const { return m_exerciseName; }
    // Set before the view loads (before presenting).
    void setExerciseName(const QString& name) { m_exerciseName = name; }

    // True from the view's loading until the log's answer has been drawn.
    bool isLoading() const { return m_loading; }

    // The landscape the device is held in.
    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void viewDidLoad() override;

private:
    void showPoints(const ExerciseGraphPoints& points);

    QString m_exerciseName;
    bool m_loading = false;
};
