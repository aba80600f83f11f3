#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace pictures {

// What the tool must draw, read from the project's resources: the interface pictures of
// "picture-names.txt", the exercise pictures that the catalogue tables name, and for each of those the
// movement and equipment of "exercise-poses.txt".
class PictureCatalogue
{
public:
    struct Pose
    {
        QString family;
        QString equipment;
    };

    // Reads and checks everything; on a problem returns nothing and sets `error` to a message that
    // names the file and line.
    static std::optional<PictureCatalogue> load(const QString& resourceDir, const QString& posesFile, QString* error);

    const QStringList& interfaceNames() const { return m_interface; }
    const std::map<QString, Pose>& exercisePictures() const { return m_exercises; }

    // The catalogue tables, in import order.
    static QStringList catalogueFiles();
    static QStringList equipmentKinds();

private:
    QStringList m_interface;
    std::map<QString, Pose> m_exercises;
};

} // namespace pictures
