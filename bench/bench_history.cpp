// The Logs tab's database work on ten years of history (about 150,000 sets), each figure one whole
// operation with the connection opened and closed as the screens do it: the marks of a six-row
// grid, the workouts and the sets of the fullest day, and the day log of that day; and a new grid
// as the month view makes it (marks read, tiles laid out and painted).
#include "support/BenchEnvironment.h"
#include "support/BenchTiming.h"
#include "support/SyntheticHistory.h"

#include "core/db/DBConnection.h"
#include "history/DayLogData.h"
#include "history/LogCalendarData.h"
#include "history/ZVCalendarMonthTiles.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/CurrentLocale.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using tolvane::bench::SyntheticHistory;
using tolvane::bench::timeEach;

namespace {

// March 2024 from Sunday: 25 February to 6 April, six rows.
const QDate kSixRowMonth(2024, 3, 1);

// What history() finds out once and the benchmarks check their results against. The day is text,
// yyyy-MM-dd; if the query for it yields no row, it stays empty and the count stays 0.
struct History
{
    SyntheticHistory::Summary summary;
    QString fullestDay;
    int fullestDaySets = 0;
};

const History& history()
{
    // The lambda runs on the first call only, which main() makes through prepare, so generating
    // the history is not part of a timed figure.
    static const History h = [] {
        History made;
        // Comes before the first connection, so that the database is made under the temporary
        // root.
        tolvane::bench::useTemporaryDataRoot();
        platform::CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
        const SyntheticHistory::Options options;
        // Static, as the installed clock is used long after this lambda has returned.
        static platform::ManualClock clock(QDateTime(options.lastDay, QTime(19, 30), QTimeZone::utc()));
        platform::Clock::install(&clock);
        DBConnection connection;
        made.summary = SyntheticHistory::generate(connection, options);
        DBScope scope(connection);
        // A day is the first ten characters of date, and its size is its number of LOG rows. Of
        // days with equal counts, LIMIT 1 takes whichever comes first.
        const auto fullest = connection.rows("SELECT substr(date, 1, 10) AS day, count(*) AS n FROM LOG "
                                             "GROUP BY day ORDER BY n DESC LIMIT 1");
        if (fullest && !fullest->isEmpty()) {
            made.fullestDay = fullest->first().value(0);
            made.fullestDaySets = fullest->first().value(1).toInt();
        }
        std::printf("history: %d sets on %d training days; fullest day %s with %d sets\n", made.summary.sets,
                    made.summary.trainingDays, qPrintable(made.fullestDay), made.fullestDaySets);
        const auto range = ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(kSixRowMonth, true);
        // Prints how SQLite would search for the grid's dates, by an index or by scanning the
        // table. The bounds compare as text, which works because yyyy-MM-dd sorts in date order;
        // value(3) below is the plan's detail column.
        const auto plan = connection.rows("EXPLAIN QUERY PLAN SELECT DISTINCT substr(date, 1, 10) FROM LOG "
                                          "WHERE date >= ? AND date < ?",
                                          {range.first.toString("yyyy-MM-dd"), range.last.toString("yyyy-MM-dd")});
        for (const QStringList& step : plan.value_or(QList<QStringList> {}))
            std::printf("marks plan: %s\n", qPrintable(step.value(3)));
        std::fflush(stdout);
        return made;
    }();
    return h;
}

QList<bool> readMarks(DBConnection& connection, const QDate& month)
{
    const auto range = ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(month, true);
    DBScope scope(connection);
    return LogCalendarData::marks(connection, range.first, range.last);
}

void BM_GridMarks(benchmark::State& state)
{
    history();
    // Only the object is made once; the DBScope within each timed call opens and closes it.
    DBConnection connection;
    timeEach(state, [&] {
        const QList<bool> marks = readMarks(connection, kSixRowMonth);
        // Six rows of seven days make 42 marks: 5 days of February, 31 of March and 6 of April. A
        // list without a single true means that the read found no training day.
        if (marks.size() != 42 || !marks.contains(true))
            state.SkipWithError("no marks for the six-row grid");
    });
}

void BM_DayWorkouts(benchmark::State& state)
{
    const History& h = history();
    DBConnection connection;
    timeEach(state, [&] {
        DBScope scope(connection);
        if (LogCalendarData::workouts(connection, h.fullestDay).isEmpty())
            state.SkipWithError("no workouts on the fullest day");
    });
}

void BM_DaySets(benchmark::State& state)
{
    const History& h = history();
    DBConnection connection;
    timeEach(state, [&] {
        DBScope scope(connection);
        const auto lines = LogCalendarData::setLines(connection, h.fullestDay);
        // history() counted this number with its own SQL, so a shortfall in setLines() shows here.
        if (lines.size() != h.fullestDaySets)
            state.SkipWithError("the day's sets came back incomplete");
        benchmark::DoNotOptimize(LogCalendarData::runs(lines));
    });
}

void BM_DayLogFullestDay(benchmark::State& state)
{
    const History& h = history();
    DBConnection connection;
    timeEach(state, [&] {
        DBScope scope(connection);
        const DayLogData::Day day = DayLogData::load(connection, h.fullestDay, std::nullopt);
        if (day.lines.size() != h.fullestDaySets)
            state.SkipWithError("the day log came back incomplete");
        benchmark::DoNotOptimize(DayLogData::totalsText(day));
    });
}

void BM_NewGrid(benchmark::State& state)
{
    history();
    DBConnection connection;
    timeEach(state, [&] {
        // The marks are read as an argument, so the read is timed with the tiles, and its scope is
        // closed before they are built.
        ZVCalendarMonthTiles tiles(kSixRowMonth, readMarks(connection, kSixRowMonth), true);
        tiles.selectDay(14);
        // grab() lays out and paints the widget into a pixmap without showing it.
        benchmark::DoNotOptimize(tiles.grab());
    });
}

} // namespace

BENCHMARK(BM_GridMarks)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayWorkouts)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DaySets)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DayLogFullestDay)->UseManualTime()->Iterations(500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NewGrid)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

// history() sets the temporary root itself, so the runner is told not to. finish uninstalls the
// clock, which is a static of history() and is destroyed at exit.
int main(int argc, char** argv)
{
    return tolvane::bench::runWidgetBenchmarks(argc, argv,
                                               {.temporaryDataRoot = false,
                                                .prepare = [] { history(); },
                                                .finish = [] { platform::Clock::install(nullptr); }});
}
