/*
 * Checks how a scroll view pages, drags and keeps its offset in bounds, using a gallery of four
 * pictures with a page control below it. The fixture links the two both ways: scrolling sets the
 * current dot, and a page turned on the dots scrolls the gallery. It also counts scroll steps and
 * rests. The tests move the gallery by drags, mouse events, keys, the wheel and accessible
 * actions, then compare offsets and pages, with one page being 320 points.
 */
#include "ControlsTest.h"

#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/ScrollView.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace platform;

class ScrollViewTest : public ControlsTest
{
protected:
    // The extras' picture gallery: one picture per page, the dots below, kept in step.
    void SetUp() override
    {
        ControlsTest::SetUp();
        addPictures({{"shot-1", Qt::red}, {"shot-2", Qt::green}, {"shot-3", Qt::blue}, {"shot-4", Qt::yellow}});
        gallery = place(new ScrollView, QRect(0, 100, 320, 200));
        gallery->setPagingEnabled(true);
        // Four pages of 320 make 1280, so with a view 320 wide the largest offset is 960.
        gallery->setContentSize(QSize(4 * 320, 200));
        for (int i = 0; i < 4; ++i) {
            auto* shot = new ImageView(gallery->contentView());
            shot->setImageName(QString("shot-%1").arg(i + 1));
            shot->setGeometry(i * 320, 0, 320, 200);
            // Qt does not show a child by itself when it is added to a parent that is already
            // visible.
            shot->show();
        }
        dots = place(new PageControl, QRect(0, 300, 320, PageControl::defaultHeight));
        dots->setNumberOfPages(4);
        QObject::connect(gallery, &ScrollView::didScroll, dots, [this] {
            // The gallery's rule: floor((o - w / 2) / w) + 1.
            const double w = gallery->width();
            // The dot changes at half a page: offset 159 gives floor(-0.003) + 1 = 0 and offset
            // 160 gives floor(0) + 1 = 1. w has to be a double, since integer division would round
            // -160 / 320 to 0 and put offset 0 on page 1.
            dots->setCurrentPage(int(std::floor((gallery->contentOffset().x() - w / 2) / w)) + 1);
            ++scrolls;
        });
        QObject::connect(gallery, &ScrollView::didEndScrolling, gallery, [this] { ++rests; });
        // The gallery's didScroll then brings the dots to the page it reached.
        QObject::connect(dots, &PageControl::valueChanged, gallery, [this](int page) { gallery->scrollToPage(page); });
    }

    ScrollView* gallery = nullptr;
    PageControl* dots = nullptr;
    int scrolls = 0;
    int rests = 0;
};

TEST_F(ScrollViewTest, APagedGalleryComesToRestOnWholePages)
{
    struct Case
    {
        int drag;  // points to the left
        int page;  // where it rests
    };
    // Each drag starts where the one before it came to rest. From page 0, 100 points are enough to
    // turn although they are less than half a page; from page 1, 40 either way falls back and -90
    // turns. The long drags stop at the first and last page, and the final 63 has no further page
    // to go to.
    const Case cases[] = {{100, 1}, {40, 1}, {-40, 1}, {-90, 0}, {-500, 0}, {700, 2}, {2000, 3}, {63, 3}};
    for (const Case& c : cases) {
        gallery->drag(QPoint(-c.drag, 0));
        EXPECT_EQ(gallery->currentPage(), c.page) << "drag " << c.drag;
        EXPECT_EQ(gallery->contentOffset(), QPoint(c.page * 320, 0)) << "drag " << c.drag;
        EXPECT_EQ(dots->currentPage(), c.page);
    }
    // One rest per drag, including those that end on the page they began on.
    EXPECT_EQ(rests, int(std::size(cases)));
    EXPECT_GT(scrolls, rests);

    // What shows is the picture of the page.
    const QImage shown = gallery->grab().toImage();
    EXPECT_EQ(shown.pixelColor(160, 100), QColor(Qt::yellow));

    // The dots turn the gallery, and so do the keys and the wheel.
    EXPECT_FALSE(dots->turnPage(true)) << "no page after the last";
    // The gallery is on the last page, and a touch near the left end of the dots goes one page
    // back.
    touch(dots, QPoint(10, 18));
    EXPECT_EQ(gallery->currentPage(), 2);
    gallery->setFocus();
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(gallery, &left);
    EXPECT_EQ(gallery->currentPage(), 1);
    // One wheel notch is 120 in Qt's units; the negative horizontal step goes one page forward.
    QWheelEvent wheel(QPointF(10, 10), gallery->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(-120, 0), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(gallery, &wheel);
    EXPECT_EQ(gallery->currentPage(), 2);
    EXPECT_EQ(dots->currentPage(), 2);

    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(dots);
    EXPECT_EQ(iface->role(), QAccessible::Slider);
    // The spoken value counts from 1, while currentPage() counts from 0.
    EXPECT_EQ(iface->text(QAccessible::Value), "page 3 of 4");
    iface->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(gallery->currentPage(), 1);
}

TEST_F(ScrollViewTest, AMouseDragOverThePicturesScrollsAndAPlainScrollStopsWhereLetGo)
{
    auto mouse = [this](QEvent::Type type, int x) {
        const QPointF at(x, 100);
        // As in Qt's own events, a release no longer lists its button among those held down.
        QMouseEvent e(type, at, gallery->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Pressed on a picture, which passes the touch on to the scroll view.
        QApplication::sendEvent(gallery->childAt(x, 100), &e);
    };
    mouse(QEvent::MouseButtonPress, 250);
    mouse(QEvent::MouseMove, 200);
    EXPECT_TRUE(gallery->isDragging());
    EXPECT_EQ(gallery->contentOffset(), QPoint(50, 0)) << "the content follows the pointer";
    mouse(QEvent::MouseMove, 150);
    // The pointer has gone 100 points in all, from 250 to 150, enough to turn the page as in the
    // drag test.
    mouse(QEvent::MouseButtonRelease, 150);
    EXPECT_EQ(gallery->contentOffset(), QPoint(320, 0));

    gallery->setPagingEnabled(false);
    // Without paging the offset stays at 320 + 45 and is not drawn to a page.
    gallery->drag(QPoint(-45, 0));
    EXPECT_EQ(gallery->contentOffset(), QPoint(365, 0));
    // Both directions are bounded: x stops at 1280 - 320 = 960, and y at 0 because the content is
    // as high as the view.
    gallery->setContentOffset(QPoint(5000, -20));
    EXPECT_EQ(gallery->contentOffset(), QPoint(960, 0)) << "never beyond the content";
    // Content no wider than the view leaves nowhere to scroll, so the offset of 960 is pulled back
    // at once.
    gallery->setContentSize(QSize(320, 200));
    EXPECT_EQ(gallery->contentOffset(), QPoint(0, 0));
    EXPECT_EQ(gallery->numberOfPages(), 1);
    gallery->setScrollEnabled(false);
    // This content could scroll by 320, so it is the disabled scrolling that keeps the offset at
    // 0.
    gallery->setContentSize(QSize(640, 200));
    gallery->drag(QPoint(-200, 0));
    EXPECT_EQ(gallery->contentOffset(), QPoint(0, 0));
}
