#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One catalogue table among the resources: UTF-8 text, lines separated by "\n", a header line,
// then data lines of ten fields separated by ";" with no quoting. Fields after the tenth are
// ignored; a line with fewer than ten (an empty last line included) is skipped and the lines
// around it are read.
class CatalogueCSV
{
public:
    enum Field { NameKey, Musclegroup, PrimaryMuscle, SecondaryMuscle, Icon, Image, Video, DescriptionKey,
                 SkillLevel, Id, FieldCount };

    struct Line
    {
        int number = 0;     // 1-based line number in the file
        QStringList fields; // exactly FieldCount; Id without line breaks at either end
    };

    // The data lines of a resource ("Exercises70.csv"), or nothing with the reason in *error when the
    // file is missing, unreadable or not valid UTF-8.
    static std::optional<QList<Line>> readResource(const QString& fileName, QString* error);
    static std::optional<QList<Line>> readFile(const QString& path, QString* error);
    static std::optional<QList<Line>> parse(const QByteArray& bytes, QString* error);

    // Line feed, carriage return and the other Unicode line and paragraph separators removed from
    // both ends; nothing else is trimmed.
    static QString trimmedId(const QString& field);
};
