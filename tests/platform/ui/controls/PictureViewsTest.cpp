/*
 * Covers the paged picture view and the cover flow, which follow the same rule: an index set by
 * the program is silent, while a turn by swipe, drag, click or accessible action sends a signal.
 * Signals are collected in lists, so the checks see their order as well as their number. The flip
 * of a cover runs on the test's clock and needs animation switched on for that part.
 */
#include "ControlsTest.h"

#include "platform/ui/controls/CoverFlowView.h"
#include "platform/ui/controls/ImagePagerView.h"
#include "platform/ui/controls/ScrollView.h"

#include "support/AccessibleTree.h"

using namespace platform;

class PictureViewsTest : public ControlsTest
{
};

TEST_F(PictureViewsTest, ThePagerTellsTheUsersTurnsAndTapsButNotTheProgramsIndex)
{
    auto* pager = new ImagePagerView;
    place(pager, QRect(0, 0, 300, 200));
    pager->setImageNames({"muscleman", "abs_n", "back_n"});
    QList<int> turns;
    QList<int> taps;
    QObject::connect(pager, &ImagePagerView::didScrollToIndex, [&](int i) { turns << i; });
    QObject::connect(pager, &ImagePagerView::didSelectImageAtIndex, [&](int i) { taps << i; });

    pager->setCurrentIndex(2);
    EXPECT_TRUE(turns.isEmpty());
    // swipe(true) goes forward; at index 2 of three pictures there is nothing further, so it
    // returns false and sends no signal.
    EXPECT_FALSE(pager->swipe(true)) << "at the end";
    EXPECT_TRUE(pager->swipe(false));
    // A fifth of the page, 300 wide, is 60. The drag of 80 exceeds it and turns from 1 to 2; the
    // drag of 20 doesn't, so the page springs back and nothing is told.
    pager->scrollView()->drag(QPoint(-80, 0)); // a fifth of a page and more turns
    pager->scrollView()->drag(QPoint(20, 0));  // less goes back
    EXPECT_EQ(turns, (QList<int> {1, 2}));
    pager->tapImage();
    EXPECT_EQ(taps, QList<int> {2});
    // The text counts from one, while the signals carry indexes from zero.
    EXPECT_EQ(pager->pageText(), "picture 3 of 3");

    // Assistive tools turn and tap it too.
    EXPECT_TRUE(tolvane::test::doAccessibleAction(QAccessible::queryAccessibleInterface(pager), QAccessibleActionInterface::decreaseAction()));
    EXPECT_TRUE(tolvane::test::doAccessibleAction(QAccessible::queryAccessibleInterface(pager), QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(turns.last(), 1);
    EXPECT_EQ(taps.last(), 1);
}

TEST_F(PictureViewsTest, TheCoverFlowBringsCoversToTheFrontAndFlipsTheFrontOneOnADoubleTap)
{
    auto* covers = new CoverFlowView;
    place(covers, QRect(0, 0, 320, 320));
    covers->setCoverSize(QSize(160, 160));
    covers->setCoverImageNames({"muscleman", "abs_n", "back_n", "chest_n"});
    QList<int> fronts;
    QList<int> flips;
    QObject::connect(covers, &CoverFlowView::coverAtIndexWasBroughtToFront, [&](int i) { fronts << i; });
    QObject::connect(covers, &CoverFlowView::coverAtIndexWasDoubleTapped, [&](int i) { flips << i; });

    covers->setFrontIndex(1);
    EXPECT_TRUE(fronts.isEmpty());
    // A click on the cover beside the front one brings it forward.
    touch(covers, covers->coverRect(2).center().toPoint());
    EXPECT_EQ(fronts, QList<int> {2});
    // Refused for two different reasons: cover 2 is already at the front, and there is no cover 9.
    EXPECT_FALSE(covers->bringCoverToFront(2));
    EXPECT_FALSE(covers->bringCoverToFront(9));
    EXPECT_TRUE(covers->swipe(true));
    EXPECT_EQ(covers->frontIndex(), 3);
    EXPECT_EQ(covers->pageText(), "picture 4 of 4");

    // With animation on, the flip takes time and isFlipping() can be seen as true. The clock is
    // then moved 50 ms past its length to finish it.
    Animation::setEnabled(true);
    EXPECT_TRUE(covers->doubleTapFrontCover());
    EXPECT_TRUE(covers->isFlipping());
    clock().advance(CoverFlowView::kFlipMSecs + 50);
    EXPECT_FALSE(covers->isFlipping());
    // Takes back the override, so the steps below don't run with animation forced on.
    Animation::setEnabled(std::nullopt);
    EXPECT_EQ(flips, QList<int> {3});
    // The accessible decrease brings the previous cover forward, from index 3 to 2.
    EXPECT_TRUE(tolvane::test::doAccessibleAction(QAccessible::queryAccessibleInterface(covers), QAccessibleActionInterface::decreaseAction()));
    EXPECT_EQ(covers->frontIndex(), 2);
}
