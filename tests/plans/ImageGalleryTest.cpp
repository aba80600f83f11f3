/*
 * Checks how an image gallery lays out, pages and scales its pictures, with plain coloured images
 * in place of picture files. The gallery tests call layoutSubviews() themselves before they read
 * the pages, then simulate scrolling by setting the content offset. The last test calls the static
 * scaling function without a gallery.
 */
#include "support/UITest.h"

#include "plans/ImageGallery.h"

#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/ScrollView.h"

#include <gtest/gtest.h>

using namespace tolvane::test;

namespace {

// The hue steps by 90 degrees, so at most four pictures get valid hues; a fifth would ask for 360,
// beyond QColor's 359.
QList<QImage> pictures(int count, QSize size = QSize(440, 660))
{
    QList<QImage> list;
    for (int i = 0; i < count; ++i) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 90, 200, 220));
        list << image;
    }
    return list;
}

} // namespace

class ImageGalleryTest : public UITest
{
};

TEST_F(ImageGalleryTest, ThreePicturesArePagesOfThe300PointScroller)
{
    ImageGallery gallery(pictures(3));
    EXPECT_EQ(gallery.geometry(), QRect(10, 10, 300, 325));
    EXPECT_TRUE(gallery.spinner()->isAnimating()) << "until the first layout pass";
    gallery.setGeometry(0, 17, 375, 360);
    gallery.layoutSubviews();
    EXPECT_FALSE(gallery.spinner()->isAnimating());
    EXPECT_TRUE(gallery.spinner()->isHidden());

    platform::ScrollView* scroller = gallery.scrollView();
    EXPECT_EQ(scroller->geometry(), QRect(37, 0, 300, 325)) << "centred on the 375-point phone";
    EXPECT_EQ(scroller->contentSize(), QSize(900, 325));
    QList<int> xs;
    // Each picture is centred in its 300-point page: (300 - 220) / 2 is 40, and every further page
    // adds 300. Vertically, (325 - 330) / 2 in whole points is -2.
    for (platform::ImageView* view : gallery.pictureViews()) {
        xs << view->x();
        EXPECT_EQ(view->size(), QSize(220, 330));
        EXPECT_EQ(view->y(), -2) << "a little above the scroller's top, clipped";
    }
    EXPECT_EQ(xs, (QList<int> {40, 340, 640}));
    EXPECT_EQ(gallery.pageControl()->numberOfPages(), 3);
    EXPECT_FALSE(gallery.pageControl()->isHidden());

    // The page changes halfway: 149 still belongs to page 0 and 150 to page 1. 600 is the last
    // offset, the content's 900 less the visible 300.
    const std::pair<int, int> offsets[] = {{0, 0}, {149, 0}, {150, 1}, {449, 1}, {450, 2}, {600, 2}};
    for (const auto& [offset, page] : offsets) {
        scroller->setContentOffset(QPoint(offset, 0));
        EXPECT_EQ(gallery.pageControl()->currentPage(), page) << offset;
    }

    // Another layout pass places the same three pictures again.
    gallery.layoutSubviews();
    gallery.resize(400, 360);
    EXPECT_EQ(scroller->contentView()->findChildren<platform::ImageView*>().size(), 3);
    EXPECT_EQ(scroller->contentSize(), QSize(900, 325));
}

TEST_F(ImageGalleryTest, OnePictureHidesTheIndicatorAndNoneScrollsNothing)
{
    ImageGallery one(pictures(1));
    one.layoutSubviews();
    EXPECT_EQ(one.pageControl()->numberOfPages(), 1);
    EXPECT_TRUE(one.pageControl()->hidesForSinglePage());

    ImageGallery none({});
    none.layoutSubviews();
    EXPECT_EQ(none.scrollView()->contentSize().width(), 0);
    EXPECT_TRUE(none.pictureViews().isEmpty());
    none.scrollView()->setContentOffset(QPoint(150, 0));
    EXPECT_EQ(none.scrollView()->contentOffset(), QPoint(0, 0));
}

TEST_F(ImageGalleryTest, APictureIsStretchedToTheDisplaySize)
{
    QImage wide(600, 100, QImage::Format_RGB32);
    wide.fill(Qt::red);
    const QImage drawn = ImageGallery::imageWithImageScaledToSize(wide, QSize(220, 330));
    EXPECT_EQ(drawn.size(), QSize(220, 330));
    EXPECT_EQ(QColor(drawn.pixel(0, 0)), QColor(Qt::red));
    // The far corner tells the two apart: kept in proportion, the picture would be only about 37
    // points high.
    EXPECT_EQ(QColor(drawn.pixel(219, 329)), QColor(Qt::red)) << "stretched, not fitted";
}
