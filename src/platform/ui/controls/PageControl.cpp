/*
 * Draws a centred row of dots and steps through the pages by mouse or arrow keys. Both kinds of
 * input go through turnPage(), the one place that emits valueChanged. The program's setters clamp
 * and repaint silently, so the current page stays within the page count, or at 0 when there are no
 * pages.
 */
#include "platform/ui/controls/PageControl.h"

#include "platform/foundation/Bundle.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

constexpr qreal kDot = 7;
constexpr qreal kPitch = 16; // from one dot's centre to the next

} // namespace

PageControl::PageControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
}

void PageControl::setNumberOfPages(int pages)
{
    m_pages = std::max(0, pages);
    // Going from 5 pages to 3 moves current page 4 to 2. The inner max keeps the upper limit from
    // falling below the lower one when there are no pages.
    m_current = std::clamp(m_current, 0, std::max(0, m_pages - 1));
    update();
    updateGeometry();
}

void PageControl::setCurrentPage(int page)
{
    m_current = std::clamp(page, 0, std::max(0, m_pages - 1));
    update();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSingle = hides;
    update();
}

void PageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_dot = color;
    update();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentDot = color;
    update();
}

bool PageControl::turnPage(bool forward)
{
    const int page = m_current + (forward ? 1 : -1);
    if (!isEnabled() || page < 0 || page >= m_pages)
        return false;
    // Stored before the signal, so a slot that reads currentPage() gets the new page.
    m_current = page;
    update();
    emit valueChanged(page);
    return true;
}

QString PageControl::pageText() const
{
    return uiText("PageOfPages", "page %1 of %2").arg(m_current + 1).arg(m_pages);
}

// Half a pitch is left at both ends: 5 pages ask for 96 points.
QSize PageControl::sizeHint() const { return QSize(int(std::max(1, m_pages) * kPitch + kPitch), defaultHeight); }

QPointF PageControl::dotCentre(int page) const
{
    // Three pages in a width of 100 put the dots at 34, 50 and 66.
    const qreal first = width() / 2.0 - (m_pages - 1) * kPitch / 2;
    return QPointF(first + page * kPitch, height() / 2.0);
}

void PageControl::paintEvent(QPaintEvent*)
{
    // Only the drawing is left out; the widget keeps its place in the layout.
    if (m_pages == 0 || (m_pages == 1 && m_hidesForSingle))
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_pages; ++page) {
        painter.setBrush(page == m_current ? m_currentDot : m_dot);
        const QPointF c = dotCentre(page);
        painter.drawEllipse(QRectF(c.x() - kDot / 2, c.y() - kDot / 2, kDot, kDot));
    }
}

void PageControl::mouseReleaseEvent(QMouseEvent* event)
{
    // The distance from the current dot does not matter: a click on a far dot still turns one
    // page.
    if (event->button() == Qt::LeftButton && m_pages > 0)
        turnPage(event->position().x() > dotCentre(m_current).x());
}

void PageControl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Right)
        turnPage(true);
    else if (event->key() == Qt::Key_Left)
        turnPage(false);
    else
        QWidget::keyPressEvent(event);
}

} // namespace platform
