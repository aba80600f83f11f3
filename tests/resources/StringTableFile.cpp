/*
 * Loads a string table through the platform's own parser and reports trouble through `problem`,
 * which stays untouched on success, so callers must pass it in empty.
 */
#include "StringTableFile.h"

#include "platform/foundation/StringsFile.h"

#include <QFile>

namespace tolvane::test {

QHash<QString, QString> loadStringTable(const QString& path, QString* problem)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = path + ": cannot be read";
        return {};
    }
    const QByteArray bytes = file.readAll();
    platform::StringsFile::ParseError error;
    const auto entries = platform::StringsFile::parse(bytes, &error);
    if (!entries) {
        *problem = QStringLiteral("%1:%2: %3").arg(path).arg(error.line).arg(error.message);
        return {};
    }
    // The parsed entries hold a key once, so a key written on two lines gives 2 written against 1
    // distinct. An entry is counted only if it starts its line and has single spaces around the
    // equals sign.
    int written = 0;
    for (const QByteArray& line : bytes.split('\n'))
        if (line.startsWith('"') && line.contains("\" = \""))
            ++written;
    if (written != entries->size())
        *problem = QStringLiteral("%1: %2 entries written, %3 distinct keys").arg(path).arg(written).arg(entries->size());
    return *entries;
}

} // namespace tolvane::test
