#pragma once

#include "support/UITest.h"

#include <QString>

class TabBarViewController;
class Tolvane2AppDelegate;

namespace tolvane::test {

// The whole program (its real delegate) on this test's data root, as a user starts it.
class LaunchedProgramTest : public UITest
{
protected:
    // The small test catalogue (its exercises include the sample workout's): first launches stay
    // short. Call before the first launch.
    static void useSmallCatalogue();
    // Fresh defaults, and no health store to ask.
    static void startWithoutDefaultsOrHealthStore();

    // Starts the program as that device until its start-up has finished, the calorie question
    // answered "No"; the shell it shows.
    TabBarViewController* launchProgram(const QString& profile = QStringLiteral("phone-4.7"));
    // A normal quit and a new start on the same data, as the same device.
    TabBarViewController* relaunchProgram();

    Tolvane2AppDelegate* programDelegate() const { return m_delegate; }
    QString programProfile() const { return m_profile; }

private:
    Tolvane2AppDelegate* m_delegate = nullptr;
    QString m_profile;
};

} // namespace tolvane::test
