#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

// What an extra shows, found by its ExtraId: its texts in the default string table ("%@ExtraName",
// "%@ExtraShortName", "%@ExtraDescription", the note), its picture and its screenshots.
class ExtraContent
{
public:
    static const QString kPersonalWorkout; // "personalworkout"

    // The fourteen extras of the Extras list, in its order.
    static const QStringList& listedExtraIds();
    static bool isListed(const QString& extraId);

    static QString shortName(const QString& extraId);
    static QString name(const QString& extraId);
    static QString description(const QString& extraId);
    // The note key: "AllWorkoutsExtraNote" for the listed extras, "%@ExtraNote" for any other.
    static QString noteKey(const QString& extraId);

    // The extra's picture at a fraction of its own size, its corners rounded by 10 points and
    // clipped; null when the picture is missing.
    static QPixmap picture(const QString& extraId, double scale = 1.0);
    // "<id>-1-en.jpg" to "-3-en.jpg", up to the first one that is missing.
    static QList<QImage> screenshots(const QString& extraId);
};
