/*
 * Parses a Markdown plan into fields and tables in one pass over its lines. A line without a
 * leading bar ends the current table, so the next bar line opens a new one. table() finds it later
 * through m_headings, which grows in step with m_tables.
 */
#include "PlanTableFixture.h"

#include <QFile>
#include <QRegularExpression>

namespace tolvane::test {

PlanTableFixture PlanTableFixture::read(const QString& name)
{
    PlanTableFixture fixture;
    QFile file(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/plans/fixtures/%1-plan.md").arg(name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fixture;
    bool inTable = false;
    int lineOfTable = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(QLatin1Char('|'))) {
            inTable = false;
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            // Only the first colon splits, so a value may hold colons itself; a repeated key keeps
            // its last value.
            if (!line.startsWith(QLatin1Char('#')) && colon > 0)
                fixture.m_fields.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
            continue;
        }
        // Drops the outer bars, which would otherwise give an empty cell at each end.
        QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
        for (QString& cell : cells)
            cell = cell.trimmed();
        if (!inTable) {
            inTable = true;
            lineOfTable = 0;
            fixture.m_tables.append(QList<QStringList>());
            fixture.m_headings << cells.value(0);
        }
        if (lineOfTable++ >= 2) // the heading and the rule
            fixture.m_tables.last().append(cells);
    }
    return fixture;
}

QList<QStringList> PlanTableFixture::table(const QString& firstHeading) const
{
    // Of two tables with the same first heading, the earlier is given.
    const qsizetype i = m_headings.indexOf(firstHeading);
    return i < 0 ? QList<QStringList>() : m_tables.at(i);
}

QStringList PlanTableFixture::quoted(const QString& cell)
{
    static const QRegularExpression text(QStringLiteral("\"([^\"]*)\""));
    QStringList texts;
    for (auto it = text.globalMatch(cell); it.hasNext();)
        texts << it.next().captured(1);
    return texts;
}

} // namespace tolvane::test
