/*
 * Turns a catalogue resource into numbered lines of ten fields. readResource finds the path,
 * readFile loads the bytes and parse decodes and splits them; a failure at one stage ends the
 * chain with an empty optional and a reason. Short lines are no failure: they are left out and the
 * rest is kept.
 */
#include "core/startup/CatalogueCSV.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

bool isLineBreak(QChar c)
{
    const char16_t u = c.unicode();
    // The range runs from line feed to carriage return and so includes vertical tab and form feed;
    // the others are next line, line separator and paragraph separator.
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

} // namespace

QString CatalogueCSV::trimmedId(const QString& field)
{
    qsizetype begin = 0;
    qsizetype end = field.size();
    // Lines are split at "\n" only, so a file with "\r\n" endings leaves "\r" on the last field,
    // which is Id when a line has ten: "12\r" becomes "12". A field of nothing but breaks becomes
    // empty.
    while (begin < end && isLineBreak(field[begin]))
        ++begin;
    while (end > begin && isLineBreak(field[end - 1]))
        --end;
    return field.mid(begin, end - begin);
}

std::optional<QList<CatalogueCSV::Line>> CatalogueCSV::parse(const QByteArray& bytes, QString* error)
{
    // Stateless makes a character cut off at the end of the bytes count as an error instead of
    // being held back for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        if (error)
            *error = QStringLiteral("the text is not valid UTF-8");
        return std::nullopt;
    }
    QList<Line> lines;
    const QStringList raw = text.split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < raw.size(); ++i) { // the first line is the header
        QStringList fields = raw[i].split(QLatin1Char(';'));
        if (fields.size() < FieldCount) {
            if (!raw[i].isEmpty())
                platform::ConsoleLog::log(QStringLiteral("Skipped line %1: %2 of %3 fields")
                                              .arg(i + 1)
                                              .arg(fields.size())
                                              .arg(int(FieldCount)));
            continue;
        }
        // Cuts off surplus fields, so indexing by Field works on every line returned.
        fields.resize(FieldCount);
        fields[Id] = trimmedId(fields[Id]);
        lines.append(Line {int(i + 1), fields});
    }
    return lines;
}

std::optional<QList<CatalogueCSV::Line>> CatalogueCSV::readFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    // readAll has no failure result of its own and may return only part of the file, so the error
    // state has to be checked before parsing.
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), file.errorString());
        return std::nullopt;
    }
    // parse knows no file name, so its reason is collected here and the name is put in front.
    QString reason;
    auto lines = parse(bytes, &reason);
    if (!lines && error)
        *error = QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason);
    return lines;
}

std::optional<QList<CatalogueCSV::Line>> CatalogueCSV::readResource(const QString& fileName, QString* error)
{
    // Found among the resources by base name and type, split at the first ".".
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    const QString type = fileName.section(QLatin1Char('.'), 1);
    const QString path = platform::Bundle::main().pathForResource(base, type);
    if (path.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: no such resource").arg(fileName);
        return std::nullopt;
    }
    return readFile(path, error);
}
