/*
 * Finds what an extra's page shows by building string keys and file names from its ExtraId. Texts
 * go through keyOf and the default string table, the picture is looked up under the bare id, and
 * the screenshots under numbered names. A missing picture or screenshot gives a null or shorter
 * result, not an error, so callers must be ready for both.
 */
#include "plans/ExtraContent.h"

#include "core/TextFormat.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/Image.h"

#include <QPainter>
#include <QPainterPath>

using platform::defaultTableText;

const QString ExtraContent::kPersonalWorkout = QStringLiteral("personalworkout");

const QStringList& ExtraContent::listedExtraIds()
{
    static const QStringList ids {kPersonalWorkout,        QStringLiteral("3daysplithome"),
                                  QStringLiteral("3daysplit"), QStringLiteral("4daysplithome"),
                                  QStringLiteral("workout1"),  QStringLiteral("weightloss"),
                                  QStringLiteral("hstworkout"), QStringLiteral("beachbody"),
                                  QStringLiteral("routine1"),  QStringLiteral("routine2"),
                                  QStringLiteral("RoutineShoulders"), QStringLiteral("RoutineChest"),
                                  QStringLiteral("RoutineBack"), QStringLiteral("RoutineLegs")};
    return ids;
}

// The comparison is case-sensitive: "RoutineBack" is listed, "routineback" is not.
bool ExtraContent::isListed(const QString& extraId) { return listedExtraIds().contains(extraId); }

namespace {

// The format "%@ExtraName" with the id beachbody gives beachbodyExtraName.
QString keyOf(const char* format, const QString& extraId)
{
    return TextFormat::fill(QString::fromLatin1(format), {extraId});
}

} // namespace

QString ExtraContent::shortName(const QString& extraId) { return defaultTableText(keyOf("%@ExtraShortName", extraId)); }
QString ExtraContent::name(const QString& extraId) { return defaultTableText(keyOf("%@ExtraName", extraId)); }

QString ExtraContent::description(const QString& extraId)
{
    return defaultTableText(keyOf("%@ExtraDescription", extraId));
}

QString ExtraContent::noteKey(const QString& extraId)
{
    return isListed(extraId) ? QStringLiteral("AllWorkoutsExtraNote") : keyOf("%@ExtraNote", extraId);
}

QPixmap ExtraContent::picture(const QString& extraId, double scale)
{
    const QSize natural = platform::Image::naturalSize(extraId);
    if (natural.isEmpty())
        return {};
    // Each side is rounded to a whole number, so 75 at a scale of 0.5 is requested as 38.
    const QSize size = (QSizeF(natural) * scale).toSize();
    const QPixmap source = platform::Image::pixmap(extraId, size);
    if (source.isNull())
        return {};
    // The pixmap is made in device pixels and then given the source's ratio, so the painting below
    // is in points: a source 150 pixels wide at ratio 2 is clipped to 75 points, with the same
    // 10-point corners.
    QPixmap rounded(source.size());
    rounded.setDevicePixelRatio(source.devicePixelRatio());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), source.deviceIndependentSize()), 10, 10);
    painter.setClipPath(clip);
    painter.drawPixmap(0, 0, source);
    // Painting has to end before the pixmap is handed back.
    painter.end();
    return rounded;
}

QList<QImage> ExtraContent::screenshots(const QString& extraId)
{
    QList<QImage> images;
    for (const char* format : {"%@-1-en.jpg", "%@-2-en.jpg", "%@-3-en.jpg"}) {
        const QString path = platform::Bundle::main().pathForImage(keyOf(format, extraId));
        QImage image;
        // A file that exists but cannot be loaded ends the list just as a missing one does.
        if (path.isEmpty() || !image.load(path))
            break;
        images << image;
    }
    return images;
}
