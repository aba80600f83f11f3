/*
 * Turns finger movements into Qt mouse events sent straight to a widget. A press picks the target
 * and stores it in a shared record; moves and the release read that record, so they must follow a
 * press, and only one touch can be under way at a time.
 */
#include "support/Touches.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

namespace tolvane::test {
namespace {

struct Press
{
    // Becomes null if handling an event deletes the widget; the rest of the touch is then dropped.
    QPointer<QWidget> target;
    QWidget* origin = nullptr; // the widget whose points the test gives
};

Press& press()
{
    static Press p;
    return p;
}

void send(QEvent::Type type, QPoint at)
{
    Press& p = press();
    if (!p.target)
        return;
    // Points are given in the origin's coordinates, so they are converted even when the finger has
    // left the target.
    const QPointF local = p.target->mapFrom(p.origin, QPointF(at));
    // Qt reports the buttons still down after the event: none at a release. A move names no button
    // as its cause.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, local, p.target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(p.target, &event);
}

} // namespace

void touchPress(QWidget* widget, QPoint at)
{
    QWidget* target = widget->childAt(at);
    press() = Press {target ? target : widget, widget};
    send(QEvent::MouseButtonPress, at);
}

void touchMove(QPoint at) { send(QEvent::MouseMove, at); }

void touchRelease(QPoint at)
{
    send(QEvent::MouseButtonRelease, at);
    press() = {};
}

void touchSwipe(QWidget* widget, platform::SwipeDirection direction, int distance)
{
    const QPoint start = widget->rect().center();
    QPoint step;
    switch (direction) {
    case platform::SwipeDirection::Right: step = QPoint(1, 0); break;
    case platform::SwipeDirection::Left: step = QPoint(-1, 0); break;
    case platform::SwipeDirection::Up: step = QPoint(0, -1); break;
    case platform::SwipeDirection::Down: step = QPoint(0, 1); break;
    }
    touchPress(widget, start);
    // Multiplying before dividing makes the last move reach the full distance: 50 gives 12, 25, 37
    // and 50.
    for (int i = 1; i <= 4; ++i)
        touchMove(start + step * (distance * i / 4));
    touchRelease(start + step * distance);
}

void touchLongPress(platform::ManualClock& clock, QWidget* widget, QPoint at, qint64 msecs)
{
    touchPress(widget, at);
    // Time passes between press and release, so timers on this clock run out while the finger is
    // down.
    clock.advance(msecs);
    touchRelease(at);
}

} // namespace tolvane::test
