#pragma once

#include "platform/ui/containers/ViewController.h"

// The log calendar, the root of the Logs tab. Its weeks start on Sunday or Monday as the flag it
// is made with says, for its whole life. For now its title on the list background; the training
// history's calendar takes its place.
class LogCalendarViewController : public platform::ViewController
{
    Q_OBJECT
public:
    explicit LogCalendarViewController(bool sunday, QObject* owner = nullptr);

    bool weekStartsOnSunday() const { return m_sunday; }

protected:
    void viewDidLoad() override;

private:
    bool m_sunday;
};
