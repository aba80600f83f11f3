/*
 * Draws a small title tag that sizes itself: setTitle() measures the text and resizes, and
 * paintEvent() fills whatever size results.
 */
#include "core/graph/ZVGraphViewGoalLabel.h"

#include "core/graph/GraphStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

ZVGraphViewGoalLabel::ZVGraphViewGoalLabel(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFont(GraphStyle::font(11));
    resize(100, kHeight);
}

void ZVGraphViewGoalLabel::setTitle(const QString& title)
{
    m_title = title;
    setAccessibleName(title);
    // Rounded up so that no fraction of the text is cut: a title 40.3 wide gives 41 + 12 = 53,
    // with the text starting 6 from the left.
    resize(int(std::ceil(QFontMetricsF(font()).horizontalAdvance(title))) + 12, kHeight);
    update();
}

void ZVGraphViewGoalLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(GraphStyle::accentColor());
    painter.drawRoundedRect(QRectF(rect()), 4, 4);
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(QRectF(6, 2, width() - 6, height() - 4), Qt::AlignLeft | Qt::AlignVCenter, m_title);
}
