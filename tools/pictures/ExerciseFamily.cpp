/*
 * Keeps a table of exercise figures built in code and looked up by name: key poses, the joint that
 * holds the figure in place, and the props around it. The first lookup constructs the single
 * Registry, whose constructor fills the map group by group; after that the table is read-only. An
 * entry made by add is completed through the returned reference or by a support helper that may
 * also edit its poses, and it can then be copied as the start of a related one. A copy therefore
 * has to come after the last change it is meant to inherit.
 */
#include "ExerciseFamily.h"

#include <map>

namespace pictures {

std::vector<FigurePose> ExerciseFamily::frames() const
{
    // Exactly two keys are a start and an end, so a pose blended at 0.5 goes between them and
    // three frames come out. Any other count passes through unchanged: no keys give an empty list,
    // and three keys are the finished sequence. A movement whose middle is not a plain blend, such
    // as a jump that lands where it began, has to bring its own third key.
    if (keys.size() == 2)
        return {keys[0], FigurePose::interpolated(keys[0], keys[1], 0.5), keys[1]};
    return keys;
}

namespace {

using P = FigurePose;
using F = ExerciseFamily;

// Heights in world units: the hip joint of a figure seated on a bench, and the bench top.
constexpr double seatHip = -25;
// Heights are negative above the floor at y = 0. The hip joint lies a little over the surface that
// carries it: 4 for a seated figure (-25 against -21) and 4.5 for a lying one (-25.5). Several
// seats at other heights repeat these gaps by hand, so moving a surface means moving its pin as
// well.
constexpr double benchTop = -21;
// The hip joint of a figure lying on its back on a flat bench.
constexpr double lyingHip = -25.5;

// The corners may be given in either order, because normalized() swaps edges until width and
// height are not negative.
Prop slab(double x0, double y0, double x1, double y1)
{
    Prop p;
    p.kind = Prop::Kind::Slab;
    p.rect = QRectF(QPointF(x0, y0), QPointF(x1, y1)).normalized();
    return p;
}

Prop beam(double x0, double y0, double x1, double y1, double width = 3)
{
    Prop p;
    p.kind = Prop::Kind::Beam;
    p.line = QLineF(x0, y0, x1, y1);
    p.width = width;
    return p;
}

// Centre and radius become the enclosing square that the prop stores: wheel(80, -24, 12) covers x
// 68 to 92 and y -36 to -12. A wheel standing on the floor needs y = -r, as the two at -15 with
// radius 15 have.
Prop wheel(double x, double y, double r, double width = 2.5)
{
    Prop p;
    p.kind = Prop::Kind::Wheel;
    p.rect = QRectF(x - r, y - r, 2 * r, 2 * r);
    p.width = width;
    return p;
}

// Stores the same kind of enclosing square as wheel but sets no width, which stays at the Prop
// default.
Prop disc(double x, double y, double r)
{
    Prop p;
    p.kind = Prop::Kind::Disc;
    p.rect = QRectF(x - r, y - r, 2 * r, 2 * r);
    return p;
}

// `top` is the height that pinned joints are set against; the pad hangs 3.5 down from it. The legs
// begin 3 below it, half a unit inside the pad, so the join shows no gap, and they stand 4 in from
// the ends: x0 = -50 and x1 = 8 give legs at -46 and 4. With less than 8 between the ends the two
// legs would change places.
void bench(std::vector<Prop>& props, double x0, double x1, double top = benchTop)
{
    props.push_back(slab(x0, top, x1, top + 3.5));
    props.push_back(beam(x0 + 4, top + 3, x0 + 4, 0, 2.5));
    props.push_back(beam(x1 - 4, top + 3, x1 - 4, 0, 2.5));
}

// A back rest from the seat, leaning at `degrees` (180 upright, more leans back).
void backRest(std::vector<Prop>& props, double x, double y, double degrees, double length = 38)
{
    const QPointF a(x, y);
    const QPointF b = a + direction(degrees) * length;
    props.push_back(beam(a.x(), a.y(), b.x(), b.y(), 4));
}

// A cable column with its pulley at height `pulleyY`.
void column(std::vector<Prop>& props, double x, double pulleyY, double side = 6)
{
    // The sign of `side` places the post beyond the pulley as seen from the figure: 6 puts it to
    // the right, -6 to the left. A pulley at x 34 thus has its post at 40. The post is 118 high
    // whatever `pulleyY` is, so a higher pulley would float above it. Nothing but props is added
    // here; the caller has to set the family's own pulley to the same point.
    props.push_back(beam(x + side, 0, x + side, -118, 4));
    props.push_back(beam(x + side, pulleyY, x, pulleyY, 2.5));
    props.push_back(wheel(x, pulleyY, 2.5, 2));
}

// The bar is not linked to the hands. The caller pins a hand at the same height, and the two
// numbers have to change together.
void pullUpBar(std::vector<Prop>& props, double x0, double x1, double y)
{
    props.push_back(beam(x0, y, x1, y, 2.5));
    props.push_back(beam(x0, y, x0, 0, 2.5));
    props.push_back(beam(x1, y, x1, 0, 2.5));
}

// Angles count from straight down: 0 hangs, 90 points right, which is forward in the side view,
// 180 points up and -90 points left. So seated() has level thighs and hanging shins, and
// kneeling() has upright thighs with the shins lying back along the floor. The pose methods change
// the object they are called on, which is why a shared pose is copied with P(base) before it is
// varied.
P stand() { return P(); }
P seated() { return P().legs(90, 0); }
P kneeling() { return P().legs(0, -90).feet(-90); }
// Arms given relative to the trunk, so that they move with it.
P relArms(P p, double upper, double lower)
{
    // p.torso is read at this moment, so the trunk has to be set before the call. The sums are not
    // brought back into a single turn: with the trunk at -90, offsets of -170 and -160 give -260
    // and -250, the same directions as 100 and 110.
    p.arms(p.torso + upper, p.torso + lower);
    return p;
}

// Lying on the back, head to the left (trunk -90): the direction straight up from the chest.
double upFromChest(double trunk) { return trunk + 270; }

// The methods hold an F& while they add further entries and go on reading from it. That works
// because inserting into a std::map leaves existing elements where they are. A container that
// relocates its elements would leave those references dangling.
class Registry
{
public:
    // `families` is declared below the constructor but is initialised before the constructor's
    // body runs, so build() starts with an empty map.
    Registry() { build(); }
    std::map<QString, F> families;

private:
    // An unused name creates an entry with default fields. For a name already present, keys and
    // view are replaced while the old pin, props and hold stay, so names have to be unique across
    // all groups. The returned reference is the stored entry itself; the caller sets on it
    // whatever differs from the defaults.
    F& add(const QString& name, std::vector<P> keys, View view = View::Side)
    {
        F& f = families[name];
        f.keys = std::move(keys);
        f.view = view;
        return f;
    }
    // Copies the source as it stands now; later changes to one do not reach the other. The source
    // has to be registered already, because at() throws std::out_of_range for an unknown name, and
    // that would stop the construction of the whole table.
    F& alias(const QString& name, const QString& of) { return families[name] = families.at(of); }

    // Supported at `pin` on the floor, the body turned until `second` touches at its height too.
    static void onFloorAndToes(F& f, Joint pin, double pinY = -2, Joint second = Joint::ToeNear, double secondY = -2)
    {
        // The pin alone leaves the body free to turn; the contact is the second support that
        // settles its tilt. The angles in the keys therefore give the shape of the body, not its
        // final slope. Both heights are those of joints, which is why the default for a hand or
        // toe on the floor is -2 and not 0.
        f.anchor = F::Anchor::Fixed;
        f.pin = pin;
        f.pinAt = QPointF(0, pinY);
        f.contact = second;
        f.contactY = secondY;
    }
    // Chest down on an incline bench, the hips pinned above its seat end.
    static void onInclinePad(F& f)
    {
        // The pad runs up and to the right at 132, the trunk angle used by the families that call
        // this, and a different trunk angle would no longer lie along it. Shifting the pad 5 to
        // the right and 4 down puts it under the chest instead of through the body.
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -44);
        const QPointF a(4, -44), b = a + direction(132) * 36;
        f.props.push_back(beam(a.x() + 5, a.y() + 4, b.x() + 5, b.y() + 4, 4));
        f.props.push_back(beam(a.x() + 5, a.y() + 4, a.x() + 5, 0, 2.5));
    }
    // The raised seat of a leg machine, the pad at the ankles.
    static void onLegMachine(F& f, double seatEnd, double backDegrees)
    {
        // The seat top at -30 keeps the usual gap of 4 under the hip at -34. Unlike seatedOnBench,
        // this sets no ankle targets: the shin angle in the keys is the movement itself, and a
        // fixed foot would cancel it.
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -34);
        f.props.push_back(slab(-14, -30, seatEnd, -26));
        f.props.push_back(beam(4, -26, 4, 0, 3));
        backRest(f.props, -10, -30, backDegrees, 36);
        f.hold = Hold::Ankles;
    }
    static void seatedOnBench(F& f, double backDegrees = 0)
    {
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, seatHip);
        bench(f.props, -16, 16);
        // 0 means no back rest. Real values lie near or above 180, for example 212 for the incline
        // curl, whose trunk has the same angle.
        if (backDegrees != 0)
            backRest(f.props, -8, benchTop, backDegrees);
        // This edits the stored keys, so it has to run after add, and keys assigned later would
        // lack foot positions. A pose that already has a near ankle target keeps it; the others
        // get their feet on the floor in front of the bench at x 22.
        for (P& k : f.keys)
            if (!k.ankleNearAt)
                k.anklesAt(QPointF(22, -body::ankleHeight));
    }
    static void lyingOnBench(F& f, double trunk)
    {
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, lyingHip);
        // The trunk angle chooses the bench: -90 is flat, a larger value such as -66 puts the head
        // below the hips, and a smaller one such as -124 raises it. The test for -90 is exact,
        // which suits the literals passed in; a computed angle slightly off would get a sloping
        // bench.
        if (trunk == -90) {
            bench(f.props, -50, 8);
        } else if (trunk > -90) {
            // Decline: the hips high, the legs hooked under a roller.
            f.pinAt = QPointF(0, -38);
            const QPointF from(2, -33.5);
            // Runs from the hip end toward the head. At -66 that is to the left and downward, from
            // -33.5 to about -15, so the post under the hips is the taller one.
            const QPointF to = from + direction(trunk) * 46;
            f.props.push_back(beam(from.x(), from.y(), to.x(), to.y(), 4));
            f.props.push_back(beam(from.x(), from.y(), from.x() + 4, 0, 2.5));
            f.props.push_back(beam(to.x() + 6, to.y(), to.x() + 6, 0, 2.5));
            f.props.push_back(disc(20, -27, 3.5));
            for (P& k : f.keys)
                k.anklesAt(QPointF(16, -29));
            // The ankles are already at the roller. Going on would put them on the floor.
            return;
        } else {
            // Seat, then a back pad along the trunk.
            bench(f.props, -6, 10);
            const QPointF from(0, benchTop + 1);
            // direction(trunk - 90) points to the chest side: for -124 it is -214, the same
            // direction as the 146 from upFromChest. The pad starts below the hip joint, and this
            // extra 4.5 brings its head end close to the line of the trunk.
            const QPointF to = from + direction(trunk) * 40 + direction(trunk - 90) * 4.5;
            f.props.push_back(beam(from.x(), from.y() + 1, to.x(), to.y(), 4));
            const double footX = trunk < -90 ? to.x() + 6 : to.x();
            f.props.push_back(beam(to.x(), to.y(), footX, 0, 2.5));
        }
        for (P& k : f.keys)
            k.anklesAt(QPointF(trunk > -90 ? 20 : 25, -body::ankleHeight));
    }

    void build();
    void arms();
    void chestAndShoulders();
    void backAndLegs();
    void abdominals();
    void cardioAndStretches();
};

// Copies and aliases take their source from their own group, so the order of these calls does not
// matter. An alias reaching into another group would make it matter.
void Registry::build()
{
    arms();
    chestAndShoulders();
    backAndLegs();
    abdominals();
    cardioAndStretches();
}

void Registry::arms()
{
    // Curls: the forearm swings up from hanging to the shoulder.
    add("curl", {stand().arms(3, 6), stand().arms(6, 152)});
    add("curl-alternate", {stand().arms(3, 6), stand().armN(6, 152).armF(3, 6)});
    {
        F& f = add("curl-cable", {stand().arms(3, 6), stand().arms(6, 152)});
        f.pulley = QPointF(34, -4);
        column(f.props, 34, -4);
    }
    add("curl-press", {stand().arms(3, 6), stand().arms(8, 152), stand().arms(176, 180)});
    {
        const P bottom = P().trunk(150).legs(85, -22).arms(2, 2);
        // The standing key in the middle separates the squat from the curl. With just the first
        // and last key, the blended frame would bend the arms while the legs are still rising.
        add("squat-curl", {bottom, stand().arms(3, 6), stand().arms(6, 152)});
    }
    seatedOnBench(add("curl-seated", {seated().arms(0, 4), seated().arms(4, 152)}));
    seatedOnBench(add("curl-incline", {seated().trunk(212).arms(0, 0), seated().trunk(212).arms(0, 150)}), 212);
    {
        F& f = add("curl-preacher", {seated().trunk(172).arms(42, 58), seated().trunk(172).arms(42, 168)});
        seatedOnBench(f);
        f.props.push_back(beam(4, -48, 18, -34, 5));
        f.props.push_back(beam(12, -40, 12, benchTop, 2.5));
    }
    seatedOnBench(
        add("curl-concentration", {seated().trunk(148).armN(0, 0).armF(40, 60), seated().trunk(148).armN(0, 150).armF(40, 60)}));
    {
        F& f = add("curl-spider", {P().trunk(132).legs(-22, -8).arms(0, 0), P().trunk(132).legs(-22, -8).arms(0, 150)});
        onInclinePad(f);
    }
    {
        F& f = add("curl-lying",
                   {P().trunk(-90).legs(90, 90).feet(180).arms(90, 90), P().trunk(-90).legs(90, 90).feet(180).arms(90, 200)});
        f.pin = Joint::Hip;
        f.pulley = QPointF(80, -4);
        column(f.props, 80, -4);
    }
    add("curl-bent", {P().trunk(112).legs(14, -10).armN(0, 0).armF(40, 70), P().trunk(112).legs(14, -10).armN(0, 150).armF(40, 70)});
    {
        F& f = add("curl-overhead-cable", {stand().arms(90, 90), stand().arms(92, 205)}, View::Front);
        f.pulley = QPointF(62, -72);
        f.mirroredPulley = true;
        // Both columns are added explicitly, with opposite signs of `side`, so that the posts
        // stand on the outside at x 68 and -68. The family itself stores a single pulley point,
        // the right-hand one.
        column(f.props, 62, -72);
        column(f.props, -62, -72, -6);
    }

    // Overhead triceps extensions: the upper arm stays up, the forearm rises from behind the head.
    add("extension-overhead", {stand().arms(172, -18), stand().arms(176, -180)});
    // The forearm ends at -180 rather than 180, though both point up. The number halfway from -18
    // to -180 is -99, behind the head; halfway to 180 it would be 81, in front of the face.
    seatedOnBench(add("extension-overhead-seated", {seated().arms(172, -18), seated().arms(176, -180)}), 180);
    add("extension-overhead-one-arm", {stand().armN(172, -18).armF(30, -40), stand().armN(176, -180).armF(30, -40)});
    {
        // -214 is 146 less a full turn, so the forearm finishes in line with the upper arm and the
        // elbow is straight. Counting down from -62 also keeps the values in between on the left,
        // the side of the pulley.
        F& f = add("extension-overhead-cable",
                   {P().trunk(160).legN(18, 0).legF(-18, -8).arms(146, -62), P().trunk(160).legN(18, 0).legF(-18, -8).arms(146, -214)});
        f.pulley = QPointF(-48, -80);
        column(f.props, -48, -80, -6);
    }
    {
        F& f = add("pushdown", {stand().trunk(176).arms(-6, 96), stand().trunk(176).arms(-4, 4)});
        f.pulley = QPointF(36, -112);
        column(f.props, 36, -112);
    }
    {
        // One knee and one hand on the bench, the working arm tucked along the body.
        const P base = P().trunk(100).legN(8, 2).legF(0, -90).armF(0, 0);
        // The keys differ just in the near forearm, which swings from hanging at 0 to -82, almost
        // in line with the upper arm at -80. The rest of the body comes from `base` and stays
        // still.
        F& f = add("kickback", {P(base).armN(-80, 0), P(base).armN(-80, -82)});
        f.hold = Hold::NearHand;
        bench(f.props, -8, 44, -24);
        f.pulley = QPointF(70, -4);
    }
    {
        const P base = P().trunk(118).legs(16, -12);
        add("kickback-bent", {P(base).arms(-62, 2), P(base).arms(-62, -62)});
    }
    {
        F& f = add("dip-bench", {P().arms(-8, -8).legs(80, 80), P().arms(-85, 12).legs(80, 80)});
        // Hands and feet both stay in place here: the hand is pinned 2 above the bench top, and
        // the ankles get one target for both keys. Folding the arms therefore lowers the hips
        // between the two supports.
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        f.pinAt = QPointF(0, benchTop - 2);
        f.props.push_back(slab(-30, benchTop, 6, benchTop + 3.5));
        f.props.push_back(beam(-26, benchTop + 3, -26, 0, 2.5));
        f.props.push_back(beam(2, benchTop + 3, 2, 0, 2.5));
        for (P& k : f.keys)
            k.anklesAt(QPointF(58, -body::ankleHeight));
        f.kneesUp = true;
    }
    {
        F& f = add("dip-seated", {seated().arms(-48, 40), seated().arms(-8, -4)});
        seatedOnBench(f, 186);
    }
    {
        const double up = upFromChest(-90);
        F& f = add("extension-lying", {P().trunk(-90).arms(up + 8, -122), P().trunk(-90).arms(up + 8, -180)});
        lyingOnBench(f, -90);
        const double upI = upFromChest(-122);
        F& i = add("extension-lying-incline", {P().trunk(-122).arms(upI + 8, upI - 120), P().trunk(-122).arms(upI + 8, upI - 2)});
        lyingOnBench(i, -122);
        const double upD = upFromChest(-68);
        F& d = add("extension-lying-decline", {P().trunk(-68).arms(upD + 8, upD - 120), P().trunk(-68).arms(upD + 8, upD - 2)});
        lyingOnBench(d, -68);
    }
    {
        F& f = add("extension-machine", {seated().trunk(176).arms(58, 176), seated().trunk(176).arms(58, 64)});
        seatedOnBench(f);
        f.props.push_back(beam(2, -46, 16, -36, 5));
    }

    // Wrists and grip.
    {
        const P base = seated().trunk(160).arms(30, 90);
        // Just the hand angle changes, from -40 to 50. The forearm at 90 lies level in both keys
        // because it comes from `base`.
        F& f = add("wrist-curl", {P(base).hands(-40), P(base).hands(50)});
        seatedOnBench(f);
    }
    add("wrist-curl-behind", {stand().arms(-8, -8).hands(0), stand().arms(-8, -8).hands(-60)});
    add("wrist-deviation", {stand().arms(8, 8).hands(72), stand().arms(8, 8).hands(116)}).hold = Hold::Lever;
    add("wrist-roller", {stand().arms(90, 90).hands(-35), stand().arms(90, 90).hands(0), stand().arms(90, 90).hands(35)}).hold = Hold::Roller;
    add("grip-squeeze", {stand().armN(15, 100).armF(3, 6).hands(-10), stand().armN(15, 100).armF(3, 6).hands(15)});
    // The first and last keys exchange the near and far leg angles, with a plain stand between
    // them, so the three poses read as one step.
    add("carry", {stand().legN(18, 4).legF(-18, -16).arms(2, 2), stand().legs(0, 0).arms(0, 0), stand().legN(-18, -16).legF(18, 4).arms(2, 2)});
    {
        F& f = add("hang", {stand().arms(180, 180).legs(2, 4), stand().arms(180, 180).legs(8, 14)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        f.pinAt = QPointF(0, -122);
        pullUpBar(f.props, -30, 30, -122);
        f.hold = Hold::Nothing;
    }
}

void Registry::chestAndShoulders()
{
    // Presses lying on a bench: the arms push straight up from the chest.
    auto lyingPress = [this](const QString& name, double trunk) {
        // Measuring from the line straight up off the chest lets the same offsets serve the three
        // benches. At -90 `up` is 180: the upper arm starts at 75, toward the feet and slightly
        // down, with the forearm at 182, and both end at 180. At -124 `up` is 146, and the start
        // becomes 41 and 148.
        const double up = upFromChest(trunk);
        F& f = add(name, {P().trunk(trunk).arms(up - 105, up + 2), P().trunk(trunk).arms(up, up)});
        lyingOnBench(f, trunk);
        return &f;
    };
    lyingPress("press-bench", -90);
    lyingPress("press-incline", -124);
    lyingPress("press-decline", -66);
    alias("jm-press", "press-bench");
    {
        const P base = P().trunk(-90).legs(132, 52);
        F& f = add("press-floor", {P(base).arms(64, 180).shortArms(0.55), P(base).arms(180, 180)});
        // Anchor, pin and feet are set by hand because lyingOnBench would also add a bench. The
        // hip rests 6.5 above the floor itself.
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -6.5);
        for (P& k : f.keys)
            k.anklesAt(QPointF(32, -body::ankleHeight));
    }
    auto lyingFly = [this](const QString& name, double trunk) {
        // The arm angles hardly change; the opening shows as length, from 0.2 through 0.68 to
        // full. All three keys are given, so frames() leaves them alone and the middle length is
        // the stated 0.68, not a blend of the outer two.
        const double up = upFromChest(trunk);
        // Arms moving in the body's frontal plane: seen from the side they grow from the chest.
        F& f = add(name, {P().trunk(trunk).arms(up, up + 8).shortArms(0.2, 0.2), P().trunk(trunk).arms(up, up + 8).shortArms(0.68, 0.68),
                          P().trunk(trunk).arms(up - 2, up + 6)});
        lyingOnBench(f, trunk);
        return &f;
    };
    lyingFly("fly", -90);
    lyingFly("fly-incline", -124);
    lyingFly("fly-decline", -66);
    {
        const P base = P().trunk(-90).legs(132, 52);
        F& f = add("fly-floor", {P(base).arms(180, 188).shortArms(0.2, 0.2), P(base).arms(180, 188).shortArms(0.68, 0.68), P(base).arms(178, 186)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -6.5);
        for (P& k : f.keys)
            k.anklesAt(QPointF(32, -body::ankleHeight));
    }
    {
        const double up = upFromChest(-90);
        // With the trunk at -90 `up` is 180, so the arms start at 272 and 280, pointing left past
        // the head, and finish at 178 and 182, above the chest.
        F& f = add("pullover", {P().trunk(-90).arms(up + 92, up + 100), P().trunk(-90).arms(up - 2, up + 2)});
        lyingOnBench(f, -90);
    }
    {
        const P base = seated().trunk(182);
        F& f = add("press-chest-seated", {P(base).arms(-72, 90), P(base).arms(88, 90)});
        seatedOnBench(f, 186);
    }
    {
        const P base = seated().trunk(182);
        // The upper arm changes from -90, behind the body, to 90, in front of it, while the
        // forearm stays upright. The middle key is needed: the number halfway between -90 and 90
        // is 0, which would show the upper arm hanging down.
        F& f = add("pec-deck", {P(base).arms(-90, 180).shortArms(0.3, 1), P(base).arms(90, 180).shortArms(0.7, 1), P(base).arms(90, 180)});
        seatedOnBench(f, 186);
    }
    {
        const P base = seated().trunk(178);
        // Uses the lengths of the fly in the opposite order, from full through 0.68 to 0.2, while
        // the arms keep pointing forward at 90.
        F& f = add("reverse-fly-seated", {P(base).arms(90, 90), P(base).arms(90, 90).shortArms(0.68, 0.68), P(base).arms(90, 90).shortArms(0.2, 0.2)});
        seatedOnBench(f);
        f.props.push_back(beam(16, -30, 16, -62, 5));
    }
    {
        const P base = stand().trunk(172).legN(16, 0).legF(-16, -6);
        F& f = add("press-chest-standing", {P(base).arms(-62, 90), P(base).arms(88, 90)});
        f.pulley = QPointF(-46, -70);
        column(f.props, -46, -70, -6);
    }
    add("chest-squeeze", {stand().arms(48, 142), stand().arms(54, 136)});
    {
        const P base = stand().trunk(170).legN(14, 0).legF(-14, -6);
        F& f = add("crossover", {P(base).arms(200, 205), P(base).arms(40, 44)});
        f.pulley = QPointF(-24, -116);
        column(f.props, -24, -116, -6);
        F& l = add("crossover-low", {P(base).arms(-28, -24), P(base).arms(124, 128)});
        l.pulley = QPointF(-24, -4);
        column(l.props, -24, -4, -6);
    }

    // Push-ups and dips: hands fixed, the body turns about them.
    {
        // Trunk 100 and legs -80 are 180 apart, which makes the body a straight line. Changing one
        // without the other bends it at the hips. The two keys differ in the arms alone; since
        // hand and toe are held, the folded arm is what lowers the body.
        const P up = P().trunk(100).legs(-80, -80).feet(0).arms(0, 0);
        const P down = P().trunk(100).legs(-80, -80).feet(0).arms(-62, 30);
        F& f = add("pushup", {up, down});
        onFloorAndToes(f, Joint::HandNear);
        // Copied after onFloorAndToes, so pin and contact come along. The incline version raises
        // the hands to -22.5 and leaves the toes at -2; the decline version below does the reverse
        // by raising contactY.
        F& i = families["pushup-incline"] = f;
        i.pinAt = QPointF(0, benchTop - 1.5);
        i.props.clear();
        bench(i.props, -10, 18);
        F& d = families["pushup-decline"] = f;
        d.contactY = benchTop - 1.5;
        bench(d.props, -100, -66);
        F& k = add("pushup-knee", {P(up).legs(-70, -150), P(down).legs(-70, -150)});
        // With the shins turned up to -150 the toes are off the floor, so the knee becomes the
        // second support, at its own joint height of -3.
        onFloorAndToes(k, Joint::HandNear, -2, Joint::KneeNear, -3);
        F& p = add("pushup-pike", {P().trunk(40).legs(-42, -42).feet(0).arms(8, 8), P().trunk(40).legs(-42, -42).feet(0).arms(-48, 40)});
        onFloorAndToes(p, Joint::HandNear);
    }
    {
        F& f = add("dip", {P().trunk(166).legs(6, -70).arms(0, 0), P().trunk(160).legs(6, -70).arms(-78, 12)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        // The hand is held at the height of the rail, so the body sinks as the upper arm folds
        // from 0 to -78. Pin and rail have to keep the same height.
        f.pinAt = QPointF(0, -58);
        f.props.push_back(beam(-14, -58, 18, -58, 3));
        f.props.push_back(beam(14, -58, 14, 0, 2.5));
        f.hold = Hold::Waist;
    }

    // Shoulders.
    add("press-overhead", {stand().arms(24, 172), stand().arms(176, 180)});
    seatedOnBench(add("press-overhead-seated", {seated().arms(24, 172), seated().arms(176, 180)}), 184);
    seatedOnBench(add("press-overhead-machine", {seated().arms(24, 172), seated().arms(176, 180)}), 186);
    {
        F& f = add("press-overhead-floor", {P().legs(90, 90).feet(180).arms(24, 172), P().legs(90, 90).feet(180).arms(176, 180)});
        f.pin = Joint::Hip;
    }
    seatedOnBench(add("arnold-press", {seated().arms(62, 176), seated().arms(176, 180)}), 184);
    add("raise-front", {stand().arms(6, 8), stand().arms(90, 90)});
    add("raise-lateral", {stand().arms(6, 6), stand().arms(88, 92)}, View::Front);
    add("upright-row", {stand().arms(4, -6), stand().arms(104, -62)}, View::Front);
    add("shrug", {stand().arms(4, 4), stand().arms(4, 4).shrug(6)}, View::Front);
    {
        // Seen from the front the thighs point at the viewer and look short.
        F& f = add("shrug-seated", {P().shortLegs(0.3).legs(14, 2).arms(4, 4), P().shortLegs(0.3).legs(14, 2).arms(4, 4).shrug(6)}, View::Front);
        // seatedOnBench does not fit this front view: it would set the ankles at x 22, a place in
        // front of the bench that makes sense from the side.
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -32.5);
        f.props.push_back(slab(-20, -30, 20, -26));
        f.props.push_back(beam(-16, -26, -16, 0, 2.5));
        f.props.push_back(beam(16, -26, 16, 0, 2.5));
    }
    {
        const P base = P().trunk(112).legs(14, -10);
        // Out to the sides, so seen from the side the hanging arms shorten toward the shoulder.
        auto rise = [](P p) { return std::vector<P> {P(p).arms(0, 4), P(p).arms(0, 4).shortArms(0.66, 0.66), P(p).arms(0, 4).shortArms(0.22, 0.22)}; };
        // `rise` takes the body by value and copies it for its three keys. The arm angles 0 and 4
        // are absolute, so the arms hang straight down from the standing, seated and lying bodies
        // alike.
        add("raise-rear", rise(base));
        F& s = add("raise-rear-seated", rise(seated().trunk(118)));
        seatedOnBench(s);
        F& l = add("raise-rear-lying", rise(P().trunk(132).legs(-22, -8)));
        onInclinePad(l);
    }
    {
        F& f = add("face-pull", {stand().arms(100, 100), stand().arms(-96, 112).shortArms(0.55, 1)});
        f.pulley = QPointF(52, -84);
        column(f.props, 52, -84);
    }
    add("pull-apart", {stand().arms(70, -70).shortArms(0.4, 0.6), stand().arms(84, 50).shortArms(0.8, 0.8), stand().arms(90, 90)}, View::Front)
        .bandBetweenHands = true;
    {
        F& f = add("rotation-external", {stand().armN(4, -88).armF(4, 4), stand().armN(4, 74).armF(4, 4)}, View::Front);
        f.hold = Hold::NearHand;
        f.pulley = QPointF(-62, -52);
        column(f.props, -62, -52, -6);
    }
}

void Registry::backAndLegs()
{
    // Rows and pulls.
    {
        const P base = P().trunk(110).legs(12, -8);
        add("row-bent", {P(base).arms(0, 0), P(base).arms(-148, 2)});
        alias("row-tbar", "row-bent");
    }
    {
        const P base = P().trunk(96).legN(8, 2).legF(0, -90).armF(0, 0);
        F& f = add("row-one-arm", {P(base).armN(0, 0), P(base).armN(-150, 0)});
        f.hold = Hold::NearHand;
        bench(f.props, -8, 44, -24);
    }
    {
        const P base = P().trunk(100).legs(-80, -80).feet(0).armF(0, 0);
        F& f = add("row-renegade", {P(base).armN(0, 0), P(base).armN(-150, 0)});
        // The near hand does the rowing, so the far one has to carry the pin. Pinning the near
        // hand would hold it still and move the body instead.
        onFloorAndToes(f, Joint::HandFar, -6);
    }
    {
        F& f = add("row-inverted", {P().trunk(-100).legs(69, 69).feet(160).arms(180, 180), P().trunk(-100).legs(69, 69).feet(160).arms(16, 176)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        f.pinAt = QPointF(0, -46);
        // The hands stay on the bar at -46 and the heels at -2. Folding the arms brings the chest
        // toward the bar, and the body turns to keep the heels down.
        f.contact = Joint::HeelNear;
        f.contactY = -2;
        f.props.push_back(beam(-12, -46, 14, -46, 3));
        f.props.push_back(beam(-8, -46, -8, 0, 2.5));
        f.hold = Hold::Nothing;
    }
    {
        const P base = P().trunk(178);
        F& f = add("row-seated", {P(base).legs(82, 40).arms(88, 90), P(base).trunk(190).legs(82, 40).arms(-78, 92)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -20);
        f.props.push_back(slab(-14, -16, 14, 0));
        f.props.push_back(beam(44, -22, 48, 0, 3));
        f.pulley = QPointF(70, -20);
        column(f.props, 70, -20);
        // One foot position for both keys keeps the feet at the plate while the trunk leans from
        // 178 to 190.
        for (P& k : f.keys)
            k.anklesAt(QPointF(42, -16));
    }
    {
        const P base = P().trunk(132).legs(-22, -8);
        F& f = add("row-chest-supported", {P(base).arms(0, 0), P(base).arms(-150, 2)});
        onInclinePad(f);
    }
    {
        F& f = add("pulldown", {seated().trunk(188).arms(178, 180), seated().trunk(192).arms(12, 172)});
        seatedOnBench(f);
        f.pulley = QPointF(4, -124);
        // The parts are placed by hand because the pulley at -124 is above the 118 high post that
        // column would draw. This post reaches 128.
        f.props.push_back(beam(24, 0, 24, -128, 4));
        f.props.push_back(beam(24, -124, 4, -124, 2.5));
        f.props.push_back(wheel(4, -124, 2.5, 2));
        f.props.push_back(disc(22, -30, 4));
    }
    {
        F& f = add("pulldown-straight", {stand().trunk(164).arms(140, 140), stand().trunk(164).arms(-8, -8)});
        f.pulley = QPointF(42, -112);
        column(f.props, 42, -112);
    }
    {
        F& f = add("pullup", {stand().arms(160, 168).legs(4, 6), stand().arms(52, 150).legs(4, 10)}, View::Front);
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        // In the front view the near hand is to one side of the body, so it is pinned at x 24 and
        // not at 0. That lets the figure hang between the posts at -44 and 44.
        f.pinAt = QPointF(24, -124);
        pullUpBar(f.props, -44, 44, -124);
        f.hold = Hold::Nothing;
    }

    // Hips and legs.
    {
        // The six entries of this block share this lowest pose. Those that write P(bottom)
        // override trunk or arms and keep the legs, so changing the leg angles here changes the
        // depth of the whole set.
        const P bottom = P().trunk(138).legs(88, -26).arms(2, 2);
        F& f = add("squat", {stand().arms(4, 6), bottom});
        f.barOnBack = true;
        F& b = add("squat-belt", {stand().arms(4, 6), bottom});
        b.hold = Hold::Hips;
        F& fr = add("squat-front", {stand().arms(80, -150), P(bottom).trunk(152).arms(94, -140)});
        fr.hold = Hold::FrontRack;
        add("squat-goblet", {stand().arms(18, 160), P(bottom).trunk(150).arms(40, 168)});
        add("squat-overhead", {stand().arms(176, 180), P(bottom).trunk(150).arms(186, 188)});
        add("squat-jump", {stand().arms(4, 6), P(bottom).arms(-30, -20), stand().arms(170, 175).feet(20).moved(0, -16)});
    }
    add("squat-wide", {stand().legs(16, 16).arms(-4, -4), stand().legs(68, 12).arms(-2, -2)}, View::Front);
    {
        F& f = add("squat-hack", {stand().trunk(196).legs(8, 8).arms(-30, 160), P().trunk(204).legs(96, -8).arms(-30, 160)});
        f.props.push_back(beam(-30, -6, 8, -130, 4));
        f.props.push_back(slab(-6, -4, 24, 0));
        f.hold = Hold::Nothing;
    }
    {
        const P base = P().trunk(232).arms(30, 80);
        // Thigh and shin at the same angle, 118, make a straight leg; 170 and 58 fold the knee
        // toward the chest. The back rest below repeats the trunk's 232, and the two have to
        // agree.
        F& f = add("leg-press", {P(base).legs(170, 58), P(base).legs(118, 118)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -24);
        f.props.push_back(slab(-8, -22, 16, -16));
        backRest(f.props, -4, -20, 232, 40);
        f.props.push_back(beam(-8, -16, 40, 0, 3));
        f.props.push_back(beam(20, -60, 60, -90, 2.5));
        f.hold = Hold::Sled;
        // The leg stays straight at 118 and the foot alone moves: 208 is 118 + 90, square to the
        // shin, and 150 is just 32 away from the shin's direction, the pushed-out end. Pin
        // position and props are taken from the leg press, which has to be complete by now.
        F& c = add("calf-press", {P(base).legs(118, 118).feet(208), P(base).legs(118, 118).feet(150)});
        c.anchor = F::Anchor::Fixed;
        c.pin = Joint::Hip;
        c.pinAt = f.pinAt;
        c.props = f.props;
        c.hold = Hold::Sled;
    }
    {
        F& f = add("leg-extension", {seated().trunk(184).legs(90, -4).arms(-20, 40), seated().trunk(184).legs(90, 90).arms(-20, 40)});
        onLegMachine(f, 22, 186);
    }
    {
        F& f = add("leg-curl-lying", {P().trunk(-90).legs(90, 90).feet(180).arms(-100, -92), P().trunk(-90).legs(90, 204).feet(180).arms(-100, -92)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -30);
        bench(f.props, -46, 30, -25.5);
        f.hold = Hold::Ankles;
    }
    {
        F& f = add("leg-curl-seated", {seated().trunk(186).legs(90, 88).arms(-20, 40), seated().trunk(186).legs(90, -14).arms(-20, 40)});
        onLegMachine(f, 24, 190);
        f.props.push_back(disc(18, -41, 4));
    }
    {
        F& f = add("leg-curl-standing", {stand().trunk(172).arms(70, 80).legN(2, 2), stand().trunk(172).arms(70, 80).legN(8, -130)});
        f.pin = Joint::AnkleNear;
        f.hold = Hold::NearAnkle;
        f.props.push_back(beam(30, 0, 30, -80, 4));
    }
    {
        F& f = add("calf-raise", {stand().arms(3, 4), stand().arms(3, 4).feet(40)});
        f.barOnBack = true;
        f.machineOnBack = true;
    }
    {
        F& f = add("calf-raise-seated", {seated().arms(30, 80), seated().arms(30, 80).feet(50)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        // Hip and seat are raised by the same 6, the height of the block under the toes, so the
        // usual gap of 4 remains: -31 over -27.
        f.pinAt = QPointF(0, seatHip - 6);
        f.props.push_back(slab(-16, benchTop - 6, 16, benchTop - 2.5));
        f.props.push_back(beam(0, benchTop - 3, 0, 0, 3));
        f.props.push_back(slab(16, -6, 30, 0));
        f.hold = Hold::Knees;
    }
    {
        F& f = add("calf-raise-donkey", {P().trunk(96).legs(0, 0).arms(2, 2), P().trunk(96).legs(0, 0).arms(2, 2).feet(50)});
        f.hold = Hold::Hips;
        f.props.push_back(slab(34, -44, 48, 0));
    }
    {
        F& f = add("tibia-raise", {stand().trunk(188).legs(18, 18), stand().trunk(188).legs(18, 18).feet(132)});
        f.props.push_back(beam(-14, 0, -14, -110, 4));
    }
    {
        F& f = add("abduction", {P().shortLegs(0.3).legs(8, 2).arms(10, 4), P().shortLegs(0.3).legs(46, 8).arms(10, 4)}, View::Front);
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -32.5);
        f.props.push_back(slab(-20, -28, 20, -24));
        f.props.push_back(beam(0, -24, 0, 0, 3));
        f.hold = Hold::Knees;
        // The same movement played backward: the abduction keys in reverse order. The remaining
        // fields are copied one by one, so a field newly set on abduction has to be copied here
        // too.
        F& a = add("adduction", {f.keys[1], f.keys[0]}, View::Front);
        a.anchor = f.anchor;
        a.pin = f.pin;
        a.pinAt = f.pinAt;
        a.props = f.props;
        a.hold = Hold::Knees;
    }
    {
        F& f = add("adduction-standing", {stand().legN(24, 24), stand().legN(-12, -12)}, View::Front);
        f.pin = Joint::Hip;
        f.hold = Hold::NearAnkle;
        f.pulley = QPointF(64, -4);
        column(f.props, 64, -4);
    }
    {
        F& f = add("glute-kickback", {stand().trunk(168).arms(80, 84).legN(6, 6), stand().trunk(168).arms(80, 84).legN(-52, -44)});
        f.pin = Joint::AnkleNear;
        f.hold = Hold::NearAnkle;
        f.pulley = QPointF(40, -4);
        column(f.props, 40, -4);
    }
    {
        const P base = P().trunk(111).legs(0, -90).feet(-90).arms(0, 0);
        F& f = add("donkey-kick", {base, P(base).legN(-96, -180)});
        // The near leg kicks, so the far knee carries the pin, and the hand is the second support
        // that settles the tilt.
        onFloorAndToes(f, Joint::KneeFar, -3, Joint::HandNear);
    }
    {
        F& f = add("bridge", {P().trunk(-90).legs(134, 52).arms(90, 90), P().trunk(-66).legs(112, 14).arms(90, 90)});
        // The neck is the point to hold here: as the trunk turns from -90 to -66 the head end is
        // the lower one, so the hips rise off the floor.
        f.pin = Joint::Neck;
    }
    {
        F& f = add("hip-thrust", {P().trunk(-132).arms(-80, -80), P().trunk(-90).arms(-80, -80)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Neck;
        // The neck stays 4 above the bench top. At -132 the trunk slopes down to hips below the
        // bench, and at -90 it is level; the ankle target is the same in both keys.
        f.pinAt = QPointF(0, benchTop - 4);
        bench(f.props, -30, 4);
        for (P& k : f.keys)
            k.anklesAt(QPointF(46, -body::ankleHeight));
        f.hold = Hold::Hips;
    }
    {
        F& f = add("hinge", {stand().legs(6, -4).arms(2, 2), P().trunk(100).legs(14, -8).arms(0, 0)});
        f.pulley = QPointF(-50, -4);
        column(f.props, -50, -4, -6);
        F& g = add("good-morning", {stand().legs(6, -4), P().trunk(98).legs(14, -8)});
        g.barOnBack = true;
        add("deadlift", {P().trunk(118).legs(58, -24).arms(0, 0), stand().arms(2, 2)});
    }
    {
        // The legs keep -92 while the trunk rises from 36 to 88. relArms carries the hands along:
        // the upper arm goes from -92 to -40 and the forearm from 46 to 98, so both keep their
        // position relative to the head.
        F& f = add("hyperextension", {relArms(P().trunk(36).legs(-92, -92).feet(-180), -128, 10), relArms(P().trunk(88).legs(-92, -92).feet(-180), -128, 10)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -58);
        f.props.push_back(slab(-4, -54, 14, -50));
        f.props.push_back(beam(4, -50, 4, 0, 3));
        f.props.push_back(disc(-44, -54, 3.5));
        f.props.push_back(beam(-44, -52, -30, 0, 2.5));
    }
    {
        F& f = add("superman", {P().trunk(-90).legs(90, 90).feet(180).arms(-90, -90), P().trunk(-100).legs(104, 104).feet(180).arms(-110, -112)});
        f.pin = Joint::Hip;
    }

    // Lunges, split squats and steps: the front foot stays put.
    {
        const P end = stand().legN(80, -6).legF(-14, -96).footF(30);
        F& f = add("lunge", {stand(), end});
        f.barOnBack = true;
        // Taken once barOnBack is set, so the copy has the bar as well.
        alias("lunge-reverse", "lunge");
        P top = stand().legN(10, -4).footF(-100);
        P low = stand().legN(78, -6).footF(-100);
        // Just the far ankle gets a target: 4.5 above the bench behind the figure, whose top is at
        // -21. With the same point in both keys, the rear foot stays there while the front leg
        // bends.
        top.ankleFarAt = QPointF(-50, -25.5);
        low.ankleFarAt = QPointF(-50, -25.5);
        F& s = add("split-squat", {top, low});
        s.barOnBack = true;
        bench(s.props, -70, -44);
    }
    {
        P low = P().legN(96, -10);
        // The far foot starts on the floor behind the box, while the near ankle is pinned one
        // ankle height above the box top at -24. The second key has no far target, so the trailing
        // leg follows its angles and leaves the floor.
        low.ankleFarAt = QPointF(-16, -body::ankleHeight);
        F& f = add("stepup", {low, stand().legF(6, -30)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::AnkleNear;
        f.pinAt = QPointF(0, -24 - body::ankleHeight);
        f.props.push_back(slab(-10, -24, 26, 0));
        f.barOnBack = true;
    }
}

void Registry::abdominals()
{
    // On the back, head to the left, knees bent with the feet flat.
    const P back = P().trunk(-90).legs(134, 52);
    // The offsets are relative to the trunk so that the hands stay at the head as it curls up.
    // From trunk -90 to -114 the arms go from -218 and -80 to -242 and -104.
    auto handsBehindHead = [](P p) { return relArms(p, -128, 10); };
    {
        F& f = add("crunch", {handsBehindHead(back), handsBehindHead(P(back).trunk(-114).tilt(-12))});
        f.pin = Joint::Hip;
        f.hold = Hold::Nothing;
        alias("crunch-twist", "crunch");
        F& s = add("situp", {relArms(back, -170, -160), relArms(P(back).trunk(-168), -170, -160)});
        s.pin = Joint::Hip;
        s.hold = Hold::Nothing;
        // An offset of 262 turns the arms nearly upright over a lying trunk: -90 + 262 = 172. With
        // the trunk lifted to -112 they point at 150, leaning toward the legs, which stay at 178.
        F& t = add("crunch-toe-touch", {relArms(P().trunk(-90).legs(178, 178).feet(-90), 262, 262),
                                         relArms(P().trunk(-112).legs(178, 178).feet(-90), 262, 262)});
        t.pin = Joint::Hip;
        t.hold = Hold::Nothing;
    }
    {
        F& f = add("crunch-decline", {handsBehindHead(P().trunk(-66).legs(124, 30)), handsBehindHead(P().trunk(-116).legs(124, 30))});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -40);
        f.props.push_back(beam(16, -48, -50, -18, 4));
        f.props.push_back(beam(-40, -22, -40, 0, 2.5));
        f.props.push_back(beam(10, -45, 10, 0, 2.5));
        f.props.push_back(disc(28, -46, 3.5));
        f.hold = Hold::Nothing;
    }
    {
        // Folding the trunk from 176 to 112 takes the arms along, from 140 and 26 to 76 and -38,
        // so the hands stay by the head and the pull comes from the trunk.
        F& f = add("crunch-cable", {relArms(kneeling().trunk(176), -36, -150), relArms(kneeling().trunk(112), -36, -150)});
        f.pin = Joint::KneeNear;
        f.pulley = QPointF(34, -118);
        column(f.props, 34, -118);
    }
    {
        F& f = add("crunch-machine", {relArms(seated().trunk(184), -160, -60), relArms(seated().trunk(140), -160, -60)});
        seatedOnBench(f, 186);
    }
    {
        F& f = add("crunch-ball", {relArms(P().trunk(-82), -128, 10), relArms(P().trunk(-118).tilt(-10), -128, 10)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -30);
        // A centre at -15 with radius 15 sets the ball on the floor. The pinned hip at (0, -30) is
        // 17 from that centre, 2 outside the surface, so pin and ball have to be moved together.
        f.props.push_back(disc(-8, -15, 15));
        for (P& k : f.keys)
            k.anklesAt(QPointF(34, -body::ankleHeight));
        f.hold = Hold::Nothing;
    }
    {
        F& f = add("reverse-crunch", {P().trunk(-90).legs(180, 92).arms(90, 90), P().trunk(-64).legs(214, 128).arms(90, 90)});
        f.pin = Joint::Neck;
        f.pulley = QPointF(90, -4);
    }
    {
        F& f = add("leg-raise", {P().trunk(-90).legs(92, 92).feet(180).arms(90, 90), P().trunk(-90).legs(178, 178).feet(-90).arms(90, 90)});
        f.pin = Joint::Hip;
        f.hold = Hold::Nothing;
    }
    {
        F& f = add("vup", {P().trunk(-90).legs(92, 92).feet(180).arms(-90, -90), P().trunk(-136).legs(136, 136).feet(210).arms(-224, -224)});
        f.pin = Joint::Hip;
        // The copy keeps the pin set on `vup` just before; its keys are then replaced by two poses
        // that differ by a few degrees.
        alias("hollow", "vup").keys = {P().trunk(-98).legs(100, 100).feet(180).arms(-100, -100),
                                       P().trunk(-104).legs(106, 106).feet(186).arms(-106, -106)};
    }
    {
        F& f = add("knee-tuck", {P().trunk(-150).legs(104, 104).feet(180).arms(-34, -34), P().trunk(-146).legs(150, 40).arms(-34, -34)});
        f.pin = Joint::Hip;
    }
    {
        const P base = P().trunk(-112).tilt(-10);
        // The outer keys exchange the near and far legs. The middle one is their exact halfway
        // point, 126 and 86 from 150, 70 and 102, 102. It is written out because frames() blends
        // just a pair.
        F& f = add("bicycle", {handsBehindHead(P(base).legN(150, 70).legF(102, 102)), handsBehindHead(P(base).legs(126, 86)),
                               handsBehindHead(P(base).legN(102, 102).legF(150, 70))});
        f.pin = Joint::Hip;
        F& k = add("flutter-kick", {P().trunk(-90).legN(106, 106).legF(96, 96).feet(180).arms(90, 90), P().trunk(-90).legs(101, 101).feet(180).arms(90, 90),
                                    P().trunk(-90).legN(96, 96).legF(106, 106).feet(180).arms(90, 90)});
        k.pin = Joint::Hip;
        k.hold = Hold::Nothing;
    }
    {
        F& f = add("side-bend", {stand().armN(2, 2).armF(40, -50), stand().trunk(166).armN(-2, -2).armF(40, -50)}, View::Front);
        f.pin = Joint::Hip;
        f.hold = Hold::NearHand;
    }
    {
        const P base = P().trunk(180).legs(150, 10).shortLegs(0.4, 0.9);
        // The thighs point at the viewer and are cut to 0.4. The trunk leans 8 to either side of
        // upright, 172 and 188, and the arms swap sides with it.
        F& f = add("twist", {P(base).trunk(172).armN(40, 20).armF(-40, -20), P(base).arms(-24, -40), P(base).trunk(188).armN(-40, -20).armF(40, 20)}, View::Front);
        f.pin = Joint::Hip;
    }
    {
        F& f = add("plank", {P().trunk(100).legs(-82, -82).feet(0).arms(0, 90), P().trunk(97).legs(-85, -85).feet(0).arms(0, 90)});
        onFloorAndToes(f, Joint::ElbowNear, -3);
        f.hold = Hold::Nothing;
        // Copied after support and hold are set, so the elbow pin and toe contact stay; just the
        // keys are replaced.
        F& s = families["side-plank"] = f;
        s.keys = {P().trunk(100).legs(-82, -82).feet(0).armN(0, 90).armF(180, 180), P().trunk(108).legs(-76, -76).feet(0).armN(0, 90).armF(180, 180)};
        F& h = add("plank-high", {P().trunk(100).legs(-80, -80).feet(0).arms(0, 0), P().trunk(100).legs(-80, -80).feet(0).armN(0, 0).armF(40, 170)});
        onFloorAndToes(h, Joint::HandNear);
    }
    {
        const P base = P().trunk(100).feet(0).arms(0, 0);
        F& f = add("mountain-climber", {P(base).legN(72, -95).legF(-80, -80), P(base).legs(-80, -80), P(base).legN(-80, -80).legF(72, -95)});
        onFloorAndToes(f, Joint::HandNear);
    }
    {
        F& f = add("rollout", {kneeling().trunk(150).arms(6, 6), kneeling().trunk(104).arms(100, 100)});
        // The knee stays put and the hand is the contact, at -7 rather than the default -2. As the
        // arms swing from 6 to 100 the hand moves away and the trunk sinks from 150 to 104.
        onFloorAndToes(f, Joint::KneeNear, -3, Joint::HandNear, -7);
    }
    {
        const P base = P().trunk(-90).arms(180, 180);
        F& f = add("dead-bug", {P(base).legs(180, 90), P(base).armN(262, 262).legN(100, 96).legF(180, 90)});
        f.pin = Joint::Hip;
    }
    {
        F& f = add("woodchop", {stand().trunk(174).armN(135, 135).armF(-150, -132), stand().trunk(186).armN(-38, -34).armF(40, 36)}, View::Front);
        f.pin = Joint::Hip;
        f.pulley = QPointF(64, -112);
        column(f.props, 64, -112);
    }
    {
        F& f = add("standing-crunch", {stand().arms(140, -100), stand().trunk(168).armN(118, -128).armF(140, -100).legN(70, -6)}, View::Front);
        f.pin = Joint::AnkleNear;
    }
    {
        F& f = add("ball-slam", {stand().arms(176, 180), P().trunk(112).legs(40, -20).arms(22, 22)});
        f.pin = Joint::AnkleNear;
    }
    {
        F& f = add("pike", {P().trunk(100).legs(-80, -80).feet(0).arms(0, 0), P().trunk(30).legs(-40, -40).feet(0).arms(2, 2)});
        // The ankles are the second support and are held at -31, well above the floor, so closing
        // the hips from trunk 100 to 30 folds the body between hands and raised feet.
        onFloorAndToes(f, Joint::HandNear, -2, Joint::AnkleNear, -31);
        f.hold = Hold::FeetOnBall;
    }
    {
        F& f = add("leg-raise-hanging", {stand().arms(180, 180).legs(2, 4), stand().arms(180, 180).legs(90, 90).feet(180)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::HandNear;
        f.pinAt = QPointF(0, -124);
        pullUpBar(f.props, -30, 30, -124);
        f.hold = Hold::Nothing;
        // Copied last, so bar, pin and hold match the straight-leg version and the knees alone
        // make the difference.
        F& k = families["knee-raise-hanging"] = f;
        k.keys = {stand().arms(180, 180).legs(2, 4), stand().arms(180, 180).legs(112, -4)};
    }
}

void Registry::cardioAndStretches()
{
    {
        const P a = stand().trunk(170).legN(40, -28).legF(-30, -92).armN(-38, 64).armF(48, 140);
        const P b = stand().trunk(170).legN(4, -18).legF(-8, -60).armN(0, 90).armF(0, 90);
        const P c = stand().trunk(170).legN(-30, -92).legF(40, -28).armN(48, 140).armF(-38, 64);
        // `a` and `c` exchange the near and far limbs, and the arm on one side goes back as the
        // leg on that side goes forward. `b` is a pose of its own: halfway between `a` and `c`
        // both legs would have the same angles, 5 and -60, and hide one another.
        F& f = add("run", {a, b, c});
        f.pin = Joint::Hip;
        f.hold = Hold::Nothing;
        F& w = add("walk", {stand().legN(22, 6).legF(-20, -14).armN(-18, -6).armF(18, 26), stand().legs(2, 2).arms(4, 8),
                            stand().legN(-20, -14).legF(22, 6).armN(18, 26).armF(-18, -6)});
        w.pin = Joint::Hip;
        w.hold = Hold::Nothing;
        F& e = add("elliptical", {stand().legN(14, 2).legF(-14, -10).armN(40, 110).armF(70, 150), stand().legs(2, 2).arms(55, 130),
                                  stand().legN(-14, -10).legF(14, 2).armN(70, 150).armF(40, 110)});
        e.pin = Joint::Hip;
        e.hold = Hold::Nothing;
        e.props.push_back(slab(-30, -8, 30, -4));
        e.props.push_back(beam(34, 0, 20, -70, 3));
        F& s = add("stairs", {stand().legN(70, -10).legF(2, 2).arms(60, 90), stand().legN(36, -8).legF(-6, -20).arms(60, 90),
                              stand().legN(2, 2).legF(70, -10).arms(60, 90)});
        s.pin = Joint::Hip;
        s.hold = Hold::Nothing;
    }
    {
        // Pedals turning about the crank.
        const QPointF crank(20, -22);
        auto pedal = [crank](double degrees) { return crank + direction(degrees) * 9; };
        const P base = P().trunk(150).arms(78, 62);
        // The ankles sit on the pedals, half a turn apart in the three keys. With the crank at
        // (20, -22) and a radius of 9, they begin at (20, -31) and (20, -13), are level at (29,
        // -22) and (11, -22), and finish with the places exchanged.
        F& f = add("cycle", {P(base).anklesAt(pedal(180), pedal(0)), P(base).anklesAt(pedal(90), pedal(-90)), P(base).anklesAt(pedal(0), pedal(180))});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -52);
        f.props.push_back(wheel(-24, -15, 15));
        f.props.push_back(wheel(58, -15, 15));
        f.props.push_back(beam(-24, -15, crank.x(), crank.y(), 2.5));
        f.props.push_back(beam(crank.x(), crank.y(), 58, -15, 2.5));
        f.props.push_back(beam(-2, -48, crank.x(), crank.y(), 2.5));
        f.props.push_back(beam(crank.x(), crank.y(), 44, -60, 2.5));
        f.props.push_back(beam(-2, -48, 44, -56, 2.5));
        f.props.push_back(beam(-8, -49, 4, -49, 3));
        f.hold = Hold::Nothing;
    }
    {
        // The pin is one point for both keys, so the slide along the rail comes from the pose:
        // moved(20, 0) brings the first key toward the feet, which stay at (56, -12).
        F& f = add("row-machine", {P().trunk(156).arms(88, 90).moved(20, 0), P().trunk(204).arms(-66, 92)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::Hip;
        f.pinAt = QPointF(0, -16);
        for (P& k : f.keys)
            k.anklesAt(QPointF(56, -12));
        f.props.push_back(beam(-30, -10, 70, -10, 3));
        f.props.push_back(slab(-10, -12, 6, -9));
        f.props.push_back(wheel(80, -24, 12));
        f.pulley = QPointF(80, -24);
        f.hold = Hold::Hands;
    }
    {
        // The last key repeats the first so that the figure lands again. The middle one is lifted
        // by 7, y being negative upward; two keys could not show the return.
        F& f = add("jump-rope", {stand().arms(20, 60).feet(70), stand().arms(20, 60).feet(40).moved(0, -7), stand().arms(20, 60).feet(70)}, View::Front);
        f.pin = Joint::Hip;
        f.hold = Hold::Rope;
    }
    {
        const P base = stand().trunk(166).legs(30, -18);
        // The arms exchange their angles between the outer keys, and the middle key, 75 and 95, is
        // the exact halfway point of both.
        F& f = add("battle-rope", {P(base).armN(50, 70).armF(100, 120), P(base).arms(75, 95), P(base).armN(100, 120).armF(50, 70)});
        f.pin = Joint::AnkleNear;
        f.hold = Hold::Waves;
    }
    add("jumping-jack", {stand().arms(6, 6).legs(2, 2), stand().arms(168, 176).legs(18, 18).moved(0, -4)}, View::Front).pin = Joint::Hip;
    {
        F& f = add("burpee", {stand().arms(174, 178).moved(0, -6), P().trunk(120).legs(70, -60).arms(18, 18),
                              P().trunk(108).legs(-70, -70).feet(0).arms(0, 0)});
        f.pin = Joint::HandNear;
    }
    {
        F& f = add("box-jump", {P().trunk(150).legs(50, -30).arms(-40, -30), stand().trunk(170).legs(70, -20).arms(80, 90).moved(20, -34),
                                P().trunk(160).legs(40, -24).arms(60, 70).moved(44, -24)});
        f.pin = Joint::AnkleNear;
        // The box top at -24 matches the last key's moved(44, -24), and x 44 lies between the box
        // edges 30 and 66. The middle key is lifted by 34, which takes it 10 higher than the
        // landing.
        f.props.push_back(slab(30, -24, 66, 0));
    }

    // Stretches: a small change from easing in to holding.
    {
        F& f = add("stretch-butterfly", {P().legs(80, -62).shortLegs(0.8, 0.8).arms(10, -20), P().legs(88, -66).shortLegs(0.8, 0.8).arms(14, -24)}, View::Front);
        f.pin = Joint::Hip;
    }
    add("stretch-quad", {stand().legN(0, -150).footN(-160).armN(-22, -30).armF(40, 60), stand().legN(-8, -170).footN(-170).armN(-30, -36).armF(40, 60)});
    {
        F& f = add("stretch-quad-lying", {P().trunk(-90).legF(90, 90).legN(90, -150).feet(180).armN(110, 120).armF(-90, -90), P().trunk(-90).legF(90, 90).legN(90, -136).feet(180).armN(104, 112).armF(-90, -90)});
        f.pin = Joint::Hip;
    }
    {
        F& f = add("stretch-chest", {stand().armN(-90, 180).armF(10, 20), stand().trunk(174).legN(8, 0).armN(-100, 180).armF(10, 20)});
        f.props.push_back(beam(-16, 0, -16, -110, 4));
        f.hold = Hold::Nothing;
    }
    add("stretch-chest-behind", {stand().arms(-24, -24), stand().arms(-46, -46)});
    {
        F& f = add("stretch-hamstring", {P().legs(90, 90).feet(180).arms(70, 70), P().trunk(118).legs(90, 90).feet(180).arms(86, 86)});
        f.pin = Joint::Hip;
    }
    {
        F& f = add("stretch-lat", {P().trunk(80).legs(40, -92).feet(-90).arms(94, 94), P().trunk(86).legs(30, -92).feet(-90).arms(92, 92)});
        f.pin = Joint::KneeNear;
    }
    {
        F& f = add("stretch-calf", {stand().trunk(164).legN(22, -8).legF(-24, -24).arms(100, 100), stand().trunk(156).legN(28, -12).legF(-26, -26).arms(104, 104)});
        f.pin = Joint::AnkleNear;
        f.props.push_back(beam(40, 0, 40, -110, 4));
    }
    {
        F& f = add("stretch-hip-flexor", {stand().legN(80, -4).legF(-20, -92).footF(-90).arms(8, 10), stand().trunk(184).legN(72, -14).legF(-30, -92).footF(-90).arms(8, 10)});
        f.pin = Joint::AnkleNear;
    }
    {
        F& f = add("stretch-figure-four", {P().trunk(-90).legF(140, 50).legN(120, -20).arms(130, 110), P().trunk(-90).legF(156, 70).legN(136, -4).arms(140, 120)});
        f.pin = Joint::Hip;
    }
    add("stretch-wrist", {stand().armN(90, 90).hands(-60).armF(60, 110), stand().armN(90, 90).hands(-88).armF(62, 104)});
    {
        F& f = add("stretch-downdog", {P().trunk(44).legs(-44, -44).feet(60).arms(44, 44), P().trunk(44).legs(-44, -44).feet(86).arms(44, 44)});
        // The heel, not the toe, is the contact here, so the foot's change from 60 to 86 alters
        // the tilt of the body between the two keys.
        onFloorAndToes(f, Joint::HandNear, -2, Joint::HeelNear);
    }
    {
        F& f = add("stretch-step", {stand().arms(3, 4).feet(90), stand().arms(3, 4).feet(118)});
        f.anchor = F::Anchor::Fixed;
        f.pin = Joint::ToeNear;
        // The toe is pinned 2 above the step's top at -12, the same gap as on the floor. Turning
        // the foot from 90, level, to 118 then drops the heel below the toes.
        f.pinAt = QPointF(0, -14);
        f.props.push_back(slab(-7, -12, 28, 0));
    }
}

const Registry& registry()
{
    // Built on the first call, and the language ensures a single construction even if several
    // threads arrive together. The table is const and lives until the program ends, so pointers
    // into it stay valid for that time.
    static const Registry r;
    return r;
}

} // namespace

const ExerciseFamily* exerciseFamily(const QString& name)
{
    const auto& families = registry().families;
    auto it = families.find(name);
    // An unknown name gives nullptr, which the caller has to check. find() is used because
    // operator[] would insert an empty family and does not work on a const map. The pointer refers
    // to the table's own entry, so the caller must not delete it.
    return it == families.end() ? nullptr : &it->second;
}

std::vector<QString> exerciseFamilyNames()
{
    std::vector<QString> names;
    // The names come out in the map's sorted, case-sensitive order, not in the order of
    // registration, and aliases and copies are listed like any other entry.
    for (const auto& [name, family] : registry().families)
        names.push_back(name);
    return names;
}

} // namespace pictures
