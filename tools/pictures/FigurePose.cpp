/*
 * Blends key poses and turns a pose's angles into joint positions. Solving walks outward from the
 * hip: spine and head first, then the arms from the neck and the legs from the hip, so a change to
 * an early joint moves those that hang from it. The solved joints can then be moved as a whole,
 * and their lowest point tells how far the body is from the floor.
 */
#include "FigurePose.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace pictures {

// Sine goes to x and cosine to y because 0 degrees points down and y grows downward: 0 gives (0,
// 1), 90 gives (1, 0) and 180 gives (0, -1).
QPointF direction(double degrees)
{
    const double r = degrees * std::numbers::pi / 180.0;
    return {std::sin(r), std::cos(r)};
}

namespace {

double mix(double a, double b, double t) { return a + (b - a) * t; }

// Angles are mixed as plain numbers without wrapping, so halfway from 170 to -170 is 0, the long
// way round.
Limb mixLimb(const Limb& a, const Limb& b, double t)
{
    return {mix(a.upper, b.upper, t), mix(a.lower, b.lower, t), mix(a.end, b.end, t),
            mix(a.upperScale, b.upperScale, t), mix(a.lowerScale, b.lowerScale, t)};
}

// Front view: the "near" limbs are drawn on the right of the picture, the far ones mirrored.
QPointF limbDirection(double degrees, View view, bool far)
{
    QPointF d = direction(degrees);
    if (view == View::Front && far)
        d.setX(-d.x());
    return d;
}

} // namespace

FigurePose FigurePose::interpolated(const FigurePose& a, const FigurePose& b, double t)
{
    FigurePose p;
    p.torso = mix(a.torso, b.torso, t);
    p.head = mix(a.head, b.head, t);
    p.shoulderLift = mix(a.shoulderLift, b.shoulderLift, t);
    p.armNear = mixLimb(a.armNear, b.armNear, t);
    p.armFar = mixLimb(a.armFar, b.armFar, t);
    p.legNear = mixLimb(a.legNear, b.legNear, t);
    p.legFar = mixLimb(a.legFar, b.legFar, t);
    p.shift = a.shift + (b.shift - a.shift) * t;
    auto mixPoint = [t](const std::optional<QPointF>& x, const std::optional<QPointF>& y) -> std::optional<QPointF> {
        if (x && y)
            return *x + (*y - *x) * t;
        // With a target on one side only there is nothing to blend, so it switches halfway: t =
        // 0.4 takes x, t = 0.5 takes y, either of which may be empty.
        return t < 0.5 ? x : y;
    };
    p.ankleNearAt = mixPoint(a.ankleNearAt, b.ankleNearAt);
    p.ankleFarAt = mixPoint(a.ankleFarAt, b.ankleFarAt);
    return p;
}

FigureJoints FigureJoints::solve(const FigurePose& pose, View view, QPointF hipAt)
{
    using namespace body;
    FigureJoints j;
    j.hip = hipAt;
    const QPointF up = direction(pose.torso);
    j.neck = j.hip + up * body::torso;
    j.head = j.neck + direction(pose.torso + pose.head) * (body::neck + headRadius);
    // Raises the shoulders, and the arms with them; neck and head stay where they are.
    const QPointF lift(0, -pose.shoulderLift);

    // Across the body: in a side view the two sides lie on top of each other.
    QPointF across(0, 0);
    QPointF hipAcross(0, 0);
    if (view == View::Front) {
        const QPointF right = direction(pose.torso - 90); // perpendicular to the spine
        across = right * shoulderHalfWidth;
        hipAcross = right * hipHalfWidth;
    }
    // A hand's angle is added to the forearm's, while a foot's angle in the side view below is
    // absolute.
    auto arm = [&](const Limb& l, bool far, QPointF& s, QPointF& e, QPointF& w, QPointF& h) {
        s = j.neck + lift + (far ? -across : across);
        e = s + limbDirection(l.upper, view, far) * upperArm * l.upperScale;
        w = e + limbDirection(l.lower, view, far) * forearm * l.lowerScale;
        h = w + limbDirection(l.lower + l.end, view, far) * hand;
    };
    arm(pose.armNear, false, j.shoulderN, j.elbowN, j.wristN, j.handN);
    arm(pose.armFar, true, j.shoulderF, j.elbowF, j.wristF, j.handF);

    auto leg = [&](const Limb& l, bool far, QPointF& h, QPointF& k, QPointF& a, QPointF& toe, QPointF& heel) {
        h = j.hip + (far ? -hipAcross : hipAcross);
        k = h + limbDirection(l.upper, view, far) * thigh * l.upperScale;
        a = k + limbDirection(l.lower, view, far) * shin * l.lowerScale;
        if (view == View::Front) {
            // Seen from the front a foot is a short stub pointing outward.
            toe = a + limbDirection(l.lower + 70, view, far) * (foot * 0.55);
            heel = a + QPointF(0, ankleHeight);
            // Keeps the toe from floating above the sole: a straight leg puts it about 1.5 below
            // the ankle, so it is lowered to the heel's 3.
            toe.setY(std::max(toe.y(), heel.y()));
        } else {
            toe = a + direction(l.end) * foot + direction(l.end - 90) * ankleHeight;
            heel = a + direction(l.end - 90) * ankleHeight - direction(l.end) * 1.5;
        }
    };
    leg(pose.legNear, false, j.hipN, j.kneeN, j.ankleN, j.toeN, j.heelN);
    leg(pose.legFar, true, j.hipF, j.kneeF, j.ankleF, j.toeF, j.heelF);
    return j;
}

void FigureJoints::translate(QPointF by)
{
    // A joint missing from this list would stay behind when the figure moves.
    for (QPointF* p : {&hip, &neck, &head, &shoulderN, &elbowN, &wristN, &handN, &shoulderF, &elbowF, &wristF,
                       &handF, &hipN, &kneeN, &ankleN, &toeN, &heelN, &hipF, &kneeF, &ankleF, &toeF, &heelF})
        *p += by;
}

double FigureJoints::lowest() const
{
    // The head counts with its radius, the other joints as bare points.
    double y = head.y() + body::headRadius;
    for (const QPointF& p : {hip, neck, shoulderN, elbowN, handN, shoulderF, elbowF, handF, kneeN, toeN, heelN,
                             kneeF, toeF, heelF})
        y = std::max(y, p.y());
    // Limbs are drawn as thick strokes: the body touches the floor with its surface, not its bones.
    return y + 2.0;
}

} // namespace pictures
