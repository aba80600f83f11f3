#include "core/graph/ZVGraphCloseButton.h"

#include "core/graph/GraphStyle.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/controls/Image.h"

#include <QPainter>

namespace {

constexpr qreal kDisc = 28; // diameter of the drawn disc
constexpr qreal kArm = 5.5; // the cross reaches this far from the centre along each axis

} // namespace

ZVGraphCloseButton::ZVGraphCloseButton(QWidget* parent)
    : ControlButton(parent)
{
    setObjectName(QStringLiteral("GraphCloseButton"));
    setAccessibleName(platform::uiText("Close", "Close"));
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
}

void ZVGraphCloseButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = QRectF(rect()).center();
    // The picture at its own size, as far as the button holds it; the same for the pressed state.
    const QString name = QString::fromLatin1(kImageName);
    const QPixmap picture = platform::Image::pixmap(name, platform::Image::naturalSize(name).boundedTo(size()));
    if (!picture.isNull()) {
        const QSizeF shown = QSizeF(picture.size()) / picture.devicePixelRatio();
        painter.drawPixmap(c - QPointF(shown.width() / 2, shown.height() / 2), picture);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? GraphStyle::accentColor() : GraphStyle::grey(0.25, 0.75));
    painter.drawEllipse(c, kDisc / 2, kDisc / 2);
    painter.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-kArm, -kArm), c + QPointF(kArm, kArm));
    painter.drawLine(c + QPointF(-kArm, kArm), c + QPointF(kArm, -kArm));
}
