/*
 * Turns the name list, the pose table and the catalogue tables into one PictureCatalogue, and
 * gives it out only when the three agree. The passes of load() build on each other: the names
 * gathered first refuse a pose of the same name, the poses then vouch for each picture in the
 * tables, and the pictures met in the tables finally show up poses nobody uses. The first problem
 * ends the load with a message, so a caller never sees a half-filled catalogue.
 */
#include "PictureCatalogue.h"

#include "ExerciseFamily.h"
#include "InterfacePictures.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <set>

namespace pictures {

namespace {

// Splits on '\n' alone, so a carriage return stays at the end of its line, and text that ends in a
// newline yields one more, empty element. The callers have to cope with both.
std::optional<QStringList> readLines(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot be read: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Stateless makes a multi-byte character cut off at the end of the file count as an error. The
    // decoding runs when the result is converted to QString, so hasError() means something only
    // after that.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(file.readAll());
    if (decoder.hasError()) {
        *error = QStringLiteral("%1: not valid UTF-8").arg(path);
        return std::nullopt;
    }
    return text.split('\n');
}

} // namespace

QStringList PictureCatalogue::catalogueFiles()
{
    return {QStringLiteral("Exercises70.csv"), QStringLiteral("ExercisesPro.csv"), QStringLiteral("ExercisesProNew.csv")};
}

QStringList PictureCatalogue::equipmentKinds()
{
    return {"none", "barbell", "ezbar", "dumbbell", "kettlebell", "cable", "machine", "band", "plate", "ball"};
}

// `error` is written without a null test, so callers must pass a valid pointer. It is left alone
// on success.
std::optional<PictureCatalogue> PictureCatalogue::load(const QString& resourceDir, const QString& posesFile, QString* error)
{
    PictureCatalogue c;
    const QDir dir(resourceDir);

    // Interface pictures: one name a line, "#" starts a comment line.
    const QString namesPath = dir.filePath("picture-names.txt");
    const auto names = readLines(namesPath, error);
    if (!names)
        return std::nullopt;
    std::set<QString> seen;
    for (int i = 0; i < names->size(); ++i) {
        const QString name = names->at(i).trimmed();
        if (name.isEmpty() || name.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(namesPath).arg(i + 1);
        if (!seen.insert(name).second) {
            *error = where + QStringLiteral("\"%1\" is listed twice").arg(name);
            return std::nullopt;
        }
        if (!InterfacePictures::knows(name)) {
            *error = where + QStringLiteral("no drawing is known for \"%1\"").arg(name);
            return std::nullopt;
        }
        c.m_interface << name;
    }

    // Exercise poses: "picture;family;equipment".
    const auto poses = readLines(posesFile, error);
    if (!poses)
        return std::nullopt;
    std::map<QString, int> poseLine;
    for (int i = 0; i < poses->size(); ++i) {
        const QString text = poses->at(i).trimmed();
        if (text.isEmpty() || text.startsWith('#'))
            continue;
        const QString where = QStringLiteral("%1:%2: ").arg(posesFile).arg(i + 1);
        // Only the ends of the whole line were trimmed: "a; b;none" looks up the family " b", with
        // its space.
        const QStringList f = text.split(';');
        if (f.size() != 3) {
            *error = where + QStringLiteral("expected \"picture;family;equipment\"");
            return std::nullopt;
        }
        // main() dereferences exerciseFamily() for these poses without testing it, and relies on
        // this check.
        if (!exerciseFamily(f[1])) {
            *error = where + QStringLiteral("unknown movement family \"%1\"").arg(f[1]);
            return std::nullopt;
        }
        if (!equipmentKinds().contains(f[2])) {
            *error = where + QStringLiteral("unknown equipment \"%1\" (one of %2)").arg(f[2], equipmentKinds().join(", "));
            return std::nullopt;
        }
        if (poseLine.count(f[0])) {
            *error = where + QStringLiteral("\"%1\" already has a pose on line %2").arg(f[0]).arg(poseLine[f[0]]);
            return std::nullopt;
        }
        if (seen.count(f[0])) {
            *error = where + QStringLiteral("\"%1\" is also an interface picture").arg(f[0]);
            return std::nullopt;
        }
        poseLine[f[0]] = i + 1;
        c.m_exercises[f[0]] = Pose {f[1], f[2]};
    }

    // Every icon and picture that the catalogue tables name needs a pose, and every pose a picture.
    std::set<QString> named;
    for (const QString& table : catalogueFiles()) {
        const QString path = dir.filePath("catalogue/" + table);
        const auto lines = readLines(path, error);
        if (!lines)
            return std::nullopt;
        for (int i = 1; i < lines->size(); ++i) {
            const QStringList f = lines->at(i).split(';');
            // Also drops the empty element after a final newline. A shorter row is skipped without
            // a message.
            if (f.size() < 10)
                continue;
            for (const QString& picture : {f[4], f[5]}) {
                if (!c.m_exercises.count(picture)) {
                    *error = QStringLiteral("%1:%2: the picture \"%3\" has no pose in %4").arg(path).arg(i + 1).arg(picture, posesFile);
                    return std::nullopt;
                }
                named.insert(picture);
            }
        }
    }
    // The map is sorted by picture name, so the first unused pose reported need not be the one
    // highest up in the file.
    for (const auto& [picture, line] : poseLine) {
        if (!named.count(picture)) {
            *error = QStringLiteral("%1:%2: no catalogue table names the picture \"%3\"").arg(posesFile).arg(line).arg(picture);
            return std::nullopt;
        }
    }
    return c;
}

} // namespace pictures
