/*
 * Sizes and paints the buttons of a bar, each showing an item or, for a back button, a chevron and
 * a title. An item's change signal leads to a refresh that copies title, accessible name and
 * enabled state into the widget, while tint, style, picture and minimum width are read from the
 * item when measuring or painting. Measuring and painting test the same cases in the same order:
 * back, text, glyph, picture. Widgets handed out for items go back through the release function,
 * which knows which of them to delete.
 */
#include "platform/ui/containers/BarButton.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/SystemIcons.h"
#include "platform/ui/controls/TextDirection.h"

#include <QPainter>

namespace platform {
namespace {

constexpr int kPadding = 8;
constexpr int kGlyph = 22;

// Gives nothing for a null item, an item without a system kind, or a kind not listed here, so
// callers go on to the item's picture.
std::optional<SystemIcons::Glyph> glyphFor(const BarButtonItem* item)
{
    if (!item || !item->systemItem())
        return std::nullopt;
    switch (*item->systemItem()) {
    case SystemItem::Add: return SystemIcons::Glyph::Add;
    case SystemItem::Compose: return SystemIcons::Glyph::Compose;
    case SystemItem::Action: return SystemIcons::Glyph::Action;
    case SystemItem::Trash: return SystemIcons::Glyph::Trash;
    case SystemItem::Refresh: return SystemIcons::Glyph::Refresh;
    case SystemItem::Play: return SystemIcons::Glyph::Play;
    case SystemItem::Pause: return SystemIcons::Glyph::Pause;
    default: return std::nullopt;
    }
}

} // namespace

BarButton::BarButton(QWidget* parent)
    : ControlButton(parent)
    , m_tint(0, 122, 255)
{
    // Without focus, a click on the button leaves the keyboard focus in the field being edited.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

BarButton::BarButton(BarButtonItem* item, QWidget* parent)
    : BarButton(parent)
{
    m_item = item;
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_item)
            m_item->tap();
    });
    connect(item, &BarButtonItem::changed, this, &BarButton::refresh);
    refresh();
}

BarButton* BarButton::backButton(const QString& title, QWidget* parent)
{
    // No item is attached, so nothing happens on a tap until the caller connects to clicked.
    auto* button = new BarButton(parent);
    button->m_back = true;
    button->setText(title);
    button->setAccessibleName(uiText("AccessibilityBackTo", "Back to %1").arg(title));
    return button;
}

QWidget* BarButton::widgetFor(BarButtonItem* item, QWidget* parent)
{
    if (QWidget* custom = item->customView()) {
        custom->setParent(parent);
        custom->setEnabled(item->isEnabled());
        // Qt hides a widget when its parent changes, so it has to be shown again.
        custom->show();
        return custom;
    }
    return new BarButton(item, parent);
}

void BarButton::releaseWidgets(QList<QPointer<QWidget>>& widgets)
{
    for (QWidget* w : widgets) {
        if (qobject_cast<BarButton*>(w)) {
            delete w;
        } else if (w) {
            // A custom view is not the bar's to delete. Without a parent it outlives the bar's
            // widget and can be placed again.
            w->hide();
            w->setParent(nullptr);
        }
    }
    widgets.clear();
}

void BarButton::refresh()
{
    if (!m_item)
        return;
    setText(m_item->displayTitle());
    setAccessibleName(m_item->accessibleName());
    setEnabled(m_item->isEnabled());
    // The size hint depends on the title, so the layout must ask for it anew.
    updateGeometry();
    update();
}

void BarButton::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

QColor BarButton::effectiveColor() const
{
    // The item's own tint wins over the bar's. Disabled is tested before pressed and drops either
    // tint for a faint black.
    QColor color = (m_item && m_item->tintColor().isValid()) ? m_item->tintColor() : m_tint;
    if (!isEnabled())
        color = QColor(0, 0, 0, 64);
    else if (isDown())
        color.setAlphaF(0.3);
    return color;
}

QSize BarButton::sizeHint() const
{
    int width = 0;
    if (m_back) {
        QFont f = font();
        f.setPixelSize(17);
        width = 14 + QFontMetrics(f).horizontalAdvance(text()) + kPadding;
    } else if (!text().isEmpty()) {
        QFont f = font();
        f.setPixelSize(17);
        f.setBold(m_item && m_item->style() == BarButtonItemStyle::Done);
        width = QFontMetrics(f).horizontalAdvance(text()) + 2 * kPadding;
    } else if (glyphFor(m_item)) {
        width = kGlyph + 2 * kPadding;
    } else if (m_item) {
        const QSize natural = Image::naturalSize(m_item->imageName());
        // The picture is fitted into 60 by 28 with its proportions kept: 100 by 50 becomes 56 by
        // 28, giving a width of 56 + 16 = 72.
        width = (natural.isEmpty() ? kGlyph : natural.scaled(QSize(60, 28), Qt::KeepAspectRatio).width()) + 2 * kPadding;
    }
    // The item's width is only a minimum: 80 widens a button of 56, 0 changes nothing.
    if (m_item)
        width = std::max(width, m_item->width());
    return QSize(width, 44);
}

void BarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = effectiveColor();
    QFont f = font();
    f.setPixelSize(17);
    if (m_back) {
        SystemIcons::paint(painter, SystemIcons::Glyph::BackChevron, QRectF(2, height() / 2.0 - 10, 12, 20), color);
        painter.setFont(f);
        painter.setPen(color);
        painter.drawText(rect().adjusted(18, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 18));
        return;
    }
    if (!text().isEmpty()) {
        // Bold must match the size hint, or a Done title would be measured narrower than it is
        // drawn and get cut.
        f.setBold(m_item && m_item->style() == BarButtonItemStyle::Done);
        painter.setFont(f);
        painter.setPen(color);
        painter.drawText(rect(), Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, width()));
        return;
    }
    const QRectF box(width() / 2.0 - kGlyph / 2.0, height() / 2.0 - kGlyph / 2.0, kGlyph, kGlyph);
    if (const auto glyph = glyphFor(m_item)) {
        SystemIcons::paint(painter, *glyph, box, color);
        return;
    }
    const QPixmap picture = m_item ? Image::pixmap(m_item->imageName(), QSize(width() - 2 * kPadding, 28)) : QPixmap();
    if (picture.isNull()) {
        SystemIcons::paint(painter, SystemIcons::Glyph::Placeholder, box, color);
        return;
    }
    const QPixmap shown = Image::tinted(picture, color);
    // Converts device pixels to points for centring: 112 pixels at a ratio of 2 take up 56 points.
    const QSizeF size = QSizeF(shown.size()) / shown.devicePixelRatio();
    painter.drawPixmap(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), shown);
}

} // namespace platform
