#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class DBConnection;

// The log export "Tolvane.csv": every logged set in log_id order, one line each, UTF-8 without a
// byte-order mark, LF line ends. The date is the set's own calendar day in the user's short date
// style; the five stored texts are quoted with inner quotes doubled, so a comma, a quote or a line
// break stays in its field. A file that could not be written whole is removed: a partial log is
// never left to be mailed as if it were complete.
class LogExportFile
{
public:
    static const QString kFileName; // "Tolvane.csv"

    // Documents/"Tolvane.csv".
    static QString defaultPath();

    // Replaces the file at the path by the whole log; its bytes when every write, the query and the
    // read back succeeded, else nothing (and no file). Runs on any thread; the connection's
    // operation is bracketed here.
    static std::optional<QByteArray> write(DBConnection& connection, const QString& path);

    // One CSV field between double quotes, inner quotes doubled.
    static QString quoted(const QString& text);
    // The header line: the six texts bare, as they are, unless one needs quotes to stay one field.
    static QString headerLine();

    // Test hook: writes fail once the file would grow past this many bytes, as on a full disk.
    static void setWriteLimitForTesting(std::optional<qint64> bytes);
};
