/*
 * Scrolls by moving a child widget to the negative of the offset inside this widget, which clips
 * it. Drag, wheel, keys and program calls all clamp their target with clampedOffset() and end in
 * moveContent(), which stores the offset and emits didScroll. Paging works along one axis, chosen
 * by scrollsAcross(), and rests on a page through scrollToPage(). didEndScrolling comes from an
 * animation's end or from a drag without paging.
 */
#include "platform/ui/controls/ScrollView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

namespace platform {
namespace {

constexpr double kPageTurnShare = 0.2; // of a page: a drag this long turns it
constexpr int kLineStep = 40;          // points per wheel notch or arrow key without paging

} // namespace

ScrollView::ScrollView(QWidget* parent)
    : QWidget(parent)
    , m_content(new QWidget(this))
{
    m_content->setObjectName(QStringLiteral("ScrollContent"));
    setFocusPolicy(Qt::StrongFocus);
}

void ScrollView::setContentSize(QSize size)
{
    m_content->resize(size.expandedTo(QSize(0, 0)));
    // Smaller content can pull the offset back: at offset 480 in a 320 wide view, shrinking the
    // content to 600 leaves 280.
    moveContent(clampedOffset(m_offset));
}

QPoint ScrollView::clampedOffset(QPoint offset) const
{
    // Content smaller than the view has no room to scroll, so that axis stays at 0.
    const QSize room = (contentSize() - size()).expandedTo(QSize(0, 0));
    return QPoint(std::clamp(offset.x(), 0, room.width()), std::clamp(offset.y(), 0, room.height()));
}

// Down is chosen only when the content fits in width and overflows in height; content larger both
// ways pages across.
bool ScrollView::scrollsAcross() const { return contentSize().width() > width() || contentSize().height() <= height(); }

// Never 0, since the page sums divide by it.
int ScrollView::pageLength() const { return std::max(1, scrollsAcross() ? width() : height()); }

void ScrollView::moveContent(QPoint offset)
{
    // The widget's position is compared too, so a content widget moved by other code is put back.
    if (offset == m_offset && m_content->pos() == -offset)
        return;
    m_offset = offset;
    m_content->move(-offset);
    update();
    emit didScroll();
}

void ScrollView::setContentOffset(QPoint offset, bool animated)
{
    // Ends a running scroll first, so that two never move the content at once.
    m_animation.finish();
    const QPoint target = clampedOffset(offset);
    if (!animated) {
        moveContent(target);
        return;
    }
    const QPoint from = m_offset;
    m_animation = Animation::start(
        this, Animation::fadeMSecs,
        [this, from, target](double t) { moveContent(from + (target - from) * t); },
        [this] {
            update();
            emit didEndScrolling();
        });
}

int ScrollView::numberOfPages() const
{
    const int length = scrollsAcross() ? contentSize().width() : contentSize().height();
    // Rounds up: content of 800 in a view of 320 makes 3 pages.
    return std::max(1, (length + pageLength() - 1) / pageLength());
}

int ScrollView::currentPage() const
{
    const int offset = scrollsAcross() ? m_offset.x() : m_offset.y();
    // Half a page is added to find the nearest one: with pages of 320, offset 150 is page 0 and
    // 170 is page 1.
    return std::clamp((offset + pageLength() / 2) / pageLength(), 0, numberOfPages() - 1);
}

bool ScrollView::scrollToPage(int page, bool animated)
{
    if (page < 0 || page >= numberOfPages())
        return false;
    const int at = page * pageLength();
    setContentOffset(scrollsAcross() ? QPoint(at, m_offset.y()) : QPoint(m_offset.x(), at), animated);
    return true;
}

void ScrollView::drag(QPoint delta)
{
    if (!m_scrollEnabled)
        return;
    m_animation.finish();
    const QPoint start = m_offset;
    // Set before the move, so that listeners to didScroll see isDragging() as true.
    m_dragging = true;
    moveContent(clampedOffset(start - delta));
    endDrag(start);
}

void ScrollView::endDrag(QPoint start)
{
    m_dragging = false;
    if (!m_paging) {
        update();
        emit didEndScrolling();
        return;
    }
    // A long enough drag turns to the next page that way; a short one goes back.
    const int moved = scrollsAcross() ? m_offset.x() - start.x() : m_offset.y() - start.y();
    // With pages of 320 a drag of 64 turns one page and one of 700 turns two. A shorter drag keeps
    // this page, and the scroll below brings the content back to it.
    const int from = (scrollsAcross() ? start.x() : start.y()) / pageLength();
    int page = from;
    if (moved >= pageLength() * kPageTurnShare)
        page = from + std::max(1, moved / pageLength());
    else if (-moved >= pageLength() * kPageTurnShare)
        page = from - std::max(1, -moved / pageLength());
    scrollToPage(std::clamp(page, 0, numberOfPages() - 1), true);
}

// A larger view leaves less room to scroll, so the offset is clamped again.
void ScrollView::resizeEvent(QResizeEvent*) { moveContent(clampedOffset(m_offset)); }

void ScrollView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_scrollEnabled)
        return;
    m_animation.finish();
    m_dragging = true;
    m_pressPoint = event->position().toPoint();
    m_pressOffset = m_offset;
}

void ScrollView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    // Measured from the press and not from the last move, so the content meets the pointer again
    // after being held at an edge.
    moveContent(clampedOffset(m_pressOffset - (event->position().toPoint() - m_pressPoint)));
}

void ScrollView::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    endDrag(m_pressOffset);
}

void ScrollView::wheelEvent(QWheelEvent* event)
{
    if (!m_scrollEnabled)
        return;
    const QPoint notches = event->angleDelta() / 120;
    // Turning the wheel up gives positive notches and must lower the offset. Across, a sideways
    // wheel counts first and an ordinary one serves otherwise.
    int step = scrollsAcross() ? -(notches.x() != 0 ? notches.x() : notches.y()) : -notches.y();
    if (step == 0) {
        // Lets a parent widget use a wheel event that makes no step here.
        event->ignore();
        return;
    }
    event->accept();
    if (m_paging) {
        scrollToPage(std::clamp(currentPage() + step, 0, numberOfPages() - 1), true);
        return;
    }
    const QPoint by = scrollsAcross() ? QPoint(step * kLineStep, 0) : QPoint(0, step * kLineStep);
    // Moves at once, so didScroll is emitted but not didEndScrolling.
    setContentOffset(m_offset + by, false);
}

void ScrollView::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Right:
    case Qt::Key_Down: step = 1; break;
    // A page counted in line steps: 320 gives 8 steps of 40.
    case Qt::Key_PageUp: step = -pageLength() / kLineStep; break;
    case Qt::Key_PageDown: step = pageLength() / kLineStep; break;
    default: QWidget::keyPressEvent(event); return;
    }
    if (!m_scrollEnabled)
        return;
    if (m_paging) {
        // With paging only the direction of the step counts, so an arrow key turns one page as
        // well.
        scrollToPage(std::clamp(currentPage() + (step > 0 ? 1 : -1), 0, numberOfPages() - 1), true);
        return;
    }
    const QPoint by = scrollsAcross() ? QPoint(step * kLineStep, 0) : QPoint(0, step * kLineStep);
    setContentOffset(m_offset + by, false);
}

} // namespace platform
