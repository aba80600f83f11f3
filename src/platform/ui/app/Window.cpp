/*
 * Hosts the device's screen in a desktop window and manages what is stacked on it, what is
 * presented and how it is turned. Widgets enter through addLayerWidget into m_layers; restack
 * raises them by layer and order, and inputBlocker ranks the same list to decide which widget
 * keeps keys from those beneath. present and dismiss keep m_presentations in step with those
 * layers, and each ends a running transition before starting its own. Changes to the root or the
 * presentations lead to enforceOrientation, which may turn the interface and resize the screen.
 */
#include "platform/ui/app/Window.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBar.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/gestures/ShakeResponder.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertQueue.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/ModalLayer.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace platform {
namespace {

Window*& mainWindow()
{
    // Points to the window constructed last, and is null before the first one and after that one
    // is destroyed.
    static Window* window = nullptr;
    return window;
}

bool blocksInput(WindowLayer layer)
{
    return layer == WindowLayer::Presentation || layer == WindowLayer::Popover || layer == WindowLayer::ProgressOverlay
        || layer == WindowLayer::Alert;
}

bool isInside(const QWidget* widget, const QWidget* ancestor)
{
    // The walk starts at the widget itself, so a widget counts as inside itself. A null widget is
    // inside nothing.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (w == ancestor)
            return true;
    return false;
}

} // namespace

Window::Window(QWidget* parent)
    : QMainWindow(parent)
    , m_tint(0, 122, 255)
{
    mainWindow() = this;
    setWindowTitle(QStringLiteral("Tolvane"));
    m_screen = new QWidget(this);
    m_screen->setObjectName(QStringLiteral("Screen"));
    m_screen->setAutoFillBackground(true);
    QPalette palette = m_screen->palette();
    palette.setColor(QPalette::Window, Qt::black);
    m_screen->setPalette(palette);
    m_screen->installEventFilter(this);
    setCentralWidget(m_screen);
    // The window follows the size of its contents and cannot be resized by hand; only
    // applyScreenSize changes the screen.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_deviceMenu = menuBar()->addMenu(tr("&Device"));
    QAction* left = m_deviceMenu->addAction(tr("Rotate Left"), this, &Window::rotateDeviceLeft);
    left->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left));
    QAction* right = m_deviceMenu->addAction(tr("Rotate Right"), this, &Window::rotateDeviceRight);
    right->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    m_deviceMenu->addSeparator();
    QAction* shake = m_deviceMenu->addAction(tr("Shake"), this, &Window::shakeDevice);
    shake->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z));
    m_deviceMenu->addSeparator();
    m_quitAction = m_deviceMenu->addAction(tr("Quit"), this, &QWidget::close);
    m_quitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // With this context the shortcut also works while another window of the application is active.
    m_quitAction->setShortcutContext(Qt::ApplicationShortcut);

    // The status bar's constructor already calls addLayerWidget, whose restack may read
    // m_keyboard, so the screen and the keyboard have to exist first.
    m_keyboard = new Keyboard(this);
    m_statusBar = new StatusBar(this);
    m_alerts = std::make_unique<AlertQueue>(this);
    applyScreenSize();
    // A filter on the application sees a key before the widget it is meant for, which lets
    // eventFilter cut off the lower layers.
    qApp->installEventFilter(this);
}

Window::~Window()
{
    // A window constructed later has taken this place and must keep it.
    if (mainWindow() == this)
        mainWindow() = nullptr;
    // Nothing may call back into the window while its widgets go.
    qApp->removeEventFilter(this);
    m_screen->removeEventFilter(this);
    for (const Layered& l : m_layers)
        if (l.widget)
            disconnect(l.widget, nullptr, this, nullptr);
    m_transition.finish();
    // Controllers first, while the screen they show in still exists.
    const std::vector<Presentation> presentations = std::exchange(m_presentations, {});
    // Goes from the top down, so what is presented is deleted before its presenter. The list was
    // emptied first, so a purge set off by these deletions finds no presentation to react to. A
    // controller already gone reads as null, and deleting null does nothing.
    for (auto it = presentations.rbegin(); it != presentations.rend(); ++it)
        delete it->controller.data();
    m_alerts.reset();
    delete m_root.data();
}

Window* Window::main() { return mainWindow(); }

QSize Window::screenSize() const { return m_screen->size(); }

void Window::applyScreenSize()
{
    const QSize size = Device::current().screenSize();
    // An equal size alone is not enough: the minimum size shows that it has been fixed as well.
    if (m_screen->size() == size && m_screen->minimumSize() == size)
        return;
    m_screen->setFixedSize(size);
    // Layers that fill the screen are resized before the signal, so its listeners find them at the
    // new size.
    layoutLayers();
    emit screenSizeChanged(size);
}

// Puts the new root's view in place before the old one's is hidden, so the screen is not left
// empty between them. The new root is told of its appearance here only if the window is showing;
// before the first showing, showEvent does that. A null controller just removes the old root.
void Window::setRootViewController(ViewController* controller)
{
    if (controller == m_root)
        return;
    finishTransition();
    ViewController* old = m_root;
    m_root = controller;
    if (controller) {
        controller->setParent(this);
        addLayerWidget(controller->view(), WindowLayer::Content, true);
        // The root sits under every view added to the window.
        for (Layered& l : m_layers)
            if (l.widget == controller->view())
                l.order = 0;
        // addLayerWidget has already sorted the view as the newest of its layer, so the order
        // changed above needs a second pass.
        restack();
        enforceOrientation(false);
    }
    if (old) {
        if (m_shownOnce && isVisible())
            old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
        // Deletion waits for the event loop, so the old root may be replaced from within one of
        // its own methods.
        old->deleteLater();
        if (old->isViewLoaded())
            old->view()->hide();
    }
    if (controller && m_shownOnce && isVisible()) {
        controller->beginAppearanceTransition(true, false);
        controller->endAppearanceTransition();
    }
}

void Window::addSubview(QWidget* view)
{
    if (view)
        addLayerWidget(view, WindowLayer::Content, false);
}

void Window::makeKeyAndVisible()
{
    show();
    raise();
    activateWindow();
    QApplication::setActiveWindow(this);
}

void Window::setTintColor(const QColor& color)
{
    m_tint = color;
    m_screen->update();
    for (QWidget* w : m_screen->findChildren<QWidget*>())
        w->update();
}

// Registers a widget, or moves one already registered to the given layer and to the top of it. The
// widget becomes a child of m_screen, which then deletes it along with itself unless it goes
// earlier. With fillsScreen it also follows later changes of the screen's size.
void Window::addLayerWidget(QWidget* widget, WindowLayer layer, bool fillsScreen)
{
    if (!widget)
        return;
    auto existing = std::find_if(m_layers.begin(), m_layers.end(), [&](const Layered& l) { return l.widget == widget; });
    if (existing == m_layers.end()) {
        m_layers.push_back({widget, layer, fillsScreen, m_nextOrder++});
        connect(widget, &QObject::destroyed, this, [this] { purge(); });
    } else {
        existing->layer = layer;
        existing->fills = fillsScreen;
        // Adding a widget again is how it is raised: of the orders 3, 4 and 5, adding the first
        // again gives 6, 4 and 5.
        existing->order = m_nextOrder++;
    }
    if (widget->parentWidget() != m_screen)
        widget->setParent(m_screen);
    // Set on every call, so a widget moved to a layer that does not block also loses its modal
    // mark.
    ModalLayer::setModal(widget, blocksInput(layer));
    if (fillsScreen)
        widget->setGeometry(QRect(QPoint(0, 0), m_screen->size()));
    // Changing a widget's parent hides it, so it has to be shown after the move.
    widget->show();
    restack();
}

void Window::removeLayerWidget(QWidget* widget)
{
    // Only the entry and the modal mark go; hiding and deleting the widget stay with the caller.
    ModalLayer::setModal(widget, false);
    std::erase_if(m_layers, [&](const Layered& l) { return l.widget == widget; });
    restack();
}

// Runs when a layer's widget or a presented controller has been destroyed, by which time the
// guarded pointers to it read as null.
void Window::purge()
{
    std::erase_if(m_layers, [](const Layered& l) { return !l.widget; });
    const size_t before = m_presentations.size();
    std::erase_if(m_presentations, [](const Presentation& p) { return !p.controller; });
    // Only a lost presentation needs more than tidying up. It may have covered others, so the
    // hosts that now count as visible are shown again and the orientation is checked against what
    // is left.
    if (m_presentations.size() != before) {
        setHostsVisible(visibleLayerControllers(), true);
        enforceOrientation(false);
    }
}

void Window::restack()
{
    std::vector<Layered> sorted;
    for (const Layered& l : m_layers)
        if (l.widget)
            sorted.push_back(l);
    // The layer counts first and the order only within it: a widget of order 9 in a lower layer
    // stays beneath one of order 2 in a higher layer.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Layered& a, const Layered& b) {
        return a.layer != b.layer ? int(a.layer) < int(b.layer) : a.order < b.order;
    });
    // Raised from the bottom up, so the last one ends on top.
    for (const Layered& l : sorted)
        l.widget->raise();
    // Keys must not reach what lies under the top blocking layer.
    if (QWidget* blocker = inputBlocker()) {
        QWidget* focus = QApplication::focusWidget();
        // Focus in the on-screen keyboard or outside the screen is left alone.
        if (focus && isInside(focus, m_screen) && !isInside(focus, blocker) && !isInside(focus, m_keyboard))
            focus->clearFocus();
    }
}

void Window::layoutLayers()
{
    for (const Layered& l : m_layers)
        if (l.widget && l.fills)
            l.widget->setGeometry(QRect(QPoint(0, 0), m_screen->size()));
}

// Finds the visible blocking widget with the highest layer and, within that, the highest order;
// null when nothing blocks. The ranking has to match restack, or keys would be kept from the
// widget seen on top.
QWidget* Window::inputBlocker() const
{
    const Layered* best = nullptr;
    for (const Layered& l : m_layers) {
        if (!l.widget || !l.widget->isVisible() || !blocksInput(l.layer))
            continue;
        if (!best || int(l.layer) > int(best->layer) || (l.layer == best->layer && l.order > best->order))
            best = &l;
    }
    return best ? best->widget.data() : nullptr;
}

bool Window::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_screen && event->type() == QEvent::Resize) {
        layoutLayers();
        return false;
    }
    const QEvent::Type type = event->type();
    // Everything but key events passes from here on; mouse input is not held back by this filter.
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return false;
    if (type == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys on the number pad carry an extra modifier, which must not make them count as
        // modified.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // Escape that nothing on top used (a drop-down menu, a hint) reaches the screen.
        if ((watched == this || watched == m_screen) && key->key() == Qt::Key_Escape && mods == Qt::NoModifier
            && cancelTopLayer())
            return true;
        // Tab goes in reading order, not in the order the widgets were made.
        const bool tab = key->key() == Qt::Key_Tab && (mods == Qt::NoModifier || mods == Qt::ShiftModifier);
        const bool backtab = key->key() == Qt::Key_Backtab;
        // Shift+Tab may arrive as Backtab or as Tab with Shift, and both go backwards. When there
        // is no field to go to, the result is false and the key takes its usual way.
        if ((tab || backtab) && (watched == this || isInside(qobject_cast<QWidget*>(watched), m_screen)))
            return focusNextField(tab && mods == Qt::NoModifier);
    }
    auto* target = qobject_cast<QWidget*>(watched);
    // Keys for other windows and for the on-screen keyboard are not subject to blocking.
    if (!target || !isInside(target, m_screen) || isInside(target, m_keyboard))
        return false;
    QWidget* blocker = inputBlocker();
    // Returning true swallows the key. Without a blocker it goes through to its target.
    return blocker && !isInside(target, blocker);
}

void Window::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    const bool minimized = isMinimized();
    // Maximising and similar changes also arrive here; the signal is sent only when the minimised
    // state differs from the last one seen.
    if (minimized == m_minimized)
        return;
    m_minimized = minimized;
    emit minimizedChanged(minimized);
}

void Window::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The window is shown again after being hidden, but the root's first appearance and firstShown
    // happen once.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (m_root) {
        m_root->beginAppearanceTransition(true, false);
        m_root->endAppearanceTransition();
    }
    emit firstShown();
}

bool Window::cancelTopLayer()
{
    // Ends a running transition first, so that the cancel meets layers that have settled.
    finishTransition();
    return ModalLayer::cancelTop(m_screen);
}

// Gathers the fields that can take focus now, sorts them by their place on the screen and moves
// one step, wrapping at either end. Returns false only when there is no such field.
bool Window::focusNextField(bool forward)
{
    QList<QWidget*> fields;
    for (QWidget* w : m_screen->findChildren<QWidget*>()) {
        // Classes built on QAbstractScrollArea, such as QTextEdit and QListView, are passed over
        // as well.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || ModalLayer::isModal(w)
            || qobject_cast<QAbstractScrollArea*>(w) || isInside(w, m_keyboard) || ModalLayer::isCovered(w))
            continue;
        fields << w;
    }
    if (fields.isEmpty())
        return false;
    const auto place = [this](const QWidget* w) { return w->mapTo(m_screen, QPoint(0, 0)); };
    std::stable_sort(fields.begin(), fields.end(), [&](const QWidget* a, const QWidget* b) {
        const QPoint pa = place(a);
        const QPoint pb = place(b);
        // Any difference in height makes another row: a field at (200, 40) comes before one at
        // (10, 41).
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QWidget* focus = QApplication::focusWidget();
    // A field's inner part (a search field's clear button) counts as the field.
    while (focus && !fields.contains(focus) && focus->parentWidget() && isInside(focus, m_screen))
        focus = focus->parentWidget();
    const qsizetype at = fields.indexOf(focus);
    const qsizetype count = fields.size();
    // A step back adds count - 1 so that the remainder is not taken of a negative number. With 4
    // fields, back from 0 is (0 + 3) % 4 = 3, and forward from 3 is 0. Without a current field,
    // forward starts at the first and backward at the last.
    const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
    fields.at(next)->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// --- presentation -----------------------------------------------------------------------------

void Window::finishTransition() { m_transition.finish(); }

QList<ViewController*> Window::presentedControllers() const
{
    QList<ViewController*> out;
    for (const Presentation& p : m_presentations)
        if (p.controller && !p.dismissing)
            out << p.controller;
    return out;
}

ViewController* Window::topPresentedViewController() const
{
    const QList<ViewController*> all = presentedControllers();
    return all.isEmpty() ? nullptr : all.last();
}

FormSheetController* Window::topFormSheet() const
{
    for (auto it = m_presentations.rbegin(); it != m_presentations.rend(); ++it)
        if (auto* sheet = qobject_cast<FormSheetController*>(it->controller.data()); sheet && !it->dismissing)
            return sheet;
    return nullptr;
}

// Starts from the top presentation, or the root if there is none, and follows the last visible
// child down until a controller has none. Null when there is neither.
ViewController* Window::topViewController() const
{
    ViewController* c = topPresentedViewController();
    if (!c)
        c = m_root;
    while (c) {
        const QList<ViewController*> children = c->visibleChildViewControllers();
        if (children.isEmpty())
            break;
        c = children.last();
    }
    return c;
}

// Walks from the root upwards, and a covering presentation drops all collected below it. With a
// root, a sheet and a full-screen controller the result is the last alone; excluding that one
// gives the root and the sheet, which is how dismiss learns what it will reveal.
QList<ViewController*> Window::visibleLayerControllers(const ViewController* excluding) const
{
    QList<ViewController*> out;
    if (m_root)
        out << m_root;
    for (const Presentation& p : m_presentations) {
        if (!p.controller || p.controller == excluding || p.dismissing)
            continue;
        if (p.covers)
            out.clear();
        out << p.controller;
    }
    return out;
}

void Window::setHostsVisible(const QList<ViewController*>& controllers, bool visible)
{
    for (ViewController* c : controllers)
        if (c && c->isViewLoaded())
            c->view()->setVisible(visible);
}

// Puts a controller over its presenter, while alerts go to their own queue. A refused presentation
// returns without calling completion, so callers must not wait for it in that case.
void Window::present(ViewController* presenter, ViewController* controller, bool animated,
                     std::function<void()> completion)
{
    if (auto* alert = qobject_cast<AlertController*>(controller)) {
        m_alerts->enqueue(alert, presenter, animated, std::move(completion));
        return;
    }
    if (controller->presentingViewController() || controller->parentViewController() || controller == presenter
        || controller == m_root) {
        ConsoleLog::log(QString("%1 is already on screen; not presented again.").arg(controller->className()));
        return;
    }
    if (presenter->presentedViewController()) {
        ConsoleLog::log(QString("%1 already presents %2; %3 is not presented.")
                            .arg(presenter->className(), presenter->presentedViewController()->className(),
                                 controller->className()));
        // The refused controller is taken over and deleted later, so the caller has nothing to
        // free. The refusal above does not do this, since that controller is in use.
        controller->setParent(presenter);
        controller->deleteLater();
        return;
    }
    // m_transition holds a single animation, so the earlier one is brought to its end before the
    // presentations change.
    finishTransition();
    controller->setParent(presenter);
    // These two links mirror each other; they are cleared when the presentation is dismissed or
    // removed.
    controller->m_presenting = presenter;
    presenter->m_presented = controller;

    // A form sheet leaves what is beneath it visible, even when its style says full screen.
    const bool covers = controller->modalPresentationStyle() == ModalPresentationStyle::FullScreen
        && !qobject_cast<FormSheetController*>(controller);
    // Taken before the new entry is added; afterwards the covering controller would hide the
    // others from the result.
    const QList<ViewController*> covered = covers ? visibleLayerControllers() : QList<ViewController*> {};
    QWidget* host = controller->view();
    m_presentations.push_back({controller, presenter, covers, false});
    // A presented controller deleted without a dismissal (its presenter went) leaves no trace.
    connect(controller, &QObject::destroyed, this, &Window::purge, Qt::UniqueConnection);
    // A screen inside a popover presents over the popover (a form sheet of its own, on a tablet).
    WindowLayer layer = WindowLayer::Presentation;
    if (presenter->isViewLoaded()) {
        // m_layers knows only the widgets placed on the screen itself, so the search climbs to the
        // ancestor directly beneath m_screen.
        QWidget* top = presenter->view();
        while (top && top->parentWidget() != m_screen)
            top = top->parentWidget();
        for (const Layered& l : m_layers)
            if (top && l.widget == top && l.layer == WindowLayer::Popover)
                layer = WindowLayer::Popover;
    }
    addLayerWidget(host, layer, true);
    // If a turn is needed, true lets the new controller's preferred orientation go before the way
    // the device is held.
    enforceOrientation(true);

    controller->presentationWillBegin(true);
    for (ViewController* c : covered)
        c->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    QPointer<ViewController> presented = controller;
    // Controllers may be deleted while the animation runs, so the callbacks hold guarded pointers
    // and test each one.
    QList<QPointer<ViewController>> coveredPointers(covered.begin(), covered.end());
    m_transition = Animation::start(
        this, animated ? Animation::presentMSecs : 0,
        [presented](double t) {
            if (presented)
                presented->presentationTransitionStep(t);
        },
        [this, presented, coveredPointers, completion = std::move(completion)] {
            for (const QPointer<ViewController>& c : coveredPointers) {
                if (!c)
                    continue;
                c->endAppearanceTransition();
                // Covered views are hidden only now, because they can still be seen while the new
                // one moves in.
                if (c->isViewLoaded())
                    c->view()->hide();
            }
            if (presented) {
                presented->endAppearanceTransition();
                presented->presentationDidEnd(true);
            }
            restack();
            // Called last, when the layers are in order again and the appearance calls have been
            // made.
            if (completion)
                completion();
        });
}

// Takes one presentation away at once, without animation, giving the controller the same begin and
// end calls as an animated dismissal. The index must be valid.
void Window::removePresentationAt(size_t index)
{
    // A copy, because the erase below destroys the entry.
    Presentation p = m_presentations[index];
    m_presentations.erase(m_presentations.begin() + long(index));
    if (!p.controller)
        return;
    ViewController* c = p.controller;
    c->presentationWillBegin(false);
    c->beginAppearanceTransition(false, false);
    c->endAppearanceTransition();
    if (c->isViewLoaded())
        c->view()->hide();
    if (p.presenter)
        p.presenter->m_presented = nullptr;
    c->m_presenting = nullptr;
    c->presentationDidEnd(false);
    c->deleteLater();
}

// Removes a presentation along with everything above it. When the controller is not presented, it
// returns without calling completion. The controller is deleted at the end, so callers must not
// keep using it.
void Window::dismiss(ViewController* controller, bool animated, std::function<void()> completion)
{
    if (auto* alert = qobject_cast<AlertController*>(controller)) {
        m_alerts->dismiss(alert, std::move(completion));
        return;
    }
    finishTransition();
    auto it = std::find_if(m_presentations.begin(), m_presentations.end(),
                           [&](const Presentation& p) { return p.controller == controller && !p.dismissing; });
    if (it == m_presentations.end()) {
        ConsoleLog::log(QString("%1 is not presented; nothing to dismiss.").arg(controller->className()));
        return;
    }
    // An index stays usable while the entries above are erased. Dismissing index 1 of 4 removes 3,
    // then 2.
    const size_t index = size_t(it - m_presentations.begin());
    // What it presents in turn goes first, at once, top down.
    while (m_presentations.size() > index + 1)
        removePresentationAt(m_presentations.size() - 1);

    Presentation& entry = m_presentations[index];
    // Marked before the calls below, because visibleLayerControllers and rotationDecider skip a
    // leaving entry; the orientation is then judged by what remains.
    entry.dismissing = true;
    QList<ViewController*> revealed;
    if (entry.covers)
        revealed = visibleLayerControllers(controller);
    // Shown before the animation starts, so that they are seen behind the view that leaves.
    setHostsVisible(revealed, true);
    restack();
    enforceOrientation(false);

    controller->presentationWillBegin(false);
    controller->beginAppearanceTransition(false, animated);
    for (ViewController* c : revealed)
        c->beginAppearanceTransition(true, animated);
    QPointer<ViewController> leaving = controller;
    QList<QPointer<ViewController>> revealedPointers(revealed.begin(), revealed.end());
    m_transition = Animation::start(
        this, animated ? Animation::presentMSecs : 0,
        [leaving](double t) {
            // Plays the presenting steps backwards: t = 0.25 is passed on as 0.75.
            if (leaving)
                leaving->presentationTransitionStep(1.0 - t);
        },
        [this, leaving, revealedPointers, completion = std::move(completion)] {
            // Searched for again, because the list may have changed since the animation began.
            auto found = std::find_if(m_presentations.begin(), m_presentations.end(),
                                      [&](const Presentation& p) { return p.controller == leaving; });
            QPointer<ViewController> presenter;
            if (found != m_presentations.end()) {
                presenter = found->presenter;
                m_presentations.erase(found);
            }
            if (leaving) {
                leaving->endAppearanceTransition();
                if (leaving->isViewLoaded())
                    leaving->view()->hide();
                removeLayerWidget(leaving->view());
                leaving->m_presenting = nullptr;
                if (presenter)
                    presenter->m_presented = nullptr;
            }
            for (const QPointer<ViewController>& c : revealedPointers)
                if (c)
                    c->endAppearanceTransition();
            if (leaving)
                leaving->presentationDidEnd(false);
            restack();
            if (completion)
                completion();
            // Tested once more, since completion may have deleted the controller. Deleting it only
            // now keeps it alive while completion runs.
            if (leaving)
                leaving->deleteLater();
        });
}

// --- orientation ------------------------------------------------------------------------------

InterfaceOrientation Window::interfaceOrientation() const { return Device::current().interfaceOrientation(); }

// The topmost presentation that covers the screen or is a form sheet decides on rotation; others,
// such as popovers, leave it to what lies beneath. Without one it is the root, which may be null.
ViewController* Window::rotationDecider() const
{
    for (auto it = m_presentations.rbegin(); it != m_presentations.rend(); ++it) {
        if (!it->controller || it->dismissing)
            continue;
        if (it->covers || qobject_cast<FormSheetController*>(it->controller.data()))
            return it->controller;
    }
    return m_root;
}

InterfaceOrientationMask Window::allowedOrientations(const ViewController* decider) const
{
    InterfaceOrientationMask mask = decider ? decider->supportedInterfaceOrientations() : orientation::all();
    // Both sides must agree: a screen that allows all but upside down in an application that
    // allows landscape only leaves the two landscapes. The result can be empty.
    if (Application* app = Application::shared())
        mask &= app->supportedInterfaceOrientationsForWindow();
    return mask;
}

// Turns the interface only if its present orientation is not allowed. An empty mask names no
// better one, so nothing changes.
void Window::enforceOrientation(bool preferPresented)
{
    ViewController* decider = rotationDecider();
    const InterfaceOrientationMask mask = allowedOrientations(decider);
    if (!mask || orientation::supports(mask, interfaceOrientation()))
        return;
    InterfaceOrientation target = orientation::firstOf(mask);
    InterfaceOrientation device;
    // device has a value only when this is true, so it is read only after testing hasDevice.
    const bool hasDevice = orientation::interfaceFor(Device::current().orientation(), &device);
    const InterfaceOrientation preferred = decider ? decider->preferredInterfaceOrientationForPresentation() : target;
    // A new presentation's preference comes first, then the way the device is held, then the
    // preference in the other cases, and last the first allowed one. With the device lying flat, a
    // landscape mask and a portrait preference, the target stays LandscapeRight.
    if (preferPresented && orientation::supports(mask, preferred))
        target = preferred;
    else if (hasDevice && orientation::supports(mask, device))
        target = device;
    else if (orientation::supports(mask, preferred))
        target = preferred;
    rotateInterface(target);
}

void Window::rotateInterface(InterfaceOrientation to)
{
    const InterfaceOrientation from = interfaceOrientation();
    if (from == to)
        return;
    constexpr double kDuration = 0.4;
    const QList<ViewController*> visible = visibleLayerControllers();
    // Being told of the turn may lead a controller to delete others, so each pointer is guarded
    // and tested. The same controllers hear of the start and the end.
    QList<QPointer<ViewController>> told(visible.begin(), visible.end());
    for (const QPointer<ViewController>& c : told)
        if (c)
            c->notifyWillRotate(to, kDuration);
    // Must come before applyScreenSize, which reads the turned size from the device: the tablet
    // goes from 768 x 1024 to 1024 x 768.
    Device::current().setInterfaceOrientation(to);
    applyScreenSize();
    for (const QPointer<ViewController>& c : told)
        if (c)
            c->notifyDidRotate(from);
    emit interfaceOrientationChanged(to);
    NotificationCenter::defaultCenter().post(QStringLiteral("UIApplicationDidChangeStatusBarOrientationNotification"),
                                             Application::shared());
}

// Follows the device only as far as the screen agrees: the decider must accept rotation, and the
// combined mask must allow the orientation. A device lying flat asks for none, so the interface
// stays as it is.
void Window::attemptRotationToDeviceOrientation()
{
    InterfaceOrientation wanted;
    if (!orientation::interfaceFor(Device::current().orientation(), &wanted) || wanted == interfaceOrientation())
        return;
    ViewController* decider = rotationDecider();
    if (decider && (!decider->shouldAutorotate() || !decider->shouldAutorotateToInterfaceOrientation(wanted)))
        return;
    if (orientation::supports(allowedOrientations(decider), wanted))
        rotateInterface(wanted);
}

void Window::setDeviceOrientation(DeviceOrientation orientation)
{
    // Posts the notification before any turn, so its observers still find the interface in its old
    // orientation.
    Device::current().setOrientation(orientation);
    attemptRotationToDeviceOrientation();
}

void Window::turnDevice(bool left)
{
    // Each entry is one quarter turn to the left of the one before it, and the last leads back to
    // the first.
    static const DeviceOrientation turnsLeft[] = {DeviceOrientation::Portrait, DeviceOrientation::LandscapeLeft,
                                                  DeviceOrientation::PortraitUpsideDown,
                                                  DeviceOrientation::LandscapeRight};
    DeviceOrientation now = Device::current().orientation();
    if (!orientation::isLandscape(now) && !orientation::isPortrait(now)) {
        // Lying flat: start from how the interface is turned.
        switch (interfaceOrientation()) {
        case InterfaceOrientation::Portrait: now = DeviceOrientation::Portrait; break;
        case InterfaceOrientation::PortraitUpsideDown: now = DeviceOrientation::PortraitUpsideDown; break;
        // The landscapes cross over, because interface and device name them by opposite sides;
        // this reverses interfaceFor.
        case InterfaceOrientation::LandscapeLeft: now = DeviceOrientation::LandscapeRight; break;
        case InterfaceOrientation::LandscapeRight: now = DeviceOrientation::LandscapeLeft; break;
        }
    }
    const int index = int(std::find(std::begin(turnsLeft), std::end(turnsLeft), now) - std::begin(turnsLeft));
    // Adding 3 modulo 4 is one step back. From Portrait (0), a right turn gives 3, LandscapeRight;
    // a left turn from there gives 4 % 4 = 0, Portrait again.
    setDeviceOrientation(turnsLeft[(index + (left ? 1 : 3)) % 4]);
}

bool Window::shakeDevice()
{
    // Climbs from the innermost visible controller through its parents and, where there is no
    // parent, to the one presenting it. The first responder that returns true ends the search; one
    // that returns false lets it go on.
    for (ViewController* c = topViewController(); c;
         c = c->parentViewController() ? c->parentViewController() : c->presentingViewController())
        if (auto* responder = dynamic_cast<ShakeResponder*>(c); responder && responder->motionShakeEnded())
            return true;
    return false;
}

void Window::rotateDeviceLeft() { turnDevice(true); }
void Window::rotateDeviceRight() { turnDevice(false); }

// --- reading and tools ------------------------------------------------------------------------

QImage Window::screenshot() const { return m_screen->grab().toImage(); }

// False when the image could not be written.
bool Window::saveScreenshot(const QString& path) const { return screenshot().save(path, "PNG"); }

bool Window::endEditing()
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the screen, in the menu bar for example, is not editing and stays.
    if (!focus || !isInside(focus, m_screen))
        return false;
    focus->clearFocus();
    return true;
}

} // namespace platform
