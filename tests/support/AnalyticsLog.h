#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tolvane::test {

// The parameters of every event of that name in the analytics log so far, oldest first (an event
// without parameters gives an empty map).
QList<QVariantMap> loggedParameters(const QString& event);

} // namespace tolvane::test
