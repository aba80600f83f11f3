#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/presentation/PopoverControllerDelegate.h"
#include "platform/ui/presentation/PopoverFrame.h"

#include <QObject>
#include <QPointer>
#include <QSize>

namespace platform {

class BarButtonItem;
class ViewController;

// A popover: a controller shown in a frame that points at a rectangle of a view or at a bar button
// item. A tap outside closes it unless the delegate refuses; the delegate is told after such a
// close (not after dismissPopover()). Owns its content controller; a screen keeps the popover
// controller itself (as a child or in a unique_ptr) and may present it again.
class PopoverController : public QObject
{
    Q_OBJECT
public:
    PopoverController(ViewController* content, QObject* owner = nullptr);
    ~PopoverController() override;

    ViewController* contentViewController() const { return m_content; }
    void setContentViewController(ViewController* content); // the old one is deleted
    QSize popoverContentSize() const { return m_size; }
    void setPopoverContentSize(QSize size, bool animated = false);
    PopoverControllerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PopoverControllerDelegate* delegate) { m_delegate = delegate; }

    void presentPopoverFromRect(const QRect& rect, QWidget* inView, PopoverArrowDirections directions, bool animated);
    void presentPopoverFromBarButtonItem(BarButtonItem* item, PopoverArrowDirections directions, bool animated);
    void dismissPopoverAnimated(bool animated);

    bool isPopoverVisible() const { return m_layer != nullptr; }
    int popoverArrowDirection() const; // a PopoverArrowDirection, 0 for none
    QRect frame() const;               // in the screen's coordinates

    // The user's tap outside the popover.
    bool tapOutside();

    // Where a bar button item is drawn now, in the screen's coordinates; empty when it is not shown.
    static QRect frameOfBarButtonItem(const BarButtonItem* item);

signals:
    void dismissed();

private:
    void present(const QRect& anchorInScreen, PopoverArrowDirections directions, bool animated);
    void relayout();

    QPointer<ViewController> m_content;
    QSize m_size = QSize(320, 480);
    WeakDelegate<PopoverControllerDelegate> m_delegate;
    QPointer<QWidget> m_layer;
    PopoverFrame* m_frame = nullptr;
    QRect m_anchor;
    PopoverArrowDirections m_directions;
};

} // namespace platform
