#pragma once

#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/ActivityItem.h"
#include "platform/ui/presentation/PopoverControllerDelegate.h"

#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Activity;
class BarButtonItem;
class PopoverController;

// The share sheet: the caller's items (text, picture, link, in its order) and the ways to share
// them that the system offers here (SystemActivities), less the caller's excluded types and those
// that cannot use the items. On a tablet it is a popover from the caller's anchor (a bar button
// item or a rectangle in a view); on a phone a modal sheet over the screen, sliding up from the
// bottom. Choosing an activity closes the sheet and then performs it over the screen it was shown
// from; Cancel, a tap beside the sheet or Escape close it with no activity.
//
// The completion handler hears once: the chosen activity's type (empty when the user left before
// choosing) and whether it was carried out. With an analytics prefix ("Share Workout with ") the
// sheet also logs "Sharing:" with one parameter: "done" or "canceled", the type with the layer's
// prefix replaced by the caller's ("Share Workout with Mail"); no parameter without an activity.
class ActivityViewController : public ViewController, public PopoverControllerDelegate
{
    Q_OBJECT
public:
    explicit ActivityViewController(const QList<ActivityItem>& items, QObject* owner = nullptr);
    ~ActivityViewController() override;

    const QList<ActivityItem>& activityItems() const { return m_items; }
    QStringList excludedActivityTypes() const { return m_excluded; }
    void setExcludedActivityTypes(const QStringList& types) { m_excluded = types; }
    void setAnalyticsPrefix(const QString& prefix);

    using CompletionHandler = std::function<void(const QString& activityType, bool completed)>;
    void setCompletionHandler(CompletionHandler handler);

    // The analytics value of a type: the layer's prefix replaced by the caller's; another
    // program's type stays as it is.
    static QString analyticsValue(const QString& activityType, const QString& prefix);

    // Shows the sheet over presenter: on a tablet in a popover from the item or the view's
    // rectangle, which it returns (a child of the presenter, deleted once it has closed); on a
    // phone presented modally (none returned). The presenter takes the sheet.
    PopoverController* presentFrom(ViewController* presenter, BarButtonItem* item, bool animated);
    PopoverController* presentFrom(ViewController* presenter, QWidget* view, const QRect& rect, bool animated);

    // What is offered, in the order shown.
    QStringList offeredActivityTypes() const;
    QStringList offeredActivityTitles() const;

    // The user's actions: an activity by its title or type; Cancel (the phone's button, a tap
    // beside the sheet, Escape). False when not offered or already answered.
    bool tapActivity(const QString& titleOrType);
    bool tapCancel();

    bool isInPopover() const { return m_popover != nullptr; }
    QSize popoverContentSize() const;

    bool popoverControllerShouldDismissPopover(PopoverController*) override { return true; }
    void popoverControllerDidDismissPopover(PopoverController*) override;

    void presentationTransitionStep(double progress) override;

protected:
    void loadView() override;

private:
    struct Outcome;
    QList<Activity*> offered() const;
    PopoverController* present(ViewController* presenter, const std::function<void(PopoverController*)>& show,
                               bool animated);
    void choose(Activity* activity);
    static void finish(const std::shared_ptr<Outcome>& outcome, const QString& type, bool completed);
    void layoutSheet();
    static QString cancelTitle();

    QList<ActivityItem> m_items;
    QStringList m_excluded;
    std::vector<std::unique_ptr<Activity>> m_activities;
    std::shared_ptr<Outcome> m_outcome;
    QPointer<ViewController> m_host;
    QPointer<PopoverController> m_popover;
    bool m_answered = false;
    QWidget* m_panel = nullptr;
    QWidget* m_cancel = nullptr;
    double m_shown = 1; // the phone sheet: 0 below the screen, 1 up
};

} // namespace platform
