#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>

namespace platform {

enum class GestureState { Possible, Began, Changed, Ended, Cancelled, Failed };

// Watches a view, and whatever lies in it, for one gesture of the mouse standing in for a finger.
// It belongs to the view. Its action is the signal action(): a tap or a swipe sends it once when
// recognized (state Ended); a long press when it begins, as it moves and when it ends. The view's
// own handling of the touches goes on; a recognizer never takes them away.
class GestureRecognizer : public QObject
{
    Q_OBJECT
public:
    explicit GestureRecognizer(QWidget* view);
    ~GestureRecognizer() override;

    QWidget* view() const { return m_view; }
    GestureState state() const { return m_state; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Where the gesture is (began, for a swipe), in a view's coordinates (its own by default).
    QPoint locationInView(const QWidget* view = nullptr) const;

signals:
    void action(platform::GestureRecognizer* recognizer);

protected:
    // The touch in the view's coordinates; time from the platform clock.
    virtual void touchBegan(QPoint at) = 0;
    virtual void touchMoved(QPoint at) = 0;
    virtual void touchEnded(QPoint at) = 0;
    virtual void reset() {}
    void setState(GestureState state);
    void setLocation(QPoint at) { m_location = at; }
    bool isTouching() const { return m_touching; }

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_view;
    GestureState m_state = GestureState::Possible;
    bool m_enabled = true;
    bool m_touching = false;
    QPoint m_location;
    // One mouse event reaches the filter once for each widget it propagates through.
    struct Seen
    {
        int type = 0;
        QPointF global;
        quint64 timestamp = 0;
        bool operator==(const Seen&) const = default;
    } m_lastSeen;
};

} // namespace platform
