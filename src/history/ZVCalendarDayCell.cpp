/*
 * Lets assistive tools read and press the days of a grid that draws its own tiles. A cell keeps
 * only its index and asks the parent grid for its date, mark and selection at each call, so its
 * answers follow the grid. Qt calls the factory for a cell, and the interface it returns forwards
 * name, state and press to that cell.
 */
#include "history/ZVCalendarDayCell.h"

#include "history/ZVCalendarMonthTiles.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/accessibility/AccessibleView.h"

#include <QAccessible>

namespace {

class ZVCalendarDayCellAccessible : public platform::AccessibleView
{
public:
    explicit ZVCalendarDayCellAccessible(ZVCalendarDayCell* cell)
        : AccessibleView(cell, QAccessible::Button)
    {
    }

    ZVCalendarDayCell* cell() const { return static_cast<ZVCalendarDayCell*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return cell()->dayName();
        if (t == QAccessible::Description)
            return cell()->isLogged() ? platform::uiText("CalendarDayLogged", "logged") : QString();
        return AccessibleView::text(t);
    }

    // Selection is reported, but focus is withheld from the cell.
    QAccessible::State state() const override
    {
        QAccessible::State s = AccessibleView::state();
        s.selectable = true;
        s.selected = cell()->isSelectedDay();
        s.focusable = false;
        return s;
    }

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }

    // Other actions are ignored, and so is a press while reachable() is false.
    void doAction(const QString& action) override
    {
        if (action == QAccessibleActionInterface::pressAction() && reachable())
            cell()->press();
    }
};

// Returning null for other classes lets Qt go on to its other factories.
QAccessibleInterface* dayCellFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZVCalendarDayCell") && object && object->isWidgetType())
        return new ZVCalendarDayCellAccessible(static_cast<ZVCalendarDayCell*>(object));
    return nullptr;
}

} // namespace

ZVCalendarDayCell::ZVCalendarDayCell(ZVCalendarMonthTiles* tiles, int index)
    : QWidget(tiles)
    , m_index(index)
{
    installAccessibility();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(tiles->touchRectForIndex(index));
}

// The cast holds because the constructor takes the grid as parent; a cell must not be moved to
// another parent.
ZVCalendarMonthTiles* ZVCalendarDayCell::tiles() const { return static_cast<ZVCalendarMonthTiles*>(parentWidget()); }

QString ZVCalendarDayCell::dayName() const
{
    const platform::DateFormatter formatter = [] {
        platform::DateFormatter f;
        f.setDateStyle(platform::DateFormatter::Style::Full);
        f.setTimeZone(QTimeZone::utc());
        return f;
    }();
    // Midnight GMT has to be formatted in UTC: in a zone west of Greenwich it would still be the
    // evening before, and the cell would be named a day early.
    return formatter.stringFromDate(ZVCalendarMonthTiles::midnightGmt(tiles()->dayAt(m_index)));
}

bool ZVCalendarDayCell::isLogged() const { return tiles()->isMarked(m_index); }
bool ZVCalendarDayCell::isSelectedDay() const { return tiles()->isIndexSelected(m_index); }
void ZVCalendarDayCell::press() { tiles()->tapIndex(m_index); }

void ZVCalendarDayCell::installAccessibility()
{
    // The static initialiser runs once, at the first cell, so later cells do not register the
    // factory again.
    static const bool installed = [] {
        QAccessible::installFactory(dayCellFactory);
        return true;
    }();
    Q_UNUSED(installed);
}
