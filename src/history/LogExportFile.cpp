/*
 * Writes the log table to a CSV file and returns the bytes only after reading them back whole.
 * LogExportFile::write sends the header and then each row through CsvOutput, which gathers the
 * UTF-8 text and writes it in chunks, while DateColumn turns the stored dates into short ones. The
 * first failed write makes CsvOutput fail for good, so later rows are skipped and the file is
 * removed. The write limit is the one state shared between calls.
 */
#include "history/LogExportFile.h"

#include "core/db/DBConnection.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/FileLocations.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>

#include <atomic>

using platform::ConsoleLog;
using platform::uiText;

const QString LogExportFile::kFileName = QStringLiteral("Tolvane.csv");

namespace {

// A negative value means no limit. Atomic, because it may be set on one thread while an export
// runs on another.
std::atomic<qint64> g_writeLimit {-1};

constexpr qsizetype kChunkBytes = 1 << 20;

bool needsQuotes(const QString& text)
{
    return text.contains(QLatin1Char(',')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n'))
        || text.contains(QLatin1Char('\r'));
}

// Accepts ASCII digits only. It is needed before toInt, which would also take a sign: "+5"
// converts to 5. An empty text passes, so the callers hand in pieces of fixed length.
bool isDigits(QStringView text)
{
    for (QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Whether the clock part of a stored date ("yyyy-MM-dd HH:mm:ss +0000") is well formed; the day
// part is checked once per day.
bool hasValidClock(QStringView text)
{
    // The length is tested first because the indexing after it relies on it. In "2026-03-02
    // 18:45:10 +0000" the 25 characters put the space at 10, the colons at 13 and 16, and the zone
    // from 19 on.
    if (text.size() != 25 || text[10] != QLatin1Char(' ') || text[13] != QLatin1Char(':')
        || text[16] != QLatin1Char(':') || text.mid(19) != QLatin1String(" +0000"))
        return false;
    const QStringView hours = text.mid(11, 2), minutes = text.mid(14, 2), seconds = text.mid(17, 2);
    if (!isDigits(hours) || !isDigits(minutes) || !isDigits(seconds))
        return false;
    return hours.toInt() < 24 && minutes.toInt() < 60 && seconds.toInt() < 60;
}

// The date field of a row: the stored local wall-clock text read in GMT and written with the short
// date style in GMT, so the set's own calendar day; each day is formatted once. A text that does not
// read as such a date is written as stored, quoted.
class DateColumn
{
public:
    DateColumn()
    {
        m_formatter.setDateStyle(platform::DateFormatter::Style::Short);
        m_formatter.setLocaleIdentifier(platform::CurrentLocale::identifier());
        m_formatter.setTimeZone(QTimeZone::utc());
    }

    QString field(const QString& stored)
    {
        if (hasValidClock(stored)) {
            const QString day = stored.left(10);
            auto found = m_days.constFind(day);
            // A day that cannot be read is stored too, as an empty text, so it is parsed only
            // once; its rows then fall through to the quoted original.
            if (found == m_days.cend())
                found = m_days.insert(day, formattedDay(day));
            if (!found->isEmpty())
                return *found;
        }
        return LogExportFile::quoted(stored);
    }

private:
    QString formattedDay(const QString& day) const
    {
        // The caller passes exactly ten characters, so both positions exist. An impossible day
        // such as 2026-02-30 is caught by isValid below.
        if (day[4] != QLatin1Char('-') || day[7] != QLatin1Char('-'))
            return {};
        const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
        if (!date.isValid())
            return {};
        // The clock time of the set plays no part here: noon in UTC, formatted in UTC, gives back
        // the same calendar day.
        return m_formatter.stringFromDate(QDateTime(date, QTime(12, 0), QTimeZone::utc()));
    }

    platform::DateFormatter m_formatter;
    QHash<QString, QString> m_days;
};

// Appends to the file in large pieces and checks every write.
class CsvOutput
{
public:
    explicit CsvOutput(QFile& file)
        : m_file(file)
    {
    }

    // Nothing reaches the file until a chunk is full, so the caller must flush once more after the
    // last line.
    void append(const QString& line)
    {
        m_pending += line.toUtf8();
        if (m_pending.size() >= kChunkBytes)
            flush();
    }

    bool flush()
    {
        // A failure is final: m_ok is never set back to true. With nothing pending, the answer is
        // simply the state so far.
        if (!m_ok || m_pending.isEmpty())
            return m_ok;
        const qint64 limit = g_writeLimit.load();
        // With a limit of 100 and 60 bytes written, 40 pending bytes still pass but 41 fail, and
        // then none of that chunk is written.
        if (limit >= 0 && m_written + m_pending.size() > limit) {
            m_ok = false;
            return false;
        }
        // A short write counts as a failure, and flushing the file brings out errors that
        // buffering would otherwise hide until later.
        if (m_file.write(m_pending) != m_pending.size() || !m_file.flush()) {
            m_ok = false;
            return false;
        }
        m_written += m_pending.size();
        m_pending.clear();
        return true;
    }

    bool ok() const { return m_ok; }
    qint64 written() const { return m_written; }

private:
    QFile& m_file;
    QByteArray m_pending;
    qint64 m_written = 0;
    bool m_ok = true;
};

} // namespace

QString LogExportFile::defaultPath()
{
    return QDir(platform::FileLocations::documentsDirectory()).filePath(kFileName);
}

// The text 5" grip becomes "5"" grip", and an empty text becomes two quotes. The two extra
// characters reserved are the outer quotes.
QString LogExportFile::quoted(const QString& text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            out += QLatin1Char('"');
        out += c;
    }
    out += QLatin1Char('"');
    return out;
}

QString LogExportFile::headerLine()
{
    const QString texts[] = {
        uiText("Date", "Date"),
        uiText("Name", "Exercise Name"),
        uiText("Set", "Set"),
        uiText("WeightDistance", "Weight/Distance"),
        uiText("RepsTime", "Reps/Time"),
        uiText("Notes", "Notes"),
    };
    QStringList fields;
    for (const QString& text : texts)
        fields << (needsQuotes(text) ? quoted(text) : text);
    return fields.join(QLatin1Char(',')) + QLatin1Char('\n');
}

std::optional<QByteArray> LogExportFile::write(DBConnection& connection, const QString& path)
{
    QFile::remove(path); // a file left by an earlier export; a failure shows when creating
    QFile file(path);
    // NewOnly makes the open fail if something still exists at the path, so an old file is never
    // overwritten in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup)) {
        ConsoleLog::log(QStringLiteral("Unable to create temp file for exporting CSV."));
        return std::nullopt;
    }
    ConsoleLog::log(QStringLiteral("CSV file created."));

    CsvOutput output(file);
    output.append(headerLine());
    bool queried = false;
    {
        DBScope scope(connection);
        // The header is written before the query starts, so a file that takes no data costs no
        // table scan.
        if (scope && output.flush()) {
            DateColumn dates;
            queried = connection.query(
                QStringLiteral("SELECT date, exercise_name, set_nr, weight, reps, notes FROM LOG ORDER BY log_id"), {},
                [&](const DBRow& row) {
                    // The query goes on delivering rows after a failed write; they are dropped
                    // here.
                    if (!output.ok())
                        return;
                    QString line = dates.field(row.text(0));
                    for (int column = 1; column < 6; ++column) {
                        line += QLatin1Char(',');
                        line += quoted(row.text(column));
                    }
                    line += QLatin1Char('\n');
                    output.append(line);
                });
        }
    }
    // Writes the last chunk, which is usually below the size that triggers a flush. After a failed
    // query it is not written, as the file is removed anyway.
    const bool written = queried && output.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        ConsoleLog::log(queried ? QStringLiteral("The log export could not be written in %1").arg(path)
                                : QStringLiteral("The log could not be read for the export."));
        QFile::remove(path);
        return std::nullopt;
    }

    QFile readBack(path);
    std::optional<QByteArray> bytes;
    if (readBack.open(QIODevice::ReadOnly)) {
        QByteArray read = readBack.readAll();
        // The size must equal the count CsvOutput kept, so a file that was cut short or changed in
        // between is not returned.
        if (readBack.error() == QFileDevice::NoError && read.size() == output.written())
            bytes = std::move(read);
    }
    if (!bytes) {
        ConsoleLog::log(QStringLiteral("The log export could not be read back from %1").arg(path));
        QFile::remove(path);
    }
    return bytes;
}

void LogExportFile::setWriteLimitForTesting(std::optional<qint64> bytes)
{
    // No value is stored as -1, which lifts the limit again.
    g_writeLimit.store(bytes.value_or(-1));
}
