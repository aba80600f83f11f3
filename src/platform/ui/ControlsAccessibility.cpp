#include "platform/ui/ControlsAccessibility.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace platform {
namespace {

// A widget whose name is its accessible name, else a text it shows.
class NamedWidget : public QAccessibleWidget
{
public:
    NamedWidget(QWidget* widget, QAccessible::Role role, std::function<QString()> shownText)
        : QAccessibleWidget(widget, role)
        , m_shown(std::move(shownText))
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return widget()->accessibleName().isEmpty() ? m_shown() : widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    std::function<QString()> m_shown;
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("platform::Label")) {
        auto* label = static_cast<Label*>(widget);
        return new NamedWidget(label, QAccessible::StaticText, [label] { return label->text(); });
    }
    if (className == QLatin1String("platform::ImageView"))
        return new NamedWidget(widget, QAccessible::Graphic, [] { return QString(); });
    return nullptr;
}

} // namespace

void ControlsAccessibility::install() { QAccessible::installFactory(factory); }

} // namespace platform
