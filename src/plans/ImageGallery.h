#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace platform {
class ActivityIndicatorView;
class ImageView;
class PageControl;
class ScrollView;
} // namespace platform

// The screenshots of an extra: one picture per page in a horizontally paged scroller, a page
// indicator below them and a spinner that turns until the pages are laid out. The picture views are
// made once, with the gallery; every layout pass only places them.
class ImageGallery : public QWidget
{
    Q_OBJECT
public:
    static constexpr QSize kPictureSize {220, 330};
    static constexpr QSize kScrollerSize {300, 325};

    // The gallery at (10, 10, 300, 325); its owner gives it a frame of its own afterwards.
    explicit ImageGallery(const QList<QImage>& images, QWidget* parent = nullptr);

    const QList<QImage>& images() const { return m_images; }
    platform::ScrollView* scrollView() const { return m_scrollView; }
    platform::PageControl* pageControl() const { return m_pageControl; }
    platform::ActivityIndicatorView* spinner() const { return m_spinner; }
    QList<platform::ImageView*> pictureViews() const { return m_pictureViews; }

    // The layout pass: the parts in place, the pages laid out (handleImages), the spinner stopped.
    void layoutSubviews();
    // The scroller moved: the page indicator follows at half a page.
    void scrollViewDidScroll();

    // The picture redrawn at that size at scale 1, stretched whatever its proportions.
    static QImage imageWithImageScaledToSize(const QImage& image, QSize size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void handleImages();

    QList<QImage> m_images;
    platform::ScrollView* m_scrollView;
    platform::PageControl* m_pageControl;
    platform::ActivityIndicatorView* m_spinner;
    QList<platform::ImageView*> m_pictureViews;
};
