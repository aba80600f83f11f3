#include "settings/SettingsViewController.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

SettingsViewController::SettingsViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("Settings", "Settings"));
}
