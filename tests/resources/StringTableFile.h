#pragma once

#include <QHash>
#include <QString>

namespace tolvane::test {

// A string table file read as the bundle reads it; `problem` names the file and line of the first
// fault, or says that a key was written twice (which would hide one of its texts).
QHash<QString, QString> loadStringTable(const QString& path, QString* problem);

} // namespace tolvane::test
