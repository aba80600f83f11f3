#pragma once

#include <QString>
#include <QStringList>

// The ten body regions of the muscle selector in swipe order: the picture of each and the titles
// of its muscle-name buttons (" 1. Rectus Abdominis" ...: a blank, the number, a point and a
// blank before the name). Region 0 is the whole body and lists no muscle; the chest and both
// shoulder regions list two. The names are stored as they stand here, never localized.
class MuscleRegionTable
{
public:
    static constexpr int kCount = 10;
    static constexpr int kOverview = 0;

    static QString pictureName(int region);
    static QStringList pictureNames();
    // The region's button titles: none for the overview, two or three for the others.
    static QStringList muscleTitles(int region);
    // The muscle a button title names: the title without its first four characters.
    static QString storedName(const QString& title);
};
