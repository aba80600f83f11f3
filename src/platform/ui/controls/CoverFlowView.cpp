/*
 * Draws a row of pictures turned in depth and moves between them by mouse, keys or program calls.
 * Side clicks, drags and swipes go through bringCoverToFront() to moveTo(), which setFrontIndex()
 * also uses, without the signal. There m_front jumps to the target at once, while m_position
 * glides after it as a fraction. coverRect() derives a card's place and size from m_position, and
 * both painting and hit testing build on it. A second animation turns the front cover over, and a
 * new move ends it.
 */
#include "platform/ui/controls/CoverFlowView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/ContentMode.h"
#include "platform/ui/controls/PictureTurnKeys.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kSideAngle = 55;    // degrees a side cover stands turned
constexpr double kSideScale = 0.8;   // of the front cover's size
constexpr int kMoveMSecs = 300;
constexpr int kDragTurn = 30;        // points of a drag that turn to the neighbour

} // namespace

CoverFlowView::CoverFlowView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void CoverFlowView::setCoverImageNames(const QStringList& names)
{
    // m_names gives the count and m_covers the pictures, so both must keep the same length and
    // order: paintCover() indexes m_covers without a check.
    m_names = names;
    m_covers.clear();
    for (const QString& name : names)
        m_covers << ImageSource::named(name);
    // A shorter list pulls the front index back to its last cover; the inner max keeps the clamp's
    // range valid for an empty list, where the index becomes 0.
    m_front = std::clamp(m_front, 0, std::max(0, numberOfCovers() - 1));
    m_position = m_front;
    update();
}

void CoverFlowView::setCoverSize(QSize size)
{
    m_coverSize = size;
    update();
}

void CoverFlowView::setCoverSpacing(int spacing)
{
    m_spacing = spacing;
    update();
}

void CoverFlowView::setCornerRadius(qreal radius)
{
    m_radius = radius;
    update();
}

void CoverFlowView::setCoverGradient(const QColor& top, const QColor& bottom)
{
    m_top = top;
    m_bottom = bottom;
    update();
}

void CoverFlowView::setFrontIndex(int index, bool animated) { moveTo(index, animated, false); }

QString CoverFlowView::pageText() const
{
    return uiText("PictureOf", "picture %1 of %2").arg(m_front + 1).arg(numberOfCovers());
}

bool CoverFlowView::bringCoverToFront(int index)
{
    // An index outside the row or already in front starts no move and emits nothing, which is how
    // swipe() comes to return false at either end.
    if (index < 0 || index >= numberOfCovers() || index == m_front)
        return false;
    moveTo(index, true, true);
    return true;
}

bool CoverFlowView::swipe(bool forward) { return bringCoverToFront(m_front + (forward ? 1 : -1)); }

bool CoverFlowView::doubleTapFrontCover()
{
    if (numberOfCovers() == 0)
        return false;
    m_flip.finish();
    m_flip = Animation::start(
        this, kFlipMSecs,
        [this](double t) {
            m_flipAngle = 180 * t;
            update();
        },
        [this] {
            // Zero means no flip to paintCover(), so after the half turn the card is drawn facing
            // as it did before.
            m_flipAngle = 0;
            update();
        });
    // Told as the turn starts, not when it ends.
    emit coverAtIndexWasDoubleTapped(m_front);
    return true;
}

void CoverFlowView::moveTo(int index, bool animated, bool tell)
{
    if (index < 0 || index >= numberOfCovers())
        return;
    // Both animations are finished before m_position is read, so the new move sets out from where
    // they leave it.
    m_move.finish();
    m_flip.finish();
    const double from = m_position;
    m_front = index;
    // The closing step of both paths: it sets the exact index, then tells, so a listener finds the
    // view already in its new state.
    const auto arrived = [this, index, tell] {
        m_position = index;
        update();
        if (tell)
            emit coverAtIndexWasBroughtToFront(index);
    };
    if (!animated) {
        arrived();
        return;
    }
    m_move = Animation::start(
        this, kMoveMSecs,
        [this, from, index](double t) {
            // Going from 1 to 3, half way gives 2: the covers in between pass through the front.
            m_position = from + (index - from) * t;
            update();
        },
        arrived);
}

QRectF CoverFlowView::coverRect(int index) const
{
    // With the default width 200 and spacing 120, offset 1 gives scale 0.8 and a shift of 100 + 36
    // = 136 points; offset 2 keeps the scale and adds 42, so 178. Fractions below 1 blend smoothly
    // between front and side.
    const double offset = index - m_position;
    const double distance = std::min(1.0, std::abs(offset));
    const double scale = 1.0 - (1.0 - kSideScale) * distance;
    // The first neighbour stands just clear of the front cover, the rest closer together.
    const double sign = offset < 0 ? -1 : 1;
    const double shift = sign
        * (distance * (m_coverSize.width() * 0.5 + m_spacing * 0.3) + std::max(0.0, std::abs(offset) - 1) * m_spacing * 0.35);
    const QSizeF size(m_coverSize.width() * scale, m_coverSize.height() * scale);
    const QPointF centre(width() / 2.0 + shift, height() / 2.0);
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

int CoverFlowView::coverAt(QPointF point) const
{
    // The front cover lies on top, then the nearer ones.
    QList<int> order;
    for (int i = 0; i < numberOfCovers(); ++i)
        order << i;
    // Distance is taken from m_position, so during a move the cover now nearest the middle is hit
    // first, even if m_front already names another.
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return std::abs(a - m_position) < std::abs(b - m_position); });
    for (int i : std::as_const(order))
        if (coverRect(i).contains(point))
            return i;
    return -1;
}

void CoverFlowView::paintCover(QPainter& painter, int index, double offset) const
{
    const QRectF rect = coverRect(index);
    // Covers on the left and right turn opposite ways. Offset -0.5 gives 27.5 degrees, and from
    // one place away the angle stays at 55.
    double angle = std::clamp(offset, -1.0, 1.0) * -kSideAngle;
    if (index == m_front && m_flipAngle != 0)
        angle = -m_flipAngle; // turned over from the left
    painter.save();
    QTransform turn;
    // QTransform applies the last call first: the card's centre goes to the origin, the card turns
    // there, then it goes back. Without the shifts it would swing about the view's left edge.
    turn.translate(rect.center().x(), rect.center().y());
    turn.rotate(angle, Qt::YAxis);
    turn.translate(-rect.center().x(), -rect.center().y());
    painter.setTransform(turn, true);
    QPainterPath card;
    card.addRoundedRect(rect, m_radius, m_radius);
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0, m_top);
    gradient.setColorAt(1, m_bottom);
    painter.fillPath(card, gradient);
    // The clip keeps the picture inside the rounded corners; restore() drops both clip and turn
    // before the next cover is painted.
    painter.setClipPath(card);
    const ImageSource& cover = m_covers[index];
    if (!cover.isNull()) {
        const QRectF place = placeContent(cover.naturalSize(), rect, ContentMode::ScaleAspectFit);
        painter.drawPixmap(place, cover.pixmap(place.size().toSize()), QRectF());
    }
    // The covers further back lie in a little shade.
    const double shade = std::min(1.0, std::abs(offset)) * 0.25;
    if (shade > 0)
        painter.fillPath(card, QColor::fromRgbF(0, 0, 0, shade));
    painter.restore();
}

void CoverFlowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Far covers first, the front one last.
    QList<int> order;
    for (int i = 0; i < numberOfCovers(); ++i)
        order << i;
    std::sort(order.begin(), order.end(),
              [this](int a, int b) { return std::abs(a - m_position) > std::abs(b - m_position); });
    for (int i : std::as_const(order)) {
        // Judged by the unturned card, like the hit test.
        if (!coverRect(i).intersects(QRectF(rect())))
            continue;
        paintCover(painter, i, i - m_position);
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight().color(), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(coverRect(m_front).adjusted(-3, -3, 3, 3), m_radius + 2, m_radius + 2);
    }
}

void CoverFlowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressPoint = event->position();
}

void CoverFlowView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double moved = event->position().x() - m_pressPoint.x();
    if (std::abs(moved) >= kDragTurn) {
        // Dragged: covers follow the finger, a drag to the left brings the next one.
        const int steps = std::max(1, int(std::abs(moved) / m_spacing));
        bringCoverToFront(std::clamp(m_front + (moved < 0 ? steps : -steps), 0, numberOfCovers() - 1));
        return;
    }
    // A shorter movement counts as a click. On the front cover it does nothing here and leaves the
    // turn to the double click.
    const int index = coverAt(event->position());
    if (index >= 0 && index != m_front)
        bringCoverToFront(index);
}

void CoverFlowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && coverAt(event->position()) == m_front)
        doubleTapFrontCover();
}

void CoverFlowView::keyPressEvent(QKeyEvent* event)
{
    if (!PictureTurnKeys::handle(event, [this](bool forward) { swipe(forward); }, [this] { doubleTapFrontCover(); }))
        QWidget::keyPressEvent(event);
}

} // namespace platform
