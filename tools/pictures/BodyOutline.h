#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;

namespace pictures {

// One body outline, seen from the front and from the back, with a region per muscle. Coordinates are
// in a 100 x 214 box, the body's middle at x = 50.
class BodyOutline
{
public:
    enum class Side
    {
        Front,
        Back,
    };

    struct Tint
    {
        QString muscle;
        QColor color;
    };

    // The muscle terms that have a region ("Rectus Abdominis", "Deltoid" ...).
    static QStringList muscles();
    // The side on which a muscle is shown in its map.
    static Side sideOf(const QString& muscle);
    static bool hasRegion(const QString& muscle, Side side);

    static QPainterPath silhouette();
    static QPainterPath region(const QString& muscle, Side side);
    static QRectF box() { return QRectF(0, 0, 100, 214); }

    // Draws the outline of one side into `target` (in the painter's coordinates), every muscle region
    // faint, the tinted ones over them.
    static void paint(QPainter& painter, Side side, const QRectF& target, const std::vector<Tint>& tints,
                      const QRectF& crop = box());

    // The muscle map "<muscle> PM" (primary) or "<muscle> SM" (secondary).
    static QImage muscleMap(const QString& muscle, bool primary, QSize size);
    static QImage plainOutline(Side side, QSize size);
    // Both sides with every muscle tinted lightly: the selector's overview.
    static QImage overview(QSize size);
    // A region picture of the muscle selector: the numbered muscles tinted, the view cropped to `crop`,
    // the number badges at `labels` (outline coordinates).
    static QImage regionPicture(Side side, const QStringList& numbered, const std::vector<QPointF>& labels,
                                const QRectF& crop, QSize size);
};

} // namespace pictures
