#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {

enum class GestureHintKind { SwipeLeft, SwipeRight, RotateToLandscape, TapPencil, TapInfoButton, TapSectionHeader };

// The one-time gesture hint: a picture of a gesture with a line of text over the whole window,
// until the user taps it; several gestures show one after another, and hints asked for while one
// is shown follow it. Nothing under it takes a touch meanwhile. Whether a hint was shown before
// is the caller's to remember (under its key). The picture moves on the platform clock.
class GestureHint : public QWidget
{
    Q_OBJECT
public:
    // Shows the gestures over the main window, in order, under the caller's key.
    static void present(const QList<GestureHintKind>& gestures, const QString& key);
    // The hint on screen, or none.
    static GestureHint* visible();
    // The user's tap on the hint on screen: the next gesture, or the hint goes; false for none.
    static bool tapVisible();

    GestureHintKind kind() const { return m_queue.first().kind; }
    QString key() const { return m_queue.first().key; }
    QString caption() const;
    static QString captionFor(GestureHintKind kind);
    int remaining() const { return int(m_queue.size()); }

    bool tap();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Item
    {
        GestureHintKind kind;
        QString key;
    };
    explicit GestureHint(QWidget* parent);
    void paintGesture(QPainter& painter, const QRectF& box, double phase) const;

    QList<Item> m_queue;
    qint64 m_shownMSecs = 0;
};

} // namespace platform
