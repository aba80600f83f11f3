#pragma once

#include <QAccessibleWidget>

namespace platform {

// The base of this layer's accessible interfaces: a view is reported as showing only while it is
// visible, inside the window (not clipped away by what holds it: a list's rows out of view, a
// control beside a narrow screen) and under no modal layer; a covered view is hidden, and refuses
// every action an assistive tool asks of it, as it refuses the mouse.
class AccessibleView : public QAccessibleWidget
{
public:
    AccessibleView(QWidget* widget, QAccessible::Role role, const QString& name = QString());

    QAccessible::State state() const override;

    // Visible, not clipped away and not covered.
    static bool isShowing(const QWidget* widget);
    // An assistive tool may act on it: enabled, visible and not covered.
    static bool isReachable(const QWidget* widget);
    // Sets invisible for a covered view and offscreen for one that is clipped away.
    static void applyShowing(QAccessible::State& state, const QWidget* widget);

protected:
    bool reachable() const { return isReachable(widget()); }
};

} // namespace platform
