/*
 * Draws a speech bubble whose text is fitted once, in the constructor, to the frame it is given;
 * later only the opacity changes. It starts at opacity 0, so nothing shows until setOpacity()
 * raises it. The frame's height must hold body and arrow, as paintEvent() uses fixed heights.
 */
#include "core/graph/ZVGraphViewIndicator.h"

#include "core/graph/GraphStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kArrowHeight = 8;
constexpr int kBodyHeight = 31;

} // namespace

ZVGraphViewIndicator::ZVGraphViewIndicator(QWidget* parent, const QRect& frame, const QString& text1,
                                           const QString& text2, bool below)
    : QWidget(parent)
    , m_text(text2.isEmpty() ? text1 : text1 + ' ' + text2)
    , m_below(below)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(frame);
    setAccessibleName(m_text);

    // 12 points, shrinking to 10 when the text does not fit; beyond that cut at the end.
    const qreal room = frame.width() - 6;
    QFont font = GraphStyle::font(12);
    // If no size fits, the loop ends with the font at 10, and elidedText below shortens the text.
    for (int size = 12; size >= 10; --size) {
        font = GraphStyle::font(size);
        if (QFontMetricsF(font).horizontalAdvance(m_text) <= room)
            break;
    }
    setFont(font);
    m_shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, room);
}

void ZVGraphViewIndicator::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    update();
}

void ZVGraphViewIndicator::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);

    const qreal w = width();
    // Below the point the body runs from 9.5 to 40.5 with the tip at 0.5; above it, from 0.5 to
    // 31.5 with the tip at 39.5.
    const qreal top = m_below ? kArrowHeight + 1 : 0;
    const QRectF body(0.5, top + 0.5, w - 1, kBodyHeight);
    const qreal tipY = m_below ? 0.5 : top + kBodyHeight + kArrowHeight + 0.5;
    const qreal baseY = m_below ? body.top() : body.bottom();
    QPainterPath bubble;
    bubble.addRoundedRect(body, 6, 6);
    QPainterPath arrow;
    // The arrow's base reaches 1 into the body so that united() merges both into one outline
    // without a line between them.
    arrow.moveTo(w / 2 - 7, baseY + (m_below ? 1 : -1));
    arrow.lineTo(w / 2, tipY);
    arrow.lineTo(w / 2 + 7, baseY + (m_below ? 1 : -1));
    arrow.closeSubpath();
    bubble = bubble.united(arrow);

    painter.setPen(QPen(GraphStyle::grey(0.72), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(bubble);

    painter.setPen(GraphStyle::grey(0.2));
    painter.setFont(font());
    painter.drawText(QRectF(3, m_below ? 14 : 5, w - 6, 20), Qt::AlignCenter, m_shown);
}
