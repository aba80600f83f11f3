/*
 * Tests the calendar on two levels. The month grid is driven alone, with a lambda as its target
 * that collects what touches report; the whole month view is then driven through its arrows, tiles
 * and accessible cells, with a Recorder as both delegate and data source. The fixture pins the
 * clock and the zone, on which today's tile, the first month shown and the time of a selected date
 * depend. Expected sizes are multiplied by the device's factor and rounded as a whole, so they
 * hold on any profile.
 */
#include "history/ZVCalendarCircleView.h"
#include "history/ZVCalendarDayCell.h"
#include "history/ZVCalendarMonthTiles.h"
#include "history/ZVCalendarMonthView.h"
#include "history/ZVCalendarMonthViewDataSource.h"
#include "history/ZVCalendarMonthViewDelegate.h"

#include "core/widgets/ZVScale.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/controls/Button.h"
#include "support/AccessibleTree.h"
#include "support/Touches.h"
#include "support/UITest.h"

#include <QAccessible>
#include <gtest/gtest.h>

using tolvane::test::touchMove;
using tolvane::test::touchPress;
using tolvane::test::touchRelease;

namespace {

// Today is Monday, 2 March 2026 in the tests' clock (UTC).
class CalendarMonthViewTest : public tolvane::test::UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        clock().setNow(QDateTime(QDate(2026, 3, 2), QTime(18, 0), QTimeZone::utc()));
    }
    void TearDown() override
    {
        // The zone is set through a static function and would otherwise carry over into later
        // tests.
        platform::CurrentLocale::setTimeZoneForTesting(std::nullopt);
        UITest::TearDown();
    }

    // The centre of a tile's touch cell.
    static QPoint cell(int column, int row)
    {
        // A tile is 46 by 38 units and the half steps to its middle: at factor 1, column 6 and row
        // 4 give (299, 171).
        const double f = ZVScale::factor();
        return QPoint(int((column + 0.5) * 46 * f), int((row + 0.5) * 38 * f));
    }
};

// Logs what the view tells its delegate as readable lines, in order, and keeps each date range
// that it asks marks for.
struct Recorder : ZVCalendarMonthViewDelegate, ZVCalendarMonthViewDataSource
{
    QStringList calls;
    QList<QPair<QDate, QDate>> asked;
    // Optional: while it is unset, the view gets an empty list instead of one mark per day.
    std::function<QList<bool>(QDate, QDate)> marks;

    QList<bool> calendarMonthViewMarksFromDateToDate(ZVCalendarMonthView*, const QDateTime& first,
                                                     const QDateTime& last) override
    {
        // Read in UTC, the zone that the fixture sets, so that a date cannot shift by a day.
        asked << qMakePair(first.toUTC().date(), last.toUTC().date());
        return marks ? marks(first.toUTC().date(), last.toUTC().date()) : QList<bool> {};
    }
    void calendarMonthViewDidSelectDate(ZVCalendarMonthView*, const QDateTime& d) override
    {
        calls << "select " + d.toUTC().toString("yyyy-MM-dd");
    }
    void calendarMonthViewMonthDidChange(ZVCalendarMonthView*, const QDateTime& d, bool animated) override
    {
        calls << QStringLiteral("month %1 %2").arg(d.toUTC().toString("yyyy-MM-dd"), animated ? "animated" : "at once");
    }
};

struct GridCase
{
    QDate month;
    bool sunday;
    int rows;
    // The first and last dates of the grid, which may belong to the neighbouring months.
    QDate first;
    QDate last;
};

TEST_F(CalendarMonthViewTest, GridsCoverWholeWeeksOfTheirMonthForBothWeekStarts)
{
    // February 2026 begins on a Sunday and has 28 days. With Sunday first it fills 4 rows exactly;
    // with Monday first 6 January days precede it, and 34 days need 5 rows, leaving one tile for 1
    // March. March 2024 with Sunday first has 5 days before it, and 36 days need 6 rows.
    const GridCase cases[] = {
        {{2026, 2, 1}, true, 4, {2026, 2, 1}, {2026, 2, 28}},
        {{2026, 2, 1}, false, 5, {2026, 1, 26}, {2026, 3, 1}},
        {{2024, 3, 1}, true, 6, {2024, 2, 25}, {2024, 4, 6}},
        {{2024, 3, 1}, false, 5, {2024, 2, 26}, {2024, 3, 31}}, // ends on a Sunday
        {{2025, 12, 1}, true, 5, {2025, 11, 30}, {2026, 1, 3}},
        {{2025, 12, 1}, false, 5, {2025, 12, 1}, {2026, 1, 4}},
        {{2026, 1, 1}, true, 5, {2025, 12, 28}, {2026, 1, 31}},
        {{2026, 1, 1}, false, 5, {2025, 12, 29}, {2026, 2, 1}},
        {{2026, 3, 1}, false, 6, {2026, 2, 23}, {2026, 4, 5}},
    };
    const double f = ZVScale::factor();
    for (const GridCase& c : cases) {
        SCOPED_TRACE((c.month.toString("yyyy-MM") + (c.sunday ? " Sunday first" : " Monday first")).toStdString());
        // The tenth of the month is passed, so the range must follow from the month and not from a
        // first day given to it.
        const auto range = ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(c.month.addDays(9), c.sunday);
        EXPECT_EQ(range.first, c.first);
        EXPECT_EQ(range.last, c.last);
        ZVCalendarMonthTiles tiles(c.month, {}, c.sunday);
        EXPECT_EQ(tiles.rows(), c.rows);
        // One unit is added below the rows: 4 rows give 153 at factor 1, not 152.
        EXPECT_EQ(tiles.height(), qRound((38 * c.rows + 1) * f));
        EXPECT_EQ(tiles.dayAt(0), c.first);
        EXPECT_EQ(tiles.dayAt(tiles.tileCount() - 1), c.last);
        // The month's neighbours, across the year's end too.
        EXPECT_EQ(ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(c.month.addMonths(1), c.sunday).first.daysTo(
                      c.month.addMonths(1)) < 7,
                  true);
    }
}

struct TouchCase
{
    QDate month;
    bool sunday;
    int column;
    int row;
    // A report is {day} for the month itself, {day, 0} for the previous month and {day, 2} for the
    // next one. An empty list here means that no report comes.
    QList<int> atPress;   // what the press reports
    QList<int> atRelease; // what the release reports
};

TEST_F(CalendarMonthViewTest, TouchesMapToTheirDayAndNeighbouringDaysWaitForTheTouchToEnd)
{
    const TouchCase cases[] = {
        {{2026, 2, 1}, true, 0, 0, {1}, {}},
        {{2026, 2, 1}, false, 0, 0, {}, {26, 0}},  // 26 January
        {{2026, 2, 1}, false, 6, 0, {1}, {}},
        {{2026, 2, 1}, false, 6, 4, {}, {1, 2}},   // 1 March
        {{2024, 3, 1}, true, 6, 5, {}, {6, 2}},    // 6 April
        {{2024, 3, 1}, true, 5, 0, {1}, {}},
        {{2025, 12, 1}, true, 6, 4, {}, {3, 2}},   // 3 January
        {{2025, 12, 1}, true, 0, 0, {}, {30, 0}},  // 30 November
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 column %3 row %4")
                         .arg(c.month.toString("yyyy-MM"), c.sunday ? "Sunday" : "Monday")
                         .arg(c.column)
                         .arg(c.row)
                         .toStdString());
        // A new grid for each case, so that no selection is left from the one before.
        ZVCalendarMonthTiles tiles(c.month, {}, c.sunday);
        QList<QList<int>> reports;
        tiles.setTarget([&reports](const QList<int>& r) { reports << r; });
        tiles.reactToTouch(cell(c.column, c.row), false);
        EXPECT_EQ(reports, c.atPress.isEmpty() ? QList<QList<int>> {} : QList<QList<int>> {c.atPress});
        reports.clear();
        // The same touch, now ended. A day already reported at the press must not be reported
        // again.
        tiles.reactToTouch(cell(c.column, c.row), true);
        EXPECT_EQ(reports, c.atRelease.isEmpty() ? QList<QList<int>> {} : QList<QList<int>> {c.atRelease});
    }
}

TEST_F(CalendarMonthViewTest, TheLastPointRowTouchesTheLastRowAndOutsideNothing)
{
    ZVCalendarMonthTiles tiles(QDate(2026, 2, 1), {}, false); // 5 rows: 23 February to 1 March last
    QList<QList<int>> reports;
    tiles.setTarget([&reports](const QList<int>& r) { reports << r; });
    // Five rows are 191 high at factor 1, so this is y 190.5. Divided by 38 that is just over 5,
    // past the last row's index of 4, yet it has to count as that row: column 0, 23 February.
    tiles.reactToTouch(QPointF(cell(0, 0).x(), tiles.height() - 0.5), false);
    EXPECT_EQ(reports, (QList<QList<int>> {{23}}));
    // Touches below and to the left of the grid neither report anything nor clear the selection.
    tiles.reactToTouch(QPointF(cell(0, 0).x(), tiles.height() + 3), true);
    tiles.reactToTouch(QPointF(-2, 5), true);
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(tiles.selectedDay(), 23);
}

TEST_F(CalendarMonthViewTest, ANeighbouringDaySlidBackOntoTheMonthSelectsItAtOnce)
{
    auto* tiles = new ZVCalendarMonthTiles(QDate(2026, 2, 1), {}, false);
    tiles->show();
    QList<QList<int>> reports;
    tiles->setTarget([&reports](const QList<int>& r) { reports << r; });
    touchPress(tiles, cell(0, 0)); // 26 January: only followed
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_FALSE(tiles->selectedCircleView()->isDayTextShown());
    // A followed day has only a faint circle; full opacity marks a real selection.
    EXPECT_LT(tiles->selectedCircleView()->circleColor().alphaF(), 0.2);
    // With Monday first, column 6 of the top row is Sunday. The move names no widget, as it
    // continues the touch begun above.
    touchMove(cell(6, 0)); // 1 February, still pressed
    EXPECT_EQ(reports, (QList<QList<int>> {{1}}));
    EXPECT_EQ(tiles->selectedCircleView()->circleColor().alphaF(), 1.0);
    touchRelease(cell(6, 0));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_EQ(tiles->dateSelected().toUTC().date(), QDate(2026, 2, 1));
    EXPECT_EQ(tiles->dateSelected().toUTC().time(), QTime(18, 0)); // the wall-clock time of day
    delete tiles;
}

TEST_F(CalendarMonthViewTest, ArrowsAndNeighbouringDaysChangeTheMonthAndSelectDatesJumpToItsMonth)
{
    Recorder recorder;
    ZVCalendarMonthView view(false);
    view.setDelegate(&recorder);
    view.setDataSource(&recorder);
    // Comes after the delegate and data source are set, so that the first month is already asked
    // for through the recorder.
    view.reload();
    EXPECT_EQ(view.monthDate().date(), QDate(2026, 3, 1));
    EXPECT_EQ(view.currentTile()->today(), 2);
    const double f = ZVScale::factor();
    // The bar above the grid and the grid are rounded separately and then added: at factor 1, 44 +
    // 229 = 273.
    EXPECT_EQ(view.height(), qRound(44 * f) + qRound((38 * 6 + 1) * f));

    // December to January and back, by the arrows.
    view.selectDate(QDateTime(QDate(2025, 12, 14), QTime(9, 30), QTimeZone::utc()));
    EXPECT_EQ(view.currentTile()->selectedDay(), 14);
    EXPECT_EQ(view.height(), qRound(44 * f) + qRound((38 * 5 + 1) * f));
    // Drops what selectDate reported, so that the list below holds the arrow's call alone.
    recorder.calls.clear();
    ASSERT_TRUE(view.rightArrow()->tap());
    EXPECT_EQ(view.monthDate().date(), QDate(2026, 1, 1));
    // 2 March is not among the dates of January's grid, and today() then gives -5 and not a day.
    EXPECT_EQ(view.currentTile()->today(), -5);
    EXPECT_EQ(recorder.calls, QStringList {"month 2026-01-01 animated"});
    // The view asks for the whole grid, including the days of December and February at its edges.
    EXPECT_EQ(recorder.asked.last(), qMakePair(QDate(2025, 12, 29), QDate(2026, 2, 1)));
    ASSERT_TRUE(view.leftArrow()->tap());
    ASSERT_TRUE(view.leftArrow()->tap());
    EXPECT_EQ(view.monthDate().date(), QDate(2025, 11, 1));
    EXPECT_EQ(view.currentTile()->selectedDay(), 0); // a new grid has no selection of its own

    // A tap on a next-month day in the last row changes the month and selects that day there.
    view.selectDate(QDateTime(QDate(2026, 2, 10), QTime(9, 30), QTimeZone::utc()));
    recorder.calls.clear();
    // The grid has 35 tiles from 26 January on, so index 34 is 1 March.
    view.currentTile()->tapIndex(view.currentTile()->tileCount() - 1); // 1 March
    // The order matters: the selection is reported before the change of month.
    EXPECT_EQ(recorder.calls, (QStringList {"select 2026-03-01", "month 2026-03-01 animated"}));
    EXPECT_EQ(view.monthDate().date(), QDate(2026, 3, 1));
    EXPECT_EQ(view.currentTile()->selectedDay(), 1);
    EXPECT_EQ(view.currentTile()->selectedCircleView()->circleColor().alphaF(), 1.0);
    EXPECT_EQ(view.height(), qRound(44 * f) + qRound((38 * 6 + 1) * f)); // grown to six rows
}

TEST_F(CalendarMonthViewTest, AssistiveToolsReadDaysByDateWithLoggedAndSelectedAndPressThem)
{
    Recorder recorder;
    // Gives one mark for each date, both ends included, in the order of the tiles; only 5 March is
    // marked.
    recorder.marks = [](QDate first, QDate last) {
        QList<bool> marks;
        for (QDate d = first; d <= last; d = d.addDays(1))
            marks << (d == QDate(2026, 3, 5));
        return marks;
    };
    auto* view = new ZVCalendarMonthView(true, window().view());
    view->setDelegate(&recorder);
    view->setDataSource(&recorder);
    view->reload();
    view->show();
    view->selectDate(QDateTime(QDate(2026, 3, 2), QTime(8, 0), QTimeZone::utc()));

    tolvane::test::AccessibleTree tree(view);
    EXPECT_NE(tree.find(QAccessible::Button, "Previous month"), nullptr);
    EXPECT_NE(tree.find(QAccessible::Button, "Next month"), nullptr);
    const QList<ZVCalendarDayCell*> cells = view->currentTile()->findChildren<ZVCalendarDayCell*>();
    // With Sunday first, March 2026 starts in the first tile and needs 5 rows, up to 4 April.
    ASSERT_EQ(cells.size(), 35);
    QStringList names;
    for (ZVCalendarDayCell* c : cells) {
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(c);
        ASSERT_NE(node, nullptr);
        names << node->text(QAccessible::Name);
        EXPECT_EQ(node->role(), QAccessible::Button);
        // The date comes from the cell's own index, not from its position in the list of children.
        const QDate day = view->currentTile()->dayAt(c->index());
        // Comparing two truth values checks both ways: the marked day reads as logged and no other
        // day does.
        EXPECT_EQ(node->text(QAccessible::Description) == "logged", day == QDate(2026, 3, 5)) << day.toString().toStdString();
        EXPECT_EQ(node->state().selected, day == QDate(2026, 3, 2));
    }
    // No two names may be equal. The numbers 1 to 4 occur in March and again in April, so the day
    // alone would not be enough.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 35);
    EXPECT_TRUE(names.at(4).contains("March")) << names.at(4).toStdString(); // Thursday, 5 March
    EXPECT_TRUE(names.at(4).contains("2026"));

    recorder.calls.clear();
    // Index 11 is 12 March, counted from the 1st at index 0. The press has to reach the delegate
    // and move the selection there.
    EXPECT_TRUE(tolvane::test::doAccessibleAction(QAccessible::queryAccessibleInterface(cells.at(11)),
                                                  QAccessibleActionInterface::pressAction()));
    EXPECT_EQ(recorder.calls, QStringList {"select 2026-03-12"});
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(cells.at(11))->state().selected);
}

} // namespace
