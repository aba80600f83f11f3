/*
 * Sends made-up touches and shakes to a small screen and checks which recognizers speak up and in
 * which states. The fixture hooks four recognizers to one string log, so a test plays a touch and
 * compares the log with the expected lines. Holds and pauses are made by advancing the test clock,
 * not by waiting. The shake test leaves the log alone: it stacks screens that count the shakes
 * they are offered and may turn them down, which shows the path from the top screen upwards.
 */
#include "platform/ui/controls/ControlsTest.h"
#include "support/Touches.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/LongPressGestureRecognizer.h"
#include "platform/ui/gestures/ShakeResponder.h"
#include "platform/ui/gestures/SwipeGestureRecognizer.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"

#include <QAction>
#include <QMenu>

using namespace platform;
using namespace tolvane::test;

namespace {

// Without a default label the compiler can warn here when a state is added. A value outside the
// enum gives an empty string.
QString stateName(GestureState s)
{
    switch (s) {
    case GestureState::Possible: return "possible";
    case GestureState::Began: return "began";
    case GestureState::Changed: return "changed";
    case GestureState::Ended: return "ended";
    case GestureState::Cancelled: return "cancelled";
    case GestureState::Failed: return "failed";
    }
    return {};
}

// A screen that toggles editing on a shake, as the workout rows do.
class ShakingScreen : public ControlsScreen, public ShakeResponder
{
public:
    // Decides both whether a shake toggles editing and what is returned; false sends the shake on
    // to the next responder.
    bool handles = true;
    int shakes = 0;
    bool motionShakeEnded() override
    {
        // Counted before handles is looked at, so a screen that declines still shows it was asked.
        ++shakes;
        if (handles)
            setEditing(!isEditing(), true);
        return handles;
    }
};

} // namespace

class GestureTest : public ControlsTest
{
protected:
    // The set-logging screen's entry area: a name label with a tap, the screen with two swipes.
    void SetUp() override
    {
        ControlsTest::SetUp();
        area = place(new QWidget, QRect(0, 64, 375, 400));
        area->show();
        name = new Label("Bench Press", area);
        name->setGeometry(15, 10, 290, 30);
        name->show();
        add = new Button(area);
        add->setTitle("Add");
        add->setGeometry(215, 48, 90, 37);
        add->show();
        // The inner lambda keeps its own copy of the word, because it runs long after SetUp has
        // returned. The state is read when the action fires, so one long press can write several
        // lines.
        auto record = [this](const QString& what) {
            return [this, what](GestureRecognizer* r) { log << what + " " + stateName(r->state()); };
        };
        tap = new TapGestureRecognizer(name);
        QObject::connect(tap, &GestureRecognizer::action, area, record("tap"));
        left = new SwipeGestureRecognizer(area, SwipeDirection::Left);
        QObject::connect(left, &GestureRecognizer::action, area, record("left"));
        right = new SwipeGestureRecognizer(area, SwipeDirection::Right);
        QObject::connect(right, &GestureRecognizer::action, area, record("right"));
        hold = new LongPressGestureRecognizer(add);
        QObject::connect(hold, &GestureRecognizer::action, area, record("hold"));
    }

    QWidget* area = nullptr;
    Label* name = nullptr;
    Button* add = nullptr;
    TapGestureRecognizer* tap = nullptr;
    SwipeGestureRecognizer* left = nullptr;
    SwipeGestureRecognizer* right = nullptr;
    LongPressGestureRecognizer* hold = nullptr;
    QStringList log;
};

TEST_F(GestureTest, TapsSwipesAndLongPressesAreToldToTheirViewsOnly)
{
    // One row of the table: told is the whole expected log in order, and an empty list means that
    // no recognizer may fire.
    struct Case
    {
        const char* what;
        std::function<void()> touch;
        QStringList told;
    };
    // In the coordinates of the view that is pressed. Moving 30 to the right ends at x 90, still
    // inside the label's 290, so it is the distance travelled that spoils the tap and not the
    // label's edge.
    const QPoint onName(60, 15);
    const QPoint onAdd(30, 15);
    const Case cases[] = {
        {"a tap on the name", [&] { touchPress(name, onName); touchRelease(onName); }, {"tap ended"}},
        {"a press that wanders off the name",
         [&] { touchPress(name, onName); touchMove(onName + QPoint(30, 0)); touchRelease(onName + QPoint(30, 0)); },
         {}},
        {"a tap held too long", [&] { touchPress(name, onName); clock().advance(800); touchRelease(onName); }, {}},
        {"a swipe to the left over the name and the screen", [&] { touchSwipe(area, SwipeDirection::Left); },
         {"left ended"}},
        {"a swipe to the right", [&] { touchSwipe(area, SwipeDirection::Right); }, {"right ended"}},
        {"too short a swipe", [&] { touchSwipe(area, SwipeDirection::Right, 30); }, {}},
        {"a swipe up, which nobody asked for", [&] { touchSwipe(area, SwipeDirection::Up); }, {}},
        {"a slow drag", [&] {
             // 140 to the left is far enough for a swipe, but 900 ms pass before the move, so it
             // is too slow to count.
             touchPress(area, QPoint(200, 200));
             clock().advance(900);
             touchMove(QPoint(60, 200));
             touchRelease(QPoint(60, 200));
         }, {}},
        {"a long press on the add button", [&] { touchLongPress(clock(), add, onAdd); }, {"hold began", "hold ended"}},
        {"a long press that moves after it began", [&] {
             // The finger rests for 600 ms first, so the hold has begun and the later 40 is
             // reported as a change instead of ending it.
             touchPress(add, onAdd);
             clock().advance(600);
             touchMove(onAdd + QPoint(40, 0));
             touchRelease(onAdd + QPoint(40, 0));
         }, {"hold began", "hold changed", "hold ended"}},
        {"a press let go too soon", [&] { touchLongPress(clock(), add, onAdd, 200); }, {}},
        {"a press that moves away before the time", [&] {
             // The same steps with the move first: 30 is too far before the hold has begun, and
             // waiting afterwards does not bring it back.
             touchPress(add, onAdd);
             touchMove(onAdd + QPoint(30, 0));
             clock().advance(600);
             touchRelease(onAdd + QPoint(30, 0));
         }, {}},
    };
    for (const Case& c : cases) {
        // The rows share the recognizers and the log, so each row starts with an empty log and
        // ends its touch with a release.
        log.clear();
        c.touch();
        EXPECT_EQ(log, c.told) << c.what;
    }

    // A plain click on the button is still the button's; a held press begins where it was.
    int adds = 0;
    QObject::connect(add, &Button::clicked, add, [&] { ++adds; });
    click(add, onAdd);
    EXPECT_EQ(adds, 1);
    touchLongPress(clock(), add, onAdd);
    EXPECT_EQ(hold->locationInView(), onAdd);
    // The button sits at (215, 48) in the area, so (30, 15) inside it is (245, 63) there.
    EXPECT_EQ(hold->locationInView(area), add->geometry().topLeft() + onAdd);

    // Disabled, a recognizer hears nothing; a hidden view neither.
    log.clear();
    // The whole touch happens while the tap is off; enabling it again after the release must not
    // report it late.
    tap->setEnabled(false);
    touchPress(name, onName);
    touchRelease(onName);
    tap->setEnabled(true);
    area->hide();
    touchSwipe(area, SwipeDirection::Left);
    EXPECT_TRUE(log.isEmpty()) << log.join(", ").toStdString();
}

TEST_F(GestureTest, ADoubleTapNeedsTwoQuickTaps)
{
    // Changes the fixture's recognizer from one tap to two; a lone tap then logs nothing.
    tap->setNumberOfTapsRequired(2);
    const QPoint at(60, 15);
    auto once = [&] { touchPress(name, at); touchRelease(at); };
    once();
    EXPECT_TRUE(log.isEmpty());
    clock().advance(200);
    once();
    EXPECT_EQ(log, QStringList {"tap ended"});
    // The third tap starts a new pair rather than joining the finished one. The fourth comes 500
    // ms later, where 200 ms was quick enough, so the log stays at one line.
    once();
    clock().advance(500);
    once();
    EXPECT_EQ(log.size(), 1) << "too far apart";
}

TEST_F(GestureTest, AShakeFromTheDeviceMenuGoesToTheScreenOnTopThenUp)
{
    auto* rows = new ShakingScreen;
    auto* nav = showRoot(new NavigationController(rows));
    QAction* shake = nullptr;
    for (QAction* a : window().deviceMenu()->actions())
        if (a->text() == "Shake")
            shake = a;
    // The loop leaves null when the menu has no such entry, and the lines below use the pointer.
    ASSERT_NE(shake, nullptr);
    EXPECT_EQ(shake->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    shake->trigger();
    EXPECT_TRUE(rows->isEditing());
    // The menu entry and this call take the same route: the first turned editing on, this one
    // turns it off, and rows has now counted two shakes.
    EXPECT_TRUE(window().shakeDevice());
    EXPECT_FALSE(rows->isEditing());

    // A screen pushed on top that does not handle it passes it to its container and below; the
    // screen under it is not on top, so it hears nothing.
    auto* detail = new ShakingScreen;
    detail->handles = false;
    nav->pushViewController(detail, false);
    EXPECT_FALSE(window().shakeDevice());
    EXPECT_EQ(detail->shakes, 1);
    EXPECT_EQ(rows->shakes, 2);

    // A presented screen passes it to its presenter.
    auto* sheet = new ShakingScreen;
    sheet->handles = false;
    detail->presentViewController(sheet, false);
    // The sheet declines and its presenter now accepts. Detail did not toggle when it declined
    // earlier, so editing goes from off to on here.
    detail->handles = true;
    EXPECT_TRUE(window().shakeDevice());
    EXPECT_EQ(sheet->shakes, 1);
    EXPECT_TRUE(detail->isEditing());
}
