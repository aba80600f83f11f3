/*
 * Checks the exercise detail screen against the rows of the database: what it shows for a record,
 * how its segments and row heights behave, and where its actions lead. A test opens the detail,
 * usually through the fixture, which leaves the exercise's name in the run state and pushes the
 * screen on a tab's stack. It then drives the screen by taps and device turns and reads the
 * outcome from widgets, presented controllers or tables. Pushing, popping and saving are followed
 * by flush(), and some steps by settle() too, before the outcome is read.
 */
#include "CatalogueScreenTest.h"

#include "catalogue/ExerciseAddViewController.h"
#include "catalogue/ExerciseDetailViewController.h"
#include "core/graph/GraphController.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "logging/ExerciseAddLogViewController.h"
#include "workouts/WorkoutViewController.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/gestures/DropDownMenu.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QBuffer>
#include <QImage>

using tolvane::test::execute;
using tolvane::test::tableRows;

// Adds to the catalogue fixture what these tests share: opening a detail, finding a built-in
// exercise, inserting an own one and tapping an action. The helpers that return void use fatal
// assertions, which leave the helper and mark the test as failed but do not stop the calling test.
class ExerciseDetailScreenTest : public CatalogueScreenTest
{
protected:
    // A detail as the openers push it, on the stack of a tab.
    ExerciseDetailViewController* openDetail(const QString& name, TabRole role = TabRole::Exercises,
                                              const QString& workout = QString())
    {
        NavigationController* stack = isPad() ? detailStackOf(role) : stackOf(role);
        // The detail is handed no exercise by its opener; it takes the name from the run state, so
        // the name has to be there before the screen is made and pushed.
        delegate()->runState().setExerciseNameForDB(name);
        auto* detail = new ExerciseDetailViewController;
        detail->setWorkoutName(workout);
        stack->pushViewController(detail, true);
        flush();
        return topOf<ExerciseDetailViewController>(stack);
    }
    static QString builtIn()
    {
        // Own exercises carry the literal text 'id' in the id column, so leaving those out yields
        // a built-in one. Ordering by name makes repeated calls return the same exercise, and rows
        // added by insertOwn() cannot change the answer.
        return tableRows("SELECT name FROM EXERCISE WHERE id <> 'id' AND musclegroup = 'Chest' ORDER BY name LIMIT 1")
            .value(0)
            .value(0);
    }
    static QString jpegBase64()
    {
        // A genuine small JPEG is encoded in memory, so the text holds a picture that can really
        // be decoded. Base64 text in the image column is how an own photo is kept, where other
        // rows have a resource name.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        return QString::fromLatin1(bytes.toBase64());
    }
    static void insertOwn(const QString& name, const QString& image, const QString& primary, const QString& secondary)
    {
        // The values are bound in the order of the placeholders, name, primary, secondary, image,
        // which differs from the order of the parameters. The group is fixed to 'Back', so
        // builtIn(), which looks for 'Chest', would pass these rows over in any case.
        ASSERT_TRUE(execute("INSERT INTO EXERCISE (name, musclegroup, primary_muscle, secondary_muscle, icon, image, "
                            "video, description, skill_level, id) VALUES (?, 'Back', ?, ?, 'icon', ?, 'video', "
                            "'Pull it.', 'skill', 'id')",
                            {name, primary, secondary, image}));
    }
    // Taps an item of the detail's action menu.
    void act(ExerciseDetailViewController* detail, const QString& item)
    {
        // The menu has to be on screen before an item can be tapped, hence the flush and the check
        // between the two taps.
        detail->rightButton()->tap();
        flush();
        ASSERT_TRUE(detail->actionMenu()->isShown());
        ASSERT_TRUE(detail->actionMenu()->tapItem(item));
        flush();
    }
};

TEST_F(ExerciseDetailScreenTest, PictureAndMusclesFollowTheRecord)
{
    launch();
    const QString chest = builtIn();
    // The image column of a built-in exercise holds a base name; the screen adds "-1", "-2" and
    // "-3" to it for the three frames.
    const QString chestImage = tableRows("SELECT image FROM EXERCISE WHERE name = ?", {chest}).value(0).value(0);
    insertOwn("Own Plain", "image", "PMMMMM", "SMMMMM");
    insertOwn("Own Photo", jpegBase64(), "Latissimus Dorsi", "Biceps Brachii");
    insertOwn("Own Broken", "not*base64", "PMMMMM", "SMMMMM");

    struct Case
    {
        QString name;
        QStringList frames; // animated built-in frames
        QString imageName;  // a resource picture
        bool photo;         // a decoded picture
        QString primaryMap;
        QString secondaryMap;
    };
    // One row for each way the image text can be taken: base name of frames, resource name, Base64
    // photo, and text that is neither. The last has '*', which is outside the Base64 alphabet, so
    // no picture is expected. For the muscles, "PMMMMM" and "SMMMMM" lead to the plain front and
    // back figures, while a real name gets " PM" or " SM" added, as in "Biceps Brachii SM". Empty
    // map names mean that the case leaves the muscle pictures unchecked.
    const QList<Case> cases {
        {chest, {chestImage + "-1", chestImage + "-2", chestImage + "-3"}, QString(), false, QString(), QString()},
        {"Own Plain", {}, "image", false, "muscleman-front-cut", "muscleman-back-cut"},
        {"Own Photo", {}, QString(), true, "Latissimus Dorsi PM", "Biceps Brachii SM"},
        {"Own Broken", {}, QString(), false, "muscleman-front-cut", "muscleman-back-cut"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ExerciseDetailViewController* detail = openDetail(c.name);
        ASSERT_NE(detail, nullptr);
        platform::ImageView* picture = detail->descriptionImageView();
        EXPECT_EQ(detail->exerciseNameLabel()->text(), c.name);
        EXPECT_EQ(picture->animationImageNames(), c.frames);
        EXPECT_EQ(picture->isAnimating(), !c.frames.isEmpty());
        if (!c.frames.isEmpty()) {
            // Three frames share the 2 s, about 667 ms each. 6700 ms is three full cycles plus 700
            // ms, which falls between 667 and 1333 and so on frames[1]. A repeat count of 0 means
            // without end; an animation that stopped after a cycle would not be in that slot.
            EXPECT_EQ(picture->animationDuration(), 2.0);
            EXPECT_EQ(picture->animationRepeatCount(), 0);
            // Frames go on endlessly: after three cycles the second frame shows at 0.7 s in.
            clock().advance(6700);
            EXPECT_EQ(picture->displayedImageName(), c.frames[1]);
        } else {
            EXPECT_EQ(picture->imageName(), c.imageName);
            // A decoded photo has no resource name, so hasImage() has to be checked apart from
            // imageName(). For "Own Broken" both parts of the condition are false and the view
            // must be empty.
            EXPECT_EQ(picture->hasImage(), c.photo || !c.imageName.isEmpty());
        }
        if (!c.primaryMap.isEmpty()) {
            EXPECT_EQ(detail->muscleImageView()->imageName(), c.primaryMap);
            EXPECT_EQ(detail->muscleImageView2()->imageName(), c.secondaryMap);
        }
        EXPECT_EQ(detail->descriptionTextView()->toPlainText(),
                  tableRows("SELECT description FROM EXERCISE WHERE name = ?", {c.name}).value(0).value(0));
        EXPECT_TRUE(detail->rightButton()->isEnabled());
        // Leaves the detail, so that the next case is opened from the same starting screen and the
        // stack does not grow from case to case.
        ASSERT_TRUE(tapBackButton());
        flush();
    }

    // A name that matches no exercise: the name alone, nothing to act on.
    ExerciseDetailViewController* gone = openDetail("Deleted Meanwhile");
    ASSERT_NE(gone, nullptr);
    EXPECT_FALSE(gone->exerciseArray().has_value());
    EXPECT_EQ(gone->exerciseNameLabel()->text(), "Deleted Meanwhile");
    EXPECT_EQ(gone->musclegroupNameLabel()->text(), QString());
    EXPECT_FALSE(gone->descriptionImageView()->hasImage());
    EXPECT_EQ(gone->descriptionTextView()->toPlainText(), QString());
    EXPECT_FALSE(gone->rightButton()->isEnabled());
}

TEST_F(ExerciseDetailScreenTest, PhoneSegmentsShowOnePartAndRowHeightsFollowTheDescription)
{
    launch();
    ExerciseDetailViewController* detail = openDetail(builtIn());
    ASSERT_NE(detail, nullptr);
    // The four flags are, in this order, the exercise picture, the two muscle pictures and the
    // description. Comparing the whole list also catches a part that stayed visible when it should
    // have gone.
    const auto shown = [detail] {
        return QList<bool> {detail->descriptionImageView()->isVisible(), detail->muscleImageView()->isVisible(),
                            detail->muscleImageView2()->isVisible(), detail->descriptionTextView()->isVisible()};
    };
    EXPECT_EQ(shown(), (QList<bool> {true, false, false, false}));
    detail->menuSegmentedControl()->tapSegment(1);
    EXPECT_EQ(shown(), (QList<bool> {false, true, true, false}));
    detail->menuSegmentedControl()->tapSegment(2);
    EXPECT_EQ(shown(), (QList<bool> {false, false, false, true}));

    // A short text gets 64. For the long one, 200 times "word " makes 1000 characters, and the
    // check is a lower bound of ten lines plus 20, since the exact number of lines depends on
    // where the font makes them wrap.
    EXPECT_EQ(ExerciseDetailViewController::descriptionRowHeight("Short.", 375), 64);
    const int lineHeight = QFontMetrics(AppLook::helveticaNeue(18)).lineSpacing();
    const int tall = ExerciseDetailViewController::descriptionRowHeight(QString("word ").repeated(200), 375);
    EXPECT_GT(tall, 10 * lineHeight + 20);
    EXPECT_EQ(detail->tableViewHeightForRowAtIndexPath(detail->tableView(), {0, 0}), 285);
}

TEST_F(ExerciseDetailScreenTest, AddLogStoresUnderTheTabsWorkoutWithOneElementArrays)
{
    launch();
    const QString chest = builtIn();
    const QString group = "Chest";
    const QString id = tableRows("SELECT id FROM EXERCISE WHERE name = ?", {chest}).value(0).value(0);
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
                        "('Push Day', NULL, '0', 'NO'), ('Push Day', ?, '1', 'NO')",
                        {chest}));

    struct Case
    {
        TabRole tab;
        QString workout; // handed over by the opener
        QString stored;
    };
    // With no workout handed over, the set is stored under the fixed text "sommmmme workkkkkout",
    // spelled exactly so; with one, under the workout's own name. Both the logging screen and the
    // LOG table are compared with it.
    const QList<Case> cases {{TabRole::Exercises, QString(), "sommmmme workkkkkout"},
                             {TabRole::Workouts, "Push Day", "Push Day"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // The detail is pushed on the stack of the case's tab, so that tab is brought to the front
        // first for the taps and lookups that follow.
        tabs()->tapTab(TabBarViewController::tabTitle(c.tab));
        flush();
        ExerciseDetailViewController* detail = openDetail(chest, c.tab, c.workout);
        ASSERT_NE(detail, nullptr);
        act(detail, "Add log");
        auto* log = top<ExerciseAddLogViewController>();
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->workoutName(), c.stored);
        // Index 0 points into the arrays checked below. They run in parallel, one element for each
        // exercise, and with a single exercise they must all have length one for that index to be
        // good in each.
        EXPECT_EQ(log->swipeIndex(), 0);
        for (const QStringList& array : {log->exerciseListForWorkout(), log->separatorArray(),
                                         log->exerciseMusclegroupArray(), log->exerciseIDsArray(),
                                         log->lastWeightArray(), log->lastRepsArray(), log->lastNoteArray()})
            EXPECT_EQ(array.size(), 1);
        EXPECT_EQ(log->exerciseListForWorkout(), QStringList {chest});
        EXPECT_EQ(log->separatorArray(), QStringList {"NO"});
        EXPECT_EQ(log->exerciseMusclegroupArray(), QStringList {group});
        EXPECT_EQ(log->exerciseIDsArray(), QStringList {id});
        EXPECT_TRUE(log->addLogFromAlert());
        ASSERT_TRUE(log->repsTextField()->enterText("12"));
        ASSERT_TRUE(log->addButton()->tap());
        settle();
        flush();
        // The two cases store under different workout names, so the set left by the first is not
        // counted in the second and each expects exactly one.
        EXPECT_EQ(tableRows("SELECT COUNT(*) FROM LOG WHERE exercise_name = ? AND workout_name = ?", {chest, c.stored})
                      .value(0)
                      .value(0),
                  "1");
        // Two steps back: from set logging to the detail, then off the detail, so that the next
        // case starts clean.
        ASSERT_TRUE(tapBackButton());
        flush();
        ASSERT_TRUE(tapBackButton());
        flush();
    }
}

TEST_F(ExerciseDetailScreenTest, AddToWorkoutAppendsTheEntryAfterTheWorkoutsRows)
{
    launch();
    // The orders leave a gap on purpose. A new entry numbered by the count of rows would get 3 and
    // land between 1 and 12, and the check of the last row would fail; it has to go beyond the
    // highest order.
    ASSERT_TRUE(execute("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
                        "('Aaa Day', NULL, '0', 'NO'), ('Aaa Day', 'Dips', '1', 'NO'), ('Aaa Day', 'Rows', '12', 'NO')"));
    const QString chest = builtIn();
    ExerciseDetailViewController* detail = openDetail(chest);
    ASSERT_NE(detail, nullptr);
    act(detail, "Add to workout");
    auto* picker = top<WorkoutViewController>();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->addingToWorkout());
    ASSERT_TRUE(tapNamed(picker->tableView(), "Aaa Day"));
    ASSERT_TRUE(picker->addExerciseToWorkout());
    settle();
    flush();
    // The orders are written as text, in which '12' sorts before '2', so they are cast to numbers;
    // workout_id settles ties. The row without an exercise name is left out, which leaves the two
    // old entries and the new one.
    const QList<QStringList> rows = tableRows(
        "SELECT workout_exercise_name FROM WORKOUT WHERE workout_name = 'Aaa Day' AND workout_exercise_name IS NOT NULL "
        "ORDER BY CAST(order_nr AS REAL), workout_id");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.last().value(0), chest);
}

TEST_F(ExerciseDetailScreenTest, TurningThePhoneOpensAndClosesTheGraphOnlyWhileTheDetailIsOnTop)
{
    launch();
    const QString chest = builtIn();
    ExerciseDetailViewController* detail = openDetail(chest);
    ASSERT_NE(detail, nullptr);
    window().rotateDeviceLeft();
    settle();
    flush();
    // The cast gives null when nothing is presented as well as when another kind of screen is, so
    // the check below covers both.
    auto* graph = qobject_cast<GraphController*>(detail->presentedViewController());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->exerciseName(), chest);
    EXPECT_TRUE(platform::Analytics::recordedEvents().contains("Rotated Exercise Details View"));
    window().rotateDeviceRight();
    settle();
    flush();
    EXPECT_EQ(detail->presentedViewController(), nullptr);

    // The editor or set logging on top: no graph from the detail under it.
    for (const QString& item : {QString("Edit"), QString("Add log")}) {
        SCOPED_TRACE(item.toStdString());
        act(detail, item);
        // Makes sure that the detail really is covered. Without this, the missing graph could not
        // be put down to the screen on top.
        ASSERT_NE(window().topViewController(), detail);
        window().rotateDeviceLeft();
        settle();
        flush();
        EXPECT_EQ(detail->presentedViewController(), nullptr);
        // The phone is turned upright again before going back, so that the detail does not
        // reappear while the device lies on its side and the next round starts as this one did.
        window().rotateDeviceRight();
        flush();
        ASSERT_TRUE(tapBackButton());
        flush();
    }
    EXPECT_EQ(window().topViewController(), detail);
}

TEST_F(ExerciseDetailScreenTest, OpenedFromSetLoggingItHasDoneAndNoActions)
{
    launch();
    delegate()->runState().setExerciseNameForDB(builtIn());
    // A QPointer becomes null by itself when the object is deleted. The test needs that to ask,
    // after Done, whether the detail is gone, without touching a dangling pointer.
    QPointer<ExerciseDetailViewController> detail = new ExerciseDetailViewController;
    detail->setAddLogClick(true);
    // The detail is the root of a navigation stack of its own, presented over the tab's top
    // screen. There is nothing to go back to in that stack, so Done is the way out.
    auto* modal = new NavigationController(detail);
    stackOf(TabRole::Exercises)->topViewController()->presentViewController(modal, true);
    flush();
    ASSERT_EQ(detail->rightButton()->systemItem(), platform::SystemItem::Done);
    EXPECT_EQ(rightButtons(detail), QStringList {"Done"});
    // Done only closes: no menu on the way, and the modal stack goes with the detail.
    QObject::connect(detail->actionMenu(), &platform::DropDownMenu::dismissed, [] { ADD_FAILURE() << "menu shown"; });
    detail->rightButton()->tap();
    // Asked right after the tap and before the flush, while the detail may still exist; the first
    // operand guards against its being gone already. The signal connected above catches a menu
    // that was shown and dismissed again.
    EXPECT_FALSE(detail && detail->actionMenu()->isShown());
    flush();
    EXPECT_EQ(stackOf(TabRole::Exercises)->topViewController()->presentedViewController(), nullptr);
    EXPECT_TRUE(detail.isNull());
}

TEST_F(ExerciseDetailScreenTest, BackFromTheEditorShowsTheNewName)
{
    launch();
    insertOwn("Own Row", "image", "PMMMMM", "SMMMMM");
    ExerciseDetailViewController* detail = openDetail("Own Row");
    ASSERT_NE(detail, nullptr);
    act(detail, "Edit");
    auto* editor = top<ExerciseAddViewController>();
    ASSERT_NE(editor, nullptr);
    // The typed text goes behind the name already in the field, so "Own Row" becomes "Own Row
    // Renamed". The description, in contrast, is replaced as a whole.
    editor->exerciseNameField()->enterText(" Renamed");
    editor->descriptionTextView()->setPlainText("Pull it hard.");
    editor->rightButton()->tap();
    settle();
    flush();
    // It must be the same detail object as before the edit: the open screen has to read its record
    // again, under the new name.
    ASSERT_EQ(top<ExerciseDetailViewController>(), detail);
    EXPECT_EQ(detail->exerciseNameLabel()->text(), "Own Row Renamed");
    EXPECT_EQ(detail->descriptionTextView()->toPlainText(), "Pull it hard.");
}

TEST_F(ExerciseDetailScreenTest, OnATabletEverythingShowsAndThePopoversComeFromTheirAnchors)
{
    launch("tablet");
    const QString chest = builtIn();
    ExerciseDetailViewController* detail = openDetail(chest);
    ASSERT_NE(detail, nullptr);
    // On a tablet the four parts are visible together, so there is nothing to switch and the
    // segmented control is hidden.
    for (QWidget* part : QList<QWidget*> {detail->descriptionImageView(), detail->muscleImageView(),
                                          detail->muscleImageView2(), detail->descriptionTextView()})
        EXPECT_TRUE(part->isVisible());
    EXPECT_FALSE(detail->menuSegmentedControl()->isVisible());
    screenshot("exercise-detail-tablet");

    // Add log: a popover pointing at the action button.
    act(detail, "Add log");
    platform::PopoverController* log = detail->popoverController();
    ASSERT_NE(log, nullptr);
    EXPECT_TRUE(log->isPopoverVisible());
    const QRect button = platform::PopoverController::frameOfBarButtonItem(detail->rightButton());
    ASSERT_FALSE(button.isEmpty());
    // An arrow pointing up means the popover hangs below the button; 2 pixels of overlap are
    // allowed. Sideways it must reach into a band from 400 pixels left of the button to 400 pixels
    // right of it.
    EXPECT_EQ(log->popoverArrowDirection(), int(platform::PopoverArrowDirection::Up));
    EXPECT_GE(log->frame().top(), button.bottom() - 2);
    EXPECT_TRUE(log->frame().intersects(QRect(button.left() - 400, 0, button.width() + 800, 2000)));
    screenshot("exercise-detail-tablet-add-log");
    // The logging popover is closed before the next action, so that the graph is the one visible
    // popover when they are counted below.
    ASSERT_TRUE(log->tapOutside());
    flush();

    // The graph: 700 × 320 without an arrow, on the screen.
    act(detail, "Graph");
    settle();
    // The popovers are collected from the detail's children and filtered by visibility, so one
    // that was dismissed but still exists does not count.
    QList<platform::PopoverController*> popovers;
    for (platform::PopoverController* popover : detail->findChildren<platform::PopoverController*>())
        if (popover->isPopoverVisible())
            popovers << popover;
    ASSERT_EQ(popovers.size(), 1);
    // Direction 0 stands for no arrow. The whole frame must lie inside the window, and 700 is a
    // lower bound for its width.
    EXPECT_EQ(popovers[0]->popoverArrowDirection(), 0);
    EXPECT_TRUE(window().view()->rect().contains(popovers[0]->frame()));
    EXPECT_GE(popovers[0]->frame().width(), 700);
    screenshot("exercise-detail-tablet-graph");
}

TEST_F(ExerciseDetailScreenTest, PhoneScreenshotsOfTheSegmentsAndTheMenu)
{
    launch();
    ExerciseDetailViewController* detail = openDetail(builtIn());
    ASSERT_NE(detail, nullptr);
    // 800 ms into a 2 s cycle of three frames is within the second frame's share, so the picture
    // shows the animation under way.
    clock().advance(800);
    screenshot("exercise-detail-phone-image");
    detail->menuSegmentedControl()->tapSegment(1);
    screenshot("exercise-detail-phone-muscle");
    detail->menuSegmentedControl()->tapSegment(2);
    screenshot("exercise-detail-phone-description");
    detail->rightButton()->tap();
    flush();
    screenshot("exercise-detail-phone-menu");
    ASSERT_TRUE(detail->actionMenu()->tapClose());
    flush();
    // The setting is changed before a new detail is opened, and the clock then runs 700 ms so that
    // the delayed tip is up when it is read.
    platform::UserDefaults::standard().setBool("ShowTipps", true);
    ASSERT_TRUE(tapBackButton());
    flush();
    ExerciseDetailViewController* again = openDetail(builtIn());
    clock().advance(700);
    ASSERT_NE(again->tip(), nullptr);
    EXPECT_EQ(again->tip()->message(), "Tap here to add log, edit exercise and more.");
    screenshot("exercise-detail-phone-tip");
}
