#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace platform {

// A string table in the ".strings" form: "key" = "value"; with /* */ and // comments and the escapes
// \" \\ \n \t \r \0 \uXXXX \UXXXX. UTF-8, or UTF-16 with a byte-order mark.
class StringsFile
{
public:
    struct ParseError
    {
        int line = 0;
        QString message;
    };

    // The entries, or the first error (with its line) when the text is malformed.
    static std::optional<QHash<QString, QString>> parse(const QByteArray& bytes, ParseError* error = nullptr);
    // Reads and parses a file; a malformed file is reported on the console with its name and line
    // and yields nothing.
    static std::optional<QHash<QString, QString>> load(const QString& path);

    // The text of a table with these entries, in key order (used by tools and tests).
    static QByteArray write(const QHash<QString, QString>& entries);
};

} // namespace platform
