#pragma once

#include "core/widgets/PTSegmentedControlCellDelegate.h"

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QStringList>

namespace platform {
class SegmentedControl;
}

// A table row with a segmented control as its accessory view (a choice of units, say). The cell
// does not show a selection. The control is as wide as its segments: their own widths where the
// caller gave them, else the width its titles need. The user's pick tells the delegate and, when
// the cell is bound to a defaults key, stores the segment's index there.
//
// Tables register the class under kReuseIdentifier (registerCellClass<PTSegmentedControlCell>)
// and always get a cell when they dequeue it.
class PTSegmentedControlCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "PTSegmentedControlCellReuseIdentifier"

    explicit PTSegmentedControlCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                    const QString& reuseIdentifier = kReuseIdentifier, QWidget* parent = nullptr);

    // Callers select a segment and give segments their widths here.
    platform::SegmentedControl* segmentedControl() const { return m_segmentedControl; }

    QStringList segmentedControlItems() const { return m_items; }
    // Replaces every segment by these titles, in order, and fits the control to them.
    void setSegmentedControlItems(const QStringList& items);

    PTSegmentedControlCellDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PTSegmentedControlCellDelegate* delegate) { m_delegate = delegate; }

    // Binds the control to an integer of the standard defaults: the stored index is selected now
    // (0 when nothing is stored) and each pick is stored and synchronized. Empty: not bound.
    QString userDefaultsIntegerKey() const { return m_userDefaultsIntegerKey; }
    void setUserDefaultsIntegerKey(const QString& key);

    // The control's value-changed action: a console line, then the delegate, then the defaults.
    void segmentedControlValueDidChange(platform::SegmentedControl* control);

protected:
    // The control asks for another size (segment widths set by the caller): the row is laid out anew.
    bool event(QEvent* event) override;

private:
    platform::SegmentedControl* m_segmentedControl = nullptr;
    QStringList m_items;
    QString m_userDefaultsIntegerKey;
    platform::WeakDelegate<PTSegmentedControlCellDelegate> m_delegate;
};
