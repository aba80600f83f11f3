#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane::test {

// A plan as test data (tests/plans/fixtures/<name>-plan.md): "key: value" lines, then its tables
// as "| a | b |" lines, each table's heading and rule line skipped. Cells are kept as written;
// quoted() takes the double-quoted texts out of one.
class PlanTableFixture
{
public:
    // Empty fields and tables when the file cannot be read.
    static PlanTableFixture read(const QString& name);

    QString field(const QString& key) const { return m_fields.value(key); }
    // The tables in file order, each a list of rows of cells.
    const QList<QList<QStringList>>& tables() const { return m_tables; }
    // The table whose heading's first cell is that text (none: empty).
    QList<QStringList> table(const QString& firstHeading) const;

    static QStringList quoted(const QString& cell);

private:
    QHash<QString, QString> m_fields;
    QList<QList<QStringList>> m_tables;
    QStringList m_headings;
};

} // namespace tolvane::test
