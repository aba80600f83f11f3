#pragma once

#include "platform/ui/app/Animation.h"

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace platform {

// A view that shows part of a larger content view and scrolls it by dragging, the mouse wheel and
// the arrow keys. With paging on, a scroll comes to rest on a whole page (the view's size): a
// drag of a fifth of a page or more turns to the neighbour. The offset never leaves the content.
// didScroll is emitted at every change of the offset, didEndScrolling when a drag or an animated
// scroll has come to rest.
class ScrollView : public QWidget
{
    Q_OBJECT
public:
    explicit ScrollView(QWidget* parent = nullptr);

    // What is scrolled: put the content's widgets into it. Its size is the content size.
    QWidget* contentView() const { return m_content; }
    QSize contentSize() const { return m_content->size(); }
    void setContentSize(QSize size);
    QPoint contentOffset() const { return m_offset; }
    void setContentOffset(QPoint offset, bool animated = false);
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { m_scrollEnabled = enabled; }
    bool isDragging() const { return m_dragging; }

    // Pages across (or down, for content that only scrolls down).
    int numberOfPages() const;
    int currentPage() const;
    bool scrollToPage(int page, bool animated = true);

    // The user's drag, as the mouse does it: moves the content with the pointer by delta, then
    // lets go (a page view comes to rest on a page).
    void drag(QPoint delta);

signals:
    void didScroll();
    void didEndScrolling();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPoint clampedOffset(QPoint offset) const;
    bool scrollsAcross() const;
    int pageLength() const;
    void moveContent(QPoint offset);
    void endDrag(QPoint start);

    QWidget* m_content;
    QPoint m_offset;
    bool m_paging = false;
    bool m_scrollEnabled = true;
    bool m_dragging = false;
    QPoint m_pressPoint;
    QPoint m_pressOffset;
    Animation m_animation;
};

} // namespace platform
