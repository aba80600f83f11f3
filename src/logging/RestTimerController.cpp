/*
 * Turns a button into a countdown ring while a rest is active and runs the picker that chooses the
 * rest's length. The chosen length goes to the user defaults, from where startTimer copies it into
 * the run state before createTimer starts or stops the rest. Ring and icon are derived from
 * RestCountdown in syncWithRest, which runs at construction, after createTimer and on both timer
 * image notifications, so controllers on several screens agree without knowing of each other.
 */
#include "logging/RestTimerController.h"

#include "core/RunState.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/PKHPickerContainerView.h"
#include "core/widgets/ZVScale.h"
#include "logging/CircularTimer.h"
#include "logging/RestCountdown.h"

#include "platform/foundation/Analytics.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"

using namespace platform;

namespace {

const QString kTimerSecondsKey = QStringLiteral("TimerSeconds");
const QString kTimerRowKey = QStringLiteral("TimerRow");

// Rows count in steps of 15 seconds from 15: row 0 is 15, row 3 is 60.
qint64 secondsOfRow(int row) { return qint64(row + 1) * 15; }

} // namespace

RestTimerController::RestTimerController(Button* timerButton, ViewController* screen,
                                         std::function<void()> resignFields, QObject* owner)
    : QObject(owner)
    , m_button(timerButton)
    , m_screen(screen)
    , m_resignFields(std::move(resignFields))
{
    showIcon(true);
    connect(timerButton, &Button::clicked, this, &RestTimerController::setTimerSeconds);
    // Every screen alive follows the rest, also one that did not start it.
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const QString& name : {RestCountdown::kHideTimerImageNotification, RestCountdown::kShowTimerImageNotification})
        center.addObserver(this, name, [this](const Notification&) { syncWithRest(); });
    // A rest may already be under way when this screen is built, and its ring should not wait for
    // the next notification.
    syncWithRest();
}

RestTimerController::~RestTimerController()
{
    // On a phone the picker sits in the tab bar controller's view, which outlives the screen.
    delete m_picker.data();
}

bool RestTimerController::isRunning() const { return RestCountdown::isRunning(); }

// Handles the button's tap and sets no length itself: it stops a running rest or opens the picker.
// A rest still waiting for its first tick does not count as running, so a tap then opens the
// picker.
void RestTimerController::setTimerSeconds()
{
    if (m_resignFields)
        m_resignFields();
    Analytics::logEvent(QStringLiteral("Selected View: Add Logs -> Rest Timer"));
    if (isRunning()) {
        startTimer(); // stops it; no picker
        return;
    }
    // The container is built on the first tap and reused while it stays up; closePicker clears the
    // pointer.
    if (!m_picker && m_screen) {
        QWidget* host = m_screen->view();
        if (!Device::current().isPad())
            if (TabBarController* tabs = m_screen->tabBarController())
                host = tabs->view();
        auto* container = new PKHPickerContainerView(host, false);
        container->pickerView()->setDataSource(this);
        container->pickerView()->setDelegate(this);
        container->pickerView()->setAccessibleNameForComponent(0, uiText("AccessibilityRestLength", "Rest length"));
        container->setBackgroundColor(Qt::white);
        auto* cancel = new BarButtonItem(SystemItem::Cancel, nullptr);
        connect(cancel, &BarButtonItem::triggered, this, &RestTimerController::timerCancelButtonPressed);
        auto* start = new BarButtonItem(uiText("Start", "START"), BarButtonItemStyle::Bordered, nullptr);
        connect(start, &BarButtonItem::triggered, this, &RestTimerController::timerDoneButtonPressed);
        container->setToolbarItems({cancel, new BarButtonItem(SystemItem::FlexibleSpace, nullptr), start});
        container->setCancelButton(cancel);
        container->setDoneButton(start);
        m_picker = container;
    }
    if (!m_picker)
        return;
    m_picker->showPickerContainerView();
    // Puts the wheel on the row saved at the last Start.
    m_picker->pickerView()->selectRow(int(UserDefaults::standard().integerForKey(kTimerRowKey)), 0, true);
}

// Acts as a toggle, since createTimer stops a rest that is running; the ring's click and the
// button's tap both rely on this.
void RestTimerController::startTimer()
{
    if (RunState* state = RunState::current())
        state->setTimerSeconds(UserDefaults::standard().integerForKey(kTimerSecondsKey));
    createTimer();
}

void RestTimerController::createTimer()
{
    // Published before the branch, so the extension's number is reset on a stop as well as on a
    // start.
    RestCountdown::publishNumber(RestCountdown::kIdleNumber);
    if (RestCountdown::isRunning()) {
        RestCountdown::stop();
    } else if (const RunState* state = RunState::current()) {
        // A rest still waiting for its first tick is replaced: its tick never fires.
        RestCountdown::start(state->timerSeconds());
    }
    syncWithRest();
}

void RestTimerController::startIfAutostart()
{
    // The check for a running rest is essential: without it startTimer would stop that rest
    // instead of leaving it alone.
    if (UserDefaults::standard().boolForKey(QStringLiteral("TimerAutostart")) && !isRunning())
        startTimer();
}

void RestTimerController::timerDoneButtonPressed()
{
    // "TimerSeconds" already holds the length of the row last selected.
    startTimer();
    if (m_picker) {
        // A negative selected row is stored as row 0, which is 15 seconds.
        const int row = std::max(0, m_picker->pickerView()->selectedRowInComponent(0));
        UserDefaults& defaults = UserDefaults::standard();
        defaults.setInteger(kTimerRowKey, row);
        defaults.setInteger(kTimerSecondsKey, secondsOfRow(row));
        defaults.synchronize();
    }
    closePicker();
}

void RestTimerController::timerCancelButtonPressed() { closePicker(); }

void RestTimerController::closePicker()
{
    if (!m_picker)
        return;
    m_picker->hidePickerContainerView(); // it deletes itself once down
    // Cleared at once rather than when the container is gone, so a tap while it is going down
    // builds a new picker instead of reusing one about to delete itself.
    m_picker = nullptr;
}

void RestTimerController::syncWithRest()
{
    const bool active = RestCountdown::isActive();
    // The ring takes its dates only at construction, so a rest that was replaced, recognisable by
    // its different final date, needs a new ring.
    if (m_ring && (!active || m_ring->finalDate() != RestCountdown::finalDate())) {
        m_ring->stop();
        m_ring->hide();
        // Deletion is deferred because the ring's own click leads here through startTimer, and
        // deleting it directly would destroy the sender while its signal is still being delivered.
        m_ring->deleteLater();
        m_ring = nullptr;
    }
    if (active && !m_ring && m_button) {
        const double f = ZVScale::factor();
        m_ring = new CircularTimer(QPointF(25 * f, 0), 19, 18, Qt::transparent, Qt::transparent,
                                   RestCountdown::initialDate(), RestCountdown::finalDate(), {}, {}, m_button);
        connect(m_ring, &CircularTimer::clicked, this, &RestTimerController::startTimer);
        m_ring->show();
    }
    if (m_ring) {
        // The name contains the seconds shown, so it is refreshed on each notification; the
        // comparison skips the ticks, ten a second, on which the text is the same.
        const QString name = uiText("AccessibilityStopRest", "Stop the rest, %1 seconds left").arg(m_ring->shownText());
        if (m_ring->accessibleName() != name)
            m_ring->setAccessibleName(name);
    }
    showIcon(!active);
}

void RestTimerController::showIcon(bool shown)
{
    // syncWithRest calls this on every tick, so an unchanged state returns before touching the
    // button's images and label.
    if (shown == m_iconShown)
        return;
    m_iconShown = shown;
    if (!m_button)
        return;
    m_button->setImage(shown ? QStringLiteral("timer-orange") : QString());
    m_button->setImage(shown ? QStringLiteral("timer-white") : QString(), ControlState::Highlighted);
    m_button->setAccessibilityLabel(shown ? uiText("AccessibilityRestTimer", "Rest timer")
                                          : uiText("AccessibilityStopRestTimer", "Stop the rest"));
}

QString RestTimerController::rowText(int row)
{
    const qint64 seconds = secondsOfRow(row);
    const QString secondsText = QStringLiteral("%1 %2").arg(seconds).arg(uiText("SecondsShort", "Sec"));
    // Every fourth row is a whole number of minutes: row 7 is 120 seconds and also shows 2
    // minutes, while row 4, at 75 seconds, shows seconds only.
    if (row % 4 != 3)
        return secondsText;
    return QStringLiteral("%1 - %2 %3").arg(secondsText).arg(seconds / 60).arg(uiText("Min", "Min."));
}

QString RestTimerController::pickerViewTitleForRowForComponent(PickerView*, int row, int) { return rowText(row); }

QWidget* RestTimerController::pickerViewViewForRowForComponentReusingView(PickerView*, int row, int, QWidget* reusing)
{
    // The cast gives null both for no view and for one that is not a Label, so either case creates
    // a new label; a reused one keeps its font and size and gets only new text.
    auto* label = qobject_cast<Label*>(reusing);
    if (!label) {
        label = new Label;
        label->resize(300, 44);
        label->setTextAlignment(Qt::AlignCenter);
        label->setTextColor(Qt::black);
        label->setFont(AppLook::helveticaNeue(22 * ZVScale::factor()));
    }
    label->setText(rowText(row));
    return label;
}

void RestTimerController::pickerViewDidSelectRowInComponent(PickerView*, int row, int)
{
    // Stored as soon as the wheel settles, because startTimer takes the length from the defaults
    // and not from the picker.
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setInteger(kTimerSecondsKey, secondsOfRow(row));
    defaults.synchronize();
}
