/*
 * Checks the list of one measurement column: its rows, the difference in its header, deleting,
 * adding, and opening the graph. The header's text is first tested alone through a static method
 * with rows made in memory; the other tests store entries and read what the shown table displays.
 * Values are kept as text with either decimal separator and may be no number at all, which the
 * expected rows and headers take into account. Region, language, time zone and the statement hook
 * are set outside the list, so each has to be in place before the step that depends on it.
 */
#include "body/BodyTrackerTest.h"

#include "body/WeightTrackerGraphViewController.h"
#include "core/db/DBConnection.h"
#include "core/graph/ZVGraphView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/StatusBarMessage.h"
#include "platform/ui/containers/NavigationBar.h"

#include <QDir>
#include <QFile>

using platform::IndexPath;

namespace {

class MeasurementListTest : public BodyTrackerTest
{
};

// Keeps the order given, so callers pass the newest value first. All rows share one date: the
// difference goes by position, not by time.
QList<TrackerEntryRow> entries(const QStringList& values)
{
    QList<TrackerEntryRow> rows;
    for (const QString& value : values)
        rows.append({QString::number(rows.size() + 1), "2026-03-01 07:00:00 +0000", value});
    return rows;
}

} // namespace

TEST_F(MeasurementListTest, TheHeaderIsTheDifferenceOfTheTwoNewestValues)
{
    struct Case
    {
        bool german;
        QStringList values; // newest first
        const char* unit;
        const char* header;
    };
    // The second value is taken from the first: 80.5 - 80.9 = -0.4. With 80.0 - 80.04 = -0.04 one
    // decimal leaves "-0,0", and the third value, 70, plays no part. Fewer than two values, or one
    // of the two that can't be read as a number, give " - ".
    const Case cases[] = {
        {true, {"80,5", "80.9"}, "Kg", " Difference: -0,4 Kg"},
        {false, {"80,5", "80.9"}, "Kg", " Difference: -0.4 Kg"},
        {true, {"80,0", "80,04", "70"}, "Kg", " Difference: -0,0 Kg"}, // the sign of a rounded zero stays
        {false, {"25.5", "24"}, "%", " Difference: 1.5 %"},
        {true, {"80,5"}, "Kg", " - "},
        {true, {}, "Kg", " - "},
        {true, {"80,5", "viel"}, "Kg", " - "}, // an imported text that is no number
        {true, {"1,2,3", "80"}, "Kg", " - "},
    };
    for (const Case& c : cases) {
        if (c.german)
            useGermanRegion();
        else
            platform::CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(WeightTrackerViewController::differenceText(entries(c.values), c.unit), c.header)
            << c.values.join(" ").toStdString();
    }

    // The separator goes into the number only, never into a translated label.
    QTemporaryDir resources;
    QDir(resources.path()).mkpath("de.lproj");
    QFile table(resources.path() + "/de.lproj/UI.strings");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // The label has points of its own: swapping separators in the finished header would turn it
    // into "Diff, z, Vorw,".
    table.write("\"WeightChange\" = \"Diff. z. Vorw.\";\n");
    // Closing writes the buffered text out, so the bundle finds a complete table when it reads the
    // directory.
    table.close();
    defaults().setObject("AppleLanguages", QStringList {"de"});
    platform::Bundle::main().setResourceDirectoriesForTesting({resources.path()});
    useGermanRegion();
    EXPECT_EQ(WeightTrackerViewController::differenceText(entries({"80,5", "80.9"}), "Kg"), " Diff. z. Vorw.: -0,4 Kg");
    platform::Bundle::main().reloadForTesting();
}

TEST_F(MeasurementListTest, EntriesNewestFirstWithTheDayInGmtAndTheRegionsSeparator)
{
    useGermanRegion();
    // New York is behind GMT: 00:30 on 1 March GMT is still 19:30 on 28 February there. The row
    // must nevertheless show 01.03.2026.
    platform::CurrentLocale::setTimeZoneForTesting(QTimeZone("America/New_York"));
    // Added out of order, so the expected rows also prove the sorting.
    addEntry("2026-02-27 23:30:00 +0000", "80.9");
    addEntry("2026-03-01 00:30:00 +0000", "80,5");
    addEntry("2026-02-28 12:00:00 +0000", "viel"); // from an imported file
    // The newest entry of all, but of another column; it must not appear among the weights or
    // count in their header.
    addEntry("2026-03-02 07:00:00 +0000", "38", MeasurementColumn::Neck);
    WeightTrackerViewController* list = showList(MeasurementColumn::Weight, "Weight");
    EXPECT_EQ(rowTexts(list->tableView()), QList<QStringList>({{"So., 01.03.2026", "80,5 Kg"},
                                                               {"Sa., 28.02.2026", "viel Kg"},
                                                               {"Fr., 27.02.2026", "80,9 Kg"}}));
    EXPECT_EQ(list->tableView()->headerTitleForSection(0), " - ") << "the second newest is no number";
    EXPECT_EQ(list->unit2(), "Kg");
}

TEST_F(MeasurementListTest, ADeleteClearsItsColumnOnlyRecomputesAndKeepsLastWeightTheNewest)
{
    addEntry("2026-03-01 07:00:00 +0000", "80.5");
    addEntry("2026-02-28 07:00:00 +0000", "80.9");
    addEntry("2026-02-27 07:00:00 +0000", "81.5");
    // Puts a neck value into the same database row as the newest weight, to show that deleting the
    // weight leaves it alone.
    ASSERT_TRUE(tolvane::test::execute("UPDATE TRACKER SET neck = '38' WHERE weight = '80.5'"));
    defaults().setString("lastWeight", "80.5");
    WeightTrackerViewController* list = showList(MeasurementColumn::Weight, "Weight");
    // Recording starts after the entries are stored and the list is shown, so only the posts of
    // the deletes are counted.
    auto posts = recordPosts({MeasurementTexts::kTrackerNewDataEntered});
    EXPECT_EQ(list->tableView()->headerTitleForSection(0), " Difference: -0.4 Kg");
    screenshot("body-list-weight-phone-4.7");

    ASSERT_TRUE(list->tableView()->swipeDelete(IndexPath::forRow(0, 0)));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    // The two newest are now 80.9 and 81.5: 80.9 - 81.5 = -0.6.
    EXPECT_EQ(list->tableView()->headerTitleForSection(0), " Difference: -0.6 Kg");
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "80.9") << "a deleted weight is no longer the known one";
    EXPECT_EQ(*posts, QStringList({MeasurementTexts::kTrackerNewDataEntered}));
    // The database row survives the delete: its weight is NULL and its neck value is still there.
    EXPECT_EQ(tolvane::test::tableRows("SELECT weight IS NULL, neck FROM TRACKER WHERE neck IS NOT NULL"),
              QList<QStringList>({{"1", "38"}}));

    // A clear the database refuses keeps the row and says so.
    DBConnection::setStatementHookForTesting([](const QString& sql) { return !sql.startsWith("UPDATE TRACKER"); });
    ASSERT_TRUE(list->tableView()->swipeDelete(IndexPath::forRow(0, 0)));
    EXPECT_EQ(platform::StatusBarMessage::lastMessage(), "The entry could not be deleted. Please try again.");
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(list->tableView()->textsOfRow(IndexPath::forRow(0, 0)).value(1), "80.9 Kg");
    // Still the one post of the first delete; a refused one announces no new data.
    EXPECT_EQ(posts->size(), 1);
    // Removed before the next deletes, which would otherwise be refused as well.
    DBConnection::setStatementHookForTesting({});

    // The last ones: "lastWeight" falls back to "0".
    ASSERT_TRUE(list->tableView()->swipeDelete(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(list->tableView()->swipeDelete(IndexPath::forRow(0, 0)));
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(defaults().stringForKey("lastWeight"), "0");
    EXPECT_EQ(list->tableView()->headerTitleForSection(0), " - ");
}

TEST_F(MeasurementListTest, EditAndAddAndTheGraph)
{
    addEntry("2026-03-01 07:00:00 +0000", "38", MeasurementColumn::Neck);
    WeightTrackerViewController* list = showList(MeasurementColumn::Neck, "Neck");
    EXPECT_EQ(visibleBarButtons(), QStringList({"Edit"}));
    ASSERT_TRUE(tapBarButton("Edit"));
    EXPECT_TRUE(list->isEditing());
    EXPECT_TRUE(visibleBarButtons().contains("Done"));
    ASSERT_TRUE(tapBarButton("Add entry"));
    ASSERT_NE(sheet(), nullptr);
    // The sheet takes the column of the list it was opened from, here Neck.
    EXPECT_EQ(sheet()->databaseRow(), MeasurementColumn::Neck);
    EXPECT_FALSE(sheet()->caloriesCheck());
    EXPECT_EQ(window().topFormSheet()->presentedFormSheetSize(), QSize(300, 148));
    EXPECT_FALSE(list->isEditing()) << "adding leaves editing";
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(visibleBarButtons(), QStringList({"Edit"}));

    // A tap opens the graph with the list's title; on a phone turning to landscape opens it too
    // and turning back closes it.
    ASSERT_TRUE(list->tableView()->tapRow(IndexPath::forRow(0, 0)));
    auto* graph = qobject_cast<WeightTrackerGraphViewController*>(list->graphController());
    ASSERT_NE(graph, nullptr);
    // The title is read from the built graph, so the build delay has to pass first.
    clock().advance(WeightTrackerGraphViewController::kBuildDelayMSecs);
    EXPECT_EQ(graph->graph()->titleText(), "Neck");
    // Closed first, so that the graph checked after the turn is one the turn opened.
    graph->close();
    flush();
    window().rotateDeviceLeft();
    ASSERT_NE(list->graphController(), nullptr);
    clock().advance(WeightTrackerGraphViewController::kBuildDelayMSecs);
    EXPECT_EQ(list->graphController()->graph()->titleText(), "Neck");
    window().rotateDeviceRight();
    flush();
    EXPECT_EQ(list->graphController(), nullptr);

    // Not while the entry sheet is over the list.
    list->addNewEntry();
    window().rotateDeviceLeft();
    EXPECT_EQ(list->graphController(), nullptr);
    window().rotateDeviceRight();
}
