#include "support/BenchEnvironment.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QTemporaryDir>

namespace tolvane::bench {

QString useTemporaryDataRoot()
{
    static QTemporaryDir dir;
    platform::FileLocations::setDataRootForTesting(dir.path());
    platform::ConsoleLog::setEchoToStandardError(false);
    return dir.path();
}

} // namespace tolvane::bench
