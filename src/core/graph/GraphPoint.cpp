#include "core/graph/GraphPoint.h"

#include "core/db/LocalWallClock.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/UserDefaults.h"

#include <QTimeZone>

#include <algorithm>
#include <memory>
#include <vector>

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
    point->m_date = dateText.toUtf8();
    point->m_value = float(value);
    return point;
}

std::shared_ptr<GraphPoint> GraphPoint::initWithID2Value(const QString& dateText, double value)
{
    auto point = std::make_shared<GraphPoint>();
    point->m_date = dateText.toUtf8();
    point->m_value2 = float(value);
    return point;
}

struct GraphPoint::PairWriter::Block
{
    struct Pair
    {
        GraphPoint point;
        GraphPoint point2;
    };
    static constexpr qsizetype kDateBytes = 26; // what a stored date text takes, with room to spare
    std::unique_ptr<char[]> dates; // the sets' date texts one after the other; outlives the points
    qsizetype datesCapacity = 0;
    qsizetype datesUsed = 0;
    std::vector<Pair> pairs;
};

void GraphPoint::PairWriter::append(ZVGraphViewPointList& points, ZVGraphViewPointList& points2,
                                    QByteArrayView dateText, double value, double value2, const QString& musclegroup)
{
    // Blocks grow from 16 sets to 256, so a short history takes little; a block never reallocates,
    // as its points are already handed out.
    if (!m_block || m_block->pairs.size() == m_block->pairs.capacity()) {
        const size_t capacity = m_block ? std::min<size_t>(m_block->pairs.capacity() * 2, 256) : 16;
        m_block = std::make_shared<Block>();
        m_block->pairs.reserve(capacity);
        m_block->datesCapacity = qsizetype(capacity) * Block::kDateBytes;
        m_block->dates = std::make_unique<char[]>(size_t(m_block->datesCapacity));
    }
    Block& block = *m_block;
    QByteArray date;
    if (dateText.size() <= block.datesCapacity - block.datesUsed) {
        char* at = block.dates.get() + block.datesUsed;
        std::copy(dateText.begin(), dateText.end(), at);
        block.datesUsed += dateText.size();
        date = QByteArray::fromRawData(at, dateText.size()); // lives as long as the block
    } else {
        date = dateText.toByteArray(); // a longer text than the program writes
    }
    Block::Pair& pair = block.pairs.emplace_back();
    pair.point.m_date = date;
    pair.point.m_value = float(value);
    pair.point.m_musclegroup = musclegroup;
    pair.point2.m_date = std::move(date);
    pair.point2.m_value2 = float(value2);
    pair.point2.m_musclegroup = musclegroup;
    points.emplaceBack(m_block, &pair.point);
    points2.emplaceBack(m_block, &pair.point2);
}

bool GraphPoint::isCardio() const { return m_musclegroup == QLatin1String("Cardio"); }

QString GraphPoint::xLabel() const { return dayLabel(QString::fromUtf8(m_date)); }

QString GraphPoint::dayLabel(const QString& dateText)
{
    const QDateTime date = LocalWallClock::fromDateText(dateText);
    return date.isValid() ? shortGmtDay(date) : QString();
}

QString GraphPoint::yLabel() const
{
    QString number = QString::asprintf("%.2f", double(m_value));
    number.replace('.', CurrentLocale::decimalSeparator());
    const QString unitKey = UserDefaults::standard().stringForKey(isCardio() ? "UnitDistance" : "UnitWeight");
    const QString unit = Bundle::main().localizedString(unitKey, unitKey, QStringLiteral("UI"));
    return unit.isEmpty() ? number : number + ' ' + unit;
}

QString GraphPoint::yLabel2() const
{
    const QString unit = isCardio() ? uiText("Min", "Min.") : uiText("Reps", "Reps.");
    return QString::asprintf("%.0f ", double(m_value2)) + unit;
}
