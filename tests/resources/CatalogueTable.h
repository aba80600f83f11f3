#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace tolvane::test {

// A catalogue table read with the importer's rules: UTF-8, lines split at "\n", the header skipped,
// fields split at ";" without quoting, lines of fewer than ten fields left out, field 9 (the id) with
// line and paragraph separators removed from both ends and the last field's carriage return dropped.
struct CatalogueLine
{
    int line = 0; // 1-based line number in the file
    QStringList fields;

    QString nameKey() const { return fields.value(0); }
    QString group() const { return fields.value(1); }
    QString primary() const { return fields.value(2); }
    QString secondary() const { return fields.value(3); }
    QString icon() const { return fields.value(4); }
    QString image() const { return fields.value(5); }
    QString descriptionKey() const { return fields.value(7); }
    QString id() const { return fields.value(9); }
};

struct CatalogueTable
{
    QString fileName;
    std::vector<CatalogueLine> lines;

    // Reads a table from its bytes; nothing when they are not valid UTF-8.
    static std::optional<CatalogueTable> parse(const QString& fileName, const QByteArray& bytes);
    // Finds the table among the application's resources by name, as the importer does.
    static std::optional<CatalogueTable> load(const QString& fileName);
};

// The three tables in import order.
QStringList catalogueFileNames();

} // namespace tolvane::test
