/*
 * Holds one entry's raw date text and number, and formats them only when the graph asks for a
 * label.
 */
#include "body/GraphPoint2.h"

#include "core/graph/GraphPoint.h"

#include "platform/foundation/CurrentLocale.h"

std::shared_ptr<GraphPoint2> GraphPoint2::initWithIDValue(const QString& dateText, float value)
{
    auto point = std::make_shared<GraphPoint2>();
    point->m_pkk = dateText;
    point->m_valuee = value;
    return point;
}

QString GraphPoint2::xLabel() const { return GraphPoint::dayLabel(m_pkk); }

QString GraphPoint2::yLabel() const
{
    // asprintf writes a dot in any region, so 72.5 becomes "72.50" first and "72,50" after the
    // swap.
    QString number = QString::asprintf("%.2f", double(m_valuee));
    number.replace('.', platform::CurrentLocale::decimalSeparator());
    return QStringLiteral("%1 %2").arg(number, m_unitForYlabel);
}
