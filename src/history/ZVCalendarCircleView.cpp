/*
 * Draws a filled circle in the middle of a small widget and, when asked to, the day's text over
 * it; each setter stores its value and schedules a repaint.
 */
#include "history/ZVCalendarCircleView.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"

#include <QPainter>

ZVCalendarCircleView::ZVCalendarCircleView(const QColor& color, QWidget* parent)
    : QWidget(parent)
    , m_color(color)
{
    // The widget is larger than the circle: at factor 1 it is 46 by 38 with a circle 28 across,
    // and both grow by the same factor.
    const double f = ZVScale::factor();
    resize(qRound(46 * f), qRound(38 * f));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The grid's day cells speak for the selection; the circle is only drawn.
    setAccessibleName(QString());
}

void ZVCalendarCircleView::setCircleColor(const QColor& color)
{
    m_color = color;
    update();
}

void ZVCalendarCircleView::setDayText(const QString& text)
{
    m_dayText = text;
    update();
}

void ZVCalendarCircleView::setDayTextShown(bool shown)
{
    m_dayTextShown = shown;
    update();
}

void ZVCalendarCircleView::paintEvent(QPaintEvent*)
{
    const double f = ZVScale::factor();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_color);
    const QPointF centre(width() / 2.0, height() / 2.0);
    p.drawEllipse(centre, 14 * f, 14 * f);
    // The pen was switched off to give the circle no outline, so the text needs its own pen below.
    if (!m_dayTextShown)
        return;
    p.setPen(Qt::white);
    p.setFont(AppLook::helveticaNeue(20 * f));
    p.drawText(QRectF(rect()).translated(0.5, -1), Qt::AlignCenter, m_dayText);
}
