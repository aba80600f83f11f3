/*
 * Paints one tab as an icon above a single line of text, both in the colour that matches the
 * checked state. The bar that owns the button sets that state and the two colours; painting reads
 * them afresh each time. The icon is either the "More" glyph, the tab's own picture tinted, or a
 * placeholder when no picture can be loaded.
 */
#include "platform/ui/containers/TabBarButton.h"

#include "platform/ui/controls/Image.h"
#include "platform/ui/controls/SystemIcons.h"
#include "platform/ui/controls/TextDirection.h"

#include <QPainter>

namespace platform {

TabBarButton::TabBarButton(const QString& title, const QString& imageName, const QString& selectedImageName,
                           bool isMore, QWidget* parent)
    : ControlButton(parent)
    , m_image(imageName)
    , m_selectedImage(selectedImageName)
    , m_more(isMore)
    , m_selectedColor(0, 122, 255)
    , m_normalColor(146, 146, 146)
{
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void TabBarButton::setColors(const QColor& selected, const QColor& normal)
{
    m_selectedColor = selected;
    m_normalColor = normal;
    update();
}

void TabBarButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = isChecked() ? m_selectedColor : m_normalColor;
    constexpr int kIcon = 30;
    // The icon spans y = 3 to 33, and at a button height of 49 the text box below begins at 49 -
    // 16 = 33, so the two meet without overlapping.
    const QRectF box(width() / 2.0 - kIcon / 2.0, 3, kIcon, kIcon);
    if (m_more) {
        SystemIcons::paint(painter, SystemIcons::Glyph::More, box, color);
    } else {
        // A missing selected picture falls back to the normal one, which still shows the selection
        // through its tint.
        const QString name = isChecked() && Image::exists(m_selectedImage) ? m_selectedImage : m_image;
        const QPixmap picture = Image::pixmap(name, QSize(kIcon, kIcon));
        if (picture.isNull()) {
            SystemIcons::paint(painter, SystemIcons::Glyph::Placeholder, box.adjusted(4, 4, -4, -4), color);
        } else {
            const QPixmap tinted = Image::tinted(picture, color);
            // Pixmap sizes are in device pixels, so a 60-pixel picture at ratio 2 counts as 30
            // points when it is centred.
            const QSizeF size = QSizeF(tinted.size()) / tinted.devicePixelRatio();
            painter.drawPixmap(QPointF(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2), tinted);
        }
    }
    QFont f = font();
    f.setPixelSize(10);
    painter.setFont(f);
    painter.setPen(color);
    const QRect textBox(0, height() - 16, width(), 14);
    painter.drawText(textBox, Qt::AlignCenter, QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 2));
}

} // namespace platform
