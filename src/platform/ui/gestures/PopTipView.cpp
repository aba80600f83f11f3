/*
 * Places a message bubble beside a target and fades it in and out. The two presentPointingAt
 * methods find the target's rectangle and the widget to lie in, then leave the rest to present(),
 * which sizes the bubble, picks its side and stores m_up and m_tipX for painting. A tap or the
 * program ends in dismissAnimated(), which fades the tip out, hides it and deletes it.
 */
#include "platform/ui/gestures/PopTipView.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/controls/TextDirection.h"
#include "platform/ui/presentation/PopoverController.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace platform {
namespace {

constexpr int kArrow = 10;
constexpr int kPadding = 10;
constexpr int kMargin = 6;   // from the container's edges
constexpr qreal kRadius = 8;

// The child of the window's screen that holds a widget: the layer it is shown in.
QWidget* layerOf(QWidget* widget)
{
    Window* window = Window::main();
    if (!window)
        return nullptr;
    QWidget* w = widget;
    // Climbs until the parent is the window's view. A widget that does not lie in that view climbs
    // past the top and gives null, which callers treat as not on screen.
    while (w && w->parentWidget() != window->view())
        w = w->parentWidget();
    return w;
}

} // namespace

PopTipView::PopTipView(const QString& message, QWidget* parent)
    : QWidget(parent)
    , m_message(message)
{
    setObjectName(QStringLiteral("PopTip"));
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    hide();
}

void PopTipView::setBubbleColor(const QColor& color)
{
    m_bubble = color;
    update();
}

void PopTipView::setTextColor(const QColor& color)
{
    m_text = color;
    update();
}

bool PopTipView::presentPointingAtBarButtonItem(BarButtonItem* item, bool animated)
{
    const QRect frame = PopoverController::frameOfBarButtonItem(item);
    Window* window = Window::main();
    // The bar's layer (a presented sheet's, or the root's) is where the tip lies.
    QWidget* shown = item && item->customView() && item->customView()->isVisible() ? item->customView() : nullptr;
    // An item without a visible custom view is matched to the visible bar button that stands for
    // it, as the layer can be found just from a widget.
    if (window && item && !shown)
        for (BarButton* button : window->view()->findChildren<BarButton*>())
            if (button->item() == item && button->isVisible())
                shown = button;
    QWidget* container = shown && !frame.isEmpty() ? layerOf(shown) : nullptr;
    if (!container) {
        ConsoleLog::log(QStringLiteral("A tip's bar button item is not on screen; the tip is not shown."));
        return false;
    }
    // The frame is in the coordinates of the window's view, while present() works in those of the
    // container.
    return present(QRect(container->mapFrom(window->view(), frame.topLeft()), frame.size()), container, animated);
}

bool PopTipView::presentPointingAtView(QWidget* target, QWidget* containerView, bool animated)
{
    QWidget* container = containerView ? containerView : layerOf(target);
    if (!target || !container || !target->isVisible() || (target != container && !container->isAncestorOf(target))) {
        ConsoleLog::log(QStringLiteral("A tip's view is not on screen; the tip is not shown."));
        return false;
    }
    return present(QRect(target->mapTo(container, QPoint(0, 0)), target->size()), container, animated);
}

bool PopTipView::present(const QRect& target, QWidget* container, bool animated)
{
    m_animation.finish();
    // Changing the parent hides a widget in Qt, so show() and raise() come after the geometry is
    // set.
    setParent(container);
    // The message wrapped to a width that suits the device.
    const int widest = Device::current().userInterfaceIdiom() == UserInterfaceIdiom::Pad ? 280 : 210;
    // The text must leave room for margins and padding on both sides: a container 200 wide allows
    // 200 - 12 - 20 = 168, below either device limit.
    const int maxText = std::min(widest, container->width() - 2 * kMargin - 2 * kPadding);
    const QFontMetrics fm(font());
    const QRect textBox = fm.boundingRect(QRect(0, 0, maxText, 10000), Qt::TextWordWrap | Qt::AlignCenter, m_message);
    const QSize bubble(textBox.width() + 2 * kPadding + 2, textBox.height() + 2 * kPadding);
    // Below the target when there is room, else above it.
    m_up = target.bottom() + kArrow + bubble.height() + kMargin <= container->height() || target.top() < bubble.height() + kArrow;
    // Centred on the target but kept inside the margins. With a container 320 wide, a bubble of
    // 230 and a target centred at 300, 185 is pulled back to 84. The inner max keeps the upper
    // bound from falling under the lower one in a narrow container; the left margin wins then.
    const int x = std::clamp(target.center().x() - bubble.width() / 2, kMargin,
                             std::max(kMargin, container->width() - kMargin - bubble.width()));
    const int y = m_up ? target.bottom() + 1 : target.top() - bubble.height() - kArrow;
    // The widget is taller than the bubble by the arrow, whose strip lies on the side facing the
    // target.
    setGeometry(x, y, bubble.width(), bubble.height() + kArrow);
    // Keeps the arrow's base off the rounded corners, 18 from either side. In the example above,
    // 300 - 84 = 216 becomes 212, so the arrow can point slightly beside the target's centre.
    m_tipX = std::clamp<qreal>(target.center().x() - x, kRadius + kArrow, bubble.width() - kRadius - kArrow);
    m_shown = true;
    QWidget::show();
    raise();
    m_animation = Animation::start(this, animated ? Animation::fadeMSecs : 0, [this](double t) {
        m_opacity = t;
        update();
    });
    return true;
}

QRectF PopTipView::bubbleRect() const
{
    // Leaves out the arrow's strip and insets by half a pixel, so painting and present() must
    // agree on m_up and kArrow.
    return QRectF(0.5, m_up ? kArrow + 0.5 : 0.5, width() - 1, height() - kArrow - 1);
}

QPoint PopTipView::tipPoint() const { return mapToParent(QPoint(int(m_tipX), m_up ? 0 : height())); }

void PopTipView::dismissAnimated(bool animated)
{
    if (!m_shown)
        return;
    // Cleared when the fade starts and not when it ends, so a second tap or dismissal during the
    // fade does nothing.
    m_shown = false;
    m_animation.finish();
    m_animation = Animation::start(
        this, animated ? Animation::fadeMSecs : 0,
        [this](double t) {
            m_opacity = 1 - t;
            update();
        },
        [this] {
            hide();
            // Deletion waits for the event loop because this callback is run by the animation that
            // the tip itself holds.
            deleteLater();
        });
}

bool PopTipView::tap()
{
    if (!m_shown)
        return false;
    dismissAnimated(true);
    // The tip is already closing here, but its deletion is deferred, so receivers can still use
    // the pointer they are given.
    emit dismissedByUser(this);
    return true;
}

void PopTipView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        tap();
}

void PopTipView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    const QRectF box = bubbleRect();
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    QPolygonF arrow;
    // The base reaches one pixel into the bubble so that the two shapes overlap and unite into a
    // single outline.
    if (m_up)
        arrow << QPointF(m_tipX, 0.5) << QPointF(m_tipX + kArrow, box.top() + 1) << QPointF(m_tipX - kArrow, box.top() + 1);
    else
        arrow << QPointF(m_tipX, height() - 0.5) << QPointF(m_tipX + kArrow, box.bottom() - 1)
              << QPointF(m_tipX - kArrow, box.bottom() - 1);
    QPainterPath arrowPath;
    arrowPath.addPolygon(arrow);
    path = path.united(arrowPath);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 50));
    // The same outline, shifted down and drawn first, shows as a soft shadow under the bubble.
    painter.drawPath(path.translated(0, 1.5));
    painter.setBrush(m_bubble);
    painter.drawPath(path);
    painter.setPen(m_text);
    painter.setFont(font());
    painter.drawText(box.adjusted(kPadding, kPadding, -kPadding, -kPadding), Qt::TextWordWrap | Qt::AlignCenter, m_message);
}

} // namespace platform
