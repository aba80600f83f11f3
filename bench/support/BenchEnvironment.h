#pragma once

#include <QString>

namespace tolvane::bench {

// A fresh data root for one benchmark program; removed at exit.
QString useTemporaryDataRoot();

} // namespace tolvane::bench
