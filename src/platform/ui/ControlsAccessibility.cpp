/*
 * Gives the platform's own widgets names, values, states and actions for screen readers and
 * similar tools. install() registers factory() with Qt, which calls it with a class name and an
 * object; the factory picks an adapter by that name. The adapters defined here keep no copy of
 * what a widget shows: on each request they ask the widget, directly or through functions that
 * capture it. Actions go the other way, from the adapter to a method of the widget or its picker.
 */
#include "platform/ui/ControlsAccessibility.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/DatePickerCalendar.h"
#include "platform/ui/GestureHint.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerColumn.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/PopTipView.h"
#include "platform/ui/SegmentButton.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Switch.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

// A widget whose name is its accessible name, else a text it shows.
class NamedWidget : public QAccessibleWidget
{
public:
    // shownText is called without a check, so it must be set. The value function may be left out;
    // a request for the value then goes to Qt's standard answer.
    NamedWidget(QWidget* widget, QAccessible::Role role, std::function<QString()> shownText,
                std::function<QString()> value = {})
        : QAccessibleWidget(widget, role)
        , m_shown(std::move(shownText))
        , m_value(std::move(value))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // Looked up at each request, so a changed text or accessible name is reported the next
        // time. A label showing "Save" is named "Save" until it is given an accessible name, which
        // then wins.
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? m_shown() : widget()->accessibleName();
        if (t == QAccessible::Value && m_value)
            return m_value();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_shown;
    std::function<QString()> m_value;
};

// The switch: a check box whose value is "1" (on) or "0" (off); press and toggle flip it.
class AccessibleSwitch : public QAccessibleWidget
{
public:
    explicit AccessibleSwitch(Switch* control)
        : QAccessibleWidget(control, QAccessible::CheckBox)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return control()->isOn() ? QStringLiteral("1") : QStringLiteral("0");
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Both flags are needed: checkable says that the control has an on and off state at all,
        // checked says which one it is in now.
        s.checkable = true;
        s.checked = control()->isOn();
        return s;
    }
    QStringList actionNames() const override
    {
        // A disabled switch offers no actions, so a screen reader does not present it as something
        // to press.
        if (!control()->isEnabled())
            return {};
        return {QAccessibleActionInterface::toggleAction(), QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::toggleAction() || action == QAccessibleActionInterface::pressAction())
            control()->tap();
    }

private:
    // The cast holds because the constructor accepts only a Switch and hands that same object to
    // the base class.
    Switch* control() const { return static_cast<Switch*>(widget()); }
};

// A segment: a radio button, checked while selected; press chooses it.
class AccessibleSegment : public QAccessibleWidget
{
public:
    explicit AccessibleSegment(SegmentButton* segment)
        : QAccessibleWidget(segment, QAccessible::RadioButton)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The name is the segment's own text even when an accessible name is set on it, unlike in
        // the adapters that prefer the accessible name.
        if (t == QAccessible::Name)
            return segment()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        // Read from the segment at each request, so after another segment is chosen the next
        // request already reports the new selection.
        s.checked = segment()->isSelectedSegment();
        return s;
    }
    QStringList actionNames() const override
    {
        return segment()->isEnabled() ? QStringList {QAccessibleActionInterface::pressAction()} : QStringList {};
    }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction())
            segment()->choose();
    }

private:
    SegmentButton* segment() const { return static_cast<SegmentButton*>(widget()); }
};

// Something the user turns through values (a picker wheel, a date, a page control): named, its
// value what is picked now; increase and decrease pick the next and the previous value.
class AccessibleAdjustable : public QAccessibleWidget
{
public:
    // What sets one adjustable widget apart from another, so that one adapter class serves them
    // all. The functions are called without a check, so factory() must supply all three.
    struct Behaviour
    {
        std::function<QString()> name;
        std::function<QString()> value;
        // The step is 1 for increase and -1 for decrease; how far one step moves, and what happens
        // at either end, is up to the function.
        std::function<void(int step)> adjust;
    };
    AccessibleAdjustable(QWidget* widget, QAccessible::Role role, Behaviour behaviour)
        : QAccessibleWidget(widget, role)
        , m_behaviour(std::move(behaviour))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // The behaviour's name is only the fallback for a widget without an accessible name.
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? m_behaviour.name() : widget()->accessibleName();
        if (t == QAccessible::Value)
            return m_behaviour.value();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        return {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()};
    }
    void doAction(const QString& action) override
    {
        // Checked again although actionNames() is empty for a disabled widget: a caller may still
        // hold names it fetched while the widget was enabled.
        if (!widget()->isEnabled())
            return;
        if (action == QAccessibleActionInterface::increaseAction())
            m_behaviour.adjust(1);
        else if (action == QAccessibleActionInterface::decreaseAction())
            m_behaviour.adjust(-1);
    }

private:
    Behaviour m_behaviour;
};

// Something shown over the screen that a press closes (a tip, a gesture hint).
class AccessibleOverlay : public NamedWidget
{
public:
    // No value function is passed on, so an overlay has a name and a press action but no value of
    // its own.
    AccessibleOverlay(QWidget* widget, QAccessible::Role role, std::function<QString()> text, std::function<void()> press)
        : NamedWidget(widget, role, std::move(text))
        , m_press(std::move(press))
    {
    }
    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction())
            m_press();
    }

private:
    std::function<void()> m_press;
};

// Returns a new adapter, which Qt then owns and deletes along with the widget's other
// accessibility data when the widget is destroyed. That is why the functions below can capture
// plain widget pointers.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    // Qt asks about objects of other kinds too; null leaves those to other factories.
    if (!widget)
        return nullptr;
    // Qt passes the meta-object's class name, namespace included, so a renamed or moved class must
    // be changed here as well. If a class gets no answer, Qt tries its base class, so a plain
    // subclass of Label also ends up here. The match is what makes the static_cast valid.
    if (className == QLatin1String("platform::Label")) {
        auto* label = static_cast<Label*>(widget);
        return new NamedWidget(label, QAccessible::StaticText, [label] { return label->text(); });
    }
    // A picture shows no text, so without an accessible name its name is empty.
    if (className == QLatin1String("platform::ImageView"))
        return new NamedWidget(widget, QAccessible::Graphic, [] { return QString(); });
    if (className == QLatin1String("platform::PickerColumn")) {
        auto* column = static_cast<PickerColumn*>(widget);
        // The column's name comes from its picker, by component, and its value is the text of the
        // selected row. With row 4 selected, increase asks the picker for row 5 and decrease for
        // row 3. No range check is made here: at row 0 a decrease passes -1 to pickRow().
        return new AccessibleAdjustable(
            column, QAccessible::SpinBox,
            {[column] { return column->picker()->accessibleNameForComponent(column->component()); },
             [column] { return column->textForRow(column->selectedRow()); },
             [column](int step) { column->picker()->pickRow(column->selectedRow() + step, column->component()); }});
    }
    if (className == QLatin1String("platform::DatePickerCalendar")) {
        auto* calendar = static_cast<DatePickerCalendar*>(widget);
        // Fetched once, when the adapter is made, so the calendar must keep the same picker for as
        // long as the adapter exists.
        DatePicker* picker = calendar->picker();
        return new AccessibleAdjustable(calendar, QAccessible::SpinBox,
                                        {[picker] {
                                             // The last two of three choices: the adapter has
                                             // already tried the calendar's own accessible name,
                                             // then comes the picker's, then the general word.
                                             return picker->accessibleName().isEmpty() ? uiText("Date", "Date")
                                                                                       : picker->accessibleName();
                                         },
                                         [picker] { return picker->displayedText(); },
                                         [calendar, picker](int step) {
                                             // One step is one day, counted from the picker's
                                             // local date. addDays() carries over month ends, so
                                             // an increase on 31 January asks for 1 February.
                                             calendar->pickDay(picker->localDate().date().addDays(step));
                                         }});
    }
    if (className == QLatin1String("platform::DatePicker")) {
        auto* picker = static_cast<DatePicker*>(widget);
        // The picker as a whole is a group that reads out its date but offers no adjusting; that
        // is done on the calendar inside it.
        return new NamedWidget(
            picker, QAccessible::Grouping, [] { return uiText("DatePicker", "Date picker"); },
            [picker] { return picker->displayedText(); });
    }
    if (className == QLatin1String("platform::PageControl")) {
        auto* pages = static_cast<PageControl*>(widget);
        // turnPage() takes a direction rather than a distance, so a step of 1 becomes true and -1
        // becomes false.
        return new AccessibleAdjustable(pages, QAccessible::Slider,
                                        {[] { return uiText("Pages", "Pages"); }, [pages] { return pages->pageText(); },
                                         [pages](int step) { pages->turnPage(step > 0); }});
    }
    // The group needs only a role and a name, so Qt's standard class is enough; the columns carry
    // the values and actions. The name is handed over as it is now, not looked up through a
    // function as above.
    if (className == QLatin1String("platform::PickerView"))
        return new QAccessibleWidget(widget, QAccessible::Grouping, widget->accessibleName());
    if (className == QLatin1String("platform::PopTipView")) {
        auto* tip = static_cast<PopTipView*>(widget);
        // The tip's message serves as its name, and a press takes the same tap() path for
        // assistive tools.
        return new AccessibleOverlay(tip, QAccessible::ToolTip, [tip] { return tip->message(); }, [tip] { tip->tap(); });
    }
    if (className == QLatin1String("platform::GestureHint")) {
        auto* hint = static_cast<GestureHint*>(widget);
        // The caption is the name only while remaining() is not zero; after that the hint has an
        // empty name unless an accessible name is set.
        return new AccessibleOverlay(hint, QAccessible::Dialog, [hint] { return hint->remaining() ? hint->caption() : QString(); },
                                     [hint] { hint->tap(); });
    }
    if (className == QLatin1String("platform::Switch"))
        return new AccessibleSwitch(static_cast<Switch*>(widget));
    if (className == QLatin1String("platform::SegmentButton"))
        return new AccessibleSegment(static_cast<SegmentButton*>(widget));
    // As with the picker view, only the frame is described here; each segment has its own radio
    // button adapter.
    if (className == QLatin1String("platform::SegmentedControl"))
        return new QAccessibleWidget(widget, QAccessible::Grouping, widget->accessibleName());
    // Null is not an error: Qt goes on to other factories and base class names, and at last to its
    // standard interface.
    return nullptr;
}

} // namespace

// Call this before any interface is requested: Qt keeps the one it made first for a widget, so a
// widget already asked about would not get its adapter from here.
void ControlsAccessibility::install() { QAccessible::installFactory(factory); }

} // namespace platform
