/*
 * Draws the switch and slides its knob to follow the checked state. QAbstractButton holds that
 * state, while m_position is what gets painted and trails it during an animation. A click arrives
 * through the clicked signal, which setChecked() does not emit, so valueChanged comes from the
 * user's path alone; both paths move the knob with moveKnob().
 */
#include "platform/ui/controls/Switch.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

Switch::Switch(QWidget* parent)
    : QAbstractButton(parent)
{
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    resize(defaultSize());
    // The button has already toggled when clicked is emitted, so moveKnob() reads the new state.
    connect(this, &QAbstractButton::clicked, this, [this](bool on) {
        moveKnob(true);
        emit valueChanged(on);
    });
}

void Switch::setOn(bool on, bool animated)
{
    if (on == isChecked())
        return;
    setChecked(on);
    moveKnob(animated);
}

void Switch::setOnTintColor(const QColor& color)
{
    m_onTint = color;
    update();
}

bool Switch::tap()
{
    if (!isEnabled() || !isVisibleTo(window()))
        return false;
    click();
    return true;
}

void Switch::moveKnob(bool animated)
{
    m_animation.finish();
    // Starts from where the knob is drawn now, not from the opposite end.
    const double from = m_position;
    const double to = isChecked() ? 1.0 : 0.0;
    m_animation = Animation::start(this, animated ? Animation::fadeMSecs : 0, [this, from, to](double t) {
        m_position = from + (to - from) * t;
        update();
    });
}

void Switch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = defaultSize();
    const QRectF track(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    const qreal radius = track.height() / 2;
    const QColor offBorder(229, 229, 234);
    QColor on = m_onTint;
    if (!isEnabled())
        on.setAlphaF(0.5);
    // The track fills with the on colour as the knob moves over.
    painter.setPen(QPen(offBorder, 1.5));
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(track.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    if (m_position > 0) {
        QColor fill = on;
        // The fill's opacity grows with the knob: a disabled switch (0.5) halfway over is filled
        // at 0.25.
        fill.setAlphaF(on.alphaF() * m_position);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(track, radius, radius);
    }
    // A 31 high track gives a knob of 27 and a travel of 51 - 27 - 4 = 20, so a gap of 2 stays at
    // either end.
    const qreal knob = track.height() - 4;
    const qreal x = track.left() + 2 + (track.width() - knob - 4) * m_position;
    const QRectF knobRect(x, track.top() + 2, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(knobRect.translated(0, 1.5));
    painter.setBrush(isDown() ? QColor(245, 245, 245) : QColor(Qt::white));
    painter.setPen(QPen(QColor(0, 0, 0, 25), 0.5));
    painter.drawEllipse(knobRect);
    if (hasFocus()) {
        painter.setPen(QPen(on, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(track.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    }
}

} // namespace platform
