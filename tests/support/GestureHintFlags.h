#pragma once

#include "core/shell/GestureHints.h"

#include "platform/foundation/UserDefaults.h"

#include <QVariantMap>

namespace tolvane::test {

// Every one-time gesture hint counted as shown (or not): a hint's overlay takes every touch until
// it is tapped away, so tests of other things start with them seen.
inline void setGestureHintsShown(bool shown)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    QVariantMap flags = defaults.dictionaryForKey(QLatin1String(kTippsDictionary));
    for (const char* hint : kGestureHints)
        flags.insert(QLatin1String(hint), shown);
    defaults.setObject(QLatin1String(kTippsDictionary), flags);
}

} // namespace tolvane::test
