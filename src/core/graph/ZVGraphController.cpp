/*
 * Builds the view of a graph screen and presents it, asking Device at each fork whether it runs on
 * a phone or a tablet. presentGraph() shows a phone's graph modally and wraps a tablet's in a
 * PopoverController; close() tells the two apart by presentingViewController() and popover(). The
 * status bar style is saved as the view appears and put back as it goes, so those two overrides
 * have to stay a pair.
 */
#include "core/graph/ZVGraphController.h"

#include "core/graph/ZVGraphCloseButton.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Application.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <algorithm>

using namespace platform;

ZVGraphController::ZVGraphController(QObject* owner)
    : ViewController(owner)
{
}

QRect ZVGraphController::graphFrame()
{
    const Device& device = Device::current();
    if (device.isPad())
        return QRect(QPoint(0, kGraphTop), kTabletSize);
    // The landscape width, whichever way the interface is turned while the view loads.
    const QSize screen = device.nativeScreenSize();
    // A 375 × 667 screen gives a frame 667 × 300 at y 20, in portrait as in landscape.
    return QRect(0, kGraphTop, std::max(screen.width(), screen.height()), kPhoneGraphHeight);
}

void ZVGraphController::loadView()
{
    // A phone shows the graph on black (the status bar's light text reads on it); a tablet's
    // popover is white around it.
    auto* view = new QWidget;
    // Without this a child widget shows its parent's background, and the palette colour set below
    // has no effect.
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Device::current().isPad() ? Qt::white : Qt::black);
    view->setPalette(palette);
    setView(view);
}

void ZVGraphController::viewDidLoad()
{
    m_graph = new ZVGraphView(graphFrame(), view());
    if (!Device::current().isPad()) {
        // Its frame overlaps the graph's top left corner. Made after the graph, it lies above it
        // and gets the clicks there.
        auto* close = new ZVGraphCloseButton(view());
        close->setGeometry(kCloseButtonFrame);
        connect(close, &QAbstractButton::clicked, this, &ZVGraphController::close);
        m_closeButton = close;
    }
    ViewController::viewDidLoad();
}

void ZVGraphController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // Light text reads on the black above a phone's graph. A popover leaves the screen under it,
    // whose bars need the dark text.
    Application* app = Application::shared();
    // In a popover nothing is saved, which is how viewWillDisappear() knows to leave the bar
    // alone.
    if (app && !popover()) {
        m_previousStatusBarStyle = app->statusBarStyle();
        app->setStatusBarStyle(StatusBarStyle::LightContent, animated);
    }
}

void ZVGraphController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    Application* app = Application::shared();
    if (app && m_previousStatusBarStyle)
        app->setStatusBarStyle(*m_previousStatusBarStyle, animated);
    // Emptied so that a second disappearance cannot bring back an old style.
    m_previousStatusBarStyle.reset();
}

InterfaceOrientationMask ZVGraphController::supportedInterfaceOrientations() const
{
    return orientation::landscape();
}

InterfaceOrientation ZVGraphController::preferredInterfaceOrientationForPresentation() const
{
    return InterfaceOrientation::LandscapeRight;
}

InterfaceOrientation ZVGraphController::landscapeFacingDevice()
{
    // Device and interface landscape carry opposite names. Every other reading, portrait included,
    // falls to LandscapeRight.
    const bool heldRight = Device::current().orientation() == DeviceOrientation::LandscapeRight;
    return heldRight ? InterfaceOrientation::LandscapeLeft : InterfaceOrientation::LandscapeRight;
}

void ZVGraphController::showProgress() { ProgressOverlay::showOn(view(), true); }

void ZVGraphController::hideProgress() { ProgressOverlay::hideFor(view(), true); }

// Found through the QObject parent, so there is no separate pointer to keep in step.
PopoverController* ZVGraphController::popover() const { return qobject_cast<PopoverController*>(parent()); }

void ZVGraphController::close()
{
    // Done first, so that no delayed call for this object runs while the screen is leaving.
    Scheduler::main().cancelAll(this);
    if (presentingViewController())
        dismissViewController(true);
    else if (PopoverController* shownIn = popover())
        shownIn->dismissPopoverAnimated(true);
}

ZVGraphController* ZVGraphController::presentGraph(ZVGraphController* graph, ViewController* presenter)
{
    if (!presenter) {
        delete graph;
        return nullptr;
    }
    if (!graph)
        return nullptr;
    if (!Device::current().isPad()) {
        graph->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
        presenter->presentViewController(graph, true);
        return graph;
    }
    auto* popover = new PopoverController(graph, presenter);
    popover->setPopoverContentSize(kTabletSize);
    // A closed graph is not shown again: the next one is a new screen.
    connect(popover, &PopoverController::dismissed, popover, &QObject::deleteLater);
    QWidget* in = nullptr;
    if (TabBarController* tabs = presenter->tabBarController())
        in = tabs->view();
    else if (Window* window = Window::main())
        in = window->view();
    const int w = presenter->view()->width();
    // For w = 704 this is x 352, y 2, 320 × 700, centred on (512, 352). Below w = 700 y turns
    // negative, but the centre stays at height w / 2.
    const QRect around(w / 2, (w - kTabletSize.width()) / 2, kTabletSize.height(), kTabletSize.width());
    popover->presentPopoverFromRect(around, in, PopoverArrowDirections(), true);
    return graph;
}
