/*
 * Runs the whole application with its real delegate inside the UI test fixture. The two static
 * helpers prepare the resources and the settings, and belong before the first launch. Launching
 * remembers the device profile and a pointer to the delegate, so a relaunch can repeat the start
 * on the same data root.
 */
#include "support/LaunchedProgramTest.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/shell/TabBarViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/presentation/AlertQueue.h"

#include <QFile>

namespace tolvane::test {

void LaunchedProgramTest::useSmallCatalogue()
{
    platform::Bundle& bundle = platform::Bundle::main();
    bundle.setResourceDirectoriesForTesting(QStringList {QStringLiteral(TOLVANE_SOURCE_DIR "/tests/core/startup/fixtures/catalogue")}
                                            + bundle.resourceDirectories());
}

void LaunchedProgramTest::startWithoutDefaultsOrHealthStore()
{
    // The file goes first, then the state in memory, so neither can bring old values back.
    QFile::remove(platform::UserDefaults::standard().filePath());
    platform::UserDefaults::resetForTesting();
    platform::PlatformSettings::setValueForTesting("health/available", false);
}

TabBarViewController* LaunchedProgramTest::launchProgram(const QString& profile)
{
    m_profile = profile;
    auto delegate = std::make_unique<Tolvane2AppDelegate>();
    // A plain pointer, taken before the ownership moves on; it is replaced at the next launch.
    m_delegate = delegate.get();
    startApplication(profile, std::move(delegate));
    settle();
    // In the interface language, which a test may have chosen.
    if (window().alerts().visibleMessage() == platform::uiText("CountCaloriesQuestion", "Count calories?"))
        answerAlert(platform::uiText("No", "No"));
    flush();
    return qobject_cast<TabBarViewController*>(window().rootViewController());
}

TabBarViewController* LaunchedProgramTest::relaunchProgram()
{
    // Written out before the reset, so that the new start finds what the last run set.
    platform::UserDefaults::synchronizeAll();
    platform::UserDefaults::resetForTesting();
    return launchProgram(m_profile);
}

} // namespace tolvane::test
