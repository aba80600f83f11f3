/*
 * Builds a list row with a grey selection style and, when asked for, a text band laid over its
 * picture. The band is a child label of the image view, and an event filter on that view fits it
 * again whenever the picture is shown or resized. Whether a row has a band is settled at
 * construction.
 */
#include "plans/ExtrasListCell.h"

#include "core/widgets/AppLook.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/table/TableView.h"

#include <QEvent>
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
    // On the picture, along its bottom edge: it follows the picture wherever the row lays it out.
    m_badge = new QLabel(platform::uiText("New", "New"), imageView());
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; }")
                               .arg(AppLook::grey(0.95).name(), AppLook::accentColor().name()));
    // Without this, a press on the band would go to the label instead of passing through to the
    // picture and row beneath.
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    imageView()->installEventFilter(this);
}

bool ExtrasListCell::eventFilter(QObject* watched, QEvent* event)
{
    if (m_badge && watched == imageView() && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        placeBadge();
    return TableViewCell::eventFilter(watched, event);
}

void ExtrasListCell::placeBadge()
{
    const QSize picture = imageView()->size();
    // The band ends on the picture's bottom edge: in a picture 60 high it starts at 45 and takes
    // the remaining 15.
    m_badge->setGeometry(0, picture.height() - kBadgeHeight, picture.width(), kBadgeHeight);
    // Bold 14, smaller down to 8 when the word does not fit the band.
    QFont font = AppLook::helveticaNeueBold(14);
    for (int size = 14; size > 8; --size) {
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(m_badge->text()) <= picture.width())
            break;
    }
    m_badge->setFont(font);
}
