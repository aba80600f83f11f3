/*
 * Implements the base of all screens: a view made on first use, links to the containers around it,
 * modal presentation, and the appearance and rotation callbacks. Containers register children
 * through adoptChild(), and the m_parent chain set there is what the searches for an enclosing
 * container climb. Appearance and rotation run the other way, from a container down to its
 * visibleChildViewControllers(). An appearance change needs beginAppearanceTransition() followed
 * by endAppearanceTransition(), with m_appearance guarding against repeated calls. Presenting and
 * dismissing are handed to the main Window.
 */
#include "platform/ui/containers/ViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/TabBarItem.h"

#include <QGraphicsOpacityEffect>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace platform {

ViewController::ViewController(QObject* owner)
    : QObject(owner)
{
}

ViewController::~ViewController()
{
    // The children's views live inside ours; the children themselves go with the QObject tree.
    delete m_view.data();
}

// Loads the view on the first call. While loadView() runs, m_loading makes a nested view() return
// what is there, possibly null, instead of recursing. The flag is cleared before viewDidLoad(),
// which can therefore use view() normally. After setView(nullptr) the next call loads again and
// viewDidLoad() runs again.
QWidget* ViewController::view()
{
    if (!m_view && !m_loading) {
        m_loading = true;
        loadView();
        if (!m_view) // a loadView() that made nothing still yields a view
            ViewController::loadView();
        m_loading = false;
        viewDidLoad();
    }
    return m_view;
}

void ViewController::loadView()
{
    auto* view = new QWidget;
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    setView(view);
}

void ViewController::setView(QWidget* view)
{
    // Without this test, setting the current view again would delete it and keep a dangling
    // pointer.
    if (view == m_view)
        return;
    // The screen owns its view, so the replaced one is deleted here.
    delete m_view.data();
    m_view = view;
    if (view && view->objectName().isEmpty())
        view->setObjectName(className());
}

// typeid on *this gives the dynamic type, so a subclass gets its own name:
// platform::TabBarController becomes "TabBarController". Names outside that namespace stay whole,
// and if demangling fails the raw name is used.
QString ViewController::className() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(mangled);
    // The demangler allocates its result with malloc, so it must be released with free(), which
    // also accepts null.
    std::free(demangled);
    if (name.startsWith("platform::"))
        name.remove(0, 10);
    return name;
}

void ViewController::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged();
}

// Made on first request and owned by the screen; later calls return the same object.
NavigationItem* ViewController::navigationItem()
{
    if (!m_navigationItem)
        m_navigationItem = new NavigationItem(this);
    return m_navigationItem;
}

TabBarItem* ViewController::tabBarItem()
{
    if (!m_tabBarItem)
        m_tabBarItem = new TabBarItem(this);
    return m_tabBarItem;
}

// Nulls are dropped and items without an owner are adopted. Adopted items remain children of the
// screen even after a later call replaces the list.
void ViewController::setToolbarItems(const QList<BarButtonItem*>& items, bool)
{
    m_toolbarItems.clear();
    for (BarButtonItem* item : items) {
        if (!item)
            continue;
        if (!item->parent())
            item->setParent(this);
        m_toolbarItems << item;
    }
    // Inside a navigation stack the toolbar is refreshed at once; elsewhere the items are just
    // kept.
    if (NavigationController* nav = navigationController())
        nav->refreshToolbar();
}

InterfaceOrientationMask ViewController::supportedInterfaceOrientations() const
{
    return Device::current().isPad() ? orientation::all() : orientation::allButUpsideDown();
}

bool ViewController::shouldAutorotate() const { return true; }

bool ViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation) const { return true; }

// Keeps the current orientation if the screen supports it, else takes the first one in its mask.
InterfaceOrientation ViewController::preferredInterfaceOrientationForPresentation() const
{
    const InterfaceOrientation now = interfaceOrientation();
    const InterfaceOrientationMask mask = supportedInterfaceOrientations();
    return orientation::supports(mask, now) ? now : orientation::firstOf(mask);
}

InterfaceOrientation ViewController::interfaceOrientation() const { return Device::current().interfaceOrientation(); }

void ViewController::attemptRotationToDeviceOrientation()
{
    if (Window* window = Window::main())
        window->attemptRotationToDeviceOrientation();
}

// The climb starts at the parent, so a navigation controller never finds itself, and with nested
// ones the nearest wins.
NavigationController* ViewController::navigationController() const
{
    for (ViewController* c = m_parent; c; c = c->m_parent)
        if (auto* nav = qobject_cast<NavigationController*>(c))
            return nav;
    return nullptr;
}

TabBarController* ViewController::tabBarController() const
{
    for (ViewController* c = m_parent; c; c = c->m_parent)
        if (auto* tabs = qobject_cast<TabBarController*>(c))
            return tabs;
    return nullptr;
}

SplitViewController* ViewController::splitViewController() const
{
    for (ViewController* c = m_parent; c; c = c->m_parent)
        if (auto* split = qobject_cast<SplitViewController*>(c))
            return split;
    return nullptr;
}

void ViewController::presentViewController(ViewController* controller, bool animated, std::function<void()> completion)
{
    if (!controller)
        return;
    Window* window = Window::main();
    if (!window) {
        ConsoleLog::log(QString("Cannot present %1: there is no window.").arg(controller->className()));
        // With no window the controller is still taken over: it is deleted from the event loop, or
        // together with this screen if that comes first. The completion is not called.
        controller->setParent(this);
        controller->deleteLater();
        return;
    }
    window->present(this, controller, animated, std::move(completion));
}

// A screen that has presented another dismisses that one. Otherwise the nearest presented screen
// is sought from this one upwards, so a call from inside a presented navigation stack dismisses
// the whole stack. If none is found, nothing happens and the completion is not called.
void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    Window* window = Window::main();
    if (!window)
        return;
    if (m_presented) {
        window->dismiss(m_presented, animated, std::move(completion));
        return;
    }
    for (ViewController* c = this; c; c = c->m_parent) {
        if (c->m_presenting) {
            window->dismiss(c, animated, std::move(completion));
            return;
        }
    }
}

void ViewController::setEditing(bool editing, bool)
{
    m_editing = editing;
    // The button exists only after editButtonItem() was called; until then just the flag changes.
    if (m_editButtonItem) {
        m_editButtonItem->setTitle(editing ? uiText("Done", "Done") : uiText("Edit", "Edit"));
        m_editButtonItem->setStyle(editing ? BarButtonItemStyle::Done : BarButtonItemStyle::Plain);
    }
}

BarButtonItem* ViewController::editButtonItem()
{
    if (!m_editButtonItem) {
        m_editButtonItem = new BarButtonItem(uiText("Edit", "Edit"), BarButtonItemStyle::Plain, this);
        connect(m_editButtonItem, &BarButtonItem::triggered, this, [this] { setEditing(!m_editing, true); });
        // Applies the present state, so a button first requested during editing already reads
        // Done.
        setEditing(m_editing, false);
    }
    return m_editButtonItem;
}

// Starts appearing or disappearing, this screen first and then its visible children. A call in the
// direction already under way or completed returns early and leaves the children alone. Reversing
// midway is allowed: Appearing goes straight to Disappearing, so viewWillDisappear() can follow
// viewWillAppear() with no viewDidAppear() between.
void ViewController::beginAppearanceTransition(bool appearing, bool animated)
{
    if (appearing) {
        if (m_appearance == AppearanceState::Appearing || m_appearance == AppearanceState::Appeared)
            return;
        // Loads the view first, so viewDidLoad() comes before viewWillAppear().
        view();
        m_appearance = AppearanceState::Appearing;
        // Remembered because endAppearanceTransition() gets no argument but has to pass the flag
        // on.
        m_transitionAnimated = animated;
        viewWillAppear(animated);
    } else {
        if (m_appearance == AppearanceState::Disappearing || m_appearance == AppearanceState::Disappeared)
            return;
        m_appearance = AppearanceState::Disappearing;
        m_transitionAnimated = animated;
        viewWillDisappear(animated);
    }
    for (ViewController* child : visibleChildViewControllers())
        child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition()
{
    if (m_appearance == AppearanceState::Appearing) {
        m_appearance = AppearanceState::Appeared;
        viewDidAppear(m_transitionAnimated);
    } else if (m_appearance == AppearanceState::Disappearing) {
        m_appearance = AppearanceState::Disappeared;
        viewDidDisappear(m_transitionAnimated);
    } else {
        // No transition is open, so a second call, or one without a begin, has no effect.
        return;
    }
    // The children are asked for afresh, so the set may differ from the one at the start; a child
    // not in transition returns at the check above.
    for (ViewController* child : visibleChildViewControllers())
        child->endAppearanceTransition();
}

// Calls this screen's hook before those of its visible children; notifyDidRotate() keeps the same
// order. Hidden children hear nothing.
void ViewController::notifyWillRotate(InterfaceOrientation to, double duration)
{
    willRotateToInterfaceOrientation(to, duration);
    for (ViewController* child : visibleChildViewControllers())
        child->notifyWillRotate(to, duration);
}

void ViewController::notifyDidRotate(InterfaceOrientation from)
{
    didRotateFromInterfaceOrientation(from);
    for (ViewController* child : visibleChildViewControllers())
        child->notifyDidRotate(from);
}

void ViewController::willRotateToInterfaceOrientation(InterfaceOrientation, double) {}
void ViewController::didRotateFromInterfaceOrientation(InterfaceOrientation) {}

// Draws one step of a presentation, with progress 0 for hidden and 1 for fully shown.
// CrossDissolve changes the opacity in place; other styles slide the view up from the bottom edge
// of its host.
void ViewController::presentationTransitionStep(double progress)
{
    QWidget* v = view();
    QWidget* host = v->parentWidget();
    if (!host)
        return;
    if (m_transitionStyle == ModalTransitionStyle::CrossDissolve) {
        v->move(0, 0);
        if (progress >= 1.0) {
            // Removing the effect, which also deletes it, ends the offscreen drawing once the view
            // is opaque.
            v->setGraphicsEffect(nullptr);
            return;
        }
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(v->graphicsEffect());
        // The first step installs the effect, and later steps reuse it; the view owns it.
        if (!effect) {
            effect = new QGraphicsOpacityEffect(v);
            v->setGraphicsEffect(effect);
        }
        effect->setOpacity(progress);
        return;
    }
    // In a host 480 high, progress 0.25 puts the view at y = 360, and progress 1 puts it at 0.
    v->move(0, int((1.0 - progress) * host->height()));
}

void ViewController::presentationWillBegin(bool) {}
void ViewController::presentationDidEnd(bool) {}

// Sets two links: the QObject parent, which decides lifetime, and m_parent, which the container
// searches follow.
void ViewController::adoptChild(ViewController* child)
{
    if (!child || child == this)
        return;
    child->setParent(this);
    child->m_parent = this;
}

// Cuts only m_parent; the QObject parent still owns the child until it is reparented or deleted. A
// child that another container has since adopted is left untouched.
void ViewController::releaseChild(ViewController* child)
{
    if (child && child->m_parent == this)
        child->m_parent = nullptr;
}

} // namespace platform
