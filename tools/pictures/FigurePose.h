#pragma once

#include <QPointF>

#include <optional>

namespace pictures {

// One limb of the line figure: two segments whose directions are absolute angles in degrees.
// Side view: 0 points down, 90 forward (the way the figure faces), 180 up, -90 back.
// Front view: 0 points down, 90 away from the body's middle, -90 across it.
struct Limb
{
    double upper = 0; // upper arm or thigh
    double lower = 0; // forearm or shin
    double end = 90;  // hand or foot; for an arm 0 means "in line with the forearm"
    double upperScale = 1;
    double lowerScale = 1;
};

// A body position. The hip is the root; everything else hangs off it.
struct FigurePose
{
    double torso = 180; // hip to shoulders
    double head = 0;    // added to the torso angle
    double shoulderLift = 0;
    Limb armNear {8, 8, 0};
    Limb armFar {8, 8, 0};
    Limb legNear {0, 0, 90};
    Limb legFar {0, 0, 90};
    // Placement of this key position: moved by `shift` once anchored (a jump, a step forward),
    // and the legs bent so that the ankles reach these world points (pedals, a foot rest).
    QPointF shift;
    std::optional<QPointF> ankleNearAt;
    std::optional<QPointF> ankleFarAt;

    // Builders, so that poses read as a short phrase.
    FigurePose& trunk(double angle) { torso = angle; return *this; }
    FigurePose& tilt(double angle) { head = angle; return *this; }
    FigurePose& shrug(double units) { shoulderLift = units; return *this; }
    FigurePose& arms(double upper, double lower) { return armN(upper, lower).armF(upper, lower); }
    FigurePose& armN(double upper, double lower) { armNear.upper = upper; armNear.lower = lower; return *this; }
    FigurePose& armF(double upper, double lower) { armFar.upper = upper; armFar.lower = lower; return *this; }
    FigurePose& hands(double angle) { armNear.end = armFar.end = angle; return *this; }
    FigurePose& legs(double upper, double lower) { return legN(upper, lower).legF(upper, lower); }
    FigurePose& legN(double upper, double lower) { legNear.upper = upper; legNear.lower = lower; return *this; }
    FigurePose& legF(double upper, double lower) { legFar.upper = upper; legFar.lower = lower; return *this; }
    FigurePose& feet(double angle) { legNear.end = legFar.end = angle; return *this; }
    FigurePose& footN(double angle) { legNear.end = angle; return *this; }
    FigurePose& footF(double angle) { legFar.end = angle; return *this; }
    FigurePose& shortLegs(double thigh, double shin = 1)
    {
        legNear.upperScale = legFar.upperScale = thigh;
        legNear.lowerScale = legFar.lowerScale = shin;
        return *this;
    }
    FigurePose& moved(double dx, double dy) { shift = QPointF(dx, dy); return *this; }
    FigurePose& anklesAt(QPointF nearAt, std::optional<QPointF> farAt = std::nullopt)
    {
        ankleNearAt = nearAt;
        ankleFarAt = farAt ? farAt : std::optional<QPointF>(nearAt);
        return *this;
    }
    FigurePose& shortArms(double upper, double lower = 1)
    {
        armNear.upperScale = armFar.upperScale = upper;
        armNear.lowerScale = armFar.lowerScale = lower;
        return *this;
    }

    static FigurePose interpolated(const FigurePose& a, const FigurePose& b, double t);
};

// Segment lengths in world units; a standing figure is about 96 units tall.
namespace body {
constexpr double torso = 31;
constexpr double neck = 4;
constexpr double headRadius = 6.5;
constexpr double upperArm = 15.5;
constexpr double forearm = 14;
constexpr double hand = 4.5;
constexpr double thigh = 23;
constexpr double shin = 22;
constexpr double foot = 8;
constexpr double ankleHeight = 3;
constexpr double shoulderHalfWidth = 9;
constexpr double hipHalfWidth = 5.5;
} // namespace body

enum class View
{
    Side,
    Front,
};

// The joints of a pose once it is placed: world coordinates, y grows downward, the floor is y = 0.
struct FigureJoints
{
    QPointF hip, neck, head;
    QPointF shoulderN, elbowN, wristN, handN;
    QPointF shoulderF, elbowF, wristF, handF;
    QPointF hipN, kneeN, ankleN, toeN, heelN;
    QPointF hipF, kneeF, ankleF, toeF, heelF;

    static FigureJoints solve(const FigurePose& pose, View view, QPointF hipAt);
    void translate(QPointF by);
    // The lowest body point (largest y), the head's underside included.
    double lowest() const;
};

QPointF direction(double degrees);

} // namespace pictures
