/*
 * Draws the pictures of the interface in code and hands them out by name. A table, built on first
 * use, maps each name to a size in points and a drawing function, and the public queries only read
 * it. Rendering looks up the entry, makes a transparent image of twice the point size and lets the
 * function paint it. Simple glyphs work in design units and are wrapped so that the painter is
 * scaled first; tiles, backgrounds and body pictures get the pixel size and lay themselves out.
 * Names must be in the table, so ask whether one is known before asking for its size or image.
 */
#include "InterfacePictures.h"

#include "BodyOutline.h"
#include "ExerciseFamily.h"
#include "ExerciseScene.h"
#include "PictureStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace pictures {

namespace {

// Glyphs are drawn in a 100 x 100 design square that is scaled to the picture.
using Draw = std::function<void(QPainter&, QSizeF pixels)>;

// One picture in the table. The size is in points, and the drawing function receives the doubled
// size in pixels.
struct Entry
{
    QSize points;
    Draw draw;
    // Only reported to the caller through needsMainThread; render does not check it. It is set for
    // the letter tiles and the muscle selector's regions.
    bool mainThread = false;
};

// Being at namespace scope, this colour can be used in the table's lambdas without a capture,
// unlike the accent and gray that are locals of build.
const QColor tabNormal(142, 142, 142);
constexpr double stroke = 6.5;

// Switches the pen off so that the shape keeps its exact size. This helper and strokePath both set
// pen and brush and leave them set, so code that draws directly has to set its own.
void fillPath(QPainter& p, const QPainterPath& path, const QColor& c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
}

// The line is centred on the path, so a shape grows by half the width on each side: a circle of
// radius 38 reaches 41.25 with the default stroke.
void strokePath(QPainter& p, const QPainterPath& path, const QColor& c, double width = stroke)
{
    p.setPen(style::roundPen(c, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

// Filled glyphs draw their details in white, outlined ones in their own colour.
void glyph(QPainter& p, const QPainterPath& body, const QPainterPath& details, const QColor& c, bool filled)
{
    // The body has to come before the details in both styles; when filled, it would otherwise
    // cover the white lines.
    if (filled) {
        fillPath(p, body, c);
        strokePath(p, details, Qt::white, stroke * 0.8);
    } else {
        strokePath(p, body, c);
        strokePath(p, details, c, stroke * 0.8);
    }
}

QPainterPath roundRect(double x, double y, double w, double h, double r)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), r, r);
    return path;
}

QPainterPath line(QPointF a, QPointF b)
{
    QPainterPath path(a);
    path.lineTo(b);
    return path;
}

// The first point starts the path and the others are joined to it by straight lines.
QPainterPath polyline(std::initializer_list<QPointF> points, bool closed = false)
{
    QPainterPath path;
    bool first = true;
    for (QPointF q : points) {
        if (first)
            path.moveTo(q);
        else
            path.lineTo(q);
        first = false;
    }
    // Matters for stroked shapes: a closed path gets a joined corner at its first point, an open
    // one gets two loose ends. A fill looks the same either way.
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath circle(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// --- glyphs ------------------------------------------------------------------------------------

void dumbbell(QPainter& p, const QColor& c)
{
    // Mirrored about x = 50: the outer plates span 10 to 22 and 78 to 90. Keep the pairs symmetric
    // when changing one side.
    QPainterPath d;
    d.addRoundedRect(QRectF(10, 30, 12, 40), 3, 3);
    d.addRoundedRect(QRectF(23, 37, 8, 26), 2, 2);
    d.addRoundedRect(QRectF(69, 37, 8, 26), 2, 2);
    d.addRoundedRect(QRectF(78, 30, 12, 40), 3, 3);
    d.addRect(QRectF(30, 46, 40, 8));
    fillPath(p, d, c);
}

void clipboard(QPainter& p, const QColor& c, bool filled)
{
    // The three text lines are gathered in one path, so that glyph can switch them between white
    // and the glyph's colour together.
    QPainterPath details = line({35, 46}, {65, 46});
    details.addPath(line({35, 60}, {65, 60}));
    details.addPath(line({35, 74}, {55, 74}));
    glyph(p, roundRect(20, 16, 60, 76, 7), details, c, filled);
    // The clip goes on last, from y = 8 to 24, so that it covers the board's top edge at 16.
    fillPath(p, roundRect(36, 8, 28, 16, 4), c);
}

void calendar(QPainter& p, const QColor& c, bool filled)
{
    QPainterPath details;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            details.addEllipse(QPointF(29 + col * 14, 52 + row * 12), 0.6, 0.6);
    glyph(p, roundRect(12, 20, 76, 68, 7), details, c, filled);
    // The square strip fills in the lower rounded corners, leaving a header that is round on top
    // and straight below. The shapes are united because, with the default odd-even rule, merely
    // adding them to one path would leave their overlap empty.
    fillPath(p, roundRect(12, 20, 76, 18, 7).united(roundRect(12, 30, 76, 8, 0)), c);
    strokePath(p, line({32, 12}, {32, 26}), c);
    strokePath(p, line({68, 12}, {68, 26}), c);
}

// Walks once round the centre with four points per tooth, 11.25 degrees apart. Points 1 and 2 of
// each four lie at radius 42 and form the flat top, points 0 and 3 lie at 32 and form the valley,
// so the flanks slope.
QPainterPath gearPath()
{
    QPainterPath teeth;
    const int n = 8;
    for (int i = 0; i < n * 4; ++i) {
        const double a = (i / double(n * 4)) * 2 * std::numbers::pi;
        const double r = (i % 4 == 1 || i % 4 == 2) ? 42 : 32;
        const QPointF q(50 + r * std::cos(a), 50 + r * std::sin(a));
        if (i == 0)
            teeth.moveTo(q);
        else
            teeth.lineTo(q);
    }
    teeth.closeSubpath();
    return teeth;
}

void gear(QPainter& p, const QColor& c, bool filled)
{
    // The filled gear does not go through glyph, because its hub is a real hole that shows the
    // background rather than a white detail.
    if (filled) {
        fillPath(p, gearPath().subtracted(circle({50, 50}, 12)), c);
    } else {
        strokePath(p, gearPath(), c, stroke * 0.9);
        strokePath(p, circle({50, 50}, 12), c, stroke * 0.9);
    }
}

void bag(QPainter& p, const QColor& c, bool filled)
{
    QPainterPath handle(QPointF(36, 42));
    // The control points at y = 8 only pull the curve; the handle's highest point is at y = 16.5.
    handle.cubicTo(QPointF(34, 8), QPointF(66, 8), QPointF(64, 42));
    glyph(p, polyline({{18, 36}, {82, 36}, {88, 90}, {12, 90}}, true), QPainterPath(), c, filled);
    strokePath(p, handle, c);
}

void ruler(QPainter& p, const QColor& c, bool filled)
{
    // The ruler is laid out level around the origin and turned as a whole, which keeps its
    // coordinates simple. The save and restore keep the rotation from reaching whatever is drawn
    // next.
    p.save();
    p.translate(50, 50);
    p.rotate(-45);
    QPainterPath ticks;
    for (int i = 0; i < 7; ++i) {
        const double x = -30 + i * 10;
        // Even ticks run from the edge at -14 to the middle at 0, odd ones stop at -6, which gives
        // the long and short marks.
        ticks.addPath(line({x, -14}, {x, i % 2 ? -6.0 : 0.0}));
    }
    glyph(p, roundRect(-44, -14, 88, 28, 4), ticks, c, filled);
    p.restore();
}

// Drawn level with its point at x = -44, then turned so that the point ends at the lower left,
// near (21, 79) at full scale. The scale also thins the strokes: at 0.72 a width of 6.5 becomes
// about 4.7.
void pencil(QPainter& p, const QColor& c, bool filled, double scale = 1.0)
{
    p.save();
    p.translate(52, 48);
    p.scale(scale, scale);
    p.rotate(-45);
    QPainterPath body = polyline({{-30, -9}, {22, -9}, {22, 9}, {-30, 9}, {-44, 0}}, true);
    QPainterPath details = line({14, -9}, {14, 9});
    glyph(p, body, details, c, filled);
    // Colours the very tip, which is what tells the point from the blunt end in the outlined
    // style.
    fillPath(p, polyline({{-44, 0}, {-38, -3.5}, {-38, 3.5}}, true), c);
    p.restore();
}

void compose(QPainter& p, const QColor& c)
{
    // The sheet is left open between (46, 20) and (80, 54), so that the pencil drawn next has room
    // at the upper right.
    strokePath(p, polyline({{46, 20}, {18, 20}, {18, 82}, {80, 82}, {80, 54}}), c);
    pencil(p, c, true, 0.72);
}

void lineChart(QPainter& p, const QColor& c)
{
    strokePath(p, polyline({{14, 14}, {14, 86}, {88, 86}}), c);
    strokePath(p, polyline({{24, 70}, {42, 48}, {58, 60}, {84, 26}}), c, stroke * 1.1);
    // These are the corners of the curve above; change both lists together or the dots leave the
    // line.
    for (QPointF q : {QPointF(24, 70), QPointF(42, 48), QPointF(58, 60), QPointF(84, 26)})
        fillPath(p, circle(q, 5.5), c);
}

void plus(QPainter& p, const QColor& c, bool ring)
{
    if (ring)
        strokePath(p, circle({50, 50}, 38), c);
    strokePath(p, line({50, 30}, {50, 70}), c, stroke * 1.2);
    strokePath(p, line({30, 50}, {70, 50}), c, stroke * 1.2);
}

void stack(QPainter& p, const QColor& c)
{
    fillPath(p, roundRect(14, 18, 72, 18, 4), c);
    strokePath(p, roundRect(14, 46, 72, 14, 4), c);
    strokePath(p, roundRect(14, 70, 72, 14, 4), c);
}

void target(QPainter& p, const QColor& c)
{
    // With the default stroke, the ring at 38 ends inside at 34.75 and the one at 23 ends outside
    // at 26.25, so a clear gap of 8.5 units remains between them.
    strokePath(p, circle({50, 50}, 38), c);
    strokePath(p, circle({50, 50}, 23), c);
    fillPath(p, circle({50, 50}, 9), c);
}

void share(QPainter& p, const QColor& c)
{
    strokePath(p, polyline({{36, 40}, {22, 40}, {22, 88}, {78, 88}, {78, 40}, {64, 40}}), c);
    strokePath(p, line({50, 12}, {50, 62}), c);
    strokePath(p, polyline({{36, 26}, {50, 12}, {64, 26}}), c);
}

void globe(QPainter& p, const QColor& c)
{
    strokePath(p, circle({50, 50}, 38), c);
    QPainterPath meridian;
    meridian.addEllipse(QPointF(50, 50), 16, 38);
    strokePath(p, meridian, c, stroke * 0.8);
    strokePath(p, line({12, 50}, {88, 50}), c, stroke * 0.8);
    // At 18 units from the centre the circle is about 33.5 wide to each side, so lines reaching 32
    // end within the ring's stroke and do not stick out.
    strokePath(p, line({18, 32}, {82, 32}), c, stroke * 0.7);
    strokePath(p, line({18, 68}, {82, 68}), c, stroke * 0.7);
}

void stopwatch(QPainter& p, const QColor& c)
{
    strokePath(p, circle({50, 56}, 32), c);
    fillPath(p, roundRect(42, 8, 16, 9, 3), c);
    // Joins the button, whose lower edge is at 17, to the top of the dial at 56 - 32 = 24.
    strokePath(p, line({50, 17}, {50, 24}), c);
    strokePath(p, line({76, 26}, {82, 20}), c);
    // One path for both hands, bending at the dial's centre (50, 56).
    strokePath(p, polyline({{50, 36}, {50, 56}, {64, 64}}), c);
}

void flame(QPainter& p, const QColor& c)
{
    QPainterPath f(QPointF(50, 8));
    // The outline runs down the right side, round the bottom and up the left to (38, 32), dips
    // into a notch at (44, 58) and returns to the tip where it began.
    f.cubicTo(QPointF(58, 30), QPointF(82, 42), QPointF(78, 66));
    f.cubicTo(QPointF(76, 84), QPointF(62, 92), QPointF(50, 92));
    f.cubicTo(QPointF(34, 92), QPointF(22, 80), QPointF(24, 64));
    f.cubicTo(QPointF(26, 50), QPointF(36, 44), QPointF(38, 32));
    f.cubicTo(QPointF(46, 42), QPointF(46, 52), QPointF(44, 58));
    f.cubicTo(QPointF(54, 48), QPointF(56, 26), QPointF(50, 8));
    f.closeSubpath();
    fillPath(p, f, c);
}

QPainterPath cloudPath()
{
    QPainterPath cloud;
    cloud.addEllipse(QPointF(34, 58), 18, 18);
    cloud.addEllipse(QPointF(54, 46), 22, 22);
    cloud.addEllipse(QPointF(72, 60), 16, 16);
    cloud.addRoundedRect(QRectF(16, 58, 72, 18), 9, 9);
    // The winding rule must be set before simplifying, so that the overlaps of the puffs count as
    // inside. Simplifying then merges them into one outline; without it, stroking would draw the
    // edges inside the cloud too.
    cloud.setFillRule(Qt::WindingFill);
    return cloud.simplified();
}

// Both directions share the cloud and the shaft, which starts inside the cloud and comes out below
// its lower edge at y = 76. Only the arrowhead differs: its point is at y = 50 for up and at 92
// for down.
void cloudArrow(QPainter& p, const QColor& c, bool up)
{
    strokePath(p, cloudPath(), c, stroke * 0.9);
    const double top = up ? 50 : 50, bottom = 92;
    strokePath(p, line({50, top}, {50, bottom}), c);
    if (up)
        strokePath(p, polyline({{40, 60}, {50, 50}, {60, 60}}), c);
    else
        strokePath(p, polyline({{40, 82}, {50, 92}, {60, 82}}), c);
}

void browser(QPainter& p, const QColor& c)
{
    strokePath(p, roundRect(10, 18, 80, 64, 6), c);
    strokePath(p, line({10, 36}, {90, 36}), c, stroke * 0.8);
    // At y = 27 the dots sit midway between the frame's top at 18 and the divider at 36.
    for (double x : {20.0, 30.0, 40.0})
        fillPath(p, circle({x, 27}, 3), c);
}

void envelope(QPainter& p, const QColor& c)
{
    strokePath(p, roundRect(10, 24, 80, 54, 5), c);
    strokePath(p, polyline({{12, 28}, {50, 56}, {88, 28}}), c, stroke * 0.9);
}

// The only glyph here that draws text itself, and its entries are registered with the main thread
// flag.
void letterTile(QPainter& p, const QColor& c, QChar letter)
{
    fillPath(p, roundRect(12, 12, 76, 76, 16), c);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A pixel size is measured in the painter's units, so the letter scales with the design
    // square; a point size would also depend on the image's resolution.
    f.setPixelSize(58);
    p.setFont(f);
    p.setPen(Qt::white);
    // The text box starts at 14 while the tile starts at 12, which sets the letter two units below
    // the tile's middle.
    p.drawText(QRectF(12, 14, 76, 76), Qt::AlignCenter, QString(letter));
}

void thumbsUp(QPainter& p, const QColor& c)
{
    strokePath(p, roundRect(12, 46, 16, 40, 3), c);
    // Left open on the side towards the cuff, which ends at x = 28, so that no second vertical
    // line is drawn beside it.
    QPainterPath hand = polyline({{30, 50}, {46, 34}, {52, 14}, {60, 16}, {60, 40}, {84, 40}, {88, 48}, {80, 86}, {30, 86}});
    strokePath(p, hand, c);
}

void chatBubbles(QPainter& p, const QColor& c)
{
    QPainterPath a = roundRect(10, 14, 56, 38, 12);
    // The tail is open and starts just inside the bubble's lower edge, so only its two slanted
    // sides are added to the outline.
    a.addPath(polyline({{22, 50}, {18, 64}, {34, 52}}));
    strokePath(p, a, c);
    QPainterPath b = roundRect(38, 44, 52, 32, 11);
    b.addPath(polyline({{76, 74}, {82, 86}, {66, 76}}));
    strokePath(p, b, c);
}

void downloadBox(QPainter& p, const QColor& c)
{
    strokePath(p, polyline({{16, 56}, {16, 88}, {84, 88}, {84, 56}}), c);
    strokePath(p, line({50, 12}, {50, 66}), c);
    strokePath(p, polyline({{34, 50}, {50, 66}, {66, 50}}), c);
}

void info(QPainter& p, const QColor& c)
{
    strokePath(p, circle({50, 50}, 38), c);
    fillPath(p, circle({50, 30}, 5), c);
    strokePath(p, line({50, 44}, {50, 72}), c, stroke * 1.1);
}

void person(QPainter& p, const QColor& c)
{
    fillPath(p, circle({50, 30}, 17), c);
    // The sides rise towards control points at y = 60, but the curve itself peaks at 67.5, well
    // below the head, which ends at 47.
    QPainterPath shoulders(QPointF(16, 90));
    shoulders.cubicTo(QPointF(16, 60), QPointF(84, 60), QPointF(84, 90));
    shoulders.closeSubpath();
    fillPath(p, shoulders, c);
}

void droplet(QPainter& p, const QColor& c)
{
    QPainterPath d(QPointF(50, 8));
    d.cubicTo(QPointF(62, 30), QPointF(82, 48), QPointF(82, 64));
    d.cubicTo(QPointF(82, 82), QPointF(68, 94), QPointF(50, 94));
    d.cubicTo(QPointF(32, 94), QPointF(18, 82), QPointF(18, 64));
    d.cubicTo(QPointF(18, 48), QPointF(38, 30), QPointF(50, 8));
    strokePath(p, d, c);
    // a small percent sign
    strokePath(p, circle({40, 58}, 5), c, stroke * 0.6);
    strokePath(p, circle({60, 78}, 5), c, stroke * 0.6);
    strokePath(p, line({62, 54}, {38, 82}), c, stroke * 0.6);
}

void scale(QPainter& p, const QColor& c)
{
    strokePath(p, roundRect(12, 12, 76, 76, 14), c);
    QPainterPath dial(QPointF(30, 40));
    // Qt counts angles counterclockwise from three o'clock, so 180 starts at the left end (30, 40)
    // and a sweep of -180 runs over the top to (70, 40). The start matches the path's first point,
    // so no joining line appears.
    dial.arcTo(QRectF(30, 24, 40, 32), 180, -180);
    strokePath(p, dial, c, stroke * 0.8);
    strokePath(p, line({50, 40}, {58, 30}), c, stroke * 0.8);
}

void closeX(QPainter& p, const QColor& c)
{
    fillPath(p, circle({50, 50}, 38), c);
    // The cross is painted in white over the disc; it is not cut out, so it stays white on a dark
    // background.
    strokePath(p, line({35, 35}, {65, 65}), Qt::white, stroke * 1.2);
    strokePath(p, line({65, 35}, {35, 65}), Qt::white, stroke * 1.2);
}

void moreDots(QPainter& p, const QColor& c)
{
    strokePath(p, circle({50, 50}, 38), c, stroke * 0.8);
    for (double x : {32.0, 50.0, 68.0})
        fillPath(p, circle({x, 50}, 6), c);
}

void play(QPainter& p, const QColor& c) { fillPath(p, polyline({{30, 18}, {82, 50}, {30, 82}}, true), c); }

void pause(QPainter& p, const QColor& c)
{
    fillPath(p, roundRect(24, 18, 18, 64, 4), c);
    fillPath(p, roundRect(58, 18, 18, 64, 4), c);
}

void stop(QPainter& p, const QColor& c) { fillPath(p, roundRect(22, 22, 56, 56, 6), c); }

void warning(QPainter& p, const QColor& c)
{
    QPainterPath t = polyline({{50, 12}, {92, 86}, {8, 86}}, true);
    // Pen and brush share the colour, so the 8 unit outline rounds the corners and grows the
    // triangle by 4 units on each side. The white mark has to follow, or the fill would hide it.
    p.setPen(style::roundPen(c, 8));
    p.setBrush(c);
    p.drawPath(t);
    strokePath(p, line({50, 38}, {50, 62}), Qt::white, 9);
    fillPath(p, circle({50, 75}, 5), Qt::white);
}

// A row picture the size of an exercise icon: a soft tile with a glyph.
void rowTile(QPainter& p)
{
    // The rectangle is inset by 3 units so that the whole border, 0.9 units to either side of it,
    // stays inside the picture.
    p.setPen(QPen(style::furniture(), 1.8));
    p.setBrush(style::paper());
    p.drawRoundedRect(QRectF(3, 3, 94, 94), 16, 16);
}

void separatorGlyph(QPainter& p)
{
    rowTile(p);
    fillPath(p, roundRect(20, 28, 60, 12, 3), style::darkGray());
    strokePath(p, line({20, 56}, {80, 56}), style::furniture(), 5);
    strokePath(p, line({20, 70}, {66, 70}), style::furniture(), 5);
}

void chevron(QPainter& p, QSizeF px, bool left)
{
    const double h = px.height(), w = px.width(), s = h * 0.22;
    const QPointF c(w / 2, h / 2);
    // The sign flips the shape about the centre: with d = 1 the middle point lies to the left of
    // the two ends, with -1 to the right.
    const double d = left ? 1 : -1;
    p.setPen(style::roundPen(style::accent(), h * 0.09));
    p.drawPolyline(QPolygonF({c + QPointF(d * s * 0.55, -s), c + QPointF(-d * s * 0.55, 0), c + QPointF(d * s * 0.55, s)}));
}

// The box takes the height that the pointer leaves over. At 68 pixels high the pointer gets 16.32,
// so with `above` set the box runs from y = 1 to 51.68 and the pointer ends at 67.
void bubble(QPainter& p, QSizeF px, bool above)
{
    // The callout of the graph: a rounded box with a pointer to the point, below it or above it.
    const double w = px.width(), h = px.height(), tip = h * 0.24, r = h * 0.2;
    QPainterPath path;
    const QRectF box = above ? QRectF(1, 1, w - 2, h - tip - 1) : QRectF(1, tip, w - 2, h - tip - 1);
    path.addRoundedRect(box, r, r);
    // The pointer's base reaches one pixel into the box, so that the two overlap and join without
    // a seam.
    QPainterPath pointer = above ? polyline({{w / 2 - tip, box.bottom() - 1}, {w / 2, h - 1}, {w / 2 + tip, box.bottom() - 1}}, true)
                                 : polyline({{w / 2 - tip, box.top() + 1}, {w / 2, 1}, {w / 2 + tip, box.top() + 1}}, true);
    // One united outline gives an even tone: the fill is translucent, and painting the parts one
    // after the other would darken the overlap.
    path = path.united(pointer);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 60, 60, 235));
    p.drawPath(path);
}

// Uses the width for both directions, so the tile has to be square for the threads to meet at its
// edges.
void lightPattern(QPainter& p, QSizeF px)
{
    // A quiet paper texture: a light ground with faint diagonal threads that tile seamlessly.
    p.fillRect(QRectF(QPointF(0, 0), px), QColor(242, 242, 242));
    const double w = px.width();
    p.setPen(QPen(QColor(255, 255, 255, 160), w / 40));
    // The threads are half a width apart, so the pattern repeats across a tile's edge. The
    // outermost two only touch a corner, but their half strokes are needed there to continue the
    // neighbouring tile's thread.
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(i * w / 2, w), QPointF(i * w / 2 + w, 0));
    p.setPen(QPen(QColor(0, 0, 0, 10), w / 60));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(i * w / 2, 0), QPointF(i * w / 2 + w, w));
}

void dayTile(QPainter& p, QSizeF px)
{
    p.fillRect(QRectF(QPointF(0, 0), px), QColor(247, 247, 247));
    // The tile is 38 points high, so this makes the lines one point wide, which is 2 pixels in the
    // 76 pixel image.
    p.setPen(QPen(QColor(214, 214, 214), px.height() / 38));
    p.drawLine(QPointF(px.width() - 0.5, 0), QPointF(px.width() - 0.5, px.height()));
    p.drawLine(QPointF(0, px.height() - 0.5), QPointF(px.width(), px.height() - 0.5));
    // The light left and top edges come last and so win over the gray at the corners they share.
    p.setPen(QPen(Qt::white, px.height() / 38));
    p.drawLine(QPointF(0.5, 0), QPointF(0.5, px.height()));
    p.drawLine(QPointF(0, 0.5), QPointF(px.width(), 0.5));
}

// The card follows both sides of the picture, while the camera is scaled evenly by the height
// alone and so keeps its shape.
void placeholderPhoto(QPainter& p, QSizeF px)
{
    // An exercise of the user's own without a photo: a camera on a soft card.
    const double w = px.width(), h = px.height();
    p.setPen(QPen(style::furniture(), w * 0.006));
    p.setBrush(style::paper());
    p.drawRoundedRect(QRectF(w * 0.05, h * 0.06, w * 0.9, h * 0.88), w * 0.04, w * 0.04);
    p.save();
    // Makes the 100 unit glyph half as high as the picture: at 450 pixels s is 2.25 and the
    // glyph's square is 225 pixels wide, centred by the translation below.
    const double s = h * 0.5 / 100;
    p.translate(w / 2 - 50 * s, h / 2 - 50 * s);
    p.scale(s, s);
    const QColor c(176, 176, 176);
    strokePath(p, roundRect(10, 28, 80, 56, 10), c);
    strokePath(p, polyline({{34, 28}, {40, 16}, {60, 16}, {66, 28}}), c);
    strokePath(p, circle({50, 56}, 16), c);
    p.restore();
}

void logo(QPainter& p)
{
    fillPath(p, roundRect(4, 4, 92, 92, 22), style::accent());
    p.save();
    // The three steps shrink the dumbbell about its own centre and put that at (50, 44). It then
    // spans about 25 to 75 across and 32 to 56 down, which leaves room for the line below it.
    p.translate(50, 44);
    p.scale(0.62, 0.62);
    p.translate(-50, -50);
    dumbbell(p, Qt::white);
    p.restore();
    strokePath(p, polyline({{24, 78}, {40, 68}, {54, 74}, {76, 60}}), Qt::white, 5);
}

// A small body outline with a measuring band where the tracker measures.
void measureFigure(QPainter& p, QSizeF px, double bandY, double bandX, double bandHalf)
{
    const QRectF target(px.width() * 0.1, px.height() * 0.04, px.width() * 0.8, px.height() * 0.92);
    BodyOutline::paint(p, BodyOutline::Side::Front, target, {});
    // Band positions are given in a 100 x 214 figure space, and this fits that space centred into
    // the target. The fit has to agree with the one BodyOutline::paint uses, or the band slides
    // off the body. In a 60 pixel picture the scale is about 0.258, so y = 88 lands near pixel 25.
    const double sc = std::min(target.width() / 100, target.height() / 214);
    const QPointF origin = target.center() - QPointF(50, 107) * sc;
    p.setPen(style::roundPen(style::accent(), px.width() * 0.07));
    p.drawLine(origin + QPointF(bandX - bandHalf, bandY) * sc, origin + QPointF(bandX + bandHalf, bandY) * sc);
}

// A muscle-group tile: the group's muscles on a crop of the outline.
void groupTile(QPainter& p, QSizeF px, BodyOutline::Side side, const QStringList& muscles, const QRectF& crop)
{
    p.setPen(QPen(style::furniture(), px.width() * 0.018));
    p.setBrush(style::paper());
    p.drawRoundedRect(QRectF(px.width() * 0.03, px.height() * 0.03, px.width() * 0.94, px.height() * 0.94), px.width() * 0.16,
                      px.width() * 0.16);
    std::vector<BodyOutline::Tint> tints;
    // Every listed muscle gets the same accent colour; the group is told by which muscles are lit,
    // not by shades.
    for (const QString& m : muscles)
        tints.push_back({m, style::accent()});
    p.save();
    QPainterPath clip;
    // The clip is inset by 0.05 of the width, just inside the border, which reaches to 0.039. The
    // cropped body therefore cannot paint over the border or the rounded corners.
    clip.addRoundedRect(QRectF(px.width() * 0.05, px.height() * 0.05, px.width() * 0.9, px.height() * 0.9), px.width() * 0.14,
                        px.width() * 0.14);
    p.setClipPath(clip);
    BodyOutline::paint(p, side, QRectF(QPointF(0, 0), px), tints, crop);
    p.restore();
}

// The family must be one that exerciseFamily finds, since the result is dereferenced at once. The
// scene keeps a reference to it, which is enough here because the scene lives only for this call.
void exerciseTile(QPainter& p, QSizeF px, const QString& family, const QString& equipment, int frame)
{
    const ExerciseScene scene(*exerciseFamily(family), equipment);
    p.drawImage(QPointF(0, 0), scene.render(frame, px.toSize(), true));
}

// The picture of an extra: a coloured tile with a white card showing one of its movements.
void extraTile(QPainter& p, QSizeF px, const QColor& color, const QString& family, const QString& equipment, int frame)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRect(QRectF(QPointF(0, 0), px));
    const ExerciseScene scene(*exerciseFamily(family), equipment);
    // 0.86 of the size plus a margin of 0.07 on either side makes up the whole. For 140 pixels the
    // card is 120 wide, cut down from 120.4, and starts at 9.8. It is rendered at that size, so no
    // scaling blurs it.
    const QSize inner(int(px.width() * 0.86), int(px.height() * 0.86));
    p.drawImage(QPointF(px.width() * 0.07, px.height() * 0.07), scene.render(frame, inner, true));
}

// Fills the table. A name added twice would keep only the later entry. What a lambda needs later
// has to be captured by value, because the table outlives this function and its locals.
std::map<QString, Entry> build()
{
    std::map<QString, Entry> e;
    // Wraps a glyph so that it can draw in design units: at 60 pixels the scale is 0.6. The two
    // axes are scaled separately, so entries using this wrapper need a square size to keep circles
    // round. The scale is not undone, as render gives each picture its own painter.
    auto design = [](std::function<void(QPainter&)> f) {
        return [f](QPainter& p, QSizeF px) {
            p.scale(px.width() / 100.0, px.height() / 100.0);
            f(p);
        };
    };
    auto add = [&e](const QString& name, QSize pt, Draw d, bool main = false) { e[name] = Entry {pt, std::move(d), main}; };
    // Sizes in points; the images come out at twice these numbers, so 30 becomes 60 pixels.
    const QSize tab(30, 30), small(30, 30), button(25, 25), row(55, 55);
    const QColor accent = style::accent(), gray = style::darkGray();

    // Tab bar, normal and selected.
    add("000-dumbbell", tab, design([](QPainter& p) { dumbbell(p, tabNormal); }));
    // The selected state differs by the accent colour alone here, as the dumbbell has no outlined
    // form; the other tabs also switch from outlined to filled.
    add("000-dumbbell-selected", tab, design([=](QPainter& p) { dumbbell(p, accent); }));
    add("809-clipboard", tab, design([](QPainter& p) { clipboard(p, tabNormal, false); }));
    add("809-clipboard-selected", tab, design([=](QPainter& p) { clipboard(p, accent, true); }));
    add("851-calendar", tab, design([](QPainter& p) { calendar(p, tabNormal, false); }));
    add("851-calendar-selected", tab, design([=](QPainter& p) { calendar(p, accent, true); }));
    add("740-gear", tab, design([](QPainter& p) { gear(p, tabNormal, false); }));
    add("740-gear-selected", tab, design([=](QPainter& p) { gear(p, accent, true); }));
    add("762-shopping-bag", tab, design([](QPainter& p) { bag(p, tabNormal, false); }));
    add("762-shopping-bag-selected", tab, design([=](QPainter& p) { bag(p, accent, true); }));
    add("884-ruler", tab, design([](QPainter& p) { ruler(p, tabNormal, false); }));
    add("884-ruler-selected", tab, design([=](QPainter& p) { ruler(p, accent, true); }));

    // Menus and buttons in the accent colour.
    add("704-compose_orange", small, design([=](QPainter& p) { compose(p, accent); }));
    add("830-pencil_orange", small, design([=](QPainter& p) { pencil(p, accent, false); }));
    add("809-clipboard_orange", small, design([=](QPainter& p) { clipboard(p, accent, false); }));
    add("858-line-chart_orange", small, design([=](QPainter& p) { lineChart(p, accent); }));
    add("709-plus_orange", button, design([=](QPainter& p) { plus(p, accent, false); }));
    add("709-plus-white", button, design([](QPainter& p) { plus(p, Qt::white, false); }));
    add("831-stack-2_orange", small, design([=](QPainter& p) { stack(p, accent); }));
    add("784-target_orange", small, design([=](QPainter& p) { target(p, accent); }));
    add("702-share_orange", small, design([=](QPainter& p) { share(p, accent); }));
    add("ActionButton", QSize(22, 22), design([=](QPainter& p) { moreDots(p, accent); }));
    // The disc is slightly see-through with an alpha of 220, while the white cross on it is
    // opaque.
    add("closex", small, design([](QPainter& p) { closeX(p, QColor(120, 120, 120, 220)); }));
    add("pencil", small, design([](QPainter& p) { pencil(p, QColor(150, 150, 150), false); }));
    add("pencil_filled", small, design([=](QPainter& p) { pencil(p, accent, true); }));
    add("794-chart", small, design([=](QPainter& p) { lineChart(p, accent); }));

    // Rest timer and stopwatch.
    add("timer-orange", small, design([=](QPainter& p) { stopwatch(p, accent); }));
    add("timer-white", small, design([](QPainter& p) { stopwatch(p, Qt::white); }));
    add("timer-darkGray", small, design([=](QPainter& p) { stopwatch(p, gray); }));
    add("play", button, design([=](QPainter& p) { play(p, accent); }));
    add("play_white", button, design([](QPainter& p) { play(p, Qt::white); }));
    add("pause", button, design([=](QPainter& p) { pause(p, accent); }));
    add("pause_white", button, design([](QPainter& p) { pause(p, Qt::white); }));
    add("stop", button, design([=](QPainter& p) { stop(p, accent); }));
    add("stop_white", button, design([](QPainter& p) { stop(p, Qt::white); }));

    // Settings rows.
    add("715-globe", small, design([=](QPainter& p) { globe(p, gray); }));
    add("flame", small, design([=](QPainter& p) { flame(p, accent); }));
    add("732-cloud-upload", small, design([=](QPainter& p) { cloudArrow(p, gray, true); }));
    add("731-cloud-download", small, design([=](QPainter& p) { cloudArrow(p, gray, false); }));
    add("786-browser", small, design([=](QPainter& p) { browser(p, gray); }));
    add("730-envelope", small, design([=](QPainter& p) { envelope(p, gray); }));
    // The last argument marks the picture for the main thread, as it draws text.
    add("facebook", small, design([=](QPainter& p) { letterTile(p, gray, 'f'); }), true);
    add("twitter", small, design([=](QPainter& p) { letterTile(p, gray, 't'); }), true);
    add("777-thumbs-up", small, design([=](QPainter& p) { thumbsUp(p, gray); }));
    add("842-chat-bubbles", small, design([=](QPainter& p) { chatBubbles(p, gray); }));
    add("811-download-box", small, design([=](QPainter& p) { downloadBox(p, gray); }));
    add("724-info", small, design([=](QPainter& p) { info(p, gray); }));

    // Body tracker rows. "Left" is the person's left, on the right of a figure seen from the front.
    add("769-male", small, design([=](QPainter& p) { person(p, gray); }));
    add("bodyfat", small, design([=](QPainter& p) { droplet(p, gray); }));
    add("scale", small, design([=](QPainter& p) { scale(p, gray); }));
    // The numbers are the band's height, its centre and half its length in figure units. The waist
    // band at y = 88 runs from 50 - 22 = 28 to 72.
    add("tracker_neck", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 30, 50, 8); });
    add("tracker_waist", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 88, 50, 22); });
    add("tracker_hips", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 108, 50, 26); });
    // Left and right are mirrored about x = 50, so their centres add up to 100: 82 and 18 here, 64
    // and 36 for the legs.
    add("tracker_biseps_left", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 68, 82, 7); });
    add("tracker_biceps_right", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 68, 18, 7); });
    add("tracker_thighs_left", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 130, 64, 11); });
    add("tracker_thighs_right", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 130, 36, 11); });
    add("tracker_calves_left", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 172, 64, 7); });
    add("tracker_calves_right", small, [](QPainter& p, QSizeF px) { measureFigure(p, px, 172, 36, 7); });

    // Muscle groups of the catalogue menu.
    using S = BodyOutline::Side;
    const QSize group(45, 45);
    // The crop is wider than the 100 unit figure, from -10 to 110, which leaves a margin beside
    // the arms.
    add("all_icon", group, [](QPainter& p, QSizeF px) { groupTile(p, px, S::Front, BodyOutline::muscles(), QRectF(-10, 0, 120, 214)); });
    add("abs_icon", group, [](QPainter& p, QSizeF px) {
        groupTile(p, px, S::Front, {"Rectus Abdominis", "External Oblique", "Internal Oblique"}, QRectF(24, 56, 52, 52));
    });
    add("arms_icon", group, [](QPainter& p, QSizeF px) {
        // The crop starts at x = 56, so only the arm on the right of the picture is shown, large
        // enough to recognise.
        groupTile(p, px, S::Front, {"Biceps Brachii", "Brachioradialis", "Flexor Carpi Ulnaris"}, QRectF(56, 48, 64, 64));
    });
    add("back_icon", group, [](QPainter& p, QSizeF px) {
        groupTile(p, px, S::Back, {"Trapezius", "Infraspinatus", "Latissimus Dorsi"}, QRectF(20, 28, 60, 60));
    });
    add("chest_icon", group, [](QPainter& p, QSizeF px) {
        groupTile(p, px, S::Front, {"Pectoralis Major", "Pectoralis Minor"}, QRectF(24, 28, 52, 52));
    });
    add("shoulders_icon", group, [](QPainter& p, QSizeF px) { groupTile(p, px, S::Front, {"Deltoid", "Trapezius"}, QRectF(44, 26, 48, 48)); });
    add("legs_icon", group, [](QPainter& p, QSizeF px) {
        groupTile(p, px, S::Front, {"Quadriceps Femoris", "Adductor", "Tibialis Anterior"}, QRectF(14, 104, 72, 72));
    });
    // These two groups are shown by a movement instead of tinted muscles, so they depend on the
    // exercise families and on the chosen frame existing.
    add("cardio_icon", group, [](QPainter& p, QSizeF px) { exerciseTile(p, px, "run", "none", 0); });
    add("stretch_icon", group, [](QPainter& p, QSizeF px) { exerciseTile(p, px, "stretch-hamstring", "none", 2); });

    // Muscle maps and the outlines shown when an exercise has no muscle.
    const QSize map(150, 300);
    for (const QString& m : BodyOutline::muscles()) {
        // The two entries differ only in the suffix of the name and the flag passed to muscleMap.
        // The muscle's name is copied into each lambda, since the loop's list is gone by the time
        // a picture is drawn.
        add(m + " PM", map, [m](QPainter& p, QSizeF px) { p.drawImage(0, 0, BodyOutline::muscleMap(m, true, px.toSize())); });
        add(m + " SM", map, [m](QPainter& p, QSizeF px) { p.drawImage(0, 0, BodyOutline::muscleMap(m, false, px.toSize())); });
    }
    add("muscleman-front-cut", map, [](QPainter& p, QSizeF px) { p.drawImage(0, 0, BodyOutline::plainOutline(S::Front, px.toSize())); });
    add("muscleman-back-cut", map, [](QPainter& p, QSizeF px) { p.drawImage(0, 0, BodyOutline::plainOutline(S::Back, px.toSize())); });

    // The muscle selector's regions, numbered as its buttons are.
    const QSize region(300, 300);
    add("muscleman", region, [](QPainter& p, QSizeF px) { p.drawImage(0, 0, BodyOutline::overview(px.toSize())); });
    // One region picture. Each row has as many label points as muscles, so adding a muscle calls
    // for a point as well. The points lie inside the crop, and the crops are square like the
    // picture.
    struct Selector
    {
        const char* name;
        S side;
        QStringList muscles;
        std::vector<QPointF> labels;
        QRectF crop;
    };
    const std::vector<Selector> selectors {
        {"abs_n", S::Front, {"Rectus Abdominis", "External Oblique", "Internal Oblique"}, {{55.5, 76}, {66, 80}, {66.5, 100}}, {24, 57, 52, 52}},
        {"arms_front_n", S::Front, {"Biceps Brachii", "Brachioradialis", "Flexor Carpi Ulnaris"}, {{81, 69}, {89, 90}, {84.5, 101}}, {53, 52, 64, 64}},
        {"arms_back_n", S::Back, {"Triceps Brachii", "Flexor Carpi Ulnaris", "Brachioradialis"}, {{82, 68}, {84.5, 98}, {89.5, 89}}, {53, 52, 64, 64}},
        {"back_n", S::Back, {"Trapezius", "Infraspinatus", "Latissimus Dorsi"}, {{53.5, 40}, {64.5, 55}, {64, 76}}, {20, 28, 60, 60}},
        {"chest_n", S::Front, {"Pectoralis Major", "Pectoralis Minor"}, {{42, 53}, {67.5, 52}}, {26, 28, 48, 48}},
        {"shoulder_front_n", S::Front, {"Deltoid", "Trapezius"}, {{80, 50}, {63, 38.5}}, {48, 24, 44, 44}},
        {"shoulder_back_n", S::Back, {"Deltoid", "Trapezius"}, {{79, 49}, {60, 42}}, {48, 24, 44, 44}},
        {"legs_front_n", S::Front, {"Quadriceps Femoris", "Adductor", "Tibialis Anterior"}, {{66, 128}, {54.5, 126}, {65.5, 176}}, {-5, 100, 110, 110}},
        {"legs_back_n", S::Back, {"Gluteus Maximus", "Biceps Femoris", "Gastrocnemius"}, {{62, 110}, {67.5, 137}, {65, 172}}, {-7, 92, 114, 114}},
    };
    // The whole row is copied into the lambda because the list of selectors ends with this
    // function.
    for (const Selector& s : selectors)
        add(s.name, region, [s](QPainter& p, QSizeF px) {
            p.drawImage(0, 0, BodyOutline::regionPicture(s.side, s.muscles, s.labels, s.crop, px.toSize()));
        }, true);

    // Row pictures that stand where an exercise icon would.
    add("separator icon", row, design([](QPainter& p) { separatorGlyph(p); }));
    add("791-warning-1", row, design([=](QPainter& p) {
        // The tile is drawn before the painter is shrunk, so it fills the picture while the sign
        // takes 60 percent of it. The sign's middle (50, 50) lands at (50, 48).
        rowTile(p);
        p.translate(20, 18);
        p.scale(0.6, 0.6);
        warning(p, accent);
    }));
    add("icon", row, design([](QPainter& p) {
        rowTile(p);
        // An offset of 22 with a scale of 0.56 keeps the dumbbell centred: 22 + 50 * 0.56 = 50.
        p.translate(22, 22);
        p.scale(0.56, 0.56);
        dumbbell(p, QColor(176, 176, 176));
    }));
    add("image", QSize(300, 225), placeholderPhoto);

    // Backgrounds and controls.
    add("bg-light", QSize(40, 40), lightPattern);
    add("dateTileLightBg", QSize(46, 38), dayTile);
    // Both arrows share one size and one function, so they stay exact mirror images.
    add("arrowLeft", QSize(52, 36), [](QPainter& p, QSizeF px) { chevron(p, px, true); });
    add("arrowRight", QSize(52, 36), [](QPainter& p, QSizeF px) { chevron(p, px, false); });
    // The popups have the box above and the pointer below, the popdowns the reverse. The 3 and 4
    // variants differ only in width.
    add("popup3", QSize(140, 34), [](QPainter& p, QSizeF px) { bubble(p, px, true); });
    add("popup4", QSize(80, 34), [](QPainter& p, QSizeF px) { bubble(p, px, true); });
    add("popdown3", QSize(140, 34), [](QPainter& p, QSizeF px) { bubble(p, px, false); });
    add("popdown4", QSize(80, 34), [](QPainter& p, QSizeF px) { bubble(p, px, false); });
    add("Logo_Pro_retina", QSize(128, 128), design([](QPainter& p) { logo(p); }));

    // The extras, by their identifiers.
    struct Extra
    {
        // The text fields are plain pointers to literals, which live as long as the program, so
        // copies of this struct stay valid in the lambdas.
        const char* id;
        QColor color;
        const char* family;
        const char* equipment;
        // Counted from 0, and it has to be a frame that the scene has; the rows below use 0 and 2.
        int frame;
    };
    const std::vector<Extra> extras {
        {"personalworkout", QColor(239, 90, 40), "squat-curl", "dumbbell", 2},
        {"3daysplithome", QColor(77, 168, 160), "pushup", "none", 0},
        {"3daysplit", QColor(66, 133, 180), "press-bench", "barbell", 2},
        {"4daysplithome", QColor(120, 170, 80), "lunge", "dumbbell", 2},
        {"workout1", QColor(96, 96, 160), "squat", "barbell", 2},
        {"weightloss", QColor(230, 150, 40), "run", "none", 0},
        {"hstworkout", QColor(150, 80, 130), "deadlift", "barbell", 0},
        {"beachbody", QColor(40, 150, 200), "crossover", "cable", 2},
        {"routine1", QColor(200, 90, 90), "crunch", "none", 2},
        {"routine2", QColor(110, 110, 110), "curl", "dumbbell", 2},
        {"RoutineShoulders", QColor(180, 120, 60), "press-overhead", "dumbbell", 2},
        {"RoutineChest", QColor(70, 120, 200), "press-incline", "dumbbell", 2},
        {"RoutineBack", QColor(60, 140, 110), "pullup", "none", 2},
        {"RoutineLegs", QColor(160, 100, 60), "leg-press", "machine", 2},
        {"exercises", QColor(90, 90, 90), "row-bent", "dumbbell", 2},
    };
    // Each family in the rows above must exist, but a wrong one shows up only when its picture is
    // rendered, not while the table is built.
    for (const Extra& x : extras)
        add(x.id, QSize(70, 70), [x](QPainter& p, QSizeF px) { extraTile(p, px, x.color, x.family, x.equipment, x.frame); });
    return e;
}

// Built on the first call and constant afterwards. C++ runs this initialisation once even if
// several threads arrive together; the others wait for it.
const std::map<QString, Entry>& entries()
{
    static const std::map<QString, Entry> e = build();
    return e;
}

} // namespace

// The names come in the map's sorted order, not in the order in which they were added.
QStringList InterfacePictures::names()
{
    QStringList list;
    for (const auto& [name, entry] : entries())
        list << name;
    return list;
}

bool InterfacePictures::knows(const QString& name) { return entries().count(name) > 0; }

// Throws std::out_of_range for a name that is not in the table, as do needsMainThread and render;
// knows is the way to ask first.
QSize InterfacePictures::pointSize(const QString& name) { return entries().at(name).points; }

bool InterfacePictures::needsMainThread(const QString& name) { return entries().at(name).mainThread; }

// Each call paints the picture anew; nothing is cached here. The image carries no device pixel
// ratio, so it reports its doubled size, such as 60 x 60 for a 30 point glyph.
QImage InterfacePictures::render(const QString& name)
{
    const Entry& e = entries().at(name);
    const QSize px = e.points * 2;
    QImage image(px, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and many glyphs leave most of the square untouched, so
    // it must be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    e.draw(painter, QSizeF(px));
    // Finishes painting and lets go of the image before it is handed to the caller.
    painter.end();
    return image;
}

} // namespace pictures
