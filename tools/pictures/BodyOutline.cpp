/*
 * Draws a schematic human figure, front or back, with muscles tinted by name. The figure lives in
 * its own coordinates, symmetric about x = 50, and the hand-placed points cover just one half; the
 * other comes from reflecting x to 100 - x. Muscle names are the keys that tie the region table,
 * the tints and the choice of side together. The functions that return images each prepare a
 * transparent image and hand it to paint, which maps figure coordinates to the target, draws the
 * body, then the muscles, then the orientation lines. The shapes are static tables built on first
 * use and not changed afterwards.
 */
#include "BodyOutline.h"

#include "PictureStyle.h"

#include <QFont>
#include <QPainter>

#include <map>

namespace pictures {

namespace {

using Points = std::vector<QPointF>;

// A closed smooth curve through the points (Catmull-Rom turned into cubic Béziers).
QPainterPath smoothClosed(const Points& p)
{
    // Fewer than three points enclose no area, so the result is then an empty path, which draws
    // nothing.
    QPainterPath path;
    const int n = int(p.size());
    if (n < 3)
        return path;
    path.moveTo(p[0]);
    for (int i = 0; i < n; ++i) {
        // Adding n before the modulo keeps the index from going negative: for i = 0 the
        // predecessor is p[n - 1]. The curve passes through every given point, and its tangent at
        // a point is parallel to the line between that point's two neighbours.
        const QPointF& p0 = p[(i - 1 + n) % n];
        const QPointF& p1 = p[i];
        const QPointF& p2 = p[(i + 1) % n];
        const QPointF& p3 = p[(i + 2) % n];
        path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
    }
    path.closeSubpath();
    return path;
}

// Completes a half outline to one closed contour. The reflected points are appended in reverse so
// that the walk goes on without crossing itself: the silhouette's last point (51.5, 115) is
// followed by (48.5, 115), and the contour ends at (44.5, 27), across the neck from its start
// (55.5, 27).
Points mirrored(const Points& half)
{
    Points all = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it)
        all.push_back(QPointF(100 - it->x(), it->y()));
    return all;
}

// Unlike mirrored, this gives two separate closed curves, one on each half of the body. A point
// (52, 44) has its twin at (48, 44).
QPainterPath bothSides(const Points& right)
{
    Points left;
    for (const QPointF& q : right)
        left.push_back(QPointF(100 - q.x(), q.y()));
    QPainterPath path = smoothClosed(right);
    path.addPath(smoothClosed(left));
    return path;
}

// The right half of the silhouette, from the neck down the outside of the arm, back up its inside
// and down the side of the body and the leg to the crotch.
const Points& silhouetteHalf()
{
    static const Points half {
        {55.5, 27}, {57, 33}, {69, 37}, {79, 41.5}, {85, 49}, {87.5, 62}, {89.5, 77}, {92.5, 95}, {94.5, 110},
        {97, 118}, {96, 128}, {91, 128}, {88, 116}, {84, 100}, {80.5, 84}, {77, 68}, {73.5, 58}, {72.5, 72},
        {70.5, 87}, {72.5, 100}, {74.5, 112}, {74.5, 128}, {71.5, 149}, {69.5, 160}, {70.5, 172}, {67.5, 195},
        {69, 205}, {62, 210}, {58, 206}, {59, 195}, {58, 173}, {57, 159}, {55.5, 131}, {51.5, 115},
    };
    return half;
}

// One patch of a muscle as seen from one side. A muscle visible from both sides needs an entry for
// each.
struct Region
{
    BodyOutline::Side side;
    Points right; // the right-hand copy; the left one is mirrored
};

// A multimap, because names such as "Deltoid" and "Trapezius" have a front and a back entry.
// Iteration is sorted by name, not in the order written here, and that sorted order is also the
// base of the drawing order in paint. A name used in a tint must match its key exactly to have an
// effect.
const std::multimap<QString, Region>& regions()
{
    using S = BodyOutline::Side;
    static const std::multimap<QString, Region> r {
        {"Pectoralis Major", {S::Front, {{52, 44}, {66, 42}, {75, 48}, {74.5, 57}, {65, 63}, {52, 62}}}},
        {"Pectoralis Minor", {S::Front, {{65, 45.5}, {72.5, 48}, {69, 57.5}, {62.5, 56}}}},
        {"Deltoid", {S::Front, {{70, 38.5}, {79.5, 42}, {86, 51}, {84.5, 60}, {77.5, 58}, {73, 48}}}},
        {"Biceps Brachii", {S::Front, {{77.5, 59.5}, {85, 60.5}, {87.5, 71}, {84.5, 80}, {79.5, 78}, {76.5, 68}}}},
        {"Brachioradialis", {S::Front, {{84.5, 80.5}, {89.5, 80}, {91.5, 92}, {89, 101}, {86.5, 93}}}},
        {"Flexor Carpi Ulnaris", {S::Front, {{80.5, 84}, {85, 86.5}, {87.5, 100}, {88.5, 111}, {85, 109}, {82.5, 96}}}},
        {"Rectus Abdominis", {S::Front, {{51, 64.5}, {59.5, 64}, {60.5, 82}, {60, 100}, {51, 105}}}},
        {"External Oblique", {S::Front, {{61.5, 66}, {71, 70.5}, {70, 86}, {67, 95}, {61.5, 91}}}},
        {"Internal Oblique", {S::Front, {{61.5, 92.5}, {67.5, 95.5}, {71.5, 103}, {63.5, 105}}}},
        {"Quadriceps Femoris", {S::Front, {{58, 113}, {72, 109}, {73.5, 128}, {70, 148}, {62.5, 150}, {58.5, 135}}}},
        {"Adductor", {S::Front, {{52.5, 115}, {57.5, 114.5}, {58, 135}, {56.5, 141}, {53.5, 127}}}},
        {"Tibialis Anterior", {S::Front, {{63.5, 161}, {68.5, 163}, {67.5, 186}, {63.5, 191}, {62.5, 175}}}},
        {"Trapezius", {S::Front, {{57, 34}, {67.5, 37}, {71.5, 41}, {60, 40.5}}}},
        {"Trapezius", {S::Back, {{50, 30}, {57, 33.5}, {72, 40}, {62.5, 48}, {56, 62}, {50, 78}}}},
        {"Infraspinatus", {S::Back, {{57.5, 50}, {66, 47.5}, {71.5, 54}, {66.5, 62}, {58.5, 60}}}},
        {"Latissimus Dorsi", {S::Back, {{57, 63}, {67.5, 61}, {73, 62.5}, {71.5, 77}, {65.5, 89}, {56.5, 91}}}},
        {"Deltoid", {S::Back, {{72, 40.5}, {81.5, 44}, {86, 54}, {78.5, 58}, {72.5, 50}}}},
        {"Triceps Brachii", {S::Back, {{76.5, 58.5}, {86, 58.5}, {88, 72}, {84.5, 80.5}, {78.5, 76}}}},
        {"Flexor Carpi Ulnaris", {S::Back, {{80.5, 84}, {84.5, 86}, {87, 108}, {83.5, 106}}}},
        {"Brachioradialis", {S::Back, {{85, 80.5}, {90, 82}, {92.5, 96}, {88.5, 101}}}},
        {"Gluteus Maximus", {S::Back, {{51, 100}, {66, 96}, {74, 106}, {72.5, 120}, {60, 124}, {51, 120}}}},
        {"Biceps Femoris", {S::Back, {{62.5, 126}, {72, 124.5}, {72, 146}, {67, 152}, {63.5, 140}}}},
        {"Gastrocnemius", {S::Back, {{60, 160}, {69, 160}, {70.5, 176}, {65.5, 185}, {60.5, 178}}}},
    };
    return r;
}

// Drawn last so that they stay visible over the muscles they lie on.
bool drawnOnTop(const QString& m) { return m == QLatin1String("Pectoralis Minor") || m == QLatin1String("Internal Oblique"); }

} // namespace

// Entries with equal names are adjacent in the multimap, and the check keeps a muscle with two
// regions from being listed twice. The result is in name order.
QStringList BodyOutline::muscles()
{
    QStringList names;
    for (const auto& [name, region] : regions())
        if (!names.contains(name))
            names << name;
    return names;
}

BodyOutline::Side BodyOutline::sideOf(const QString& muscle)
{
    // A muscle is mapped on the front when it has a front region, except the ones that are seen best
    // from behind.
    if (muscle == QLatin1String("Trapezius"))
        return Side::Back;
    // A name without any region also ends up at Back, since the test for a front region fails.
    return hasRegion(muscle, Side::Front) ? Side::Front : Side::Back;
}

bool BodyOutline::hasRegion(const QString& muscle, Side side)
{
    auto [from, to] = regions().equal_range(muscle);
    for (auto it = from; it != to; ++it)
        if (it->second.side == side)
            return true;
    return false;
}

// The head's ellipse reaches down to y = 28 and the neck starts at y = 27, so the two overlap.
// Winding fill with simplified() merges them into one area; otherwise the outline pen would draw a
// line through the neck.
QPainterPath BodyOutline::silhouette()
{
    static const QPainterPath path = [] {
        QPainterPath p = smoothClosed(mirrored(silhouetteHalf()));
        p.addEllipse(QPointF(50, 15.5), 11, 12.5);
        p.setFillRule(Qt::WindingFill);
        return p.simplified();
    }();
    return path;
}

// Joins all patches of the muscle on that side. The path is empty when there are none.
QPainterPath BodyOutline::region(const QString& muscle, Side side)
{
    QPainterPath path;
    auto [from, to] = regions().equal_range(muscle);
    for (auto it = from; it != to; ++it)
        if (it->second.side == side)
            path.addPath(bothSides(it->second.right));
    return path;
}

void BodyOutline::paint(QPainter& painter, Side side, const QRectF& target, const std::vector<Tint>& tints,
                        const QRectF& crop)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio keeps the proportions and fits the whole crop into the target. A crop of
    // 50 by 100 in a target of 200 by 300 gives min(4, 3) = 3, so the drawing is 150 wide and
    // centred, with 25 left free on either side.
    const double scale = std::min(target.width() / crop.width(), target.height() / crop.height());
    painter.translate(target.center());
    painter.scale(scale, scale);
    // The calls apply to a point in reverse order: the crop's centre moves to the origin, is
    // scaled there and then lands on the target's centre. The clip is set after them because the
    // crop is in figure coordinates.
    painter.translate(-crop.center());
    painter.setClipRect(crop, Qt::IntersectClip);

    // Pen widths are scaled along with the figure, so dividing by the scale keeps the lines
    // equally thick at every zoom.
    const double hair = 1.4 / scale;
    painter.setPen(QPen(style::outline(), 2.2 / scale));
    painter.setBrush(style::skin());
    painter.drawPath(silhouette());

    QStringList order = muscles();
    // The partition is stable, so both groups keep their name order and the overlaps look the same
    // on each run.
    std::stable_partition(order.begin(), order.end(), [](const QString& m) { return !drawnOnTop(m); });
    for (const QString& m : order) {
        if (!hasRegion(m, side))
            continue;
        // Muscles without a tint stay light grey. When several tints name the same muscle the last
        // one wins, as the loop does not stop at the first match.
        QColor fill(222, 222, 222);
        for (const Tint& t : tints)
            if (t.muscle == m)
                fill = t.color;
        painter.setPen(QPen(QColor(178, 178, 178), hair));
        painter.setBrush(fill);
        painter.drawPath(region(m, side));
    }
    // A few lines that tell front from back at a glance.
    painter.setPen(QPen(QColor(170, 170, 170), hair));
    painter.setBrush(Qt::NoBrush);
    if (side == Side::Front) {
        for (double y : {74.0, 83.0, 92.0})
            painter.drawLine(QPointF(51.5, y), QPointF(59.5, y));
        painter.drawLine(QPointF(50, 64), QPointF(50, 104));
        painter.drawEllipse(QPointF(50, 92), 0.9, 0.9);
    } else {
        painter.drawLine(QPointF(50, 31), QPointF(50, 100));
        painter.drawLine(QPointF(50, 112), QPointF(50, 122));
    }
    painter.restore();
}

// Shows the muscle on the side chosen by sideOf. A name without a region gives the back view with
// nothing tinted.
QImage BodyOutline::muscleMap(const QString& muscle, bool primary, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, so it must be filled before anything is painted on
    // it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF target(size.width() * 0.06, size.height() * 0.03, size.width() * 0.88, size.height() * 0.94);
    paint(painter, sideOf(muscle), target, {{muscle, primary ? style::accent() : style::secondary()}});
    return image;
}

QImage BodyOutline::plainOutline(Side side, QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    const QRectF target(size.width() * 0.06, size.height() * 0.03, size.width() * 0.88, size.height() * 0.94);
    paint(painter, side, target, {});
    return image;
}

QImage BodyOutline::overview(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    std::vector<Tint> all;
    for (const QString& m : muscles())
        all.push_back({m, style::accentLight()});
    const double w = size.width(), h = size.height();
    // Both views share one painter, which works because paint restores the transform and clip it
    // found. At a width of 500 the front takes 10 to 240 and the back 260 to 490. Each call gets
    // all tints and skips the muscles without a region on its side.
    paint(painter, Side::Front, QRectF(w * 0.02, h * 0.03, w * 0.46, h * 0.94), all);
    paint(painter, Side::Back, QRectF(w * 0.52, h * 0.03, w * 0.46, h * 0.94), all);
    return image;
}

// The labels are badge centres in figure coordinates, paired with the names by index. Muscles
// beyond the last label are tinted but get no number.
QImage BodyOutline::regionPicture(Side side, const QStringList& numbered, const std::vector<QPointF>& labels,
                                  const QRectF& crop, QSize size)
{
    static const QColor colors[] = {style::accent(), style::secondary(), QColor(77, 168, 160)};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    std::vector<Tint> tints;
    // The three colours repeat, so a fourth muscle gets the first colour again.
    for (int i = 0; i < numbered.size(); ++i)
        tints.push_back({numbered[i], colors[i % 3]});
    const QRectF target(0, 0, size.width(), size.height());
    paint(painter, side, target, tints, crop);

    // paint has restored the painter, so the badges are placed in image pixels and the mapping is
    // repeated by hand; it must stay the same as in paint or the numbers drift off their muscles.
    // With a scale of 10, a label 5 units right of the crop's centre lands 50 pixels right of the
    // image's centre.
    const double scale = std::min(target.width() / crop.width(), target.height() / crop.height());
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(int(size.width() * 0.06));
    painter.setFont(font);
    // Badge sizes follow the image width, not the zoom: 400 pixels give a radius of 20 and digits
    // 24 pixels high.
    const double r = size.width() * 0.05;
    for (int i = 0; i < numbered.size() && i < int(labels.size()); ++i) {
        const QPointF c = target.center() + (labels[i] - crop.center()) * scale;
        painter.setPen(QPen(Qt::white, r * 0.18));
        painter.setBrush(style::darkGray());
        painter.drawEllipse(c, r, r);
        painter.setPen(Qt::white);
        painter.drawText(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), Qt::AlignCenter, QString::number(i + 1));
    }
    return image;
}

} // namespace pictures
