/*
 * Turns the bytes of a semicolon-separated table into numbered rows for the catalogue tests.
 * load() finds the file in the main bundle and passes its bytes to parse(), which can also be
 * called with bytes made up by a test.
 */
#include "CatalogueTable.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QStringDecoder>

namespace tolvane::test {

namespace {

bool isLineBreak(QChar c)
{
    return c == '\n' || c == '\r' || c == QChar(0x0B) || c == QChar(0x0C) || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

QString withoutLineBreaks(QString s)
{
    while (!s.isEmpty() && isLineBreak(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isLineBreak(s.back()))
        s.chop(1);
    return s;
}

} // namespace

QStringList catalogueFileNames()
{
    return {QStringLiteral("Exercises70.csv"), QStringLiteral("ExercisesPro.csv"), QStringLiteral("ExercisesProNew.csv")};
}

std::optional<CatalogueTable> CatalogueTable::parse(const QString& fileName, const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of being kept
    // for a next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    if (decoder.hasError())
        return std::nullopt;
    CatalogueTable table;
    table.fileName = fileName;
    const QStringList lines = text.split('\n');
    for (int i = 1; i < lines.size(); ++i) {
        QStringList fields = lines[i].split(';');
        if (fields.size() < 10)
            continue;
        fields = fields.mid(0, 10);
        fields[9] = withoutLineBreaks(fields[9]);
        table.lines.push_back({i + 1, fields});
    }
    return table;
}

std::optional<CatalogueTable> CatalogueTable::load(const QString& fileName)
{
    // Splits at the first dot: "Exercises70.csv" gives "Exercises70" and "csv".
    const QString base = fileName.section('.', 0, 0), type = fileName.section('.', 1);
    QFile file(platform::Bundle::main().pathForResource(base, type));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return parse(fileName, file.readAll());
}

} // namespace tolvane::test
