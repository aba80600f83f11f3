#pragma once

#include "body/BodyTrackerTest.h"

#include "settings/SettingsViewController.h"

#include "platform/foundation/PlatformSettings.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/controls/Switch.h"

// The settings screen at the root of its stack as the shell shows it, on a database of the current
// form, units as a metric first launch stores them, no body weight known, addresses recorded
// instead of opened.
class SettingsTest : public BodyTrackerTest
{
protected:
    void SetUp() override
    {
        BodyTrackerTest::SetUp();
        defaults().setString("UnitDistance", "Km");
        defaults().setString("UnitCalories", "kcal");
        defaults().setString("lastWeight", "0");
        platform::UrlOpener::setRecordOnlyForTesting(true);
    }

    SettingsViewController* showSettings(const QString& profile = QStringLiteral("phone-4.7"))
    {
        if (profile != QLatin1String("phone-4.7"))
            startApplication(profile);
        auto* settings = new SettingsViewController;
        showRoot(new platform::NavigationController(settings));
        flush();
        return settings;
    }
    bool tapRow(SettingsViewController* settings, int section, int row)
    {
        const bool tapped = settings->tableView()->tapRow(platform::IndexPath::forRow(row, section));
        flush();
        return tapped;
    }
};
