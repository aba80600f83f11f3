/*
 * Isolates each test case from the one before by giving it a temporary data root and a manual
 * clock, then resetting the platform's shared state. The same reset runs again at the end, while
 * folder and clock still exist. Derived fixtures build on this order.
 */
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/ServicesTesting.h"

#include <QDir>

namespace tolvane::test {

using namespace platform;

void GlobalEnvironment::SetUp()
{
    // Being set is enough: the variable's value is not looked at.
    ConsoleLog::setEchoToStandardError(qEnvironmentVariableIsSet("TOLVANE_TEST_VERBOSE"));
}

// Pending work is run out first, so that it cannot change the state again after it was reset.
void resetPlatformState()
{
    Dispatch::settle();
    Scheduler::main().cancelAllForTesting();
    UserDefaults::resetForTesting();
    PlatformSettings::resetForTesting();
    Bundle::main().reloadForTesting();
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
    CurrentLocale::setTimeZoneForTesting(std::nullopt);
    CurrentLocale::setSystemPreferredLanguagesForTesting(QStringList {"en"});
    FileLocations::setGroupContainersAvailableForTesting(true);
    DBConnection::setStatementHookForTesting({});
    DBConnection::setOpenHookForTesting({});
    AtomicFileWriter::setWriteFailureHookForTesting({});
    Analytics::clearForTesting();
    ConsoleLog::clearForTesting();
    resetServicesForTesting();
}

void PlatformTest::SetUp()
{
    m_root = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_root->isValid());
    // The root is set before the reset, so that whatever the reset touches on disk belongs to this
    // case.
    FileLocations::setDataRootForTesting(m_root->path());
    m_clock = std::make_unique<ManualClock>();
    Clock::install(m_clock.get());
    resetPlatformState();
}

void PlatformTest::TearDown()
{
    Dispatch::settle();
    // The clock was installed as a plain pointer, so it is taken out before m_clock is destroyed
    // below. Work that may still need it has been settled by then.
    Clock::install(nullptr);
    resetPlatformState();
    FileLocations::setDataRootForTesting({});
    m_clock.reset();
    m_root.reset();
}

void PlatformTest::settle() { Dispatch::settle(); }

QString PlatformTest::outputPath(const QString& fileName)
{
    const QString dir = QStringLiteral(TOLVANE_TEST_OUTPUT_DIR);
    QDir().mkpath(dir);
    return QDir(dir).filePath(fileName);
}

} // namespace tolvane::test
