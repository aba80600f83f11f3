/*
 * Shows the two tips of the set-logging screen so that one replaces the other. The delayed calls
 * are scheduled with this object as their context, which is what cancel() uses to drop them.
 * Callers check enabled() themselves, as the showing methods do not consult it.
 */
#include "logging/SetLoggingTips.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/gestures/PopTipView.h"

using platform::PopTipView;
using platform::Scheduler;

SetLoggingTips::SetLoggingTips(QWidget* screenView, QObject* owner)
    : QObject(owner)
    , m_view(screenView)
{
}

bool SetLoggingTips::enabled() { return platform::UserDefaults::standard().boolForKey(QStringLiteral("ShowTipps")); }

void SetLoggingTips::showFirstTippAfter(qint64 delayMSecs, QWidget* addButton)
{
    // The button may be destroyed during the delay; the guarded pointer is then null and nothing
    // is shown.
    QPointer<QWidget> target(addButton);
    Scheduler::main().after(delayMSecs, this, [this, target] {
        if (target)
            showFirstTipp(target);
    });
}

void SetLoggingTips::showSecondTippAfter(qint64 delayMSecs, std::function<QWidget*()> cell)
{
    // The cell is looked up when the delay ends, since list cells can change meanwhile. Without
    // one, the first tip stays. The function itself must not be empty.
    Scheduler::main().after(delayMSecs, this, [this, cell = std::move(cell)] {
        if (QWidget* target = cell())
            showSecondTipp(target);
    });
}

void SetLoggingTips::showFirstTipp(QWidget* addButton)
{
    if (m_tipp2)
        m_tipp2->dismissAnimated(true);
    if (m_tipp1)
        m_tipp1->dismissAnimated(false);
    m_tipp1 = present(platform::uiText("PlusButtonTipp", "Tap the + to add a new log."), addButton);
}

void SetLoggingTips::showSecondTipp(QWidget* cellContent)
{
    if (m_tipp1)
        m_tipp1->dismissAnimated(true);
    if (m_tipp2)
        m_tipp2->dismissAnimated(false);
    m_tipp2 = present(platform::uiText("SwipeTipp", "You can swipe to enter logs for the next exercise."), cellContent);
}

PopTipView* SetLoggingTips::present(const QString& message, QWidget* target)
{
    if (!m_view || !target)
        return nullptr;
    auto* tip = new PopTipView(message, m_view);
    // A tip that could not be presented is deleted here, and the null result leaves the member
    // empty.
    if (!tip->presentPointingAtView(target, m_view, true)) {
        tip->deleteLater();
        return nullptr;
    }
    return tip;
}

void SetLoggingTips::dismissAll(bool animated)
{
    for (PopTipView* tip : {m_tipp1.get(), m_tipp2.get()})
        if (tip)
            tip->dismissAnimated(animated);
}

void SetLoggingTips::cancel() { Scheduler::main().cancelAll(this); }
