/*
 * Turns a family's key positions into placed stick figures and draws them with their equipment.
 * The constructor does the layout once: it takes the frames, fixes each one in world space with
 * `place`, and unites what they cover into `m_bounds`. `render` derives scale and offset from
 * those bounds, then calls `paint`, which draws in world units from back to front: props, cables,
 * figure, equipment. In world space y grows downwards and the floor is y = 0, so points above the
 * floor have negative y. Sizes in `equipmentBounds` and in the paint methods belong together;
 * enlarging a shape in one calls for a look at the other.
 */
#include "ExerciseScene.h"

#include "PictureStyle.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictures {

namespace {

// Angles are in degrees from straight down, growing towards +x: (0, 1) gives 0, (1, 0) gives 90
// and (0, -1) gives 180. The swapped atan2 arguments do this, and `reach` relies on `direction`
// using the same convention.
double angleOf(QPointF v) { return std::atan2(v.x(), v.y()) * 180.0 / std::numbers::pi; }
double length(QPointF v) { return std::hypot(v.x(), v.y()); }

// Bends a leg so that its ankle reaches `target`, the knee on the upper side.
void reach(Limb& leg, QPointF hip, QPointF target)
{
    // Thigh, shin and the line from hip to target form a triangle with known sides, so the law of
    // cosines gives the angle at the hip. The scales matter because the pose may draw a part
    // shortened.
    const double a = body::thigh * leg.upperScale;
    const double b = body::shin * leg.lowerScale;
    const QPointF d = target - hip;
    const double dist = length(d);
    const double toward = angleOf(d);
    // A target at or beyond full leg length gives a straight leg pointing at it, so the ankle may
    // stop short. The 1e-6 test avoids dividing by a zero distance below; the leg then hangs at
    // angle 0.
    if (dist >= a + b - 0.01 || dist < 1e-6) {
        leg.upper = leg.lower = toward;
        return;
    }
    // With a = b = 20 and a target 20 away this is (400 + 400 - 400) / 800 = 0.5, so the thigh
    // leans 60 degrees off the hip-target line. The clamp keeps acos defined when the target is
    // too near for the two lengths to meet.
    const double cosAlpha = std::clamp((a * a + dist * dist - b * b) / (2 * a * dist), -1.0, 1.0);
    const double alpha = std::acos(cosAlpha) * 180.0 / std::numbers::pi;
    const QPointF k1 = hip + direction(toward + alpha) * a;
    const QPointF k2 = hip + direction(toward - alpha) * a;
    // Both mirror-image knees satisfy the lengths. The smaller y is the higher one; at equal
    // height, as with a target straight below the hip, the knee with the larger x is taken.
    const QPointF knee = (k1.y() < k2.y() || (k1.y() == k2.y() && k1.x() > k2.x())) ? k1 : k2;
    leg.upper = angleOf(knee - hip);
    leg.lower = angleOf(target - knee);
}

// Adds the same angle to the trunk and all limb parts, which rotates the figure without changing
// its shape. It works on a copy; ankle targets and `shift` are world values and stay as they were.
FigurePose turned(FigurePose p, double delta)
{
    p.torso += delta;
    for (Limb* l : {&p.armNear, &p.armFar, &p.legNear, &p.legFar}) {
        l->upper += delta;
        l->lower += delta;
    }
    // Arm ends are relative to the forearm; feet are absolute.
    p.legNear.end += delta;
    // Leaving the feet out would keep them at their old slant while the shins turn. Adding delta
    // to an arm's end would turn the hand twice, since its forearm has already moved.
    p.legFar.end += delta;
    return p;
}

// Toe and heel requests compare both feet and return the one with the larger y, the near foot on a
// tie. The answer can therefore switch feet as the pose turns. The other joints are returned as
// named.
QPointF jointOf(const FigureJoints& j, Joint which)
{
    switch (which) {
    case Joint::Hip:
        return j.hip;
    case Joint::Neck:
        return j.neck;
    case Joint::HandNear:
        return j.handN;
    case Joint::HandFar:
        return j.handF;
    case Joint::AnkleNear:
        return j.ankleN;
    case Joint::ToeNear:
        return j.toeN.y() >= j.toeF.y() ? j.toeN : j.toeF; // whichever foot is lower
    case Joint::HeelNear:
        return j.heelN.y() >= j.heelF.y() ? j.heelN : j.heelF;
    case Joint::KneeNear:
        return j.kneeN;
    case Joint::KneeFar:
        return j.kneeF;
    case Joint::ShoulderNear:
        return j.shoulderN;
    case Joint::ElbowNear:
        return j.elbowN;
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return j.hip;
}

bool isBar(const QString& e) { return e == QLatin1String("barbell") || e == QLatin1String("ezbar"); }

} // namespace

// Layout depends on equipment as well as family, because equipment can move the load to the back
// and changes the area to be covered. `m_hold` must be final before `equipmentBounds` reads it.
ExerciseScene::ExerciseScene(const ExerciseFamily& family, const QString& equipment)
    : m_family(family)
    , m_equipment(equipment)
    , m_hold(family.hold)
{
    const bool onBack = (family.barOnBack && isBar(equipment)) || (family.machineOnBack && equipment == "machine");
    std::vector<FigurePose> poses = family.frames();
    if (onBack) {
        m_hold = Hold::Back;
        // The arms are replaced before placing, so contact search, joints and bounds all see the
        // final arms. Both angles are offsets from the trunk and follow its lean: a torso of 180
        // gives -32 and 156.
        for (FigurePose& p : poses)
            p.arms(p.torso - 212, p.torso - 24);
    }
    for (const FigurePose& pose : poses)
        m_frames.push_back(place(pose));

    // One rectangle covers all the frames, so `render` uses the same scale and offset for each and
    // the figure does not jump or change size between them.
    QRectF bounds;
    auto unite = [&bounds](QRectF r) { bounds = bounds.isNull() ? r : bounds.united(r); };
    for (const Placed& p : m_frames) {
        const FigureJoints& j = p.joints;
        // QRectF::united ignores a rectangle with neither width nor height, so a bare point would
        // be lost. The 0.01 size makes each joint count.
        QRectF figure(j.hip, QSizeF(0.01, 0.01));
        for (QPointF q : {j.neck, j.handN, j.handF, j.elbowN, j.elbowF, j.kneeN, j.kneeF, j.toeN, j.toeF, j.heelN, j.heelF})
            figure = figure.united(QRectF(q, QSizeF(0.01, 0.01)));
        figure = figure.united(QRectF(j.head - QPointF(body::headRadius, body::headRadius),
                                      QSizeF(2 * body::headRadius, 2 * body::headRadius)));
        // Joints lie on the centre lines of thick strokes; the padding leaves room for the
        // strokes' outer halves, such as 3.2 units beside a 6.4 wide thigh.
        unite(figure.adjusted(-4, -4, 4, 4));
        unite(equipmentBounds(p));
    }
    // A beam is described by `line`, the other kinds by `rect`. Normalizing lets a beam's end
    // points come in any order.
    for (const Prop& prop : family.props)
        unite(prop.kind == Prop::Kind::Beam ? QRectF(prop.line.p1(), prop.line.p2()).normalized().adjusted(-3, -3, 3, 3)
                                             : prop.rect.adjusted(-2, -2, 2, 2));
    if (family.pulley)
        unite(QRectF(*family.pulley, QSizeF(0.01, 0.01)).adjusted(-4, -4, 4, 4));
    m_bounds = bounds;
}

// The order of steps matters: turn to the contact height, anchor, bend the legs to world targets,
// then shift. The returned pose holds the changed angles, which `paintEquipment` needs to align
// equipment with the limbs.
ExerciseScene::Placed ExerciseScene::place(FigurePose pose) const
{
    const ExerciseFamily& f = m_family;
    // Solves at the origin first, then moves the result, because the pin's position is known only
    // once the joints are.
    auto anchored = [&](const FigurePose& p) {
        FigureJoints j = FigureJoints::solve(p, f.view, QPointF(0, 0));
        if (f.anchor == ExerciseFamily::Anchor::Fixed) {
            j.translate(f.pinAt - jointOf(j, f.pin));
        } else {
            const QPointF pin = jointOf(j, f.pin);
            // Only the x of `pinAt` is used here. With the pin at x = 5, the lowest point at y =
            // 40 and `pinAt.x()` = 0, the figure moves by (-5, -40) and rests on y = 0.
            j.translate(QPointF(f.pinAt.x() - pin.x(), -j.lowest()));
        }
        return j;
    };

    if (f.contact) {
        // Turn the body about the pin until the contact joint reaches its height.
        auto miss = [&](double delta) { return jointOf(anchored(turned(pose, delta)), *f.contact).y() - f.contactY; };
        // The search covers 50 degrees either way from the key position. `miss` is positive when
        // the joint is lower than wanted, because y grows downwards.
        double lo = -50, hi = 50;
        double mlo = miss(lo), mhi = miss(hi);
        // Equal signs at both ends mean no crossing is known to lie between them, so the end with
        // the smaller miss is used and the contact is only approximate.
        if (mlo * mhi > 0) {
            pose = turned(pose, std::abs(mlo) < std::abs(mhi) ? lo : hi);
        } else {
            // Bisection: each pass keeps the half whose ends differ in sign. After 48 halvings the
            // 100 degree range is far below a visible difference. Each trial anchors the figure
            // again, as turning also changes its lowest point.
            for (int i = 0; i < 48; ++i) {
                const double mid = (lo + hi) / 2;
                const double mm = miss(mid);
                if ((mm < 0) == (mlo < 0)) {
                    lo = mid;
                    mlo = mm;
                } else {
                    hi = mid;
                }
            }
            pose = turned(pose, (lo + hi) / 2);
        }
    }

    FigureJoints j = anchored(pose);
    // The targets are world positions, so the legs can bend only after anchoring has fixed the
    // hips. Solving again from the same hip then refreshes the joints; anchoring a second time
    // would pull the ankles off their targets.
    if (pose.ankleNearAt || pose.ankleFarAt) {
        if (pose.ankleNearAt)
            reach(pose.legNear, j.hipN, *pose.ankleNearAt);
        if (pose.ankleFarAt)
            reach(pose.legFar, j.hipF, *pose.ankleFarAt);
        j = FigureJoints::solve(pose, f.view, j.hip);
    }
    // Coming last, the shift carries the whole figure along, including ankles that have just been
    // put on their targets.
    j.translate(pose.shift);
    return {pose, j};
}

// Returns a roomy area rather than exact outlines. The space around both hands counts even when
// they are empty.
QRectF ExerciseScene::equipmentBounds(const Placed& p) const
{
    const FigureJoints& j = p.joints;
    auto around = [](QPointF c, double r) { return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r); };
    QRectF r = around(j.handN, 10).united(around(j.handF, 10));
    // Leaves room for the bar ends and plates beyond the hands: the area reaches 24 units
    // outwards, while the drawn bar ends at 14. The near hand is taken to be on the +x side.
    if (m_family.view == View::Front && isBar(m_equipment))
        r = r.united(around(j.handN + QPointF(16, 0), 8)).united(around(j.handF - QPointF(16, 0), 8));
    if (m_hold == Hold::Back || m_hold == Hold::FrontRack)
        r = r.united(around(j.neck, 11));
    // Matches the rope's extremes in `paintEquipment`: 4 units below the toes in the first frame
    // and 14 above the head centre in the last.
    if (m_hold == Hold::Rope)
        r = r.united(around(j.toeN, 6)).united(around(j.head, 14));
    if (m_hold == Hold::FeetOnBall)
        r = r.united(around(j.ankleN + QPointF(0, 15), 16));
    if (m_hold == Hold::Lever)
        r = r.united(around(j.handN + direction(p.pose.armNear.lower + p.pose.armNear.end) * 14, 6));
    // The weight hangs lowest in frame 0, where its disc ends 24 + 3 + 3.5 = 30.5 below the hand;
    // this area reaches 32.
    if (m_hold == Hold::Roller)
        r = r.united(around(j.handN + QPointF(0, 26), 6));
    if (m_hold == Hold::Waves)
        r = r.united(QRectF(j.handN, QPointF(j.handN.x() + 64, 0)).normalized());
    return r;
}

// Expects a painter already mapped to world units, as `render` sets up. A frame number out of
// range picks the nearest existing pose.
void ExerciseScene::paint(QPainter& painter, int frame) const
{
    const Placed& p = m_frames.at(std::clamp(frame, 0, frameCount() - 1));
    painter.setRenderHint(QPainter::Antialiasing);

    // Painter state carries over from one shape to the next, so each closed shape sets both pen
    // and brush itself.
    for (const Prop& prop : m_family.props) {
        switch (prop.kind) {
        case Prop::Kind::Slab:
            painter.setPen(Qt::NoPen);
            painter.setBrush(style::furniture());
            painter.drawRoundedRect(prop.rect, 1.5, 1.5);
            break;
        case Prop::Kind::Beam:
            painter.setPen(style::roundPen(style::furniture(), prop.width));
            painter.drawLine(prop.line);
            break;
        case Prop::Kind::Wheel:
            painter.setPen(style::roundPen(style::furniture(), prop.width));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(prop.rect);
            break;
        case Prop::Kind::Disc:
            painter.setPen(Qt::NoPen);
            painter.setBrush(style::furniture());
            painter.drawEllipse(prop.rect);
            break;
        }
    }
    // Cables go under the figure and equipment on top, so the limbs hide the cable ends while the
    // load in the hands stays visible.
    paintCables(painter, p);
    paintFigure(painter, p);
    paintEquipment(painter, p, frame);
}

void ExerciseScene::paintCables(QPainter& painter, const Placed& p) const
{
    const bool cable = m_equipment == QLatin1String("cable");
    const bool band = m_equipment == QLatin1String("band");
    if (!cable && !band)
        return;
    const FigureJoints& j = p.joints;
    const bool ankle = m_hold == Hold::NearAnkle;
    std::vector<std::pair<QPointF, QPointF>> lines;
    if (cable) {
        // Without a pulley of its own, the cable starts 40 units in front of the near hand and 4
        // above the floor.
        const QPointF from = m_family.pulley.value_or(QPointF(j.handN.x() + 40, -4));
        if (ankle) {
            lines.push_back({from, j.ankleN});
        } else if (m_family.view == View::Front && m_family.mirroredPulley) {
            lines.push_back({from, j.handN});
            // The second pulley is the first mirrored about x = 0: (50, -80) becomes (-50, -80).
            // This suits a figure centred on that axis.
            lines.push_back({QPointF(-from.x(), from.y()), j.handF});
        } else {
            lines.push_back({from, j.handN});
            if (m_hold != Hold::NearHand)
                lines.push_back({from, j.handF});
        }
        painter.setPen(style::roundPen(style::line(), 1.2));
    } else {
        // A band stretched between the hands has no anchor, so it returns early and a `pulley` has
        // no effect on it.
        if (m_family.bandBetweenHands) {
            painter.setPen(style::roundPen(style::accent(), 1.6));
            painter.drawLine(j.handN, j.handF);
            return;
        }
        // A band runs from under the feet, or from its anchor, to the hands.
        const QPointF from = m_family.pulley.value_or(QPointF((j.toeN.x() + j.heelN.x()) / 2, -1));
        lines.push_back({from, j.handN});
        if (m_hold != Hold::NearHand)
            lines.push_back({from, j.handF});
        painter.setPen(style::roundPen(style::accent(), 1.6));
    }
    for (const auto& [a, b] : lines)
        painter.drawLine(a, b);
}

void ExerciseScene::paintFigure(QPainter& painter, const Placed& p) const
{
    const FigureJoints& j = p.joints;
    auto segment = [&painter](QPointF a, QPointF b, const QColor& c, double w) {
        painter.setPen(style::roundPen(c, w));
        painter.drawLine(a, b);
    };
    auto arm = [&](QPointF s, QPointF e, QPointF w, QPointF h, const QColor& c) {
        segment(s, e, c, 5.2);
        segment(e, w, c, 4.6);
        segment(w, h, c, 3.8);
    };
    auto leg = [&](QPointF h, QPointF k, QPointF a, QPointF toe, QPointF heel, const QColor& c) {
        segment(h, k, c, 6.4);
        segment(k, a, c, 5.4);
        segment(heel, toe, c, 3.8);
    };
    const QColor dark = style::figure();
    // In the side view order stands in for depth: the paler far limbs, then trunk, near leg and
    // head, with the near arm last so that it stays visible across the trunk.
    if (m_family.view == View::Side) {
        const QColor far = style::figureFar();
        arm(j.shoulderF, j.elbowF, j.wristF, j.handF, far);
        leg(j.hipF, j.kneeF, j.ankleF, j.toeF, j.heelF, far);
        segment(j.hip, j.neck, dark, 9);
        leg(j.hipN, j.kneeN, j.ankleN, j.toeN, j.heelN, dark);
        painter.setPen(Qt::NoPen);
        painter.setBrush(dark);
        painter.drawEllipse(j.head, body::headRadius, body::headRadius);
        arm(j.shoulderN, j.elbowN, j.wristN, j.handN, dark);
        return;
    }
    leg(j.hipF, j.kneeF, j.ankleF, j.toeF, j.heelF, dark);
    leg(j.hipN, j.kneeN, j.ankleN, j.toeN, j.heelN, dark);
    // The corners run around the outline; swapping the two hips would cross the sides into an
    // hourglass. The thick round pen softens the corners.
    QPolygonF trunk({j.shoulderN, j.shoulderF, j.hipF, j.hipN});
    painter.setPen(style::roundPen(dark, 4.5));
    painter.setBrush(dark);
    painter.drawPolygon(trunk);
    segment((j.shoulderN + j.shoulderF) / 2, j.head, dark, 4);
    // Only the pen is cleared: the brush is still dark from the trunk, since `segment` changes
    // just the pen.
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(j.head, body::headRadius, body::headRadius);
    arm(j.shoulderF, j.elbowF, j.wristF, j.handF, dark);
    arm(j.shoulderN, j.elbowN, j.wristN, j.handN, dark);
}

void ExerciseScene::paintEquipment(QPainter& painter, const Placed& p, int frame) const
{
    const FigureJoints& j = p.joints;
    const QColor accent = style::accent();
    const bool front = m_family.view == View::Front;
    auto disc = [&](QPointF c, double r) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(accent);
        painter.drawEllipse(c, r, r);
    };
    auto ring = [&](QPointF c, double r) {
        painter.setPen(style::roundPen(accent, 2.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(c, r, r);
    };
    // A bar seen from its end. `disc` leaves the pen off, so only the brush changes for the hole.
    auto barPlate = [&](QPointF c) {
        disc(c, 8.5);
        painter.setBrush(Qt::white);
        painter.drawEllipse(c, 1.6, 1.6);
    };
    // `both` means one object shared by two hands; otherwise `otherHand` is ignored. Equipment
    // without a branch here, such as "none", draws nothing.
    auto handThing = [&](QPointF hand, QPointF otherHand, bool both) {
        const QString& e = m_equipment;
        if (isBar(e)) {
            if (front) {
                const QPointF l = both ? otherHand : hand;
                // Sorts the hands so that a has the larger x, whichever hand was passed first.
                // Hands at 10 and -10 give a bar from -24 to 24 with plates at 18 to 22.5 on each
                // side.
                const QPointF a = hand.x() > l.x() ? hand : l, b = hand.x() > l.x() ? l : hand;
                painter.setPen(style::roundPen(accent, 2));
                painter.drawLine(b - QPointF(14, 0), a + QPointF(14, 0));
                painter.setPen(Qt::NoPen);
                painter.setBrush(accent);
                painter.drawRoundedRect(QRectF(a.x() + 8, a.y() - 8, 4.5, 16), 1.5, 1.5);
                painter.drawRoundedRect(QRectF(b.x() - 12.5, b.y() - 8, 4.5, 16), 1.5, 1.5);
            } else {
                barPlate(hand);
            }
        } else if (e == QLatin1String("dumbbell")) {
            if (front) {
                painter.setPen(style::roundPen(accent, 2));
                painter.drawLine(hand - QPointF(5, 0), hand + QPointF(5, 0));
                painter.setPen(Qt::NoPen);
                painter.setBrush(accent);
                painter.drawRoundedRect(QRectF(hand.x() - 7, hand.y() - 4.5, 3, 9), 1, 1);
                painter.drawRoundedRect(QRectF(hand.x() + 4, hand.y() - 4.5, 3, 9), 1, 1);
            } else {
                disc(hand, 4.3);
            }
        } else if (e == QLatin1String("kettlebell")) {
            painter.setPen(style::roundPen(accent, 1.8));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(hand + QPointF(0, 2.2), 2.6, 2.6);
            disc(hand + QPointF(0, 7), 5);
        } else if (e == QLatin1String("plate")) {
            ring(hand, 7);
        } else if (e == QLatin1String("ball")) {
            disc(both ? (hand + otherHand) / 2 + QPointF(3, 0) : hand, 7.5);
        } else if (e == QLatin1String("machine") || e == QLatin1String("cable")) {
            painter.setPen(style::roundPen(accent, 3.2));
            painter.drawLine(hand - QPointF(0, 2.5), hand + QPointF(0, 2.5));
        } else if (e == QLatin1String("band")) {
            disc(hand, 1.8);
        }
    };

    switch (m_hold) {
    case Hold::Hands:
        if (front && isBar(m_equipment)) {
            handThing(j.handN, j.handF, true);
        } else if (m_equipment == QLatin1String("ball")) {
            handThing(j.handN, j.handF, true);
        } else {
            // The far hand's item comes first, so the near one covers it where they overlap.
            handThing(j.handF, j.handN, false);
            handThing(j.handN, j.handF, false);
        }
        break;
    case Hold::NearHand:
        handThing(j.handN, j.handN, false);
        break;
    // Offsets follow the trunk, so the load stays on the back as the figure leans. With torso at
    // 180, the plate lies 3 units below the neck and 3 towards -x, behind a figure facing +x.
    case Hold::Back:
        if (m_equipment != QLatin1String("machine"))
            barPlate(j.neck - direction(p.pose.torso) * 3 + direction(p.pose.torso + 90) * 3);
        else
            disc(j.neck - direction(p.pose.torso) * 1 + direction(p.pose.torso + 90) * 2, 4);
        break;
    case Hold::FrontRack:
        // The opposite sideways turn to `Hold::Back`, torso - 90 instead of + 90, puts the plate
        // in front of the neck.
        barPlate(j.neck + direction(p.pose.torso - 90) * 5);
        break;
    case Hold::Hips:
        if (m_equipment != QLatin1String("none"))
            barPlate(j.hip + direction(p.pose.torso - 90) * 6);
        break;
    case Hold::Ankles:
        if (m_equipment != QLatin1String("none")) {
            // At right angles to the shin: for a shin hanging straight down, 0 + 90 moves the
            // roller towards +x, onto its front.
            disc(j.ankleN + direction(p.pose.legNear.lower + 90) * 3, 3.6);
        }
        break;
    case Hold::NearAnkle:
        if (m_equipment != QLatin1String("none"))
            disc(j.ankleN, 2.4);
        break;
    case Hold::Knees:
        if (m_equipment == QLatin1String("none"))
            break;
        if (front) {
            disc(j.kneeN + QPointF(5.5, -1), 3.6);
            // Subtracting (5.5, 1) mirrors only x: both discs end up 1 unit above their knee.
            disc(j.kneeF - QPointF(5.5, 1), 3.6);
        } else if (m_equipment == QLatin1String("dumbbell")) {
            disc(j.kneeN + QPointF(-3, -6), 4.3);
        } else {
            disc(j.kneeN + QPointF(-4, -6), 3.6);
        }
        break;
    case Hold::Waist:
        if (m_equipment == QLatin1String("plate")) {
            painter.setPen(style::roundPen(style::line(), 1.2));
            painter.drawLine(j.hip, j.hip + QPointF(3, 9));
            // The ring's centre is 15 below the hip and its radius 6, so its top meets the cord's
            // end at 9.
            ring(j.hip + QPointF(3, 15), 6);
        } else {
            handThing(j.handN, j.handF, false);
        }
        break;
    case Hold::Sled: {
        const QPointF sole = (j.toeN + j.heelN) / 2;
        // The foot plate is drawn square to the shin, 11 units to each side and 2 beyond the sole,
        // so it tilts with the leg rather than with the foot.
        const QPointF across = direction(p.pose.legNear.lower + 90);
        painter.setPen(style::roundPen(accent, 3));
        painter.drawLine(sole + direction(p.pose.legNear.lower) * 2 - across * 11, sole + direction(p.pose.legNear.lower) * 2 + across * 11);
        break;
    }
    case Hold::Rope: {
        QPainterPath rope(j.handN);
        const double y = frame == 0 ? j.toeN.y() + 4 : frame == 1 ? (j.kneeN.y() + j.hip.y()) / 2 : j.head.y() - 14;
        // A quadratic curve passes its middle at a quarter of both ends plus half the control
        // point, so this control height makes it pass exactly through y. Hands at -40 and y = 4
        // give a control of 48, and (-40 + 96 - 40) / 4 = 4.
        rope.quadTo(QPointF((j.handN.x() + j.handF.x()) / 2, 2 * y - (j.handN.y() + j.handF.y()) / 2), j.handF);
        painter.setPen(style::roundPen(accent, 1.6));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(rope);
        break;
    }
    case Hold::Waves:
        for (int hand = 0; hand < 2; ++hand) {
            const QPointF h = hand == 0 ? j.handN : j.handF;
            QPainterPath wave(h);
            const double end = h.x() + 62;
            // The 3.14 puts the two ropes half a wave apart, so one rises where the other falls;
            // the frame term moves the waves along between pictures.
            const double phase = frame * 2.1 + hand * 3.14;
            for (double x = h.x() + 2; x <= end; x += 2) {
                const double t = (x - h.x()) / (end - h.x());
                // The rope's centre line falls evenly from the hand to 1.5 above the floor, while
                // the swing shrinks from 4.5 near the hand to 1.8 at the far end.
                const double base = h.y() + (-1.5 - h.y()) * t;
                wave.lineTo(x, base + std::sin(t * 9 + phase) * 4.5 * (1 - t * 0.6));
            }
            painter.setPen(style::roundPen(hand == 0 ? accent : style::accentLight(), 2.2));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(wave);
        }
        break;
    case Hold::FeetOnBall:
        disc(j.ankleN + QPointF(0, 15), 14);
        break;
    case Hold::Lever: {
        // An arm's end angle is relative to its forearm, so the sum gives the hand's direction in
        // the world.
        const QPointF along = direction(p.pose.armNear.lower + p.pose.armNear.end);
        painter.setPen(style::roundPen(accent, 2.2));
        painter.drawLine(j.wristN, j.handN + along * 11);
        disc(j.handN + along * 13, 4.2);
        break;
    }
    case Hold::Roller: {
        painter.setPen(style::roundPen(accent, 3));
        painter.drawLine(j.handN - QPointF(0, 1), j.handN + QPointF(0, 1));
        // The cord shortens as it winds up: 24, 17 and 10 units in frames 0, 1 and 2.
        const double drop = 24 - frame * 7;
        painter.setPen(style::roundPen(style::line(), 1.2));
        painter.drawLine(j.handN, j.handN + QPointF(0, drop));
        disc(j.handN + QPointF(0, drop + 3), 3.5);
        break;
    }
    case Hold::Nothing:
        break;
    }
}

QImage ExerciseScene::render(int frame, QSize size, bool icon) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be filled before anything is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = size.width(), h = size.height();

    double margin = icon ? w * 0.1 : w * 0.04;
    if (icon) {
        painter.setPen(QPen(style::furniture(), w * 0.018));
        painter.setBrush(style::paper());
        painter.drawRoundedRect(QRectF(w * 0.03, h * 0.03, w * 0.94, h * 0.94), w * 0.16, w * 0.16);
    }
    // One scale for every exercise picture, so that figures keep their size from picture to
    // picture; only scenes that would not fit are made smaller.
    const QRectF b = m_bounds.united(QRectF(m_bounds.left(), -1, m_bounds.width(), 1));
    // The bounds were widened to include y = 0, so the floor counts even when the figure hangs
    // above it. An icon keeps its margin below; a picture leaves 8% of its height.
    const double floorAt = icon ? h - margin : h - h * 0.08;
    // A picture shows 150 world units across its width, so 600 pixels give a scale of 4. For an
    // icon, 1e9 is merely a start that the limits below bring down.
    double scale = icon ? 1e9 : w / 150.0;
    // Bounds 200 units wide in a 600 pixel picture with margins of 24 allow 552 / 200 = 2.76,
    // which replaces the usual 4.
    scale = std::min(scale, (w - 2 * margin) / b.width());
    scale = std::min(scale, (floorAt - margin) / std::max(1.0, -b.top()));
    if (b.bottom() > 0)
        scale = std::min(scale, (floorAt - margin) / (b.bottom() - b.top()));
    double dy = floorAt;
    // Icons have no floor line, so the scene is centred by height instead. With h = 100, scale 1
    // and bounds from -80 to 0, dy is 90 and the scene's middle lands at 50.
    if (icon)
        dy = h / 2 - scale * (b.top() + b.bottom()) / 2;
    const double dx = w / 2 - scale * b.center().x();

    if (!icon) {
        // Drawn before the transform, so its thickness is in pixels. Moving it down by half the
        // pen width puts its upper edge exactly at dy, where the feet stand.
        painter.setPen(style::roundPen(style::furniture(), h * 0.008));
        painter.drawLine(QPointF(w * 0.06, dy + h * 0.004), QPointF(w * 0.94, dy + h * 0.004));
    }
    // Translating before scaling keeps dx and dy in pixels: a world x lands at dx + scale * x. In
    // the other order the offsets would be scaled too.
    painter.translate(dx, dy);
    painter.scale(scale, scale);
    paint(painter, frame);
    // Painting has to end before the image is handed on, as the painter would otherwise still be
    // active on it at the return.
    painter.end();
    return image;
}

} // namespace pictures
