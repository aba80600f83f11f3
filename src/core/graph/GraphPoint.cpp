#include "core/graph/GraphPoint.h"

#include "core/db/LocalWallClock.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

#include <QTimeZone>

using namespace platform;

namespace {

// One formatter per thread, made anew when the region changes: building one costs far more than
// formatting with it, and the graph asks for a label per visible point.
QString shortGmtDay(const QDateTime& date)
{
    thread_local QString locale;
    thread_local std::unique_ptr<DateFormatter> formatter;
    const QString current = CurrentLocale::identifier();
    if (!formatter || locale != current) {
        formatter = std::make_unique<DateFormatter>();
        formatter->setLocaleIdentifier(current);
        formatter->setTimeZone(QTimeZone::utc());
        formatter->setDateStyle(DateFormatter::Style::Short);
        locale = current;
    }
    return formatter->stringFromDate(date);
}

} // namespace

std::shared_ptr<GraphPoint> GraphPoint::initWithIDValue(const QString& dateText, double value)
{
    auto point = std::make_shared<GraphPoint>();
    point->m_id = dateText;
    point->m_value = value;
    return point;
}

std::shared_ptr<GraphPoint> GraphPoint::initWithID2Value(const QString& dateText, double value)
{
    auto point = std::make_shared<GraphPoint>();
    point->m_id2 = dateText;
    point->m_value2 = value;
    return point;
}

bool GraphPoint::isCardio() const { return m_musclegroup == QLatin1String("Cardio"); }

QString GraphPoint::xLabel() const { return dayLabel(m_id.isEmpty() ? m_id2 : m_id); }

QString GraphPoint::dayLabel(const QString& dateText)
{
    const QDateTime date = LocalWallClock::fromDateText(dateText);
    return date.isValid() ? shortGmtDay(date) : QString();
}

QString GraphPoint::yLabel() const
{
    QString number = QString::asprintf("%.2f", double(float(m_value)));
    number.replace('.', CurrentLocale::decimalSeparator());
    const QString unitKey = UserDefaults::standard().stringForKey(isCardio() ? "UnitDistance" : "UnitWeight");
    const QString unit = Bundle::main().localizedString(unitKey, unitKey, QStringLiteral("UI"));
    return unit.isEmpty() ? number : number + ' ' + unit;
}

QString GraphPoint::yLabel2() const
{
    const QString unit = isCardio() ? uiText("Min", "Min.") : uiText("Reps", "Reps.");
    return QString::asprintf("%.0f ", double(float(m_value2))) + unit;
}
