#include "core/widgets/ClearLabelsCellView.h"

ClearLabelsCellView::ClearLabelsCellView(platform::TableViewCellStyle style, const QString& reuseIdentifier,
                                         QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
}

void ClearLabelsCellView::setSelected(bool selected, bool animated)
{
    platform::TableViewCell::setSelected(selected, animated);
    textLabel()->setBackgroundColor(Qt::transparent);
    if (detailTextLabel())
        detailTextLabel()->setBackgroundColor(Qt::transparent);
}

void ClearLabelsCellView::layoutSubviews()
{
    platform::TableViewCell::layoutSubviews();
    if (QWidget* accessory = accessoryView())
        accessory->move(accessory->x() + kAccessoryShift, accessory->y());
    QRect text = textLabel()->geometry();
    text.setWidth(text.width() + kAccessoryShift);
    textLabel()->setGeometry(text);
    // Children are cut at their parent's edge here: the content view grows with its text label,
    // else the wider label would only be clipped where it used to end in "…".
    QWidget* content = contentView();
    const int overflow = text.right() + 1 - content->width();
    if (overflow > 0)
        content->resize(content->width() + overflow, content->height());
}
