#pragma once

#include "FigurePose.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace pictures {

// A grey piece of furniture behind the figure (bench, box, bar, machine part), in world units.
struct Prop
{
    enum class Kind
    {
        Slab,   // a rounded block
        Beam,   // a thick line
        Wheel,  // a circle outline
        Disc,   // a filled circle
    };
    Kind kind = Kind::Slab;
    QRectF rect;
    QLineF line;
    double width = 3;
};

enum class Joint
{
    Hip,
    Neck,
    HandNear,
    HandFar,
    AnkleNear,
    ToeNear,
    KneeNear,
    KneeFar,
    ShoulderNear,
    ElbowNear,
    HeelNear,
};

// Where the exercise's equipment is drawn.
enum class Hold
{
    Hands,    // in the hands (a barbell in a side view shows as its plate)
    NearHand, // in the near hand only
    Back,     // across the upper back
    FrontRack,
    Hips,     // across the hips
    Ankles,   // a machine roller at the ankles
    Knees,    // on the thighs, just behind the knees
    Waist,    // hanging from a belt
    NearAnkle,
    Sled,     // the foot plate of a leg press
    Rope,     // a skipping rope from hand to hand
    Waves,    // heavy ropes running forward from the hands
    FeetOnBall,
    Lever,    // held at one end, pointing away from the hand (a dumbbell end, a sledgehammer)
    Roller,   // a wrist roller with its cord and weight
    Nothing,
};

// One movement: its key positions and how the figure is placed. Two key positions are
// interpolated into start, middle and end frame; three are shown as they are.
struct ExerciseFamily
{
    enum class Anchor
    {
        Floor, // the lowest body point rests on the floor; the pin joint keeps its x
        Fixed, // the pin joint stays at `pinAt`
    };

    View view = View::Side;
    std::vector<FigurePose> keys;
    Anchor anchor = Anchor::Floor;
    Joint pin = Joint::AnkleNear;
    QPointF pinAt;
    // Turn the whole figure about the pin until this joint is at this height (hands and toes on
    // the floor in a push-up, say).
    std::optional<Joint> contact;
    double contactY = 0;
    // Bend the legs so that the ankles reach this point (feet on the floor beside a bench).
    std::optional<QPointF> anklesAt;
    bool kneesUp = true;
    std::vector<Prop> props;
    Hold hold = Hold::Hands;
    // With a barbell (or, for `machineOnBack`, a machine's shoulder pads) the load rests on the upper
    // back and the arms hold it there instead of taking the key positions' arms.
    bool barOnBack = false;
    bool machineOnBack = false;
    std::optional<QPointF> pulley; // where a cable or band comes from
    bool mirroredPulley = false;    // front view: one pulley each side
    bool bandBetweenHands = false;

    std::vector<FigurePose> frames() const;
};

// The movement families by name ("curl", "press-bench", ...); nullptr for an unknown name.
const ExerciseFamily* exerciseFamily(const QString& name);
std::vector<QString> exerciseFamilyNames();

} // namespace pictures
