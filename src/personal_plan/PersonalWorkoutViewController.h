#pragma once

#include "platform/ui/table/TableViewController.h"

// The personal plan's questionnaire. For now its title over an empty grouped table and Cancel, so
// that a user can leave it (modal, or a popover that covers the screen); the personal plan
// generator's screen takes its place.
class PersonalWorkoutViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit PersonalWorkoutViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped, QObject* owner = nullptr);

protected:
    void viewDidLoad() override;
};
