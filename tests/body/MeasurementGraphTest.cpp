/*
 * Checks the graph of measurement entries from its data to the screen: average line, callout of
 * the chosen point, scrolling, and the ways it opens and closes. One test hands rows straight to
 * the graph controller; the others store entries and go through the list, by a tap or by turning
 * the phone. Rows run newest first while points and indices run oldest first, so a row number must
 * be turned round to find its point. The graph is built after a delay, so the test clock has to be
 * advanced before its contents are read.
 */
#include "body/BodyTrackerTest.h"

#include "body/GraphPoint2.h"
#include "body/WeightTrackerGraphViewController.h"
#include "core/graph/ZVGraphView.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"

using platform::IndexPath;

namespace {

class MeasurementGraphTest : public BodyTrackerTest
{
protected:
    // The graph as the list opens it, built.
    WeightTrackerGraphViewController* open(const QList<TrackerEntryRow>& newestFirst, int index, const QString& unit)
    {
        // A plain stack presents the graph here, so the rows, index, title and unit set below are
        // its only input.
        auto* presenter = showRoot(new platform::NavigationController(new platform::ViewController));
        auto* graph = new WeightTrackerGraphViewController;
        graph->setLogDataa(newestFirst);
        graph->setIndex(index);
        graph->setTitle("Weight");
        graph->setUnit2(unit);
        graph = static_cast<WeightTrackerGraphViewController*>(ZVGraphController::presentGraph(graph, presenter));
        flush();
        // Time moves in two steps: the first reaches the delayed build, the second lets the scroll
        // and the callout's fade-in run out.
        clock().advance(WeightTrackerGraphViewController::kBuildDelayMSecs);
        clock().advance(ZVGraphView::kScrollMSecs + ZVGraphView::kCalloutFadeInMSecs);
        flush();
        return graph;
    }
    // Entries on consecutive days, the first value the oldest; returned newest first.
    static QList<TrackerEntryRow> entries(const QStringList& oldestFirst)
    {
        QList<TrackerEntryRow> rows;
        // {"72,5", "74,5"} gives row 2 of 2026-03-02 with 74,5, then row 1 of 2026-03-01 with
        // 72,5. All days lie in March, so more than 31 values would make invalid dates.
        for (int i = 0; i < oldestFirst.size(); ++i)
            rows.prepend({QString::number(i + 1), QDate(2026, 3, 1 + i).toString("yyyy-MM-dd") + " 07:00:00 +0000",
                          oldestFirst[i]});
        return rows;
    }
    WeightTrackerViewController* list(const QStringList& oldestFirst)
    {
        const QList<TrackerEntryRow> rows = entries(oldestFirst);
        // The rows are newest first, so the reverse walk stores the oldest entry first.
        for (auto row = rows.crbegin(); row != rows.crend(); ++row)
            addEntry(row->date, row->value);
        return showList(MeasurementColumn::Weight, "Weight");
    }
    // Waits as open() does, but for a graph the list itself opened; the result is null when the
    // list holds none.
    WeightTrackerGraphViewController* shownGraph(WeightTrackerViewController* l)
    {
        flush();
        clock().advance(WeightTrackerGraphViewController::kBuildDelayMSecs);
        clock().advance(ZVGraphView::kScrollMSecs + ZVGraphView::kCalloutFadeInMSecs);
        flush();
        return qobject_cast<WeightTrackerGraphViewController*>(l->graphController());
    }
};

} // namespace

TEST_F(MeasurementGraphTest, PointsAverageCalloutAndScrollingAsTheEntriesGiveThem)
{
    struct Case
    {
        const char* what;
        QStringList oldestFirst;
        int index;
        const char* unit;
        QString goal;         // empty: no goal line
        QStringList callouts; // yLabel of each point, oldest first
        QString indicator;    // the callout shown
        bool scrolled;
    };
    // The sum is 822.5, so the average is 82,25. Index 4 is "82", the sixth newest, because 10 - 1
    // - 4 = 5 entries are newer.
    const QStringList ten {"80", "80,5", "81", "81,5", "82", "82,5", "83", "83,5", "84", "84,5"};
    const Case cases[] = {
        {"one entry", {"72,5"}, 0, "Kg", "Ø 72,50", {"72,50 Kg"}, "72,50 Kg", false},
        {"two entries", {"72,5", "74,5"}, 1, "Kg", "Ø 73,50", {"72,50 Kg", "74,50 Kg"}, "74,50 Kg", false},
        {"the sixth newest of ten", ten, 4, "Kg", "Ø 82,25", {}, "82,00 Kg", false},
        {"the newest of ten", ten, 9, "Kg", "Ø 82,25", {}, "84,50 Kg", true},
        {"body fat with a point", {"25.3"}, 0, "%", "Ø 25,30", {"25,30 %"}, "25,30 %", false},
        {"no entries", {}, 0, "Kg", QString(), {}, QString(), false},
    };
    useGermanRegion();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeightTrackerGraphViewController* graph = open(entries(c.oldestFirst), c.index, c.unit);
        ASSERT_NE(graph, nullptr);
        ASSERT_TRUE(graph->isBuilt());
        ZVGraphView* view = graph->graph();
        EXPECT_TRUE(graph->isWeightTracker());
        EXPECT_EQ(graph->dataa().size(), c.oldestFirst.size());
        if (c.oldestFirst.isEmpty()) {
            EXPECT_EQ(view->titleText(), "There are no logs for this exercise");
            // Index 0 was set, but without a point no callout can be shown.
            EXPECT_EQ(view->indicatorIndex(), -1);
        } else {
            EXPECT_EQ(view->titleText(), "Weight");
            EXPECT_EQ(view->pointDistance(), WeightTrackerGraphViewController::kPointDistance);
            EXPECT_TRUE(view->goalShown());
            EXPECT_EQ(view->goalTitle(), c.goal);
            EXPECT_EQ(view->indicatorIndex(), c.index);
            EXPECT_EQ(view->indicatorText(), c.indicator);
            // Of the ten points, index 4 is reached with the content at offset 0, while index 9 at
            // the right end needs scrolling.
            EXPECT_EQ(view->contentOffset() > 0, c.scrolled) << view->contentOffset();
            EXPECT_EQ(graph->dataa().first()->pkk(), "2026-03-01 07:00:00 +0000") << "the oldest on the left";
        }
        // The cases of ten entries list no callouts, so this loop checks nothing for them.
        for (int i = 0; i < c.callouts.size(); ++i)
            EXPECT_EQ(graph->dataa()[i]->yLabel(), c.callouts[i]);
        // Wrapped in a QString so that the texts are compared, not the pointers.
        if (QString(c.what) == "the newest of ten")
            screenshot("body-graph-phone-4.7");
        graph->close();
        flush();
    }
}

TEST_F(MeasurementGraphTest, ARowTapOrTheTurnOfThePhoneOpensItAndTurningBackClosesIt)
{
    WeightTrackerViewController* l = list({"80", "81", "82"});
    // The tapped row's entry: row 0 is the newest, point 2.
    ASSERT_TRUE(l->tableView()->tapRow(IndexPath::forRow(1, 0)));
    WeightTrackerGraphViewController* graph = shownGraph(l);
    ASSERT_NE(graph, nullptr);
    // Point = count - 1 - row: 3 - 1 - 1 = 1, the value 81.
    EXPECT_EQ(graph->index(), 1);
    EXPECT_EQ(graph->unit2(), "Kg");
    EXPECT_EQ(graph->graph()->indicatorText(), "81.00 Kg");
    screenshot("body-graph-tap-phone-4.7");
    // Closed before the turn, so that the graph found next can only be the one the turn opened.
    graph->close();
    flush();

    // Turned: the newest entry's callout; from one landscape to the other no second graph.
    window().setDeviceOrientation(platform::DeviceOrientation::LandscapeLeft);
    graph = shownGraph(l);
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->index(), 2);
    EXPECT_EQ(graph->graph()->indicatorText(), "82.00 Kg");
    screenshot("body-graph-turned-phone-4.7");
    window().setDeviceOrientation(platform::DeviceOrientation::LandscapeRight);
    flush();
    // The same pointer and a single presented controller show that the open graph was kept, not
    // replaced or covered by another.
    EXPECT_EQ(l->graphController(), graph);
    EXPECT_EQ(window().presentedControllers().size(), 1);
    window().setDeviceOrientation(platform::DeviceOrientation::Portrait);
    flush();
    EXPECT_EQ(l->graphController(), nullptr);
    EXPECT_TRUE(window().presentedControllers().isEmpty());
}

TEST_F(MeasurementGraphTest, OnATabletItOpensInAPopover)
{
    WeightTrackerViewController* detail = nullptr;
    showTablet(&detail);
    addEntry("2026-03-01 07:00:00 +0000", "80");
    addEntry("2026-03-02 07:00:00 +0000", "81,5");
    addEntry("2026-03-03 07:00:00 +0000", "79");
    // The entries were added after the list was already on screen, so it has to load them before a
    // row can be tapped.
    detail->reloadTable();
    detail->tableView()->reloadData();
    ASSERT_TRUE(detail->tableView()->tapRow(IndexPath::forRow(0, 0)));
    WeightTrackerGraphViewController* graph = shownGraph(detail);
    ASSERT_NE(graph, nullptr);
    EXPECT_NE(graph->popover(), nullptr);
    EXPECT_EQ(graph->dataa().size(), 3);
    screenshot("body-graph-tablet");
    graph->close();
    flush();
}
