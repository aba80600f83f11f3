/*
 * Drives the crop area as a user would, with touches and key presses, and compares the resulting
 * rectangle in picture pixels. The fixture makes an area whose picture is drawn at its own size,
 * and at() turns picture points into widget points for drag(). The steps build on each other: each
 * one starts from the rectangle that the step before it left.
 */
#include "ControlsTest.h"
#include "support/Touches.h"

#include "platform/ui/controls/CropAreaView.h"

#include <QKeyEvent>

using platform::CropAreaView;

// The free crop: a corner or an edge sizes the rectangle, a drag inside moves it, keys do both,
// and it never leaves the picture or goes below its smallest side.
class CropAreaViewTest : public ControlsTest
{
protected:
    CropAreaView* makeArea()
    {
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::blue);
        auto* area = place(new CropAreaView, QRect(0, 0, 432, 332)); // the picture drawn 1:1 inside the margin
        area->setImage(image);
        return area;
    }
    // Uses one scale for both axes, taken from the widths. With a frame that starts at (16, 16)
    // and a scale of 1, picture point (101, 51) becomes widget point (117, 67).
    static QPoint at(CropAreaView* area, QPointF picturePoint)
    {
        const QRectF frame = area->imageFrame();
        const qreal scale = frame.width() / area->image().width();
        return (frame.topLeft() + picturePoint * scale).toPoint();
    }
    // Goes through the midpoint first, so the area sees a movement in steps and not one jump. The
    // end may lie outside the picture, which is how the limits are tested.
    void drag(CropAreaView* area, QPointF from, QPointF to)
    {
        tolvane::test::touchPress(area, at(area, from));
        tolvane::test::touchMove(at(area, (from + to) / 2));
        tolvane::test::touchMove(at(area, to));
        tolvane::test::touchRelease(at(area, to));
    }
    static void key(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(widget, &press);
    }
};

TEST_F(CropAreaViewTest, DragsSizeAndMoveTheRectangleWithinThePicture)
{
    CropAreaView* area = makeArea();
    EXPECT_EQ(area->cropRect(), QRect(0, 0, 400, 300));
    EXPECT_EQ(area->imageFrame().size(), QSizeF(400, 300));

    struct Case
    {
        const char* what;
        QPointF from;
        QPointF to;
        QRect expected;
    };
    // The rectangle changes by the distance dragged, not to the point touched: (1, 1) to (101, 51)
    // moves the corner by (100, 50). The third drag asks for x = 100 - 200 and stops at 0, keeping
    // its size; the fourth would turn the height negative and stops at 16.
    const QList<Case> cases {
        {"top-left corner in", {1, 1}, {101, 51}, QRect(100, 50, 300, 250)},
        {"right edge in", {399, 150}, {299, 150}, QRect(100, 50, 200, 250)},
        {"moved past the left side stops there", {200, 150}, {0, 100}, QRect(0, 0, 200, 250)},
        {"bottom edge past the top keeps the smallest side", {100, 249}, {100, -100}, QRect(0, 0, 200, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drag(area, c.from, c.to);
        EXPECT_EQ(area->cropRect(), c.expected);
    }
    EXPECT_EQ(area->croppedImage().size(), QSize(200, 16));

    // Keys: arrows move, Shift with them sizes; the rectangle stays inside.
    area->setCropRect(QRect(390, 290, 50, 50));
    EXPECT_EQ(area->cropRect(), QRect(350, 250, 50, 50));
    key(area, Qt::Key_Left);
    EXPECT_EQ(area->cropRect(), QRect(342, 250, 50, 50));
    // A key step is 8 pixels. The bottom already lies at 300, so the extra height is gained at the
    // top: y goes from 250 to 242 and the height from 50 to 58.
    key(area, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(area->cropRect(), QRect(342, 242, 50, 58));
    EXPECT_EQ(area->accessibleName(), "Crop area");
    EXPECT_EQ(area->accessibleDescription(), "50 × 58 pixels at 342, 242");
}
