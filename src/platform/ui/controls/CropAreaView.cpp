/*
 * Shows a picture fitted into the widget, with a crop rectangle that the mouse and the arrow keys
 * change. The rectangle lives in picture pixels: cropFrame() maps it to the view for painting and
 * hit testing, and mouseMoveEvent() maps drags back with the inverse scale. Drags and keys build a
 * candidate from the rectangle and hand it to setCropRect(), which clamps it, refreshes the
 * accessible text and emits cropRectChanged if it differs. setImage() sets the rectangle directly
 * and emits nothing.
 */
#include "platform/ui/controls/CropAreaView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr qreal kMargin = 16;
constexpr qreal kGrab = 22; // points around an edge that take it

} // namespace

CropAreaView::CropAreaView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Crop area"));
    // Move events then arrive only while a button is held, which is when a drag can run.
    setMouseTracking(false);
}

void CropAreaView::setImage(const QImage& image)
{
    m_image = image;
    m_blurredImage = QImage();
    // A 4000 by 3000 picture goes down to 48 by 36 and back up to 600 by 450. A very long one,
    // 10000 by 100, would round to a height of 0, so expandedTo() keeps at least one pixel.
    if (m_blurred && !image.isNull()) {
        // A cheap blur: down to a few dozen pixels and smoothly back.
        const QImage small = image.scaled(image.size().scaled(48, 48, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        m_blurredImage = small.scaled(image.size().scaled(600, 600, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                                      Qt::SmoothTransformation);
    }
    m_crop = image.rect();
    updateDescription();
    update();
}

void CropAreaView::setBlurredBackground(bool blurred)
{
    if (m_blurred == blurred)
        return;
    m_blurred = blurred;
    // setImage() builds the blurred copy but also resets the rectangle to the whole picture, so
    // the user's choice is saved and put back.
    const QRect crop = m_crop;
    setImage(m_image);
    setCropRect(crop);
}

void CropAreaView::setCropRect(const QRect& rect)
{
    if (m_image.isNull())
        return;
    const QRect bounds = m_image.rect();
    // A picture narrower or lower than kMinimumSide lowers the limit to its own side, which keeps
    // the clamp ranges below valid.
    const int minW = std::min(kMinimumSide, bounds.width());
    const int minH = std::min(kMinimumSide, bounds.height());
    // Size is settled before position, so the ranges for left and top cannot turn negative. In a
    // picture 100 wide, left 90 with width 30 becomes left 70: the rectangle is moved, not cut.
    QRect r = rect.normalized();
    r.setWidth(std::clamp(r.width(), minW, bounds.width()));
    r.setHeight(std::clamp(r.height(), minH, bounds.height()));
    r.moveLeft(std::clamp(r.left(), 0, bounds.width() - r.width()));
    r.moveTop(std::clamp(r.top(), 0, bounds.height() - r.height()));
    // An unchanged rectangle ends here, so pushing on against a border does not repeat the signal.
    if (r == m_crop)
        return;
    m_crop = r;
    updateDescription();
    update();
    emit cropRectChanged(m_crop);
}

QImage CropAreaView::croppedImage() const { return m_image.isNull() ? QImage() : m_image.copy(m_crop); }

QRectF CropAreaView::imageFrame() const
{
    if (m_image.isNull())
        return {};
    // In a widget too small for the margins the frame comes out empty, which cropFrame() and
    // mouseMoveEvent() test for before they divide.
    const QRectF area = QRectF(rect()).adjusted(kMargin, kMargin, -kMargin, -kMargin);
    const QSizeF size = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QRectF CropAreaView::cropFrame() const
{
    const QRectF frame = imageFrame();
    if (frame.isEmpty())
        return {};
    // One scale serves both axes because the aspect is kept: a picture 1000 wide in a frame of 500
    // gives 0.5, so left 100 lies 50 points into the frame.
    const qreal scale = frame.width() / m_image.width();
    return QRectF(frame.left() + m_crop.left() * scale, frame.top() + m_crop.top() * scale, m_crop.width() * scale,
                  m_crop.height() * scale);
}

void CropAreaView::paintEvent(QPaintEvent*)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = imageFrame();
    const QRectF crop = cropFrame();
    // The blurred copy is smaller than the picture, but drawing it into the same frame makes the
    // two line up.
    painter.drawImage(frame, m_blurred && !m_blurredImage.isNull() ? m_blurredImage : m_image);
    QPainterPath outside;
    outside.addRect(frame);
    QPainterPath inside;
    inside.addRect(crop);
    painter.fillPath(outside.subtracted(inside), QColor(0, 0, 0, 120));
    // The first drawing was the blurred one, so the sharp pixels of the crop are laid over it.
    // Without blur, the undimmed picture already shows there.
    if (m_blurred)
        painter.drawImage(crop, m_image, QRectF(m_crop));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(crop);
    // Thirds and the corner grips.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 0.8));
    for (int i = 1; i < 3; ++i) {
        painter.drawLine(QPointF(crop.left() + crop.width() * i / 3, crop.top()),
                         QPointF(crop.left() + crop.width() * i / 3, crop.bottom()));
        painter.drawLine(QPointF(crop.left(), crop.top() + crop.height() * i / 3),
                         QPointF(crop.right(), crop.top() + crop.height() * i / 3));
    }
    painter.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::FlatCap));
    // Half the shorter side at most, so the grips of neighbouring corners meet but do not overlap
    // in a small crop.
    const qreal g = std::min<qreal>(18, std::min(crop.width(), crop.height()) / 2);
    for (const QPointF& corner : {crop.topLeft(), crop.topRight(), crop.bottomLeft(), crop.bottomRight()}) {
        const qreal dx = corner.x() == crop.left() ? g : -g;
        const qreal dy = corner.y() == crop.top() ? g : -g;
        painter.drawLine(corner, corner + QPointF(dx, 0));
        painter.drawLine(corner, corner + QPointF(0, dy));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().highlight(), 2, Qt::DotLine));
        painter.drawRect(crop.adjusted(-3, -3, 3, 3));
    }
}

int CropAreaView::hitTest(QPointF at) const
{
    const QRectF crop = cropFrame();
    if (crop.isEmpty() || !crop.adjusted(-kGrab, -kGrab, kGrab, kGrab).contains(at))
        return None;
    int edges = None;
    // Near a corner one edge of each pair is taken, for example Left and Top as 3. Where both
    // edges of a pair are in reach, the left or top one wins.
    if (std::abs(at.x() - crop.left()) < kGrab)
        edges |= Left;
    else if (std::abs(at.x() - crop.right()) < kGrab)
        edges |= Right;
    if (std::abs(at.y() - crop.top()) < kGrab)
        edges |= Top;
    else if (std::abs(at.y() - crop.bottom()) < kGrab)
        edges |= Bottom;
    if (edges == None && crop.contains(at))
        return Move;
    return edges;
}

void CropAreaView::mousePressEvent(QMouseEvent* event)
{
    m_drag = hitTest(event->position());
    m_dragStart = event->position();
    // Moves are measured from this copy rather than from the last step, so rounding and clamping
    // do not add up during a drag.
    m_cropAtStart = m_crop;
    event->accept();
}

void CropAreaView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == None)
        return;
    const QRectF frame = imageFrame();
    if (frame.isEmpty())
        return;
    // Picture pixels per view point, the inverse of the scale in cropFrame(): at 2, a drag of 10
    // points moves 20 pixels.
    const qreal scale = m_image.width() / frame.width();
    const QPointF delta = (event->position() - m_dragStart) * scale;
    const int dx = int(std::lround(delta.x()));
    const int dy = int(std::lround(delta.y()));
    QRect r = m_cropAtStart;
    if (m_drag == Move) {
        r.translate(dx, dy);
        setCropRect(r);
        return;
    }
    // An edge goes no further than the opposite edge less the smallest side.
    const int minSide = kMinimumSide;
    // Edges are stopped here because setCropRect() would shift the whole rectangle instead.
    // QRect's right() is the last column inside, so with it at 99 the left edge stops at 84,
    // leaving 16 columns.
    if (m_drag & Left)
        r.setLeft(std::clamp(r.left() + dx, 0, r.right() - minSide + 1));
    if (m_drag & Right)
        r.setRight(std::clamp(r.right() + dx, r.left() + minSide - 1, m_image.width() - 1));
    if (m_drag & Top)
        r.setTop(std::clamp(r.top() + dy, 0, r.bottom() - minSide + 1));
    if (m_drag & Bottom)
        r.setBottom(std::clamp(r.bottom() + dy, r.top() + minSide - 1, m_image.height() - 1));
    setCropRect(r);
}

void CropAreaView::mouseReleaseEvent(QMouseEvent* event)
{
    m_drag = None;
    event->accept();
}

void CropAreaView::keyPressEvent(QKeyEvent* event)
{
    // A fiftieth of the longer side, so 80 pixels for a picture of 4000, and never less than one.
    const int step = std::max(1, std::max(m_image.width(), m_image.height()) / 50);
    int dx = 0;
    int dy = 0;
    switch (event->key()) {
    case Qt::Key_Left: dx = -step; break;
    case Qt::Key_Right: dx = step; break;
    case Qt::Key_Up: dy = -step; break;
    case Qt::Key_Down: dy = step; break;
    default: QWidget::keyPressEvent(event); return;
    }
    QRect r = m_crop;
    // The top left corner stays put while sizing, until the rectangle grows past the picture's
    // border; setCropRect() then moves it back inside.
    if (event->modifiers() & Qt::ShiftModifier) {
        r.setWidth(r.width() + dx);
        r.setHeight(r.height() + dy);
    } else {
        r.translate(dx, dy);
    }
    setCropRect(r);
    event->accept();
}

void CropAreaView::updateDescription()
{
    setAccessibleDescription(
        QStringLiteral("%1 × %2 pixels at %3, %4").arg(m_crop.width()).arg(m_crop.height()).arg(m_crop.x()).arg(m_crop.y()));
}

} // namespace platform
