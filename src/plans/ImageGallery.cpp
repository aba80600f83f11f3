/*
 * Shows a set of pictures as pages of a horizontal scroller. The constructor scales the pictures
 * and creates their views, while a resize runs the layout pass, which places the views and stops
 * the spinner. Scroller and page indicator are connected both ways: scrolling updates the current
 * page, and choosing a page scrolls to it.
 */
#include "plans/ImageGallery.h"

#include "core/TextFormat.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/ScrollView.h"

#include <QPainter>

#include <cmath>

using platform::uiText;

namespace {

// Left edge of the scroller inside the gallery: fixed on a tablet, otherwise half the screen width
// less half of the scroller's 300.
int scrollerX()
{
    const platform::Device& device = platform::Device::current();
    if (device.isPad())
        return 201;
    return int(device.applicationFrame().width() / 2.0 - 150); // cut toward zero: 10, 37, 57
}

} // namespace

ImageGallery::ImageGallery(const QList<QImage>& images, QWidget* parent)
    : QWidget(parent)
    , m_images(images)
    , m_scrollView(new platform::ScrollView(this))
    , m_pageControl(new platform::PageControl(this))
    , m_spinner(new platform::ActivityIndicatorView(platform::ActivityIndicatorStyle::WhiteLarge, this))
{
    setGeometry(10, 10, kScrollerSize.width(), kScrollerSize.height());
    setAccessibleName(uiText("Screenshots", "Screenshots"));

    const int x = scrollerX();
    // Centred under the pictures: a page indicator off to one side would not read as theirs.
    m_pageControl->setGeometry(x + 50, 300, 200, 25);
    m_pageControl->setHidesForSinglePage(true);
    m_pageControl->setPageIndicatorTintColor(Qt::darkGray);
    m_pageControl->setCurrentPageIndicatorTintColor(Qt::lightGray);
    m_pageControl->setAccessibleName(uiText("ScreenshotPage", "Screenshot"));

    m_scrollView->setGeometry(x, 0, kScrollerSize.width(), kScrollerSize.height());
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setAttribute(Qt::WA_TranslucentBackground);
    connect(m_scrollView, &platform::ScrollView::didScroll, this, &ImageGallery::scrollViewDidScroll);
    // The page indicator turns the pages too.
    connect(m_pageControl, &platform::PageControl::valueChanged, this,
            [this](int page) { m_scrollView->scrollToPage(page, true); });

    m_spinner->setGeometry(135, 150, 25, 25);
    // Runs until the first layout pass, when handleImages stops it.
    m_spinner->startAnimating();

    // The pages, once: each picture redrawn at its display size.
    for (qsizetype i = 0; i < m_images.size(); ++i) {
        auto* view = new platform::ImageView(m_scrollView->contentView());
        // Scaling happens once here, so later layout passes only move views.
        view->setImage(imageWithImageScaledToSize(m_images.at(i), kPictureSize));
        view->setAccessibilityLabel(TextFormat::fill(uiText("ScreenshotOf", "Screenshot %@ of %@"),
                                                     {QString::number(i + 1), QString::number(m_images.size())}));
        m_pictureViews << view;
    }
}

void ImageGallery::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void ImageGallery::layoutSubviews()
{
    // The indicator lies on top.
    m_scrollView->raise();
    // Each raise puts a widget above the previous one, so this order leaves the scroller at the
    // bottom and the page indicator on top.
    m_spinner->raise();
    m_pageControl->raise();
    m_pageControl->setNumberOfPages(int(m_images.size()));
    handleImages();
}

// Gives each picture a page as wide as the scroller and centres it there. At a width of 300 the
// 220-wide pictures start at 40, 340 and 640, and three of them make the content 900 wide.
// Positions are computed from zero, so repeated passes give the same result.
void ImageGallery::handleImages()
{
    const int w = m_scrollView->width();
    const int h = m_scrollView->height();
    int x = 0;
    for (platform::ImageView* view : std::as_const(m_pictureViews)) {
        view->setGeometry(x + (w - kPictureSize.width()) / 2, (h - kPictureSize.height()) / 2, kPictureSize.width(),
                          kPictureSize.height());
        x += w;
    }
    m_scrollView->setContentSize(QSize(x, h));
    m_spinner->stopAnimating();
}

void ImageGallery::scrollViewDidScroll()
{
    const double w = m_scrollView->width();
    if (w <= 0)
        return;
    const double o = m_scrollView->contentOffset().x();
    // The page changes at the halfway point: with a width of 300, offset 149 gives page 0 and
    // offset 150 gives page 1. The floor matters at the start, where offset 0 gives -0.5; a plain
    // cast would cut that to 0 and report page 1.
    m_pageControl->setCurrentPage(int(std::floor((o - w / 2) / w) + 1));
}

QImage ImageGallery::imageWithImageScaledToSize(const QImage& image, QSize size)
{
    QImage result(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show through transparent parts of the
    // picture.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(QPoint(0, 0), size), image);
    // Painting must be finished before the image is handed out.
    painter.end();
    return result;
}
