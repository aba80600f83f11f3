/*
 * Answers Qt's request for an accessible interface with one shaped to the control's class. The
 * factory matches the class name, casts the widget and fills a Behaviour with callbacks that read
 * or drive that widget; one generic interface class then serves names, values, checked states and
 * actions from it. The callbacks run at each query, so the answers follow the control's current
 * state with no copy to keep in step. Text entries get a separate interface class, which is handed
 * a callback to becomeFirstResponder(). install() has to run before Qt can find any of this.
 */
#include "platform/ui/accessibility/ControlsAccessibility.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/accessibility/AccessibleTextEntry.h"
#include "platform/ui/accessibility/AccessibleView.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/DatePickerCalendar.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/CoverFlowView.h"
#include "platform/ui/controls/ImagePagerView.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/PickerColumn.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/SegmentButton.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/StopwatchLabel.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/gestures/GestureHint.h"
#include "platform/ui/gestures/PopTipView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <functional>

namespace platform {
namespace {

// What a control tells a screen reader and what it lets it do.
struct Behaviour
{
    // Must be set: text() calls it without a check, and an empty std::function throws when called.
    std::function<QString()> name; // when the widget has no accessible name of its own
    // Left empty, a value query falls through to AccessibleView::text().
    std::function<QString()> value = {};
    // Its presence alone makes the control checkable; its result only decides whether it is
    // checked now.
    std::function<bool()> checked = {}; // set for what can be checked
    // Pairs of action name and callback, offered in this order; doAction() runs the first one
    // whose name matches.
    QList<QPair<QString, std::function<void()>>> actions = {};
    // Actions that the widget may change after the interface was made (a label's).
    std::function<QList<QPair<QString, std::function<void()>>>()> actionsNow = {};
};

// One class for many controls. The callbacks in its Behaviour hold plain pointers to the widget,
// which works because Qt drops an object's interface when the object is destroyed; a callback must
// not be copied out and kept longer.
class AccessibleControl : public AccessibleView
{
public:
    AccessibleControl(QWidget* widget, QAccessible::Role role, Behaviour behaviour)
        : AccessibleView(widget, role)
        , m_behaviour(std::move(behaviour))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // A name set on the widget wins over the control's own, so a screen can rename a control
        // without touching its Behaviour.
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? m_behaviour.name() : widget()->accessibleName();
        if (t == QAccessible::Value && m_behaviour.value)
            return m_behaviour.value();
        return AccessibleView::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleView::state();
        if (m_behaviour.checked) {
            // Left alone for other controls, so that a tool does not take them for unchecked ones.
            s.checkable = true;
            s.checked = m_behaviour.checked();
        }
        return s;
    }
    // A disabled or covered control offers nothing.
    QStringList actionNames() const override
    {
        QStringList names;
        if (reachable())
            for (const auto& [name, run] : allActions())
                names << name;
        return names;
    }
    // Reachability and the action list are both read again here, as the control may have been
    // covered or disabled, or a label's actions replaced, since the names were handed out. An
    // unknown name does nothing.
    void doAction(const QString& action) override
    {
        if (!reachable())
            return;
        // The list is a copy that lives until the loop ends, so run stays valid even if the action
        // changes the widget's own list or destroys the widget; returning right after the call
        // leaves this object untouched from then on.
        for (const auto& [name, run] : allActions())
            if (name == action) {
                run();
                return;
            }
    }

private:
    QList<QPair<QString, std::function<void()>>> allActions() const
    {
        return m_behaviour.actionsNow ? m_behaviour.actions + m_behaviour.actionsNow() : m_behaviour.actions;
    }

    Behaviour m_behaviour;
};

QString press() { return QAccessibleActionInterface::pressAction(); }
QString increase() { return QAccessibleActionInterface::increaseAction(); }
QString decrease() { return QAccessibleActionInterface::decreaseAction(); }

// Turned through values (a wheel, a date, pages): increase and decrease pick the neighbours.
Behaviour adjustable(std::function<QString()> name, std::function<QString()> value, std::function<void(int)> step)
{
    // The empty third field leaves checked unset, so these controls are not checkable. Both
    // lambdas hold their own copy of step, called with 1 for increase and -1 for decrease.
    return {std::move(name), std::move(value), {}, {{increase(), [step] { step(1); }}, {decrease(), [step] { step(-1); }}}};
}

// Qt calls this with the object's class name and, as long as it gets null, again with the base
// class names. So a subclass of Label with no entry of its own still gets the Label interface, and
// the static_casts hold because the name is that of the object's class or one of its bases. Qt
// takes over the returned interface.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    const auto is = [&](const char* name) { return className == QLatin1String(name); };
    if (is("platform::StopwatchLabel")) {
        // A clock: its name says what it times (the screen's accessible name), its value the time.
        auto* label = static_cast<StopwatchLabel*>(widget);
        return new AccessibleControl(label, QAccessible::Clock,
                                     {[] { return QStringLiteral("Stopwatch"); }, [label] { return label->text(); }});
    }
    if (is("platform::Label")) {
        auto* label = static_cast<Label*>(widget);
        // The fixed action list stays empty: a label's actions are asked for at each query through
        // the last field.
        return new AccessibleControl(label, QAccessible::StaticText,
                                     {[label] { return label->text(); }, {}, {}, {},
                                      [label] { return label->accessibilityActions(); }});
    }
    if (is("platform::TextField")) {
        auto* field = static_cast<TextField*>(widget);
        return new AccessibleTextEntry(field, [field] { return field->becomeFirstResponder(); });
    }
    if (is("platform::TextView")) {
        auto* text = static_cast<TextView*>(widget);
        return new AccessibleTextEntry(text, [text] { return text->becomeFirstResponder(); });
    }
    if (is("platform::ImageView"))
        return new AccessibleControl(widget, QAccessible::Graphic, {[] { return QString(); }});
    if (is("platform::Switch")) {
        // Its value is "1" (on) or "0" (off); press and toggle flip it.
        auto* control = static_cast<Switch*>(widget);
        // Both action names share this one callback, so toggle and press each flip the switch once
        // through tap().
        const auto flip = [control] { control->tap(); };
        return new AccessibleControl(
            control, QAccessible::CheckBox,
            {[] { return QString(); }, [control] { return control->isOn() ? QStringLiteral("1") : QStringLiteral("0"); },
             [control] { return control->isOn(); },
             {{QAccessibleActionInterface::toggleAction(), flip}, {press(), flip}}});
    }
    if (is("platform::SegmentButton")) {
        auto* segment = static_cast<SegmentButton*>(widget);
        return new AccessibleControl(segment, QAccessible::RadioButton,
                                     {[segment] { return segment->text(); }, {},
                                      [segment] { return segment->isSelectedSegment(); },
                                      {{press(), [segment] { segment->choose(); }}}});
    }
    if (is("platform::SegmentedControl") || is("platform::PickerView"))
        return new AccessibleControl(widget, QAccessible::Grouping, {[] { return QString(); }});
    if (is("platform::PickerColumn")) {
        auto* column = static_cast<PickerColumn*>(widget);
        return new AccessibleControl(
            column, QAccessible::SpinBox,
            adjustable([column] { return column->picker()->accessibleNameForComponent(column->component()); },
                       [column] { return column->textForRow(column->selectedRow()); },
                       [column](int step) {
                           // With row 4 selected, increase asks the picker for row 5 and decrease
                           // for row 3, in this column's component only.
                           column->picker()->pickRow(column->selectedRow() + step, column->component());
                       }));
    }
    if (is("platform::DatePickerCalendar")) {
        auto* calendar = static_cast<DatePickerCalendar*>(widget);
        DatePicker* picker = calendar->picker();
        // The name is the calendar's own accessible name, else the picker's, else the text for
        // Date. The step counts whole days and crosses month ends: increase on 31 January picks 1
        // February.
        return new AccessibleControl(
            calendar, QAccessible::SpinBox,
            adjustable([picker] { return picker->accessibleName().isEmpty() ? uiText("Date", "Date") : picker->accessibleName(); },
                       [picker] { return picker->displayedText(); },
                       [calendar, picker](int step) { calendar->pickDay(picker->localDate().date().addDays(step)); }));
    }
    if (is("platform::DatePicker")) {
        auto* picker = static_cast<DatePicker*>(widget);
        return new AccessibleControl(picker, QAccessible::Grouping,
                                     {[] { return uiText("DatePicker", "Date picker"); },
                                      [picker] { return picker->displayedText(); }});
    }
    if (is("platform::PageControl")) {
        auto* pages = static_cast<PageControl*>(widget);
        // turnPage() takes a direction, not a distance: a step of 1 becomes true and -1 becomes
        // false.
        return new AccessibleControl(pages, QAccessible::Slider,
                                     adjustable([] { return uiText("Pages", "Pages"); }, [pages] { return pages->pageText(); },
                                                [pages](int step) { pages->turnPage(step > 0); }));
    }
    // Pictures turned one at a time; press is the tap on the picture (a double tap on a cover).
    if (is("platform::ImagePagerView")) {
        auto* pager = static_cast<ImagePagerView*>(widget);
        Behaviour behaviour = adjustable([] { return uiText("Pictures", "Pictures"); }, [pager] { return pager->pageText(); },
                                         [pager](int step) { pager->swipe(step > 0); });
        behaviour.actions.append({press(), [pager] { pager->tapImage(); }});
        return new AccessibleControl(pager, QAccessible::Slider, behaviour);
    }
    if (is("platform::CoverFlowView")) {
        auto* covers = static_cast<CoverFlowView*>(widget);
        Behaviour behaviour = adjustable([] { return uiText("Pictures", "Pictures"); }, [covers] { return covers->pageText(); },
                                         [covers](int step) { covers->swipe(step > 0); });
        behaviour.actions.append({press(), [covers] { covers->doubleTapFrontCover(); }});
        return new AccessibleControl(covers, QAccessible::Slider, behaviour);
    }
    // Shown over the screen; a press closes them.
    if (is("platform::PopTipView")) {
        auto* tip = static_cast<PopTipView*>(widget);
        return new AccessibleControl(tip, QAccessible::ToolTip,
                                     {[tip] { return tip->message(); }, {}, {}, {{press(), [tip] { tip->tap(); }}}});
    }
    if (is("platform::GestureHint")) {
        auto* hint = static_cast<GestureHint*>(widget);
        // The caption is read at each query and given only while remaining() holds; after that the
        // fallback name is empty.
        return new AccessibleControl(hint, QAccessible::Dialog,
                                     {[hint] { return hint->remaining() ? hint->caption() : QString(); }, {}, {},
                                      {{press(), [hint] { hint->tap(); }}}});
    }
    return nullptr;
}

} // namespace

void ControlsAccessibility::install() { QAccessible::installFactory(factory); }

} // namespace platform
