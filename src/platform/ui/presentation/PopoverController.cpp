/*
 * Shows a content controller in a frame on a layer over the main window, and takes it down again.
 * Both public present methods turn their anchor into window coordinates and meet in present(),
 * which builds the layer and frame, or just moves them when the popover is already up. relayout()
 * places the frame from the stored anchor, size and directions, also after a change of screen
 * size. A user's tap or Escape goes through tapOutside(), which asks the delegate;
 * dismissPopoverAnimated() closes without asking. m_layer tells whether the popover is up, and
 * m_frame is a child of that layer.
 */
#include "platform/ui/presentation/PopoverController.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/ViewController.h"

#include <QMouseEvent>

namespace platform {
namespace {

// The transparent layer under a popover that catches taps outside it.
class PopoverLayer : public QWidget
{
public:
    explicit PopoverLayer(PopoverController* owner)
        : m_owner(owner)
    {
        setObjectName(QStringLiteral("PopoverLayer"));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepted for presses inside the frame too, so that none travels on to the layer's
        // parent.
        event->accept();
        if (m_owner && !m_owner->frame().contains(event->position().toPoint()))
            m_owner->tapOutside();
    }

private:
    // Guarded because a dismissed layer waits for its deferred deletion and may outlive the
    // controller.
    QPointer<PopoverController> m_owner;
};

} // namespace

PopoverController::PopoverController(ViewController* content, QObject* owner)
    : QObject(owner)
{
    setContentViewController(content);
}

// A popover still up goes without dismissed() being emitted or the delegate being told.
PopoverController::~PopoverController() { delete m_layer.data(); }

void PopoverController::setContentViewController(ViewController* content)
{
    // Without this check, setting the same controller again would delete it as the old one.
    if (content == m_content)
        return;
    ViewController* old = m_content;
    m_content = content;
    if (content)
        content->setParent(this);
    // While the popover is up, the new view goes straight into the frame and gets its appearance
    // calls before the old controller gets its disappearance calls.
    if (m_frame && content) {
        content->view()->setParent(m_frame->contentArea());
        content->view()->setGeometry(QRect(QPoint(0, 0), m_size));
        content->view()->show();
        content->beginAppearanceTransition(true, false);
        content->endAppearanceTransition();
    }
    if (old) {
        if (old->isOnScreen()) {
            old->beginAppearanceTransition(false, false);
            old->endAppearanceTransition();
        }
        // Deferred, so that a call made from the old controller's own code can still return into
        // it.
        old->deleteLater();
    }
}

void PopoverController::setPopoverContentSize(QSize size, bool)
{
    m_size = size;
    relayout();
}

int PopoverController::popoverArrowDirection() const { return m_frame ? m_frame->placement().arrow : 0; }

QRect PopoverController::frame() const { return m_frame && m_layer ? m_frame->frameRect() : QRect(); }

QRect PopoverController::frameOfBarButtonItem(const BarButtonItem* item)
{
    Window* window = Window::main();
    if (!window || !item)
        return {};
    QWidget* shown = item->customView();
    if (!shown || !shown->isVisible()) {
        shown = nullptr;
        // With no visible custom view, the item is found through the button that draws it. If
        // several visible buttons share the item, the last one found is used.
        for (BarButton* button : window->view()->findChildren<BarButton*>())
            if (button->item() == item && button->isVisible())
                shown = button;
    }
    if (!shown)
        return {};
    return QRect(shown->mapTo(window->view(), QPoint(0, 0)), shown->size());
}

void PopoverController::presentPopoverFromRect(const QRect& rect, QWidget* inView, PopoverArrowDirections directions,
                                               bool animated)
{
    Window* window = Window::main();
    if (!window)
        return;
    QRect anchor = rect;
    // Only the corner moves, the size stays. With no view, or one outside the window's view, the
    // rectangle is taken as already being in window coordinates.
    if (inView && inView != window->view() && window->view()->isAncestorOf(inView))
        anchor.moveTopLeft(inView->mapTo(window->view(), rect.topLeft()));
    present(anchor, directions, animated);
}

void PopoverController::presentPopoverFromBarButtonItem(BarButtonItem* item, PopoverArrowDirections directions,
                                                        bool animated)
{
    Window* window = Window::main();
    if (!window)
        return;
    QRect anchor = frameOfBarButtonItem(item);
    if (anchor.isEmpty()) {
        ConsoleLog::log(QStringLiteral("The bar button item of a popover is not on screen; the popover points at the top."));
        // A one-point anchor in the middle near the top: on a screen 1024 wide it lies at (512,
        // 64).
        anchor = QRect(window->screenSize().width() / 2, 64, 1, 1);
    }
    present(anchor, directions, animated);
}

void PopoverController::present(const QRect& anchorInScreen, PopoverArrowDirections directions, bool)
{
    Window* window = Window::main();
    if (!window || !m_content)
        return;
    m_anchor = anchorInScreen;
    m_directions = directions;
    if (!m_layer) {
        auto* layer = new PopoverLayer(this);
        m_frame = new PopoverFrame(layer);
        m_layer = layer;
        window->addLayerWidget(layer, WindowLayer::Popover, true);
        // Escape gets the same answer as a tap outside, so a delegate's refusal makes it return
        // false. The guarded pointer covers a layer that outlives the controller.
        ModalLayer::setCancelAction(layer, [self = QPointer<PopoverController>(this)] { return self && self->tapOutside(); });
        connect(window, &Window::screenSizeChanged, this, &PopoverController::relayout);
        QWidget* v = m_content->view();
        v->setParent(m_frame->contentArea());
        v->show();
        // Placed before the appearance calls, so the content already has its final size when it
        // hears of them.
        relayout();
        m_content->beginAppearanceTransition(true, false);
        m_content->endAppearanceTransition();
        layer->setFocus();
    } else {
        // Already up: the frame moves to the new anchor, with no second round of appearance calls.
        relayout();
    }
}

void PopoverController::relayout()
{
    Window* window = Window::main();
    if (!m_frame || !window)
        return;
    m_frame->setPlacement(PopoverFrame::place(m_anchor, m_size, m_directions, window->screenSize()));
    // Uses the size that was placed, which is smaller than m_size when the screen is too small for
    // it.
    if (m_content && m_content->isViewLoaded())
        m_content->view()->setGeometry(QRect(QPoint(0, 0), m_frame->placement().content.size()));
}

void PopoverController::dismissPopoverAnimated(bool)
{
    if (!m_layer)
        return;
    // Undoes the connect in present(); otherwise each new showing would add another connection.
    if (Window* window = Window::main())
        disconnect(window, &Window::screenSizeChanged, this, &PopoverController::relayout);
    if (m_content && m_content->isOnScreen()) {
        m_content->beginAppearanceTransition(false, false);
        m_content->endAppearanceTransition();
    }
    // The content's view stays with its controller for the next showing.
    if (m_content && m_content->isViewLoaded()) {
        m_content->view()->hide();
        // Taken out of the frame, because deleting the layer deletes the widgets under it.
        m_content->view()->setParent(nullptr);
    }
    QWidget* layer = m_layer;
    // Cleared before the signal, so slots on dismissed() find the popover closed and may present
    // it again. The layer is deleted later because this call can come from its own
    // mousePressEvent().
    m_layer = nullptr;
    m_frame = nullptr;
    layer->hide();
    layer->deleteLater();
    emit dismissed();
}

bool PopoverController::tapOutside()
{
    if (!m_layer)
        return false;
    if (PopoverControllerDelegate* d = m_delegate.get())
        if (!d->popoverControllerShouldDismissPopover(this))
            return false;
    dismissPopoverAnimated(true);
    // Read again, since slots on dismissed() have run in between and may have changed the
    // delegate.
    if (PopoverControllerDelegate* d = m_delegate.get())
        d->popoverControllerDidDismissPopover(this);
    return true;
}

} // namespace platform
