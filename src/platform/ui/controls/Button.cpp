/*
 * Keeps titles, colours and pictures in tables keyed by control state, and works out size and
 * painting from the state the button is in at that moment. Lookups for titles and pictures fall
 * back to the Normal entry, so a caller sets only what differs. Setters that can change the title,
 * picture or accessible name end in refresh(), which renews text, name and size hint and repaints;
 * setters of colour or style alone just repaint. sizeHint() measures the full title, while
 * paintEvent() shrinks or cuts it to the width really given.
 */
#include "platform/ui/controls/Button.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/TextDirection.h"

#include <QEvent>
#include <QPainter>

namespace platform {
namespace {

constexpr int kPadding = 8;  // around the content of a sized-to-fit button
constexpr int kSpacing = 4;  // between picture and title
constexpr int kMinimumTouch = 30;

} // namespace

Button::Button(ButtonType type, QWidget* parent)
    : ControlButton(parent)
    , m_type(type)
{
    // A pixel size, not points: fittedTitleFont() shrinks only a font that has one.
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

template <typename T>
T Button::forState(const QHash<ControlState, T>& values, ControlState state)
{
    auto it = values.find(state);
    if (it != values.end())
        return *it;
    return values.value(ControlState::Normal);
}

ControlState Button::state() const
{
    // The order decides when several hold: a selected button shows its Highlighted look while
    // pressed, and a disabled one is Disabled whatever else is true.
    if (!isEnabled())
        return ControlState::Disabled;
    if (isDown())
        return ControlState::Highlighted;
    if (m_selected)
        return ControlState::Selected;
    return ControlState::Normal;
}

void Button::setTitle(const QString& title, ControlState state)
{
    m_titles.insert(state, title);
    refresh();
}

QString Button::title(ControlState state) const { return forState(m_titles, state); }

void Button::setTitleColor(const QColor& color, ControlState state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor Button::titleColor(ControlState state) const
{
    // A colour set for this very state wins for both types. Otherwise the Normal colour stands in
    // unchanged for Custom buttons only; a System button goes on below, where it is dimmed while
    // pressed or replaced by grey while disabled.
    if (m_titleColors.contains(state) || (m_type == ButtonType::Custom && m_titleColors.contains(ControlState::Normal)))
        return forState(m_titleColors, state);
    if (m_type == ButtonType::Custom)
        return Qt::white;
    // System buttons: the tint, dimmed while pressed, grey while disabled.
    if (state == ControlState::Disabled)
        return QColor(170, 170, 170);
    QColor ink = m_titleColors.value(ControlState::Normal, tintColor());
    if (state == ControlState::Highlighted)
        ink.setAlphaF(0.25);
    return ink;
}

void Button::setTitleFont(const QFont& f)
{
    setFont(f);
    updateGeometry();
    update();
}

void Button::setPicture(QHash<ControlState, ImageSource>& pictures, ControlState state, const ImageSource& picture)
{
    // Removing the entry, rather than storing an unset picture, lets the lookup fall back to
    // Normal again.
    if (picture.isUnset())
        pictures.remove(state);
    else
        pictures.insert(state, picture);
    refresh();
}

QString Button::pictureName(const QHash<ControlState, ImageSource>& pictures, ControlState state) const
{
    const ImageSource* picture = imageFor(pictures, state);
    return picture ? picture->name() : QString();
}

void Button::setImage(const QString& imageName, ControlState state)
{
    setPicture(m_images, state, imageName.isEmpty() ? ImageSource() : ImageSource::named(imageName));
}

void Button::setImage(const QImage& image, ControlState state) { setPicture(m_images, state, ImageSource::fromImage(image)); }

QString Button::imageName(ControlState state) const { return pictureName(m_images, state); }

void Button::setBackgroundImage(const QString& imageName, ControlState state)
{
    setPicture(m_backgrounds, state, imageName.isEmpty() ? ImageSource() : ImageSource::named(imageName));
}

void Button::setBackgroundImage(const QImage& image, ControlState state)
{
    setPicture(m_backgrounds, state, ImageSource::fromImage(image));
}

QString Button::backgroundImageName(ControlState state) const { return pictureName(m_backgrounds, state); }

// The pointer leads into the hash, so it holds only until that hash is next changed; null means no
// picture for the state nor for Normal.
const ImageSource* Button::imageFor(const QHash<ControlState, ImageSource>& images, ControlState state) const
{
    auto it = images.find(state);
    if (it == images.end())
        it = images.find(ControlState::Normal);
    return it == images.end() ? nullptr : &*it;
}

void Button::setImageContentMode(ContentMode mode)
{
    m_imageMode = mode;
    update();
}

void Button::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    update();
}

void Button::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
}

QColor Button::tintColor() const
{
    if (m_tint.isValid())
        return m_tint;
    return Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
}

void Button::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    refresh();
}

void Button::setAccessibilityLabel(const QString& label)
{
    m_accessibilityLabel = label;
    refresh();
}

bool Button::tap()
{
    // isVisibleTo() looks at the button and its parents below the window, so a tap works even when
    // the window itself is not shown.
    if (!isEnabled() || !isVisibleTo(window()))
        return false;
    click();
    return true;
}

void Button::refresh()
{
    // The accessible name is the visible title, else the label, else the picture's name.
    setText(currentTitle());
    // A label that is set is used even beside a title; the picture's name steps in only when both
    // are empty.
    QString name = m_accessibilityLabel;
    if (name.isEmpty() && currentTitle().isEmpty())
        name = currentImageName();
    setAccessibleName(name);
    updateGeometry();
    update();
}

void Button::changeEvent(QEvent* event)
{
    ControlButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        refresh();
}

QSize Button::sizeHint() const
{
    const QFontMetrics fm(font());
    QSizeF content;
    const QString text = currentTitle();
    if (!text.isEmpty())
        content = QSizeF(fm.horizontalAdvance(text), fm.height());
    if (const ImageSource* image = imageFor(m_images, state())) {
        const QSizeF natural = image->naturalSize();
        content.setWidth(content.width() + natural.width() + (text.isEmpty() ? 0 : kSpacing));
        content.setHeight(std::max(content.height(), natural.height()));
    }
    // A 50 by 18 title beside a 20 by 20 picture gives 74 + 16 = 90 wide; the height, 20 + 8 = 28,
    // is raised to 30.
    return QSize(std::max(kMinimumTouch, int(std::ceil(content.width())) + 2 * kPadding),
                 std::max(kMinimumTouch, int(std::ceil(content.height())) + kPadding));
}

QFont Button::fittedTitleFont() const
{
    QFont fitted = font();
    const QString text = currentTitle();
    if (m_minimumFontSize <= 0 || text.isEmpty() || fitted.pixelSize() <= 0)
        return fitted;
    // The 4 matches the side margins in paintEvent(); a picture is reckoned as half the button's
    // height wide. At 100 by 30 with a picture the title has 100 - 4 - 15 - 4 = 77.
    const qreal room = width() - 4.0 - (imageFor(m_images, state()) ? height() / 2.0 + kSpacing : 0.0);
    // The smallest size is taken without measuring, so the title may still be too wide;
    // paintEvent() then elides it.
    for (int size = fitted.pixelSize(); size > m_minimumFontSize; --size) {
        if (QFontMetricsF(fitted).horizontalAdvance(text) <= room)
            break;
        fitted.setPixelSize(size - 1);
    }
    return fitted;
}

void Button::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    const ControlState s = state();
    m_layer.paintBackground(painter, bounds);
    painter.save();
    // The clip ends at the restore() below, so the border and focus frame are not cut by it.
    m_layer.clip(painter, bounds);
    if (const ImageSource* background = imageFor(m_backgrounds, s))
        painter.drawPixmap(bounds, background->pixmap(size()), QRectF());

    // Picture and title side by side, centred together; the title gets what the picture leaves.
    const QRectF box = bounds.adjusted(2, 0, -2, 0);
    const QString text = currentTitle();
    const QFont titleFont = fittedTitleFont();
    const QFontMetricsF fm(titleFont);
    const ImageSource* image = imageFor(m_images, s);
    QRectF imageRect;
    if (image) {
        const QSizeF natural = image->naturalSize();
        // Alone, the picture has the whole box and the chosen content mode; beside a title it is
        // centred in at most half the width, so the title keeps room.
        if (text.isEmpty())
            imageRect = placeContent(natural, box, m_imageMode);
        else
            imageRect = placeContent(natural, QRectF(box.topLeft(), QSizeF(std::min(natural.width(), box.width() / 2), box.height())),
                                     ContentMode::Center);
    }
    qreal textWidth = 0;
    QString shown;
    if (!text.isEmpty()) {
        const qreal room = box.width() - (image ? imageRect.width() + kSpacing : 0);
        shown = fm.elidedText(text, Qt::ElideMiddle, std::max<qreal>(0, room));
        textWidth = fm.horizontalAdvance(shown);
    }
    if (image && !text.isEmpty()) {
        // In a box from 2 to 98, a 20 wide picture and a 40 wide title total 64: the picture moves
        // to 50 - 32 = 18 and the title starts at 42.
        const qreal total = imageRect.width() + kSpacing + textWidth;
        imageRect.moveLeft(box.center().x() - total / 2);
    }
    if (image && !imageRect.isEmpty()) {
        QPixmap pixmap = image->pixmap(imageRect.size().toSize());
        // Uses the title's colour, so picture and title change together when pressed or disabled.
        if (m_type == ButtonType::System)
            pixmap = Image::tinted(pixmap, currentTitleColor());
        painter.drawPixmap(imageRect, pixmap, QRectF());
    }
    if (!shown.isEmpty()) {
        const qreal left = image ? imageRect.right() + kSpacing : box.center().x() - textWidth / 2;
        painter.setFont(titleFont);
        painter.setPen(currentTitleColor());
        painter.drawText(QRectF(left, box.top(), textWidth + 1, box.height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
    }
    painter.restore();
    m_layer.paintBorder(painter, bounds);
    if (hasFocus()) {
        painter.setPen(QPen(tintColor(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Half a pixel in, the one-pixel line falls inside the widget's edge.
        painter.drawRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace platform
