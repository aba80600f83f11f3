/*
 * Lets assistive tools read a graph view. install() registers a factory with Qt, which calls it
 * when an object's accessible interface is wanted; the factory answers for graph views, and text()
 * then asks the live view for its title, callout and legends at each query, so no text is cached
 * here.
 */
#include "core/graph/ZVGraphViewAccessible.h"

#include "core/graph/ZVGraphView.h"

#include <QLabel>
#include <QStringList>

namespace {

QAccessibleInterface* graphFactory(const QString& className, QObject* object)
{
    // The static_cast does no check of its own, so class name and widget type are tested first.
    if (className == QLatin1String("ZVGraphView") && object && object->isWidgetType())
        return new ZVGraphViewAccessible(static_cast<ZVGraphView*>(object));
    return nullptr;
}

} // namespace

ZVGraphViewAccessible::ZVGraphViewAccessible(ZVGraphView* view)
    : QAccessibleWidget(view, QAccessible::Chart)
{
}

ZVGraphView* ZVGraphViewAccessible::view() const { return static_cast<ZVGraphView*>(widget()); }

QString ZVGraphViewAccessible::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return view()->titleText();
    case QAccessible::Value:
        return view()->indicatorText();
    case QAccessible::Description: {
        QStringList legends;
        // isHidden() is true only for a legend hidden explicitly, so one in a window not yet shown
        // still counts.
        for (const QLabel* legend : {view()->legend(), view()->legend2()})
            if (!legend->isHidden())
                legends << legend->text().mid(2); // without the leading "- "
        return legends.join(QStringLiteral(", "));
    }
    default:
        return QAccessibleWidget::text(t);
    }
}

void ZVGraphViewAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(graphFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
