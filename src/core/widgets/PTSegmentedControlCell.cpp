/*
 * Puts a segmented control into a table row and carries the user's pick to a delegate and, if a
 * key is set, to the user defaults. The control's valueChanged signal leads to
 * segmentedControlValueDidChange(), which tells the delegate first and stores the index
 * afterwards. Setting the key works the other way and selects the stored index at once.
 */
#include "core/widgets/PTSegmentedControlCell.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/SegmentedControl.h"

#include <QEvent>
#include <QPointer>

const QString PTSegmentedControlCell::kReuseIdentifier = QStringLiteral("PTSegmentedControlCellReuseIdentifier");

PTSegmentedControlCell::PTSegmentedControlCell(platform::TableViewCellStyle style, const QString& reuseIdentifier,
                                               QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    m_segmentedControl = new platform::SegmentedControl(this);
    // The control made itself a size; the row sizes it by its segments instead (see the class).
    m_segmentedControl->setAttribute(Qt::WA_Resized, false);
    connect(m_segmentedControl, &platform::SegmentedControl::valueChanged, this,
            [this] { segmentedControlValueDidChange(m_segmentedControl); });
    setAccessoryView(m_segmentedControl);
}

void PTSegmentedControlCell::setSegmentedControlItems(const QStringList& items)
{
    m_items = items;
    m_segmentedControl->removeAllSegments();
    for (int i = 0; i < items.size(); ++i)
        m_segmentedControl->insertSegmentWithTitle(items[i], i, false);
    m_segmentedControl->sizeToFit();
    // Runs after sizeToFit(), so the row places the control by its new width.
    layoutSubviews();
}

void PTSegmentedControlCell::setUserDefaultsIntegerKey(const QString& key)
{
    m_userDefaultsIntegerKey = key;
    if (key.isEmpty())
        return;
    const qint64 stored = platform::UserDefaults::standard().integerForKey(key);
    m_segmentedControl->setSelectedSegmentIndex(int(stored));
}

void PTSegmentedControlCell::segmentedControlValueDidChange(platform::SegmentedControl* control)
{
    platform::ConsoleLog::log(QStringLiteral("PTSegmentedControlCell | segmentedControlValueDidChange"));
    // The delegate may delete the cell during its call, so no member is touched afterwards unless
    // this pointer still holds. The index is stored only after that call: if 0 was stored and the
    // user picks 2, a delegate reading the defaults still finds 0, while the control already says
    // 2.
    const QPointer<PTSegmentedControlCell> alive(this);
    if (PTSegmentedControlCellDelegate* delegate = m_delegate.get())
        delegate->segmentedControlCellValueDidChange(this);
    if (alive && !m_userDefaultsIntegerKey.isEmpty()) {
        platform::UserDefaults& defaults = platform::UserDefaults::standard();
        defaults.setInteger(m_userDefaultsIntegerKey, control->selectedSegmentIndex());
        defaults.synchronize();
    }
}

bool PTSegmentedControlCell::event(QEvent* event)
{
    // The base class handles the event first. Qt sends a LayoutRequest here when a child's size
    // hint changes.
    const bool handled = platform::TableViewCell::event(event);
    if (event->type() == QEvent::LayoutRequest)
        layoutSubviews();
    return handled;
}
