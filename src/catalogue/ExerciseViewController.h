#pragma once

#include "platform/ui/TableViewController.h"

// The muscle-group menu, the root of the Exercises tab. For now its title over an empty plain
// table; the catalogue's menu takes its place.
class ExerciseViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit ExerciseViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);
};
