/*
 * Lays out one month as whole weeks and turns touches into day selections. Painting, marks, touch
 * cells and selection share one grid index, which counts tiles row by row from the top left,
 * neighbouring months' days included. The constructor fixes the month, its marks and which day is
 * today, so a change to any of them needs a new grid. Mouse events and tapIndex() meet in
 * reactToTouch(), which moves the circle, stores the selection and calls the action; selectDay()
 * selects without calling it.
 */
#include "history/ZVCalendarMonthTiles.h"

#include "history/ZVCalendarCircleView.h"
#include "history/ZVCalendarDayCell.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/controls/Image.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kTileWidth = 46;
constexpr double kTileHeight = 38;

// Tiles needed after the month's last day to complete its week, with weekdays counted from 1 for
// Sunday. A month ending on a Wednesday (4) needs 3 when weeks start on Sunday and 4 when they
// start on Monday.
int trailingDays(int lastWeekday, bool startOnSunday)
{
    if (startOnSunday)
        return lastWeekday < 7 ? 7 - lastWeekday : 0;
    return lastWeekday != 1 ? 8 - lastWeekday : 0;
}

} // namespace

int ZVCalendarMonthTiles::leadingDays(int firstWeekday, bool startOnSunday)
{
    if (startOnSunday)
        return firstWeekday - 1;
    // With Monday first, a Sunday (1) is the last column and has 6 tiles before it, while a
    // Wednesday (4) has 2.
    return firstWeekday == 1 ? 6 : firstWeekday - 2;
}

ZVCalendarMonthTiles::Range ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(const QDate& day, bool startOnSunday)
{
    const QDate first(day.year(), day.month(), 1);
    // Stepping back a day from the next month's first gives the last day for any month length.
    // December 2010 runs from a Wednesday to a Friday, so with Sunday first the grid spans 28
    // November to 1 January.
    const QDate last = first.addMonths(1).addDays(-1);
    return {first.addDays(-leadingDays(weekday(first), startOnSunday)),
            last.addDays(trailingDays(weekday(last), startOnSunday))};
}

ZVCalendarMonthTiles::ZVCalendarMonthTiles(const QDate& monthFirst, const QList<bool>& marks, bool startOnSunday,
                                           QWidget* parent)
    : QWidget(parent)
    , m_month(monthFirst.year(), monthFirst.month(), 1)
    , m_marks(marks)
    , m_startOnSunday(startOnSunday)
{
    m_range = rangeOfDatesInMonthGrid(m_month, startOnSunday);
    m_firstWeekday = weekday(m_month);
    m_daysInMonth = m_month.daysInMonth();
    m_lastOfPrev = m_month.addDays(-1).day();
    const int leading = leadingDays(m_firstWeekday, startOnSunday);
    // For December 2010 with Sunday first this is 30 - 3 + 1 = 28; -1 means that the first row
    // holds no day of the previous month.
    m_firstOfPrev = leading > 0 ? m_lastOfPrev - leading + 1 : -1;
    // Both ends of the range are grid days, so 35 tiles are 34 days apart: 34 / 7 + 1 = 5 rows.
    m_rows = int(m_range.first.daysTo(m_range.last) / 7 + 1);
    // Marks are matched to tiles by position only, so a list of any other length is dropped whole
    // and no day is marked.
    if (m_marks.size() != tileCount())
        m_marks.clear();

    const QDate now = platform::Clock::current().now().toTimeZone(platform::CurrentLocale::timeZone()).date();
    // The value -5 equals no day number, so the comparisons with m_today fail throughout any other
    // month.
    m_today = (now.year() == m_month.year() && now.month() == m_month.month()) ? now.day() : -5;

    const double f = ZVScale::factor();
    setGeometry(0, qRound(f), qRound(320 * f), qRound((kTileHeight * m_rows + 1) * f));
    m_circle = new ZVCalendarCircleView(AppLook::accentColor(), this);
    m_circle->hide();
    for (int i = 0; i < tileCount(); ++i)
        m_dayCells << new ZVCalendarDayCell(this, i);
}

QRectF ZVCalendarMonthTiles::rectForCellAtIndex(int index) const
{
    const double f = ZVScale::factor();
    return QRectF((index % 7) * kTileWidth * f - 1, (index / 7) * kTileHeight * f + 6, kTileWidth * f, kTileHeight * f);
}

QRect ZVCalendarMonthTiles::touchRectForIndex(int index) const
{
    const double f = ZVScale::factor();
    const int c = index % 7;
    const int r = index / 7;
    // Both edges are rounded from the grid's origin, so neighbouring cells meet without a gap or
    // an overlap. Seven columns of 46 make 322 against a widget width of 320, hence the final
    // clipping to the widget.
    const int x0 = qRound(c * kTileWidth * f);
    const int y0 = qRound(r * kTileHeight * f);
    return QRect(x0, y0, qRound((c + 1) * kTileWidth * f) - x0, qRound((r + 1) * kTileHeight * f) - y0)
        .intersected(rect());
}

bool ZVCalendarMonthTiles::isIndexSelected(int index) const
{
    if (m_selectedDay < 1)
        return false;
    const int leading = leadingDays(m_firstWeekday, m_startOnSunday);
    // Each case undoes the mapping in reactToTouch(). In December 2010 with Sunday first, 28
    // November gives index 0, 1 December gives 3 and 1 January gives 3 + 31 + 1 - 1 = 34.
    switch (m_selectedPortion) {
    case PreviousMonth: return index == m_selectedDay - m_firstOfPrev;
    case ThisMonth: return index == leading + m_selectedDay - 1;
    default: return index == leading + m_daysInMonth + m_selectedDay - 1;
    }
}

void ZVCalendarMonthTiles::placeCircle(int column, int row)
{
    const double f = ZVScale::factor();
    m_circle->move(qRound(column * kTileWidth * f - 1), qRound(row * kTileHeight * f - 1));
    m_circle->show();
    m_circle->raise();
}

void ZVCalendarMonthTiles::selectDay(int day)
{
    // The day is not checked here, so the caller has to pass one that exists in this month.
    m_selectedDay = day;
    m_selectedPortion = ThisMonth;
    m_circle->setDayTextShown(true);
    m_circle->setDayText(QString::number(day));
    m_circle->setCircleColor(day == m_today ? AppLook::accentColor() : AppLook::darkGrayText());
    const int i = leadingDays(m_firstWeekday, m_startOnSunday) + day - 1;
    placeCircle(i % 7, i / 7);
}

QDateTime ZVCalendarMonthTiles::dateSelected() const
{
    if (m_selectedDay < 1 || m_selectedPortion != ThisMonth)
        return {};
    // Only the clock reading is taken from local time; at 14:30 local, day 9 becomes the 9th at
    // 14:30 GMT. Milliseconds are dropped.
    const QTime timeOfDay =
        platform::Clock::current().now().toTimeZone(platform::CurrentLocale::timeZone()).time();
    return QDateTime(QDate(m_month.year(), m_month.month(), m_selectedDay), QTime(timeOfDay.hour(), timeOfDay.minute(),
                                                                                  timeOfDay.second()),
                     QTimeZone::utc());
}

void ZVCalendarMonthTiles::reactToTouch(QPointF point, bool ended)
{
    if (!QRectF(rect()).contains(point))
        return;
    const double f = ZVScale::factor();
    const int c = std::min(6, int(point.x() / (kTileWidth * f)));
    int r = int(point.y() / (kTileHeight * f));
    // The widget is one point taller than its rows. At a scale of 1 five rows make 191, so a touch
    // at 190.5 would fall in row 5; it is counted to the last row, 4.
    if (r == int(height() / (kTileHeight * f)))
        r -= 1;
    const int leading = leadingDays(m_firstWeekday, m_startOnSunday);
    int portion = ThisMonth;
    int day = 0;
    if (r == 0 && c < leading) {
        portion = PreviousMonth;
        day = m_firstOfPrev + c;
    } else {
        // With 3 leading tiles, column 6 of row 4 gives 6 + 28 + 1 - 3 = 32; in a month of 31 days
        // that is day 1 of the next month.
        day = c + 7 * r + 1 - leading;
        if (day > m_daysInMonth) {
            day -= m_daysInMonth;
            portion = NextMonth;
        }
    }

    m_circle->setDayTextShown(portion == ThisMonth);
    if (portion == ThisMonth)
        m_circle->setCircleColor(day == m_today ? AppLook::accentColor() : AppLook::darkGrayText());
    else
        m_circle->setCircleColor(AppLook::accentColor(0.1));
    m_circle->setDayText(QString::number(day));
    placeCircle(c, r);

    // A drag within one tile, or the release after a press, reports nothing new. The circle has
    // been placed before this test because it may have to return from a neighbouring month's day.
    if (day == m_selectedDay && portion == m_selectedPortion)
        return;
    if (portion == ThisMonth) {
        // The selection is stored before the action runs, since the month view reads
        // dateSelected() while handling it.
        m_selectedDay = day;
        m_selectedPortion = ThisMonth;
        if (m_action)
            m_action({day});
    } else if (ended) {
        // A neighbouring day becomes the selection only on release; until then a finger can slide
        // across it without changing the month.
        m_selectedDay = day;
        m_selectedPortion = portion;
        if (m_action)
            m_action({day, portion});
    }
}

void ZVCalendarMonthTiles::tapIndex(int index)
{
    const QPointF centre = QRectF(touchRectForIndex(index)).center();
    // The first call may report a day, and the action could destroy this grid, so the second call
    // is made only if it still exists. For a day of a neighbouring month the second call is the
    // one that reports.
    QPointer<ZVCalendarMonthTiles> self(this);
    reactToTouch(centre, false);
    if (self)
        reactToTouch(centre, true);
}

void ZVCalendarMonthTiles::drawTileInRect(QPainter& painter, const QRectF& rect, int day, bool mark, const QFont& font,
                                          const QFont& font2) const
{
    const double f = ZVScale::factor();
    painter.setFont(font);
    painter.drawText(rect.adjusted(0, 0, 0, -2 * f), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QString::number(day));
    if (!mark)
        return;
    painter.setFont(font2);
    painter.drawText(QRectF(rect.x(), rect.y() + 21 * f, rect.width(), 10 * f), Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("\u2022"));
}

void ZVCalendarMonthTiles::paintEvent(QPaintEvent*)
{
    const double f = ZVScale::factor();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSize tileSize(qRound(kTileWidth * f), qRound(kTileHeight * f));
    const QPixmap tile = platform::Image::pixmap(QStringLiteral("dateTileLightBg"), tileSize);
    if (!tile.isNull())
        p.drawTiledPixmap(rect(), tile, QPoint(1, 0));
    else
        p.fillRect(rect(), AppLook::cellBackground());

    const QFont font = AppLook::helveticaNeue(20 * f);
    const QFont font2 = AppLook::helveticaNeue(16 * f);
    // The index runs on through all three loops, which keeps each day matched to its tile and its
    // mark.
    int index = 0;
    p.setPen(AppLook::lightGray());
    if (m_firstOfPrev > 0)
        for (int day = m_firstOfPrev; day <= m_lastOfPrev; ++day, ++index)
            drawTileInRect(p, rectForCellAtIndex(index), day, isMarked(index), font, font2);
    for (int day = 1; day <= m_daysInMonth; ++day, ++index) {
        p.setPen(day == m_today ? AppLook::accentColor() : AppLook::darkGrayText());
        drawTileInRect(p, rectForCellAtIndex(index), day, isMarked(index), font, font2);
    }
    p.setPen(AppLook::lightGray());
    // Stops at the end of the week, so a month that ends a week draws no days of the next one.
    for (int day = 1; index % 7 != 0; ++day, ++index)
        drawTileInRect(p, rectForCellAtIndex(index), day, isMarked(index), font, font2);
}

void ZVCalendarMonthTiles::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        reactToTouch(event->position(), false);
}

void ZVCalendarMonthTiles::mouseMoveEvent(QMouseEvent* event)
{
    // In a move event button() is always NoButton; the held buttons are in buttons().
    if (event->buttons() & Qt::LeftButton)
        reactToTouch(event->position(), false);
}

void ZVCalendarMonthTiles::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        reactToTouch(event->position(), true);
}
