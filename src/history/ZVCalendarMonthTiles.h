#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QTimeZone>
#include <QWidget>

#include <functional>

class ZVCalendarCircleView;
class ZVCalendarDayCell;

// One month's grid of day tiles, whole weeks from the week's first day (Sunday or Monday): the
// leading days of the previous month and the trailing days of the next one in light grey, the
// month's days in dark grey, today in the accent colour, a "•" under every marked day. All grid
// arithmetic is Gregorian in GMT; a grid day stands as its midnight GMT.
//
// Touches: a day of the month is selected at once (in any phase of the touch) and reported as
// {day}; a day of a neighbouring month only follows the finger with a faint circle and is reported
// as {day, portion} when the touch ends there (portion 0 the previous month, 2 the next).
class ZVCalendarMonthTiles : public QWidget
{
    Q_OBJECT
public:
    enum Portion { PreviousMonth = 0, ThisMonth = 1, NextMonth = 2 };

    struct Range
    {
        QDate first;
        QDate last;
    };
    // The first and the last grid day of the month of `day`.
    static Range rangeOfDatesInMonthGrid(const QDate& day, bool startOnSunday);
    static QDateTime midnightGmt(const QDate& day) { return QDateTime(day, QTime(0, 0), QTimeZone::utc()); }
    // The number of tiles of the previous month in the first row of a month whose first falls on
    // `firstWeekday` (1 Sunday to 7 Saturday).
    static int leadingDays(int firstWeekday, bool startOnSunday);
    static int weekday(const QDate& day) { return day.dayOfWeek() % 7 + 1; } // 1 Sunday .. 7 Saturday

    ZVCalendarMonthTiles(const QDate& monthFirst, const QList<bool>& marks, bool startOnSunday,
                         QWidget* parent = nullptr);

    // Where touches on days are reported (the month view's tile:).
    void setTarget(std::function<void(const QList<int>&)> action) { m_action = std::move(action); }

    QDate monthDate() const { return m_month; }
    QDateTime monthDateTime() const { return midnightGmt(m_month); }
    bool startsOnSunday() const { return m_startOnSunday; }
    int firstWeekday() const { return m_firstWeekday; }
    int daysInMonth() const { return m_daysInMonth; }
    int firstOfPrev() const { return m_firstOfPrev; }
    int lastOfPrev() const { return m_lastOfPrev; }
    int today() const { return m_today; }
    int rows() const { return m_rows; }
    int tileCount() const { return m_rows * 7; }
    Range range() const { return m_range; }
    QList<bool> marks() const { return m_marks; }
    bool isMarked(int index) const { return m_marks.size() == tileCount() && m_marks.value(index); }
    // The calendar day of a grid index.
    QDate dayAt(int index) const { return m_range.first.addDays(index); }

    void selectDay(int day);
    int selectedDay() const { return m_selectedDay; }
    int selectedPortion() const { return m_selectedPortion; }
    bool isIndexSelected(int index) const;
    // The selected day of this month at the current local time of day (its GMT text reads as the
    // selected day at the wall-clock time), or invalid without a selection of this month.
    QDateTime dateSelected() const;
    ZVCalendarCircleView* selectedCircleView() const { return m_circle; }

    QRectF rectForCellAtIndex(int index) const;
    // The touch cell of an index (46 × 38 from the grid's origin, as touches are mapped).
    QRect touchRectForIndex(int index) const;
    // A touch at a point of the grid; `ended` is the touch's last phase.
    void reactToTouch(QPointF point, bool ended);
    // A tap on a grid index (the press action of assistive tools).
    void tapIndex(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void placeCircle(int column, int row);
    void drawTileInRect(QPainter& painter, const QRectF& rect, int day, bool mark, const QFont& font,
                        const QFont& font2) const;

    QDate m_month;
    QList<bool> m_marks;
    bool m_startOnSunday;
    Range m_range;
    int m_firstWeekday = 1;
    int m_daysInMonth = 0;
    int m_firstOfPrev = -1;
    int m_lastOfPrev = 0;
    int m_today = -5;
    int m_rows = 0;
    int m_selectedDay = 0;
    int m_selectedPortion = ThisMonth;
    ZVCalendarCircleView* m_circle = nullptr;
    QList<ZVCalendarDayCell*> m_dayCells;
    std::function<void(const QList<int>&)> m_action;
};
