#pragma once

#include "platform/ui/table/TableViewController.h"

// The Body Stats screen, the root of the Body Stats tab. For now its title over an empty grouped
// table (whatever style is asked for); the body tracker's screen takes its place.
class BodyViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit BodyViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped, QObject* owner = nullptr);
};
