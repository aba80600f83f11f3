/*
 * Turns the application's mouse events into touches on one view. An event filter on the
 * application sees presses, moves and releases before the widgets do, drops those outside the view
 * and hands the rest, in the view's coordinates, to touchBegan(), touchMoved() and touchEnded().
 * Subclasses answer through setState(), which sends action() for Began, Changed and Ended but
 * stays silent for the other states.
 */
#include "platform/ui/gestures/GestureRecognizer.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform {

GestureRecognizer::GestureRecognizer(QWidget* view)
    : QObject(view)
    , m_view(view)
{
    qApp->installEventFilter(this);
}

GestureRecognizer::~GestureRecognizer()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

void GestureRecognizer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    // Clearing m_touching makes the filter ignore the rest of this touch, so no touchEnded()
    // follows. Cancelled is set just for a gesture that had already begun.
    if (!enabled && m_touching) {
        m_touching = false;
        if (m_state == GestureState::Began || m_state == GestureState::Changed)
            setState(GestureState::Cancelled);
        reset();
    }
}

QPoint GestureRecognizer::locationInView(const QWidget* view) const
{
    if (!view || !m_view || view == m_view)
        return m_location;
    // The way leads through the window of the watched view, so the other view must lie in that
    // same window.
    return view->mapFrom(m_view->window(), m_view->mapTo(m_view->window(), m_location));
}

void GestureRecognizer::setState(GestureState state)
{
    m_state = state;
    if (state == GestureState::Began || state == GestureState::Changed || state == GestureState::Ended)
        emit action(this);
}

bool GestureRecognizer::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove
        && type != QEvent::MouseButtonRelease)
        return false;
    auto* target = qobject_cast<QWidget*>(watched);
    if (!m_enabled || !m_view || !target || (target != m_view && !m_view->isAncestorOf(target))
        || !m_view->isVisible() || !m_view->isEnabled())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The second press of a double click arrives as its own event type; counting it as a press
    // lets quick taps each start a touch.
    const Seen seen {int(type == QEvent::MouseButtonDblClick ? QEvent::MouseButtonPress : type), mouse->globalPosition(),
                     mouse->timestamp()};
    if (seen == m_lastSeen)
        return false;
    m_lastSeen = seen;
    const QPoint at = target->mapTo(m_view, mouse->position().toPoint());
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (mouse->button() != Qt::LeftButton)
            break;
        // Both fields are set before touchBegan() because a subclass may read them from there on,
        // and reset() first clears what an earlier touch left, such as a running timer.
        m_touching = true;
        m_state = GestureState::Possible;
        reset();
        touchBegan(at);
        break;
    case QEvent::MouseMove:
        if (m_touching && (mouse->buttons() & Qt::LeftButton))
            touchMoved(at);
        break;
    case QEvent::MouseButtonRelease:
        if (!m_touching || mouse->button() != Qt::LeftButton)
            break;
        m_touching = false;
        touchEnded(at);
        break;
    default: break;
    }
    return false;
}

} // namespace platform
