/*
 * Shows pictures as the pages of a ScrollView and keeps the current index, the page counter and
 * the scroll offset in step. A turn by the user scrolls first, and scrollEnded() then moves
 * m_index and emits didScrollToIndex. setCurrentIndex() writes m_index before it scrolls, so
 * scrollEnded() finds nothing new and stays silent. layoutPages() derives the geometry from
 * m_index and the widget's size, and runs again when the pictures, the counter's visibility or the
 * size change.
 */
#include "platform/ui/controls/ImagePagerView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/PictureTurnKeys.h"
#include "platform/ui/controls/ScrollView.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"

#include <QKeyEvent>

#include <algorithm>

namespace platform {

ImagePagerView::ImagePagerView(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new ScrollView(this))
    , m_pageControl(new PageControl(this))
    , m_tap(new TapGestureRecognizer(m_scroll))
{
    setFocusPolicy(Qt::StrongFocus);
    m_scroll->setPagingEnabled(true);
    // The pager takes the keys, so a key turns whole pictures and tells as a drag does.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_pageControl->setFocusPolicy(Qt::NoFocus);
    m_pageControl->setHidesForSinglePage(true);
    connect(m_scroll, &ScrollView::didEndScrolling, this, &ImagePagerView::scrollEnded);
    // The code here writes m_index before it sets the counter's page, so a valueChanged that
    // merely echoes it starts no second scroll.
    connect(m_pageControl, &PageControl::valueChanged, this, [this](int page) {
        if (page != m_index)
            m_scroll->scrollToPage(page, true);
    });
    // A drag of more than a few points is no tap (the recognizer fails it).
    connect(m_tap, &GestureRecognizer::action, this, [this] { tapImage(); });
}

void ImagePagerView::setImageNames(const QStringList& images)
{
    qDeleteAll(m_pages);
    m_pages.clear();
    m_images = images;
    for (const QString& image : images) {
        auto* page = new ImageView(m_scroll->contentView());
        page->setContentMode(m_mode);
        page->setImageName(image);
        // A child made after its parent is visible stays hidden until it is shown.
        page->show();
        m_pages << page;
    }
    m_pageControl->setNumberOfPages(int(images.size()));
    // Index 5 with three new pictures becomes 2; with none it becomes 0, as the inner max keeps
    // the upper limit from being -1.
    m_index = std::clamp(m_index, 0, std::max(0, int(images.size()) - 1));
    layoutPages();
}

void ImagePagerView::setImageContentMode(ContentMode mode)
{
    m_mode = mode;
    for (ImageView* page : std::as_const(m_pages))
        page->setContentMode(mode);
}

void ImagePagerView::setHidesPageControl(bool hides)
{
    m_hidesPageControl = hides;
    layoutPages();
}

void ImagePagerView::setCurrentIndex(int index, bool animated)
{
    if (index < 0 || index >= numberOfImages())
        return;
    m_index = index;
    m_pageControl->setCurrentPage(index);
    m_scroll->scrollToPage(index, animated);
}

QString ImagePagerView::currentImageName() const { return m_images.value(m_index); }

QString ImagePagerView::pageText() const
{
    return uiText("PictureOf", "picture %1 of %2").arg(m_index + 1).arg(numberOfImages());
}

bool ImagePagerView::swipe(bool forward)
{
    // m_index moves only when a scroll has ended, so a swipe made before that has the same target.
    const int target = m_index + (forward ? 1 : -1);
    if (target < 0 || target >= numberOfImages())
        return false;
    m_scroll->scrollToPage(target, true);
    // Without animations the scroll has ended already; otherwise its end tells.
    if (m_scroll->currentPage() == target && m_index != target)
        scrollEnded();
    return true;
}

void ImagePagerView::tapImage()
{
    if (numberOfImages() > 0)
        emit didSelectImageAtIndex(m_index);
}

void ImagePagerView::scrollEnded()
{
    const int page = m_scroll->currentPage();
    // Covers a drag that falls back to its own page, and a second call for a turn already told.
    if (page == m_index)
        return;
    // Set before the signal, so a slot that asks for currentIndex() gets the new page.
    m_index = page;
    m_pageControl->setCurrentPage(page);
    emit didScrollToIndex(page);
}

void ImagePagerView::layoutPages()
{
    const bool counter = !m_hidesPageControl && numberOfImages() > 1;
    const int counterHeight = counter ? PageControl::defaultHeight : 0;
    m_pageControl->setVisible(counter);
    m_pageControl->setGeometry(0, height() - counterHeight, width(), counterHeight);
    const QSize page(width(), height() - counterHeight);
    m_scroll->setGeometry(QRect(QPoint(0, 0), page));
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setGeometry(QRect(QPoint(i * page.width(), 0), page));
    m_scroll->setContentSize(QSize(page.width() * std::max(1, numberOfImages()), page.height()));
    // Offsets are in pixels, so a new width needs a new one: index 2 moves from 600 to 800 when
    // pages grow from 300 to 400 wide.
    m_scroll->setContentOffset(QPoint(m_index * page.width(), 0));
}

void ImagePagerView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutPages();
}

void ImagePagerView::keyPressEvent(QKeyEvent* event)
{
    // Keys not handled here go to the base class, which leaves them for the parent widget.
    if (!PictureTurnKeys::handle(event, [this](bool forward) { swipe(forward); }, [this] { tapImage(); }))
        QWidget::keyPressEvent(event);
}

} // namespace platform
