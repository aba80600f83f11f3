#include "plans/ExtrasListCell.h"

#include "core/widgets/AppLook.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/table/TableView.h"

#include <QLabel>

ExtrasListCell::ExtrasListCell(bool newBadge, const QString& reuseIdentifier)
    : TableViewCell(platform::TableViewCellStyle::Default, reuseIdentifier)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    setBackgroundColor(AppLook::cellBackground());
    textLabel()->setFont(AppLook::helveticaNeue(20));
    textLabel()->setTextColor(AppLook::darkGrayText());
    if (!newBadge)
        return;
    m_badge = new QLabel(platform::uiText("New", "New"), contentView());
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setAutoFillBackground(true);
    QPalette palette = m_badge->palette();
    palette.setColor(QPalette::Window, AppLook::accentColor());
    palette.setColor(QPalette::WindowText, AppLook::grey(0.95));
    m_badge->setPalette(palette);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ExtrasListCell::layoutSubviews()
{
    TableViewCell::layoutSubviews();
    if (!m_badge)
        return;
    const QRect picture = imageView()->isVisible() ? imageView()->geometry() : QRect();
    m_badge->setVisible(!picture.isEmpty());
    m_badge->setGeometry(picture.left(), picture.bottom() + 1 - kBadgeHeight, picture.width(), kBadgeHeight);
    // Bold 14, smaller down to 8 when the word does not fit the band.
    QFont font = AppLook::helveticaNeueBold(14);
    for (qreal size = 14; size > 8; size -= 1) {
        font.setPointSizeF(size);
        if (QFontMetrics(font).horizontalAdvance(m_badge->text()) <= picture.width())
            break;
    }
    m_badge->setFont(font);
    m_badge->raise();
}
