#include "platform/ui/accessibility/Accessibility.h"

#include "platform/ui/accessibility/ControlsAccessibility.h"
#include "platform/ui/accessibility/TableViewAccessibility.h"
#include "platform/ui/containers/TabBarButton.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

class AccessibleButton : public QAccessibleWidget
{
public:
    explicit AccessibleButton(QAbstractButton* button, QAccessible::Role role = QAccessible::Button)
        : QAccessibleWidget(button, role)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return button()->accessibleName().isEmpty() ? button()->text() : button()->accessibleName();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return button()->isEnabled() ? QStringList {QAccessibleActionInterface::pressAction()} : QStringList {};
    }
    // Pressed at once: assistive tools and tests see the result when the call returns.
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction() && button()->isEnabled())
            button()->click();
    }

protected:
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

class AccessibleTab : public AccessibleButton
{
public:
    explicit AccessibleTab(TabBarButton* tab)
        : AccessibleButton(tab, QAccessible::PageTab)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.selectable = true;
        s.selected = button()->isChecked();
        return s;
    }
};

class AccessibleProgress : public QAccessibleWidget
{
public:
    explicit AccessibleProgress(ProgressOverlay* overlay)
        : QAccessibleWidget(overlay, QAccessible::ProgressBar)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        auto* overlay = static_cast<ProgressOverlay*>(widget());
        if (t == QAccessible::Name)
            return overlay->labelText().isEmpty() ? overlay->accessibleName() : overlay->labelText();
        if (t == QAccessible::Value && overlay->mode() == ProgressOverlayMode::Determinate)
            return QString("%1%").arg(qRound(overlay->progress() * 100));
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.busy = static_cast<ProgressOverlay*>(widget())->mode() == ProgressOverlayMode::Indeterminate;
        return s;
    }
};

class AccessibleAlert : public QAccessibleWidget
{
public:
    explicit AccessibleAlert(AlertPanel* panel)
        : QAccessibleWidget(panel, QAccessible::AlertMessage)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        auto* panel = static_cast<AlertPanel*>(widget());
        if (t == QAccessible::Name)
            return panel->content().title.isEmpty() ? panel->content().message : panel->content().title;
        if (t == QAccessible::Description)
            return panel->content().message;
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    // Tables, their rows and section titles (TableViewAccessibility).
    if (QAccessibleInterface* table = TableViewAccessibility::create(className, object))
        return table;

    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("platform::TabBarButton"))
        return new AccessibleTab(static_cast<TabBarButton*>(widget));
    if (className == QLatin1String("platform::ControlButton"))
        return new AccessibleButton(static_cast<QAbstractButton*>(widget));
    if (className == QLatin1String("platform::ProgressOverlay"))
        return new AccessibleProgress(static_cast<ProgressOverlay*>(widget));
    if (className == QLatin1String("platform::AlertPanel"))
        return new AccessibleAlert(static_cast<AlertPanel*>(widget));
    if (className == QLatin1String("platform::TabBar"))
        return new QAccessibleWidget(widget, QAccessible::PageTabList, widget->accessibleName());
    if (className == QLatin1String("platform::NavigationBar") || className == QLatin1String("platform::Toolbar"))
        return new QAccessibleWidget(widget, QAccessible::ToolBar, widget->accessibleName());
    return nullptr;
}

} // namespace

void Accessibility::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(factory);

    // --- controls (labels, fields, switches, segments, pickers, hints) ---
    ControlsAccessibility::install();
}

} // namespace platform
