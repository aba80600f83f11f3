/*
 * Runs a window's alerts through one overlay, one at a time. Both enqueue overloads append an
 * entry and call showNext, which moves the front entry into m_current, fills its panel and places
 * it either straight on the overlay or inside the popover frame. A tap comes back through
 * panelTapped to answer, which closes the entry, tells its alert and calls showNext again; dismiss
 * and purge take entries out without a tap. Entries hold QPointers, because alerts and presenters
 * can be destroyed while they wait. m_current and m_showing together keep showNext from starting a
 * second alert.
 */
#include "platform/ui/presentation/AlertQueue.h"

#include "platform/ui/presentation/ModalLayer.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/AlertView.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/presentation/PopoverController.h"
#include "platform/ui/presentation/PopoverFrame.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

// The layer of the alert on screen: dims what is under it (not under a popover action sheet) and
// takes every tap.
class AlertOverlay : public QWidget
{
public:
    explicit AlertOverlay(AlertQueue* queue)
        : m_queue(queue)
    {
        setObjectName(QStringLiteral("AlertOverlay"));
        setFocusPolicy(Qt::StrongFocus);
    }

    bool dims = true;
    double opacity = 1.0;
    // The widget that counts as the inside for taps: the panel itself, or the popover frame when
    // the panel sits in one. showNext sets it for each alert.
    QPointer<QWidget> panelHost;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!dims)
            return;
        QPainter painter(this);
        // The fade animation drives opacity from 0 to 1, so the black goes from alpha 0 through 51
        // at the halfway point to 102 of 255, about 40 percent.
        painter.fillRect(rect(), QColor(0, 0, 0, int(102 * opacity)));
    }
    void resizeEvent(QResizeEvent*) override
    {
        if (m_queue)
            m_queue->layoutPanel();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press stops Qt from passing it on to the parent widget, so what lies under
        // the alert gets no tap.
        event->accept();
        if (m_queue && panelHost && !hostRect().contains(event->position().toPoint()))
            m_queue->tapOutside();
    }

private:
    QRect hostRect() const
    {
        if (auto* frame = qobject_cast<PopoverFrame*>(panelHost.data()))
            return frame->frameRect();
        return panelHost->geometry();
    }

    QPointer<AlertQueue> m_queue;
};

} // namespace

// hasPresenter tells an alert that never had a presenter from one whose presenter was destroyed,
// since the QPointer is null in both cases. Only the second kind is dead.
bool AlertQueue::Entry::alive() const
{
    if (!controller && !view)
        return false;
    return !hasPresenter || presenter;
}

AlertQueue::AlertQueue(Window* window)
    : m_window(window)
{
    auto* overlay = new AlertOverlay(this);
    m_overlay = overlay;
    m_frame = new PopoverFrame(overlay);
    m_frame->hide();
    window->addLayerWidget(overlay, WindowLayer::Alert, true);
    // The modal layer's cancel action runs the same path as a tap on the cancel button, and its
    // result says whether the alert was answered.
    ModalLayer::setCancelAction(overlay, [this] { return tapCancel(); });
    overlay->hide();
    connect(&window->keyboard(), &Keyboard::frameChanged, this, &AlertQueue::layoutPanel);
    connect(window, &Window::screenSizeChanged, this, &AlertQueue::layoutPanel);
}

AlertQueue::~AlertQueue()
{
    // The animation step holds a plain pointer to the overlay, so the animation is ended before
    // anything is torn down.
    m_animation.finish();
    for (Entry& e : m_waiting)
        if (e.controller && e.controller->parent() == this)
            delete e.controller.data();
    if (m_current && m_current->controller && m_current->controller->parent() == this)
        delete m_current->controller.data();
}

AlertQueue* AlertQueue::current()
{
    Window* window = Window::main();
    return window ? &window->alerts() : nullptr;
}

// Takes ownership of the alert by making the queue its parent. The completion runs once the alert
// has been shown, not when it is answered. A call off the main thread is logged and changes
// nothing, so the alert keeps its parent and the completion does not run.
void AlertQueue::enqueue(AlertController* alert, ViewController* presenter, bool animated,
                         std::function<void()> completion)
{
    if (!alert)
        return;
    if (!Dispatch::isMainThread()) {
        ConsoleLog::log(QStringLiteral("An alert was presented off the main thread; it is not shown."));
        return;
    }
    alert->setParent(this);
    alert->m_presenting = presenter;
    Entry entry;
    entry.controller = alert;
    entry.presenter = presenter;
    entry.hasPresenter = presenter != nullptr;
    entry.animated = animated;
    entry.completion = std::move(completion);
    // One presenter may have several alerts here; the unique connection keeps purge from running
    // once per alert when it is destroyed.
    if (presenter)
        connect(presenter, &QObject::destroyed, this, &AlertQueue::purge, Qt::UniqueConnection);
    connect(alert, &QObject::destroyed, this, &AlertQueue::purge, Qt::UniqueConnection);
    m_waiting.push_back(std::move(entry));
    emit changed();
    showNext();
}

void AlertQueue::enqueue(AlertView* alert)
{
    if (!alert)
        return;
    if (!Dispatch::isMainThread()) {
        ConsoleLog::log(QStringLiteral("An alert view was shown off the main thread; it is not shown."));
        return;
    }
    // An alert view can be shown again while it is still on screen or waiting; the second call is
    // ignored, so it holds one place in the queue.
    if (visibleAlert() == alert || std::any_of(m_waiting.begin(), m_waiting.end(), [&](const Entry& e) { return e.view == alert; }))
        return;
    // The parent doubles as the ownership mark: answer deletes a view only when its parent is this
    // queue, so a view that came with an owner outlives its answer.
    if (!alert->parent())
        alert->setParent(this);
    Entry entry;
    entry.view = alert;
    connect(alert, &QObject::destroyed, this, &AlertQueue::purge, Qt::UniqueConnection);
    m_waiting.push_back(std::move(entry));
    emit changed();
    showNext();
}

bool AlertQueue::inPopover() const
{
    return m_current && m_current->controller && Device::current().isPad()
        && m_current->controller->preferredStyle() == AlertControllerStyle::ActionSheet;
}

// Shows the front alert if none is up. m_showing covers the setup below, where focus changes and
// appearance callbacks can run other code that calls back into the queue.
void AlertQueue::showNext()
{
    if (m_current || m_showing || !m_window)
        return;
    // Dead entries are skipped here as well as in purge. A controller whose presenter is gone
    // still exists, so it is released if the queue owns it.
    while (!m_waiting.empty() && !m_waiting.front().alive()) {
        Entry dropped = m_waiting.front();
        m_waiting.pop_front();
        if (dropped.controller && dropped.controller->parent() == this)
            dropped.controller->deleteLater();
    }
    if (m_waiting.empty()) {
        m_overlay->hide();
        return;
    }
    m_showing = true;
    m_current = m_waiting.front();
    m_waiting.pop_front();
    auto* overlay = static_cast<AlertOverlay*>(m_overlay);
    const QSize screen = m_window->screenSize();
    AlertPanel* panel = nullptr;
    if (AlertController* c = m_current->controller) {
        const bool popover = inPopover();
        const bool sheet = c->preferredStyle() == AlertControllerStyle::ActionSheet;
        // An action sheet leaves 8 points on each side: on a screen 375 wide it is 359 wide and
        // layoutPanel puts it at x = 8. In a popover it is 304 wide, and an alert is 270.
        const int width = popover ? 304 : (sheet ? screen.width() - 16 : 270);
        panel = c->panel();
        panel->setContent(c->panelContent(popover, width));
    } else {
        panel = m_current->view->panel();
        panel->setContent(m_current->view->panelContent());
    }
    overlay->dims = !inPopover();
    if (inPopover()) {
        panel->setParent(m_frame->contentArea());
        overlay->panelHost = m_frame;
        m_frame->show();
    } else {
        panel->setParent(m_overlay);
        overlay->panelHost = panel;
        m_frame->hide();
    }
    // QWidget::setParent hides the widget, so the panel has to be shown after it has moved to its
    // new parent.
    panel->show();
    // An alert view keeps its panel between showings. Without the unique connection, a view shown
    // twice would report each tap twice.
    connect(panel, &AlertPanel::tapped, this, &AlertQueue::panelTapped, Qt::UniqueConnection);
    m_window->addLayerWidget(m_overlay, WindowLayer::Alert, true);
    layoutPanel();
    const QList<TextField*> fields = m_current->controller ? m_current->controller->textFields() : panel->content().fields;
    // The first text field gets the focus so that typing can start at once; without fields the
    // overlay takes it, away from the widgets below.
    if (!fields.isEmpty())
        fields.first()->becomeFirstResponder();
    else
        m_overlay->setFocus();
    if (AlertController* c = m_current->controller)
        c->beginAppearanceTransition(true, m_current->animated);
    const bool animated = m_current->animated;
    m_animation = Animation::start(this, animated ? Animation::fadeMSecs : 0, [overlay](double t) {
        overlay->opacity = t;
        overlay->update();
    });
    m_showing = false;
    // The appearance callbacks can answer or dismiss this alert, so m_current is tested again
    // before each use from here on.
    if (m_current && m_current->controller)
        m_current->controller->endAppearanceTransition();
    emit changed();
    // The exchange empties the stored function first, so it runs at most once. It also runs from a
    // temporary, so a completion that closes this very alert does not destroy the function while
    // it is executing.
    if (m_current && m_current->completion)
        std::exchange(m_current->completion, {})();
}

// Called for a new alert and again when the overlay resizes, the keyboard moves or the screen
// changes size. It does nothing while no alert is current or its panel is not available.
void AlertQueue::layoutPanel()
{
    if (!m_current || !m_window)
        return;
    AlertPanel* panel = visiblePanel();
    if (!panel)
        return;
    panel->adjustSize();
    const QSize screen = m_window->screenSize();
    const QSize size = panel->sizeHint().expandedTo(panel->size());
    const QRect keyboard = m_window->keyboard().visibleFrame();
    // A visible keyboard shortens the usable height to its top edge; both the centring of an alert
    // and the bottom edge of a sheet are measured from there.
    const int bottom = keyboard.isEmpty() ? screen.height() : keyboard.top();
    if (inPopover()) {
        AlertController* c = m_current->controller;
        QRect anchor;
        PopoverArrowDirections directions = c->permittedArrowDirections();
        if (c->barButtonItem())
            anchor = PopoverController::frameOfBarButtonItem(c->barButtonItem());
        else if (c->sourceView() && m_window->view()->isAncestorOf(c->sourceView()))
            anchor = QRect(c->sourceView()->mapTo(m_window->view(), c->sourceRect().topLeft()), c->sourceRect().size());
        else if (c->sourceView() == m_window->view())
            anchor = c->sourceRect();
        if (anchor.isEmpty() && anchor.size() != QSize(0, 0)) {
            anchor = QRect(QPoint(screen.width() / 2, screen.height() / 2), QSize(0, 0));
            directions = {};
        }
        m_frame->setPlacement(PopoverFrame::place(anchor, size, directions, screen));
        panel->move(0, 0);
        return;
    }
    const bool sheet = m_current->controller && m_current->controller->preferredStyle() == AlertControllerStyle::ActionSheet;
    const int x = (screen.width() - size.width()) / 2;
    // With a keyboard top at 400, an alert 180 high gets y = 110, and one 380 high would get 10
    // but is held at 20. A sheet 200 high on a screen of 667 without a keyboard gets y = 459, 8
    // above the bottom.
    const int y = sheet ? bottom - size.height() - 8 : std::max(20, (bottom - size.height()) / 2);
    panel->setGeometry(QRect(QPoint(x, y), size));
}

// Takes the current alert off the screen but leaves m_current set. The callers copy the entry
// first and reset m_current afterwards. It also copes with an alert that is already destroyed: the
// panel is then null and only the frame and the overlay are hidden.
void AlertQueue::closeCurrent()
{
    if (!m_current)
        return;
    if (AlertPanel* panel = visiblePanel()) {
        // Marks the panel as done before it is hidden, so a second tap on it is refused.
        panel->setAnswered(true);
        panel->hide();
    }
    m_frame->hide();
    m_overlay->hide();
    if (AlertController* c = m_current->controller) {
        c->beginAppearanceTransition(false, m_current->animated);
        c->endAppearanceTransition();
        c->m_presenting = nullptr;
    }
}

// Ends the current alert. A controller hears of it only after a real tap, while an alert view is
// told in both cases because its delegate also gets the dismissal.
void AlertQueue::answer(int index, bool tapped)
{
    if (!m_current)
        return;
    Entry entry = *m_current;
    closeCurrent();
    // Cleared before the handlers run, so a handler may enqueue another alert. That call already
    // shows the next one in line, and the showNext at the end then finds m_current set and
    // returns.
    m_current.reset();
    emit changed();
    if (AlertController* c = entry.controller) {
        if (tapped)
            c->answer(index);
        // The handler may have destroyed the alert, so the QPointer is tested again. Deletion is
        // deferred because this can run inside the panel's tapped signal, and the panel must live
        // until that signal returns.
        if (entry.controller && entry.controller->parent() == this)
            entry.controller->deleteLater();
    } else if (AlertView* v = entry.view) {
        v->answer(index, tapped);
        if (entry.view && entry.view->parent() == this)
            entry.view->deleteLater();
    }
    showNext();
}

void AlertQueue::panelTapped(int index)
{
    // Only the panel on screen answers.
    if (sender() == visiblePanel())
        answer(index, true);
}

// An alert on screen ends with index -1 and no tap, so its action does not run. A waiting one is
// dropped along with the completion given to enqueue. The completion passed here runs in either
// case, after the next alert may already be up.
void AlertQueue::dismiss(AlertController* alert, std::function<void()> completion)
{
    if (m_current && m_current->controller == alert) {
        answer(-1, false);
    } else {
        for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
            if (it->controller == alert) {
                m_waiting.erase(it);
                alert->m_presenting = nullptr;
                alert->deleteLater();
                emit changed();
                break;
            }
        }
    }
    if (completion)
        completion();
}

// For the view on screen the delegate gets the dismissal with buttonIndex but no click. A view
// that is still waiting leaves the queue without a word to its delegate.
void AlertQueue::dismiss(AlertView* alert, int buttonIndex)
{
    if (m_current && m_current->view == alert) {
        answer(buttonIndex, false);
        return;
    }
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->view == alert) {
            m_waiting.erase(it);
            emit changed();
            return;
        }
    }
}

// Runs on the destroyed signal of alerts and presenters. QPointers to the object are already null
// by then, so alive() recognises the entries to drop.
void AlertQueue::purge()
{
    // An alert whose presenter or self went away is dropped unanswered.
    if (m_current && !m_current->alive()) {
        Entry entry = *m_current;
        closeCurrent();
        m_current.reset();
        if (entry.controller && entry.controller->parent() == this)
            entry.controller->deleteLater();
    }
    const size_t before = m_waiting.size();
    std::erase_if(m_waiting, [this](const Entry& e) {
        if (e.alive())
            return false;
        if (e.controller && e.controller->parent() == this)
            e.controller->deleteLater();
        return true;
    });
    if (before != m_waiting.size())
        emit changed();
    showNext();
}

int AlertQueue::count() const { return int(m_waiting.size()) + (m_current ? 1 : 0); }

QObject* AlertQueue::visibleAlert() const
{
    if (!m_current)
        return nullptr;
    if (m_current->controller)
        return m_current->controller;
    return m_current->view;
}

// A controller's panel counts only once its view is loaded; until then the title, message and
// button queries return empty values and taps return false.
AlertPanel* AlertQueue::visiblePanel() const
{
    if (!m_current)
        return nullptr;
    if (m_current->controller)
        return m_current->controller->isViewLoaded() ? m_current->controller->panel() : nullptr;
    return m_current->view ? m_current->view->panel() : nullptr;
}

QString AlertQueue::visibleTitle() const
{
    AlertPanel* panel = visiblePanel();
    return panel ? panel->content().title : QString();
}

QString AlertQueue::visibleMessage() const
{
    AlertPanel* panel = visiblePanel();
    return panel ? panel->content().message : QString();
}

QStringList AlertQueue::visibleButtonTitles() const
{
    AlertPanel* panel = visiblePanel();
    return panel ? panel->buttonTitles() : QStringList();
}

// The first title is read from the panel, so it is the text set when the alert was shown. Waiting
// alerts give the title they have now.
QStringList AlertQueue::titles() const
{
    QStringList out;
    if (m_current)
        out << visibleTitle();
    for (const Entry& e : m_waiting) {
        if (e.controller)
            out << e.controller->title();
        else if (e.view)
            out << e.view->title();
    }
    return out;
}

bool AlertQueue::tapButtonAt(int index)
{
    AlertPanel* panel = visiblePanel();
    return panel && panel->tapButton(index);
}

// When two buttons share a title, the first one is tapped. An unknown title gives index -1 and
// false.
bool AlertQueue::tapButton(const QString& title)
{
    const int index = int(visibleButtonTitles().indexOf(title));
    return index >= 0 && tapButtonAt(index);
}

// Tries the cancel button, then closing a popover sheet, then a sole button. A lone OK is
// therefore tapped, while an alert with Yes and No and no cancel button returns false and stays
// up.
bool AlertQueue::tapCancel()
{
    AlertPanel* panel = visiblePanel();
    if (!panel)
        return false;
    if (const int cancel = panel->cancelIndex(); cancel >= 0)
        return panel->tapButton(cancel);
    if (inPopover())
        return tapOutside();
    return visibleButtonTitles().size() == 1 && tapButtonAt(0);
}

// The overlay calls this for a press beside any kind of alert; outside a popover it returns false
// and the alert stays. In a popover without a cancel button the sheet closes with index -1 and no
// action runs.
bool AlertQueue::tapOutside()
{
    if (!inPopover())
        return false;
    AlertPanel* panel = visiblePanel();
    const int cancel = panel ? panel->cancelIndex() : -1;
    if (cancel >= 0)
        return panel->tapButton(cancel);
    answer(-1, false);
    return true;
}

} // namespace platform
