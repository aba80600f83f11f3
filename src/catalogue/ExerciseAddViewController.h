#pragma once

#include "core/db/ExerciseRecord.h"

#include "platform/ui/containers/ViewController.h"

#include <optional>

// The form that creates an exercise (no record given) or edits one. For now its title on the list
// background with the record it was given; the catalogue's editor takes its place.
class ExerciseAddViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit ExerciseAddViewController(QObject* owner = nullptr);

    // The exercise to edit; none makes the form a new exercise's.
    const std::optional<ExerciseRecord>& exerciseDetails() const { return m_exerciseDetails; }
    void setExerciseDetails(const ExerciseRecord& record) { m_exerciseDetails = record; }

protected:
    void viewDidLoad() override;

private:
    std::optional<ExerciseRecord> m_exerciseDetails;
};
