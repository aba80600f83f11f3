/*
 * Draws a ring of twelve spokes whose opacity falls off round the circle, and turns it by moving a
 * phase counter from a repeating call on the main scheduler. Starting shows the widget and
 * registers that call, stopping cancels it; painting reads only the phase, colour and size.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Animation.h"

#include <QPainter>

namespace platform {

ActivityIndicatorView::ActivityIndicatorView(ActivityIndicatorStyle style, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_color(style == ActivityIndicatorStyle::Gray ? QColor(128, 128, 128) : QColor(Qt::white))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(uiText("ActivityInProgress", "In progress"));
    resize(sizeHint());
    setVisible(!m_hidesWhenStopped);
}

// The repeating call captures this, so it is cancelled with the widget.
ActivityIndicatorView::~ActivityIndicatorView() { Scheduler::main().cancel(m_timer); }

void ActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While turning, only the flag changes; stopAnimating() applies it.
    if (!m_animating)
        setVisible(!hides);
}

void ActivityIndicatorView::startAnimating()
{
    if (m_animating)
        return;
    // Set before the animation check, so isAnimating() is true even when no call is registered and
    // m_timer stays 0.
    m_animating = true;
    show();
    if (!Animation::enabled())
        return; // tests: a still picture, and no repeating call for the clock to run
    m_timer = Scheduler::main().every(80, this, [this] {
        m_phase = (m_phase + 1) % 12;
        update();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    if (!m_animating)
        return;
    m_animating = false;
    Scheduler::main().cancel(m_timer);
    m_timer = 0;
    if (m_hidesWhenStopped)
        hide();
    update();
}

QSize ActivityIndicatorView::sizeHint() const
{
    return m_style == ActivityIndicatorStyle::WhiteLarge ? QSize(37, 37) : QSize(20, 20);
}

void ActivityIndicatorView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = std::min(width(), height()) / 2.0;
    const qreal spokeWidth = std::max(2.0, radius / 6);
    painter.translate(width() / 2.0, height() / 2.0);
    for (int i = 0; i < 12; ++i) {
        painter.save();
        painter.rotate(i * 30.0);
        QColor c = m_color;
        // Adding 12 keeps the remainder from going negative. At phase 3, spoke 3 has alpha 1.0,
        // spoke 4 has 0.93 and spoke 2 has 0.23.
        c.setAlphaF(1.0 - ((i - m_phase + 12) % 12) * 0.07);
        painter.setBrush(c);
        painter.drawRoundedRect(QRectF(-spokeWidth / 2, -radius, spokeWidth, radius / 2), spokeWidth / 2,
                                spokeWidth / 2);
        painter.restore();
    }
}

} // namespace platform
