/*
 * Keeps a stack of screens and shows the top one between a navigation bar and a toolbar. Push, pop
 * and set all follow one path: finish a running slide, change the stack, then call transition(),
 * which refreshes both bars, moves the views and at the end lets go of the removed screens.
 * adopt() and letGo() are the two ends of a screen's stay here. The stack can change before the
 * view is loaded; loadView() then fills the bars from it.
 */
#include "platform/ui/containers/NavigationController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/ContainerView.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/Toolbar.h"
#include "platform/ui/presentation/FormSheetController.h"

namespace platform {
// The root is only put on the stack; no view is needed or loaded yet.
NavigationController::NavigationController(ViewController* root, QObject* owner)
    : ViewController(owner)
{
    if (root) {
        adopt(root);
        m_stack << root;
    }
}

void NavigationController::loadView()
{
    // The view's callback holds a guarded pointer, so a resize or show event that arrives after
    // the controller is gone does nothing.
    auto* view = new ContainerView([self = QPointer<NavigationController>(this)] {
        if (self)
            self->layoutStack();
    });
    m_content = new QWidget(view);
    m_content->setObjectName(QStringLiteral("NavigationContent"));
    m_bar = new NavigationBar(view);
    m_toolbar = new Toolbar(view);
    m_toolbar->hide();
    // Set before the calls below, because layoutStack() asks for view().
    setView(view);
    // The top screen's view loads when the stack is first shown, not with the bar: a tab's stack
    // is built at launch, and its screen must not run its first-time work (hints ...) unseen.
    refreshBar();
    refreshToolbar();
    layoutStack();
}

void NavigationController::viewWillAppear(bool)
{
    attachTopView();
    layoutStack();
}

void NavigationController::attachTopView()
{
    ViewController* top = topViewController();
    // During a slide, transition() has already put the views in place and is moving them.
    if (!top || !m_content || m_transition.isRunning())
        return;
    // This is where a top screen's view is first loaded if no transition did it.
    QWidget* v = top->view();
    if (v->parentWidget() != m_content)
        v->setParent(m_content);
    v->show();
}

// Leaves out null entries, so the other methods can count and index the result without checking
// each one.
QList<ViewController*> NavigationController::viewControllers() const
{
    QList<ViewController*> out;
    for (ViewController* c : m_stack)
        if (c)
            out << c;
    return out;
}

ViewController* NavigationController::topViewController() const
{
    const QList<ViewController*> all = viewControllers();
    return all.isEmpty() ? nullptr : all.last();
}

ViewController* NavigationController::rootViewController() const
{
    const QList<ViewController*> all = viewControllers();
    return all.isEmpty() ? nullptr : all.first();
}

ViewController* NavigationController::visibleViewController() const
{
    ViewController* top = topViewController();
    return top && top->presentedViewController() ? top->presentedViewController() : top;
}

QList<ViewController*> NavigationController::visibleChildViewControllers() const
{
    ViewController* top = topViewController();
    return top ? QList<ViewController*> {top} : QList<ViewController*> {};
}

NavigationBar* NavigationController::navigationBar()
{
    // Asking for the view makes loadView() run if needed; the bar does not exist before that.
    view();
    return m_bar;
}

Toolbar* NavigationController::toolbar()
{
    view();
    return m_toolbar;
}

// May be called again for a screen already on the stack, as setViewControllers() does; the unique
// connections keep one refresh per signal.
void NavigationController::adopt(ViewController* controller)
{
    adoptChild(controller);
    connect(controller->navigationItem(), &NavigationItem::changed, this, &NavigationController::refreshBar,
            Qt::UniqueConnection);
    connect(controller, &ViewController::titleChanged, this, &NavigationController::refreshBar, Qt::UniqueConnection);
}

void NavigationController::letGo(ViewController* controller)
{
    if (!controller)
        return;
    // Cut first, so that a screen on its way out can no longer refresh the bar.
    disconnect(controller->navigationItem(), nullptr, this, nullptr);
    disconnect(controller, nullptr, this, nullptr);
    releaseChild(controller);
    if (controller == m_borrowed) {
        m_borrowed = nullptr;
        // The callback is emptied before it runs, so it is called once even if it leads back into
        // this controller.
        if (m_giveBack)
            std::exchange(m_giveBack, {})(controller);
        return;
    }
    // Deferred to the event loop, because the screen's own code may still be running, for example
    // the tap that popped it.
    controller->deleteLater();
}

void NavigationController::pushViewController(ViewController* controller, bool animated)
{
    if (!controller)
        return;
    // A screen can be on the stack only once; a second push is logged and ignored.
    if (viewControllers().contains(controller)) {
        ConsoleLog::log(QString("%1 is already on the navigation stack; not pushed again.").arg(controller->className()));
        return;
    }
    // A screen has one place at a time: one that has a parent or is presented must leave there
    // before it can be pushed.
    if (controller->parentViewController() || controller->presentingViewController()) {
        ConsoleLog::log(QString("%1 is shown elsewhere; not pushed.").arg(controller->className()));
        return;
    }
    // Ends a running slide before the stack is read and changed, so two transitions do not move
    // the same views.
    m_transition.finish();
    ViewController* from = topViewController();
    adopt(controller);
    m_stack << controller;
    transition(from, controller, animated, true, {});
}

// Pushes a screen that belongs to someone else. When it leaves the stack, letGo() passes it to
// giveBack instead of deleting it. The push is not animated.
void NavigationController::pushBorrowedViewController(ViewController* controller,
                                                      std::function<void(ViewController*)> giveBack)
{
    if (!controller || viewControllers().contains(controller))
        return;
    m_transition.finish();
    ViewController* from = topViewController();
    // Noted before adopt(), so that the QObject parent can be put back afterwards.
    QObject* owner = controller->parent();
    adopt(controller);
    controller->setParent(owner); // still owned where it came from
    m_borrowed = controller;
    m_giveBack = std::move(giveBack);
    m_stack << controller;
    transition(from, controller, false, true, {});
}

ViewController* NavigationController::popViewController(bool animated)
{
    m_transition.finish();
    const QList<ViewController*> all = viewControllers();
    // The root is never popped; null tells the caller that nothing happened.
    if (all.size() < 2)
        return nullptr;
    ViewController* popped = all.last();
    // Taken off before transition(), which reads the new top from the stack for the bars.
    m_stack.removeLast();
    transition(popped, topViewController(), animated, false, {popped});
    // Unless it was borrowed, the returned screen is due for deletion once the transition ends, so
    // callers should not keep the pointer.
    return popped;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated)
{
    ViewController* root = rootViewController();
    return root ? popToViewController(root, animated) : QList<ViewController*> {};
}

QList<ViewController*> NavigationController::popToViewController(ViewController* controller, bool animated)
{
    m_transition.finish();
    const QList<ViewController*> all = viewControllers();
    const qsizetype index = all.indexOf(controller);
    if (index < 0) {
        ConsoleLog::log(QString("%1 is not on the navigation stack; nothing popped.")
                            .arg(controller ? controller->className() : QStringLiteral("(none)")));
        return {};
    }
    if (index == all.size() - 1)
        return {};
    // With A, B, C, D on the stack and B as the target, the index is 1: C and D are removed and A
    // and B stay. The slide goes straight from D to B, and C is not shown.
    const QList<ViewController*> removed = all.mid(index + 1);
    m_stack.clear();
    for (ViewController* c : all.mid(0, index + 1))
        m_stack << c;
    transition(all.last(), controller, animated, false, removed);
    return removed;
}

void NavigationController::setViewControllers(const QList<ViewController*>& controllers, bool animated)
{
    m_transition.finish();
    // Nulls are dropped, and of duplicates the first one stays.
    QList<ViewController*> wanted;
    for (ViewController* c : controllers)
        if (c && !wanted.contains(c))
            wanted << c;
    const QList<ViewController*> old = viewControllers();
    ViewController* from = topViewController();
    QList<ViewController*> removed;
    // Only screens missing from the new list are let go; those in both lists keep their state.
    for (ViewController* c : old)
        if (!wanted.contains(c))
            removed << c;
    m_stack.clear();
    for (ViewController* c : wanted) {
        adopt(c);
        m_stack << c;
    }
    ViewController* to = topViewController();
    // A top screen that was not on the old stack slides in like a push, else like a pop: from A, B
    // to A, C is a push, from A, B to A is a pop.
    transition(from, to, animated, !old.contains(to), removed);
}

// Moves from one top screen to another after the stack has changed. Either may be null. The
// removed screens are let go on every path, at once when there is nothing to slide and otherwise
// when the animation ends.
void NavigationController::transition(ViewController* from, ViewController* to, bool animated, bool forward,
                                      const QList<ViewController*>& removed)
{
    refreshBar();
    refreshToolbar();
    if (!isViewLoaded()) {
        for (ViewController* c : removed)
            letGo(c);
        return;
    }
    // The top stayed the same and only screens below it changed, so there is nothing to slide and
    // no appearance calls are due.
    if (from == to) {
        for (ViewController* c : removed)
            letGo(c);
        layoutStack();
        return;
    }
    const QRect frame = contentRect();
    if (to) {
        QWidget* v = to->view();
        if (v->parentWidget() != m_content)
            v->setParent(m_content);
        v->setGeometry(frame);
        v->show();
    }
    // The screen that travels the full width must lie on top: the new one in a push, the old one
    // in a pop.
    if (from && from->isViewLoaded()) {
        if (forward && to)
            to->view()->raise();
        else
            from->view()->raise();
    }
    // A stack that is not on screen still swaps its views, but without animation and without
    // telling the screens that they appear or disappear.
    const AppearanceState state = appearanceState();
    const bool onScreen = state == AppearanceState::Appeared || state == AppearanceState::Appearing;
    if (onScreen) {
        if (from)
            from->beginAppearanceTransition(false, animated);
        if (to)
            to->beginAppearanceTransition(true, animated);
    }
    const int w = frame.width();
    // Guarded pointers, since a screen may be destroyed while the animation runs.
    QPointer<ViewController> fromPointer = from;
    QPointer<ViewController> toPointer = to;
    QList<QPointer<ViewController>> removedPointers(removed.begin(), removed.end());
    m_transition = Animation::start(
        this, animated && onScreen ? Animation::pushMSecs : 0,
        [=](double t) {
            // The upper screen moves the full width and the lower one a third of it. With w = 320,
            // a push at t = 0.5 has the new screen at 160 and the old one at -53, and ends at 0
            // and -106. A pop runs the same paths backwards.
            const int toX = forward ? int((1.0 - t) * w) : int(-(1.0 - t) * w / 3);
            const int fromX = forward ? int(-t * w / 3) : int(t * w);
            if (toPointer && toPointer->isViewLoaded())
                toPointer->view()->move(toX, frame.y());
            if (fromPointer && fromPointer->isViewLoaded())
                fromPointer->view()->move(fromX, frame.y());
        },
        [this, fromPointer, toPointer, removedPointers, onScreen] {
            if (fromPointer && fromPointer->isViewLoaded() && fromPointer != toPointer)
                fromPointer->view()->hide();
            // Puts the top view at its final geometry, also if the container was resized during
            // the slide.
            layoutStack();
            if (onScreen) {
                // Pairs with the begin calls above, using the same onScreen value, so a change of
                // state during the slide cannot leave one of them open.
                if (fromPointer)
                    fromPointer->endAppearanceTransition();
                if (toPointer)
                    toPointer->endAppearanceTransition();
            }
            // Last of all, because this may delete the screens or hand them back, and the old top
            // has to get its end call first.
            for (const QPointer<ViewController>& c : removedPointers)
                letGo(c);
        });
}

void NavigationController::back()
{
    // On the root screen, back leads to the action set from outside, if there is one.
    if (viewControllers().size() > 1)
        popViewController(true);
    else if (m_rootBack)
        m_rootBack();
}

bool NavigationController::tapBackButton() { return navigationBar()->tapBackButton(); }

bool NavigationController::tapBarButton(const QString& titleOrName) { return navigationBar()->tapButton(titleOrName); }

void NavigationController::setRootBackAction(const QString& title, std::function<void()> action)
{
    m_rootBackTitle = title;
    m_rootBack = std::move(action);
    refreshBar();
}

void NavigationController::refreshBar()
{
    // Changes made before the view is loaded need no work here, as loadView() calls this once the
    // bar exists.
    if (!m_bar)
        return;
    const QList<ViewController*> all = viewControllers();
    ViewController* top = all.isEmpty() ? nullptr : all.last();
    ViewController* previous = all.size() > 1 ? all[all.size() - 2] : nullptr;
    NavigationBar::Content content;
    if (top) {
        NavigationItem* item = top->navigationItem();
        // The navigation item's title goes before the controller's own.
        content.title = item->title().isEmpty() ? top->title() : item->title();
        content.titleView = item->titleView();
        content.left = item->leftBarButtonItems();
        content.right = item->rightBarButtonItems();
        const bool canGoBack = previous || m_rootBack;
        // Left items take the back button's place unless the item says that they stand beside it.
        // Without a screen below, a root back action is needed for the button to show.
        content.showsBackButton = canGoBack && !item->hidesBackButton()
            && (content.left.isEmpty() || item->leftItemsSupplementBackButton());
        if (previous) {
            NavigationItem* before = previous->navigationItem();
            // The screen below names the button: its back item if it has one, else its title. If
            // the result is empty, the general word for back is used.
            if (BarButtonItem* back = before->backBarButtonItem())
                content.backTitle = back->displayTitle();
            else
                content.backTitle = before->title().isEmpty() ? previous->title() : before->title();
        } else {
            content.backTitle = m_rootBackTitle;
        }
        if (content.backTitle.isEmpty())
            content.backTitle = uiText("NavigationBack", "Back");
    }
    m_bar->setContent(content, [this] { back(); });
}

void NavigationController::refreshToolbar()
{
    if (!m_toolbar)
        return;
    ViewController* top = topViewController();
    m_toolbar->setItems(top ? top->toolbarItems() : QList<BarButtonItem*> {});
}

void NavigationController::setNavigationBarHidden(bool hidden, bool)
{
    m_barHidden = hidden;
    layoutStack();
}

void NavigationController::setToolbarHidden(bool hidden, bool)
{
    m_toolbarHidden = hidden;
    layoutStack();
}

// Gives the status bar's height only when this stack touches the top of a full screen view, else
// 0. The bar grows by this amount, so its buttons stay clear of the status bar.
int NavigationController::statusBarInset() const
{
    Window* window = Window::main();
    if (!window || !isViewLoaded() || window->statusBar().isHidden())
        return 0;
    // Climbs to the outermost container, since that one decides whether the screen is covered.
    const ViewController* top = this;
    while (top->parentViewController())
        top = top->parentViewController();
    // Either the window's root or a full screen presentation; a form sheet does not count,
    // whatever its style says.
    const bool fullScreen = top == window->rootViewController()
        || (top->presentingViewController() && top->modalPresentationStyle() == ModalPresentationStyle::FullScreen
            && !qobject_cast<const FormSheetController*>(top));
    if (!fullScreen || !const_cast<ViewController*>(top)->isViewLoaded())
        return 0;
    QWidget* topView = const_cast<ViewController*>(top)->view();
    QWidget* mine = const_cast<NavigationController*>(this)->view();
    // mapTo() needs an ancestor, so a view that is not yet placed inside the top view gets no
    // inset.
    if (mine != topView && !topView->isAncestorOf(mine))
        return 0;
    // A stack lower down in its container starts below the status bar and needs no room for it.
    return mine->mapTo(topView, QPoint(0, 0)).y() == 0 ? Device::statusBarHeight : 0;
}

QRect NavigationController::contentRect() const
{
    if (!m_content)
        return {};
    return QRect(QPoint(0, 0), m_content->size());
}

// Places the bar, the toolbar and the content between them. Called on each resize and show, when a
// bar is hidden or shown, and at the end of a transition.
void NavigationController::layoutStack()
{
    if (!m_bar)
        return;
    QWidget* v = view();
    const int inset = statusBarInset();
    m_bar->setTopInset(inset);
    m_bar->setVisible(!m_barHidden);
    // With the bar hidden, the content still starts below the status bar. With an inset of 20 it
    // starts at 20 instead of 64.
    int top = m_barHidden ? inset : m_bar->totalHeight();
    if (!m_barHidden)
        m_bar->setGeometry(0, 0, v->width(), m_bar->totalHeight());
    const bool toolbarShown = !m_toolbarHidden;
    m_toolbar->setVisible(toolbarShown);
    int bottom = v->height();
    if (toolbarShown) {
        bottom -= Toolbar::barHeight;
        m_toolbar->setGeometry(0, bottom, v->width(), Toolbar::barHeight);
    }
    // The height is held at 0 when the view is too low for both bars.
    m_content->setGeometry(0, top, v->width(), std::max(0, bottom - top));
    // The bars and the content area follow a resize at once, but the sliding views are left to the
    // animation, whose end calls this method again.
    if (m_transition.isRunning())
        return;
    // A hidden stack does not load its top screen here.
    if (v->isVisible())
        attachTopView();
    ViewController* c = topViewController();
    if (c && c->isViewLoaded() && c->view()->parentWidget() == m_content)
        c->view()->setGeometry(contentRect());
}

// The top screen decides about rotation here and in the methods below; an empty stack uses the
// base class or allows it.
InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const
{
    ViewController* top = topViewController();
    return top ? top->supportedInterfaceOrientations() : ViewController::supportedInterfaceOrientations();
}

bool NavigationController::shouldAutorotate() const
{
    ViewController* top = topViewController();
    return top ? top->shouldAutorotate() : true;
}

bool NavigationController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation to) const
{
    ViewController* top = topViewController();
    return top ? top->shouldAutorotateToInterfaceOrientation(to) : true;
}

InterfaceOrientation NavigationController::preferredInterfaceOrientationForPresentation() const
{
    ViewController* top = topViewController();
    return top ? top->preferredInterfaceOrientationForPresentation()
               : ViewController::preferredInterfaceOrientationForPresentation();
}

} // namespace platform
