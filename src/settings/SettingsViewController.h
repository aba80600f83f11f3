#pragma once

#include "platform/ui/table/TableViewController.h"

// The settings screen, the root of the Settings tab. For now its title over an empty grouped
// table (whatever style is asked for); the settings screen takes its place.
class SettingsViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit SettingsViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Grouped, QObject* owner = nullptr);
};
