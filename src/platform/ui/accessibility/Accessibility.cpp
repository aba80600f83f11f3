/*
 * Gives Qt an accessible interface for each of the widget classes named in factory(). install()
 * registers the factory once; Qt then calls it with a class name and an object, and it answers
 * with a wrapper or null. The wrappers build on AccessibleView, overriding text, state or actions
 * where the widget's meaning differs from a plain widget's. They read the widget at the time of
 * each query, so the answers follow its current content.
 */
#include "platform/ui/accessibility/Accessibility.h"

#include "platform/ui/accessibility/AccessibleView.h"
#include "platform/ui/accessibility/ControlsAccessibility.h"
#include "platform/ui/accessibility/TableViewAccessibility.h"
#include "platform/ui/containers/TabBarButton.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QAccessible>
#include <QAction>
#include <QToolButton>

namespace platform {
namespace {

class AccessibleButton : public AccessibleView
{
public:
    // The role is a parameter so that AccessibleTab can reuse the naming and the press action
    // under another role.
    explicit AccessibleButton(QAbstractButton* button, QAccessible::Role role = QAccessible::Button)
        : AccessibleView(button, role)
    {
    }

    // An accessible name set on the button wins over its visible text.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button()->accessibleName().isEmpty() ? visibleName() : button()->accessibleName();
        return AccessibleView::text(t);
    }
    QAccessible::State state() const override
    {
        // Checkable state is added only for buttons that can be checked, so a plain push button is
        // not announced as unchecked.
        QAccessible::State s = AccessibleView::state();
        if (button()->isCheckable()) {
            s.checkable = true;
            s.checked = button()->isChecked();
        }
        return s;
    }
    QStringList actionNames() const override
    {
        // A button that cannot be reached offers no action. doAction() tests again, since the
        // button may have been covered or disabled after the actions were listed.
        return reachable() ? QStringList {QAccessibleActionInterface::pressAction()} : QStringList {};
    }
    // Pressed at once: assistive tools and tests see the result when the call returns. Nothing
    // under a modal layer is pressed.
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction() && reachable())
            button()->click();
    }

protected:
    // The cast holds because the constructor accepts only a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    // A field's glyph button (clear) speaks by its action's text.
    QString visibleName() const
    {
        if (auto* tool = qobject_cast<QToolButton*>(button()); tool && tool->defaultAction())
            return tool->defaultAction()->text();
        return button()->text();
    }
};

// A tab reports its checked state as selected. Its state() therefore starts from AccessibleView
// and bypasses AccessibleButton, which would also mark a checkable tab as checkable and checked.
class AccessibleTab : public AccessibleButton
{
public:
    explicit AccessibleTab(TabBarButton* tab)
        : AccessibleButton(tab, QAccessible::PageTab)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleView::state();
        s.selectable = true;
        s.selected = button()->isChecked();
        return s;
    }
};

class AccessibleProgress : public AccessibleView
{
public:
    explicit AccessibleProgress(ProgressOverlay* overlay)
        : AccessibleView(overlay, QAccessible::ProgressBar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        auto* overlay = static_cast<ProgressOverlay*>(widget());
        // The label on screen comes first here, the reverse of the order used for buttons.
        if (t == QAccessible::Name)
            return overlay->labelText().isEmpty() ? overlay->accessibleName() : overlay->labelText();
        // Progress is a fraction turned into a whole percentage: 0.456 gives "46%". Other modes
        // have no figure to report, so the base class answers.
        if (t == QAccessible::Value && overlay->mode() == ProgressOverlayMode::Determinate)
            return QString("%1%").arg(qRound(overlay->progress() * 100));
        return AccessibleView::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleView::state();
        // An overlay without measurable progress is marked busy instead of giving a value.
        s.busy = static_cast<ProgressOverlay*>(widget())->mode() == ProgressOverlayMode::Indeterminate;
        return s;
    }
};

class AccessibleAlert : public AccessibleView
{
public:
    explicit AccessibleAlert(AlertPanel* panel)
        : AccessibleView(panel, QAccessible::AlertMessage)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        auto* panel = static_cast<AlertPanel*>(widget());
        // An alert without a title is named by its message, and then name and description are the
        // same.
        if (t == QAccessible::Name)
            return panel->content().title.isEmpty() ? panel->content().message : panel->content().title;
        if (t == QAccessible::Description)
            return panel->content().message;
        return AccessibleView::text(t);
    }
};

// Qt asks with the object's own class name first, then with each base class name in turn, so
// subclasses of the classes named here are matched as well. Null means "not mine" and lets Qt go
// on looking.
QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Tables, their rows and section titles (TableViewAccessibility).
    if (QAccessibleInterface* table = TableViewAccessibility::create(className, object))
        return table;

    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    // The class name serves as the type check for the static casts below, so each name must stay
    // paired with its cast and follow any renaming of the class.
    if (className == QLatin1String("platform::TabBarButton"))
        return new AccessibleTab(static_cast<TabBarButton*>(widget));
    // QLineEditIconButton is a private Qt class, so it is matched by name and handled through its
    // public base.
    if (className == QLatin1String("platform::ControlButton") || className == QLatin1String("QLineEditIconButton"))
        return new AccessibleButton(static_cast<QAbstractButton*>(widget));
    if (className == QLatin1String("platform::ProgressOverlay"))
        return new AccessibleProgress(static_cast<ProgressOverlay*>(widget));
    if (className == QLatin1String("platform::AlertPanel"))
        return new AccessibleAlert(static_cast<AlertPanel*>(widget));
    // Bars need only a role and a name. The name is read here, when the interface is created.
    if (className == QLatin1String("platform::TabBar"))
        return new AccessibleView(widget, QAccessible::PageTabList, widget->accessibleName());
    if (className == QLatin1String("platform::NavigationBar") || className == QLatin1String("platform::Toolbar"))
        return new AccessibleView(widget, QAccessible::ToolBar, widget->accessibleName());
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    // Makes repeated calls harmless: the second and later ones return before registering anything.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);

    // --- controls (labels, fields, switches, segments, pickers, hints) ---
    ControlsAccessibility::install();
}

} // namespace platform
