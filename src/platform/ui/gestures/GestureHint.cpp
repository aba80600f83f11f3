/*
 * Covers the main window with a dark layer that teaches gestures one after another, each with a
 * moving picture and a caption. One widget, kept in current(), serves all requests: present
 * creates it or, when it is already there, adds to its queue. A tap or key drops the front of
 * m_queue and restarts the picture, and after the last item takes the widget down. The repeating
 * timer just asks for repaints; paintEvent works out the picture from the time since m_shownMSecs,
 * so late frames do not slow it.
 */
#include "platform/ui/gestures/GestureHint.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/SystemIcons.h"
#include "platform/ui/controls/TextDirection.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace platform {
namespace {

constexpr qint64 kLoopMSecs = 1400; // one pass of the moving picture
// At this step one pass of the picture has 1400 / 40 = 35 frames.
constexpr qint64 kFrameMSecs = 40;

// Returned by reference so that callers can replace the pointer; it turns null by itself when the
// window deletes the hint.
QPointer<GestureHint>& current()
{
    static QPointer<GestureHint> hint;
    return hint;
}

// A fingertip with rings around it where it touches.
void paintTouch(QPainter& painter, QPointF at, double pressed)
{
    // The value pressed runs from 0 to 1 and scales the rings alone: at 1 their alphas are 60 and
    // 110, at 0 they vanish, while the fingertip stays at 235.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, int(60 * pressed)));
    painter.drawEllipse(at, 34, 34);
    painter.setBrush(QColor(255, 255, 255, int(110 * pressed)));
    painter.drawEllipse(at, 24, 24);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawEllipse(at, 15, 15);
}

void paintArrow(QPainter& painter, QPointF from, QPointF to)
{
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawLine(from, to);
    // The unit vector along the arrow, so the two ends must differ or this divides by zero. For an
    // arrow from (0, 0) to (140, 0), d is (1, 0), n is (0, 1) and the head's strokes end at (128,
    // 8) and (128, -8).
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    painter.drawLine(to, to - d * 12 + n * 8);
    painter.drawLine(to, to - d * 12 - n * 8);
}

} // namespace

GestureHint::GestureHint(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GestureHint"));
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(19);
    f.setWeight(QFont::DemiBold);
    setFont(f);
    m_shownMSecs = Clock::current().nowMSecs();
    Scheduler::main().every(kFrameMSecs, this, [this] { update(); });
}

void GestureHint::present(const QList<GestureHintKind>& gestures, const QString& key)
{
    Window* window = Window::main();
    // An empty list would put up a layer that tap() could not take down, since tap() does nothing
    // on an empty queue.
    if (!window || gestures.isEmpty())
        return;
    GestureHint* hint = current();
    if (!hint) {
        hint = new GestureHint(window->view());
        current() = hint;
        window->addLayerWidget(hint, WindowLayer::ProgressOverlay, true);
        ModalLayer::setCancelAction(hint, [hint] { return hint->tap(); });
        hint->setFocus();
    }
    // Requests add up: the gesture on show keeps running, and one that is queued twice is shown
    // twice.
    for (GestureHintKind kind : gestures)
        hint->m_queue << Item {kind, key};
    hint->update();
}

GestureHint* GestureHint::visible() { return current() && current()->isVisible() ? current().data() : nullptr; }

bool GestureHint::tapVisible()
{
    GestureHint* hint = visible();
    return hint && hint->tap();
}

QString GestureHint::captionFor(GestureHintKind kind)
{
    switch (kind) {
    case GestureHintKind::SwipeLeft: return uiText("GestureHintSwipeLeft", "Swipe left");
    case GestureHintKind::SwipeRight: return uiText("GestureHintSwipeRight", "Swipe right");
    case GestureHintKind::RotateToLandscape: return uiText("GestureHintRotate", "Turn your device");
    case GestureHintKind::TapPencil: return uiText("GestureHintTapPencil", "Tap the pencil");
    case GestureHintKind::TapInfoButton: return uiText("GestureHintTapInfo", "Tap the info button");
    case GestureHintKind::TapSectionHeader: return uiText("GestureHintTapHeader", "Tap a section header");
    }
    return {};
}

QString GestureHint::caption() const { return captionFor(kind()); }

bool GestureHint::tap()
{
    // Also catches a tap that comes after the last item, before deleteLater has taken effect.
    if (m_queue.isEmpty())
        return false;
    m_queue.removeFirst();
    if (m_queue.isEmpty()) {
        // Without the focus first: hiding would hand it on to a field, which would start editing.
        clearFocus();
        hide();
        deleteLater();
        // Cleared now, so that a present() before the deletion makes a new widget and does not
        // queue on this one.
        if (current() == this)
            current() = nullptr;
        return true;
    }
    m_shownMSecs = Clock::current().nowMSecs();
    update();
    return true;
}

void GestureHint::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        tap();
}

void GestureHint::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
        tap();
    else
        QWidget::keyPressEvent(event);
}

void GestureHint::paintEvent(QPaintEvent*)
{
    if (m_queue.isEmpty())
        return;
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 165));
    // After 3500 ms the remainder is 700, so the phase is 0.5; it stays below 1.
    const double phase = double((Clock::current().nowMSecs() - m_shownMSecs) % kLoopMSecs) / kLoopMSecs;
    // The box's centre lies 20 above the middle. In a height of 600 it spans 170 to 390, the
    // caption 400 to 440 and the line under it 440 to 464.
    const QRectF box(width() / 2.0 - 110, height() / 2.0 - 130, 220, 220);
    paintGesture(painter, box, phase);
    // paintGesture leaves its own pen, and for the info button its font, on the painter, so both
    // are set again.
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRectF(20, box.bottom() + 10, width() - 40, 40), Qt::AlignCenter, caption());
    QFont small = font();
    small.setPixelSize(13);
    small.setWeight(QFont::Normal);
    painter.setFont(small);
    painter.setPen(QColor(255, 255, 255, 180));
    painter.drawText(QRectF(20, box.bottom() + 50, width() - 40, 24), Qt::AlignCenter,
                     uiText("GestureHintContinue", "Tap to continue"));
}

void GestureHint::paintGesture(QPainter& painter, const QRectF& box, double phase) const
{
    const QPointF c = box.center();
    // A cosine ease from 0 to 1: 0.5 after 500 ms and 1 after 1000 ms, then the picture rests for
    // the last 400 ms of the pass.
    const double eased = 0.5 - std::cos(std::min(1.0, phase * 1.4) * M_PI) / 2;
    switch (kind()) {
    case GestureHintKind::SwipeLeft:
    case GestureHintKind::SwipeRight: {
        // For a left swipe the sign is -1, so the finger goes from 70 right of the centre to 70
        // left of it.
        const double sign = kind() == GestureHintKind::SwipeLeft ? -1 : 1;
        const QPointF from = c - QPointF(sign * 70, 0);
        const QPointF to = c + QPointF(sign * 70, 0);
        paintArrow(painter, from + QPointF(0, 50), to + QPointF(0, 50));
        paintTouch(painter, from + (to - from) * eased, 1.0 - 0.5 * eased);
        break;
    }
    case GestureHintKind::RotateToLandscape: {
        // A phone that turns from upright to its side.
        painter.save();
        painter.translate(c);
        // Negative angles turn counter-clockwise on screen. The restore below keeps this turn away
        // from the arc.
        painter.rotate(-90 * eased);
        painter.setPen(QPen(Qt::white, 4));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(-36, -64, 72, 128), 10, 10);
        painter.drawEllipse(QPointF(0, 52), 5, 5);
        painter.restore();
        painter.setPen(QPen(QColor(255, 255, 255, 200), 3, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree: the arc runs from 60 to 120 degrees, across
        // the top.
        painter.drawArc(QRectF(c.x() - 95, c.y() - 95, 190, 190), 60 * 16, 60 * 16);
        break;
    }
    case GestureHintKind::TapPencil:
    case GestureHintKind::TapInfoButton:
    case GestureHintKind::TapSectionHeader: {
        // What to tap, and a fingertip that presses it.
        const QRectF target(c.x() - 28, c.y() - 28, 56, 56);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(Qt::NoBrush);
        if (kind() == GestureHintKind::TapSectionHeader) {
            painter.drawRoundedRect(QRectF(box.left(), c.y() - 18, box.width(), 36), 6, 6);
        } else if (kind() == GestureHintKind::TapInfoButton) {
            painter.drawEllipse(target);
            QFont f = font();
            f.setPixelSize(34);
            f.setFamily(QStringLiteral("serif"));
            painter.setFont(f);
            painter.drawText(target, Qt::AlignCenter, QStringLiteral("i"));
        } else {
            SystemIcons::paint(painter, SystemIcons::Glyph::Compose, target, Qt::white);
        }
        // Rises from 0 to 1 at phase 0.5 and falls back. At phase 0.25 it is 0.5 and the fingertip
        // is (15, 20) from the centre; at 1 it touches the centre.
        const double press = phase < 0.5 ? phase * 2 : (1 - phase) * 2;
        paintTouch(painter, c + QPointF(30, 40) * (1 - press), press);
        break;
    }
    }
}

} // namespace platform
