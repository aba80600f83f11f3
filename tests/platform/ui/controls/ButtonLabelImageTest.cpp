/*
 * Checks buttons, labels, image views and the picture store behind them by what they report and by
 * the colour of the pixels they draw. The fixture registers pictures of known colours, so one
 * pixel in the middle tells which picture is showing. Tables of cases cover button states and
 * label line breaking, and a clock moved by hand steps the animations. The last two tests leave
 * the widgets aside and ask Image directly, to show when a decoded picture is reused and when its
 * file is read again.
 */
#include "ControlsTest.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"

#include <QAccessible>
#include <QImage>

#include <thread>

using namespace platform;

class ButtonLabelImageTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addPictures({{"709-plus_orange", QColor(239, 90, 40)}, {"709-plus-white", Qt::white},
                     {"frame-1", Qt::red}, {"frame-2", Qt::green}, {"frame-3", Qt::blue}});
    }

    // Draws the widget into an image and reads its middle pixel. The middle is worked out from the
    // image's own size, not the widget's, so it holds at any pixel ratio.
    static QColor centre(QWidget* widget)
    {
        const QImage image = widget->grab().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};

TEST_F(ButtonLabelImageTest, AButtonShowsWhatIsSetForItsStateAndFallsBackToNormal)
{
    auto* add = place(new Button, QRect(215, 48, 90, 37));
    // Without a state the value counts for Normal, which is also what the other states fall back
    // to.
    add->setImage("709-plus_orange");
    add->setImage("709-plus-white", ControlState::Highlighted);
    add->setTitleColor(QColor(239, 90, 40));
    add->setTitleColor(Qt::white, ControlState::Highlighted);
    add->setTitle("Add");

    // The three flags go in, and the state, picture and title colour are what must come out.
    struct Case
    {
        bool down;
        bool enabled;
        bool selected;
        ControlState state;
        const char* image;
        QColor title;
    };
    // Only Highlighted has values of its own, so Disabled and Selected must show the orange
    // picture and title set for Normal.
    const Case cases[] = {
        {false, true, false, ControlState::Normal, "709-plus_orange", QColor(239, 90, 40)},
        {true, true, false, ControlState::Highlighted, "709-plus-white", Qt::white},
        {false, false, false, ControlState::Disabled, "709-plus_orange", QColor(239, 90, 40)},
        {false, true, true, ControlState::Selected, "709-plus_orange", QColor(239, 90, 40)},
    };
    for (const Case& c : cases) {
        // All three flags are set on each pass, because the button is shared and would otherwise
        // carry over the last case, such as the pressed state of the second row.
        add->setDown(c.down);
        add->setEnabled(c.enabled);
        add->setSelected(c.selected);
        EXPECT_EQ(add->state(), c.state);
        EXPECT_EQ(add->currentImageName(), c.image) << int(c.state);
        EXPECT_EQ(add->currentTitleColor(), c.title) << int(c.state);
        EXPECT_EQ(add->currentTitle(), "Add");
    }
    // The last case left the button selected. This leaves it disabled and otherwise plain for the
    // tap checks.
    add->setDown(false);
    add->setSelected(false);
    add->setEnabled(false);

    // The tap is the action; a disabled or hidden button does nothing.
    int taps = 0;
    QObject::connect(add, &Button::clicked, add, [&] { ++taps; });
    EXPECT_FALSE(add->tap());
    add->setEnabled(true);
    EXPECT_TRUE(add->tap());
    // The point is relative to the button and near the middle of its 90 by 37 area. This click and
    // the accepted tap() above make the two counted.
    click(add, QPoint(45, 18));
    EXPECT_EQ(taps, 2);
    add->hide();
    EXPECT_FALSE(add->tap());
    EXPECT_EQ(taps, 2);
}

TEST_F(ButtonLabelImageTest, AButtonIsAnAccessibleButtonNamedByWhatItShows)
{
    auto* titled = place(new Button(ButtonType::System), QRect(10, 10, 90, 37));
    titled->setTitle("Start");
    auto* pictured = place(new Button, QRect(110, 10, 40, 37));
    pictured->setImage("709-plus_orange");
    auto* labelled = place(new Button, QRect(160, 10, 40, 37));
    labelled->setImage("709-plus_orange");
    labelled->setAccessibilityLabel("Add set");

    int starts = 0;
    QObject::connect(titled, &Button::clicked, titled, [&] { ++starts; });
    // The name comes from the title, from the picture's name where there is no title, and from the
    // label where one is set, even though that button has a picture too.
    const QList<QPair<Button*, QString>> expected {{titled, "Start"}, {pictured, "709-plus_orange"}, {labelled, "Add set"}};
    for (const auto& [button, name] : expected) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(button);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), name);
    }
    // Pressing through the accessibility interface has to reach the same clicked signal as a tap.
    QAccessible::queryAccessibleInterface(titled)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(starts, 1);
    // The name has to follow the title as it is now, not as it was when first asked for.
    titled->setTitle("Stop");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(titled)->text(QAccessible::Name), "Stop");
}

TEST_F(ButtonLabelImageTest, LabelLinesAndTruncation)
{
    const QString text = "Tap the pencil to add log for the exercise.";
    struct Case
    {
        // The limit given to the label, where 0 means no limit.
        int lines;
        LineBreakMode mode;
        int width;
        int shownLines; // 0: as many as the text needs, more than two
        bool truncated;
        const char* check; // "tail" ends in an ellipsis, "head" starts with one, "middle" holds one
    };
    // At 120 wide the text needs more than two lines, and at 600 it fits on one. The last row is
    // cut off without an ellipsis, because WordWrap just stops at the limit.
    const Case cases[] = {
        {1, LineBreakMode::TruncateTail, 120, 1, true, "tail"},
        {1, LineBreakMode::TruncateHead, 120, 1, true, "head"},
        {1, LineBreakMode::TruncateMiddle, 120, 1, true, "middle"},
        {1, LineBreakMode::TruncateTail, 600, 1, false, ""},
        {2, LineBreakMode::TruncateTail, 120, 2, true, "tail"},
        {0, LineBreakMode::WordWrap, 120, 0, false, ""},
        {2, LineBreakMode::WordWrap, 120, 2, true, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh label, deleted at the end of the pass, so no setting carries over
        // to the next.
        auto* label = place(new Label(text), QRect(10, 10, c.width, 100));
        label->setNumberOfLines(c.lines);
        label->setLineBreakMode(c.mode);
        const QStringList shown = label->visibleLines();
        const std::string where = std::to_string(c.lines) + " lines, width " + std::to_string(c.width);
        if (c.shownLines > 0) {
            EXPECT_EQ(shown.size(), c.shownLines) << where << ": " << shown.join("|").toStdString();
        } else {
            EXPECT_GT(shown.size(), 2) << where;
            // Joining the lines with spaces must give back the whole text, which shows that
            // wrapping lost nothing but the spaces at the breaks.
            EXPECT_EQ(shown.join(" "), text) << where;
        }
        EXPECT_EQ(label->isTruncated(), c.truncated) << where;
        // The ellipsis is the single character U+2026, not three full stops.
        const QString ellipsis(QChar(0x2026));
        const QString check = QString::fromLatin1(c.check);
        if (check == "tail") {
            EXPECT_TRUE(shown.last().endsWith(ellipsis)) << where;
        } else if (check == "head") {
            EXPECT_TRUE(shown.first().startsWith(ellipsis)) << where;
        } else if (check == "middle") {
            EXPECT_TRUE(shown.first().contains(ellipsis) && !shown.first().endsWith(ellipsis)) << where;
        }
        // Measured with the label's own font, so that a line including its ellipsis must fit the
        // width it was given.
        const QFontMetricsF fm(label->font());
        for (const QString& line : shown)
            EXPECT_LE(fm.horizontalAdvance(line), c.width) << where << ": " << line.toStdString();
        delete label;
    }

    // A line break in the text starts a new line where lines are allowed.
    auto* two = place(new Label("Bench Press\n3 x 12"), QRect(10, 10, 300, 60));
    two->setNumberOfLines(0);
    EXPECT_EQ(two->visibleLines(), (QStringList {"Bench Press", "3 x 12"}));
    // Both ways of asking for the height must agree, or a layout would give the label a different
    // height from the one it asks for.
    EXPECT_EQ(two->heightForWidth(300), two->sizeThatFits(QSize(300, 0)).height());
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(two);
    EXPECT_EQ(iface->role(), QAccessible::StaticText);
    // The accessible name is the full text with its line break, not the lines as laid out.
    EXPECT_EQ(iface->text(QAccessible::Name), "Bench Press\n3 x 12");
}

TEST_F(ButtonLabelImageTest, AnimatedFramesFollowTheClockAndMissingFramesAreLeftOut)
{
    auto* picture = place(new ImageView, QRect(10, 10, 100, 100));
    picture->setContentMode(ContentMode::ScaleAspectFit);
    picture->setImageName("frame-1");
    EXPECT_EQ(centre(picture), QColor(Qt::red));

    // The missing frame is dropped when the names are set, so the two seconds are shared by three
    // frames and not four.
    picture->setAnimationImageNames({"frame-1", "frame-2", "frame-missing", "frame-3"});
    EXPECT_EQ(picture->animationImageNames(), (QStringList {"frame-1", "frame-2", "frame-3"}));
    picture->setAnimationDuration(2.0);
    picture->startAnimating();
    // Three frames in two seconds: one every 667 ms, endlessly.
    const QList<QPair<int, QString>> steps {{0, "frame-1"}, {600, "frame-1"}, {100, "frame-2"}, {700, "frame-3"},
                                            {700, "frame-1"}, {2000, "frame-1"}};
    // Each step adds to the time already passed, so the checks fall at 0, 600, 700, 1400, 2100 and
    // 4100 ms. The second frame starts at about 667 and the third at about 1333. 2100 and 4100 are
    // each 100 ms into a new round, which is the first frame again.
    for (const auto& [advance, name] : steps) {
        clock().advance(advance);
        EXPECT_EQ(picture->displayedImageName(), name) << "after " << advance;
    }
    EXPECT_EQ(centre(picture), QColor(Qt::red));
    // Now at 4800 ms, which is 800 ms into the third round and so within the second frame.
    clock().advance(700);
    EXPECT_EQ(centre(picture), QColor(Qt::green)) << "what is drawn follows";

    // A repeat count stops it; then the still picture shows again.
    picture->setAnimationRepeatCount(1);
    // Starting again begins a new count from zero. One round lasts 2000 ms, so it still runs at
    // 1999 and has stopped by 2049.
    picture->startAnimating();
    clock().advance(1999);
    EXPECT_TRUE(picture->isAnimating());
    clock().advance(50);
    EXPECT_FALSE(picture->isAnimating());
    EXPECT_EQ(picture->displayedImageName(), "frame-1");

    auto* photo = place(new ImageView, QRect(120, 10, 60, 60));
    // Twice as wide as high, while the view is square. Filling it scales the picture by three to
    // 120 by 60 and cuts off the sides.
    QImage user(40, 20, QImage::Format_RGB32);
    user.fill(Qt::blue);
    photo->setImage(user);
    photo->setContentMode(ContentMode::ScaleAspectFill);
    EXPECT_EQ(centre(photo), QColor(Qt::blue));
    // A null image clears the view.
    photo->setImage(QImage());
    EXPECT_FALSE(photo->hasImage());
    photo->setAnimationImageNames({"missing-1", "missing-2"});
    photo->startAnimating();
    EXPECT_FALSE(photo->isAnimating()) << "no frames, no animation";
}

// Pictures are decoded and tinted once per box and colour; a file written again under the same name
// (same size, at once) is what the next picture shows.
TEST_F(ButtonLabelImageTest, DecodedPicturesAreKeptUntilTheirFileChanges)
{
    const QSize box(24, 24);
    // Does for a bare pixmap what centre() does for a widget.
    auto centreOf = [](const QPixmap& pixmap) {
        const QImage image = pixmap.toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    const QPixmap first = Image::pixmap("frame-1", box);
    ASSERT_FALSE(first.isNull());
    // Pixmaps with the same cache key share the same data, so equal keys show that the second
    // request did not decode again.
    EXPECT_EQ(Image::pixmap("frame-1", box).cacheKey(), first.cacheKey()) << "decoded once";
    EXPECT_NE(Image::pixmap("frame-1", QSize(12, 12)).size(), first.size()) << "each box has its own";
    const QPixmap grey = Image::tinted(first, QColor(146, 146, 146));
    EXPECT_EQ(Image::tinted(first, QColor(146, 146, 146)).cacheKey(), grey.cacheKey()) << "tinted once";
    EXPECT_EQ(centreOf(Image::tinted(first, Qt::blue)), QColor(Qt::blue)) << "another colour, another tint";
    // Tinting must make a new picture and leave the one in the store as it was.
    EXPECT_EQ(centreOf(first), QColor(Qt::red));

    addPictures({{"frame-1", Qt::green}}); // the same length of text: the same file size
    const QPixmap second = Image::pixmap("frame-1", box);
    EXPECT_EQ(centreOf(second), QColor(Qt::green));
    // The tint must be taken from the new picture and still come out in the colour asked for.
    EXPECT_EQ(centreOf(Image::tinted(second, Qt::blue)), QColor(Qt::blue));
    EXPECT_EQ(centreOf(first), QColor(Qt::red)) << "a picture handed out keeps its pixels";
}

TEST_F(ButtonLabelImageTest, APictureDecodedAheadIsTheFilesAsItIsWhenFirstShown)
{
    const QString dir = dataRoot() + "/pictures";
    // The ASSERT needs a lambda that returns nothing, and on failure it leaves the lambda only,
    // not the test. The "@2x" suffix makes 40 pixels count as 20 points.
    auto writePng = [&](const QString& name, const QColor& color) {
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(color);
        ASSERT_TRUE(image.save(dir + "/" + name + "@2x.png"));
    };
    writePng("tile", Qt::red);
    writePng("changed", Qt::red);
    // The pictures are written and the directory is set before the decode ahead, which looks the
    // names up there.
    Bundle::main().setResourceDirectoriesForTesting({dir});
    // Decodes on another thread, as the name without a file must not disturb the rest. The join
    // makes sure the old "changed" has been dealt with before the file is written again, so the
    // green below cannot come from a late decode.
    std::thread([] { Image::decodeAhead({"tile", "changed", "missing"}); }).join();
    writePng("changed", Qt::green); // written again after the decode ahead
    const QPixmap tile = Image::pixmap("tile", QSize(20, 20));
    ASSERT_FALSE(tile.isNull());
    EXPECT_EQ(Image::naturalSize("tile"), QSize(20, 20)) << "a picture at twice the points";
    EXPECT_EQ(tile.toImage().pixelColor(10, 10), QColor(Qt::red));
    // The red picture decoded ahead is out of date by now, so the file's green must win over it.
    EXPECT_EQ(Image::pixmap("changed", QSize(20, 20)).toImage().pixelColor(10, 10), QColor(Qt::green));
    EXPECT_TRUE(Image::pixmap("missing", QSize(20, 20)).isNull());
}
