#pragma once

#include "platform/ui/controls/ContentMode.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace platform {

class ImageView;
class PageControl;
class ScrollView;
class TapGestureRecognizer;

// Pictures side by side, one page each, turned by a drag (or the arrow keys); a tap on the picture
// tells which one was tapped. The page counter below them can be hidden. What the user does tells
// (didScrollToIndex once a turn has come to rest on another picture, didSelectImageAtIndex); what
// the program sets (setCurrentIndex) tells nothing. To accessibility a slider over the pictures
// ("picture 2 of 10"): increase and decrease turn, press taps.
class ImagePagerView : public QWidget
{
    Q_OBJECT
public:
    explicit ImagePagerView(QWidget* parent = nullptr);

    // The pictures by resource name, one page each.
    void setImageNames(const QStringList& names);
    QStringList imageNames() const { return m_images; }
    int numberOfImages() const { return int(m_images.size()); }
    ContentMode imageContentMode() const { return m_mode; }
    void setImageContentMode(ContentMode mode);
    bool hidesPageControl() const { return m_hidesPageControl; }
    void setHidesPageControl(bool hides);

    int currentIndex() const { return m_index; }
    void setCurrentIndex(int index, bool animated = false);
    QString currentImageName() const;
    QString pageText() const; // "picture 2 of 10"

    // The user's swipe to the next (forward) or the previous picture; false at either end.
    bool swipe(bool forward);
    // The user's tap on the picture shown.
    void tapImage();

    ScrollView* scrollView() const { return m_scroll; }

signals:
    void didScrollToIndex(int index);
    void didSelectImageAtIndex(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void layoutPages();
    void scrollEnded();

    QStringList m_images;
    QList<ImageView*> m_pages;
    ScrollView* m_scroll;
    PageControl* m_pageControl;
    TapGestureRecognizer* m_tap;
    ContentMode m_mode = ContentMode::ScaleAspectFit;
    bool m_hidesPageControl = false;
    int m_index = 0;
};

} // namespace platform
