/*
 * Shows and takes down the tip bubbles of the workouts list. A request to show waits on one timer
 * shared by both sets of tips, so a newer request replaces one still waiting, and the bubbles are
 * built only when the delay is over. Each bubble is held in a guarded pointer that turns null when
 * the bubble deletes itself, so dismissing one that has already closed does nothing. Showing
 * either set first takes down the bubbles still up.
 */
#include "workouts/WorkoutListTips.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/containers/TabBar.h"
#include "platform/ui/containers/TabBarButton.h"
#include "platform/ui/containers/TabBarController.h"
#include "platform/ui/containers/ViewController.h"

#include <functional>

using platform::PopTipView;
using platform::uiText;

namespace {

// A new bubble in the slot; it deletes itself once closed, and at once when it cannot be shown.
void present(QPointer<PopTipView>& slot, const QString& text, QWidget* parent,
             const std::function<bool(PopTipView*)>& point)
{
    auto* tip = new PopTipView(text, parent);
    if (!point(tip)) {
        delete tip;
        return;
    }
    slot = tip;
}

void dismiss(QPointer<PopTipView>& tip, bool animated)
{
    if (tip)
        tip->dismissAnimated(animated);
    // The slot is freed at once, even while an animated bubble is still closing; the next bubble
    // can then take the slot.
    tip = nullptr;
}

} // namespace

WorkoutListTips::WorkoutListTips(platform::ViewController* screen)
    : m_screen(screen)
{
}

// The waiting callback holds a plain pointer to this object, so it must be cancelled before the
// object goes.
WorkoutListTips::~WorkoutListTips() { platform::Scheduler::main().cancel(m_timer); }

void WorkoutListTips::schedule(qint64 delayMSecs, void (WorkoutListTips::*show)())
{
    platform::Scheduler::main().cancel(m_timer);
    m_timer = platform::Scheduler::main().after(delayMSecs, m_screen, [this, show] {
        if (m_screen->isOnScreen()) // not when a form came up meanwhile
            (this->*show)();
    });
}

void WorkoutListTips::showFirstAfter(qint64 delayMSecs) { schedule(delayMSecs, &WorkoutListTips::showFirst); }

void WorkoutListTips::showSecondAfter(qint64 delayMSecs) { schedule(delayMSecs, &WorkoutListTips::showSecond); }

void WorkoutListTips::dismissFirst(bool animated)
{
    dismiss(m_tipp1, animated);
    dismiss(m_tipp2, animated);
}

void WorkoutListTips::dismissSecond(bool animated) { dismiss(m_tipp3, animated); }

void WorkoutListTips::dismissAll(bool animated)
{
    platform::Scheduler::main().cancel(m_timer);
    dismissFirst(animated);
    dismissSecond(animated);
}

void WorkoutListTips::showFirst()
{
    dismissFirst(false);
    dismissSecond(false);
    QWidget* view = m_screen->view();
    present(m_tipp1, uiText("TippWorkoutAdd", "Tap here to add new workout or edit existing ones."), view,
            [this](PopTipView* tip) {
                return tip->presentPointingAtBarButtonItem(m_screen->navigationItem()->rightBarButtonItem(), true);
            });
    // The children come in no promised left-to-right order, so the last tab is found by position:
    // of visible buttons at x 0, 80 and 160, the one at 160 is taken.
    platform::TabBarButton* last = nullptr;
    if (platform::TabBarController* tabs = m_screen->tabBarController()) {
        for (platform::TabBarButton* button : tabs->tabBar()->findChildren<platform::TabBarButton*>()) {
            if (button->isVisible() && (!last || button->x() > last->x()))
                last = button;
        }
    }
    // Without a tab bar, or with no visible button on it, only the first bubble appears.
    if (last)
        present(m_tipp2, uiText("DisableTipps", "You can disable tipps in settings."), view,
                [last](PopTipView* tip) { return tip->presentPointingAtView(last, nullptr, true); });
}

void WorkoutListTips::showSecond()
{
    dismissFirst(true);
    dismissSecond(false);
    present(m_tipp3, uiText("TippAddNewWorkout", "Tap here to add new workout."), m_screen->view(),
            [this](PopTipView* tip) {
                return tip->presentPointingAtBarButtonItem(m_screen->navigationItem()->leftBarButtonItem(), true);
            });
}
