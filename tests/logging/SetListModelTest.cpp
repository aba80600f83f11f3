/*
 * Checks the texts and the table layout that SetListModel gives a list of logged sets. Set lines
 * and header texts come from static calls, with the units taken from UserDefaults, while sections,
 * rows and header heights depend on the log day and the previous day handed to a model beforehand.
 */
#include "support/TestEnvironment.h"

#include "logging/SetListModel.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/table/TableView.h"

using namespace platform;

namespace {

SetLogEntry set(const QString& weight, const QString& reps)
{
    // Only weight and reps vary. The date stays 2026-03-02 even where a test passes another
    // previous day, so the model has to go by the day text given to it.
    return SetLogEntry {"1", "Bench Press", "Push", weight, reps, "", "2026-03-02 18:00:00 +0000", "Chest", "100030",
                        "00:00:00", "0"};
}

} // namespace

class SetListModelTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        UserDefaults::standard().setString("UnitWeight", "Kg");
        UserDefaults::standard().setString("UnitDistance", "Km");
    }
};

TEST_F(SetListModelTest, TheSetLineNumbersByRowAndNamesTheUnits)
{
    // Rows count from 0 and the numbers from 1, so row 9 gives #10. For cardio the weight field
    // carries the distance and the reps field the minutes; an empty weight drops the unit and the
    // "x" as well.
    const struct
    {
        QString weight;
        QString reps;
        int row;
        bool cardio;
        QString line;
    } cases[] = {
        {"", "12", 0, false, "#1: 12 reps."},
        {"60", "10", 1, false, "#2: 60 Kg x 10 reps."},
        {"72,5", "8", 9, false, "#10: 72,5 Kg x 8 reps."}, // as stored
        {"5", "30", 0, true, "#1: 5 Km x 30 Min."},
        {"", "45", 2, true, "#3: 45 Min."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetListModel::setLine(set(c.weight, c.reps), c.row, c.cardio), c.line);
}

// The previous training day's header reads the day in GMT; a day text that is no date (an odd
// imported file) stands as it is.
TEST_F(SetListModelTest, TheHeaderNamesThePreviousTrainingDay)
{
    // "1970-02-30" has the shape of a date but names no real day; it is what SetLogStore returns
    // for an exercise that was never logged.
    const struct
    {
        QString lastDate;
        QString header;
    } cases[] = {
        {"2026-02-28", "Workout - Sat, Feb 28, 2026"},
        {"2026-03-29", "Workout - Sun, Mar 29, 2026"}, // the day the clocks go forward in Europe
        {"2026-2-28 9", "Workout - 2026-2-28 9"},
        {"1970-02-30", "Workout - 1970-02-30"},
        {"", "Workout - "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SetListModel::headerText(c.lastDate), c.header) << c.lastDate.toStdString();
}

// One section when the previous training day is the log day; the header only over sets.
TEST_F(SetListModelTest, ThePreviousDaySectionShowsOnlyForAnotherDayWithSets)
{
    // Sections and header height follow separate rules: equal day texts give one section, and any
    // previous sets give a height of 35. So the first row expects 35 for section 1 although only
    // section 0 is reported.
    const struct
    {
        const char* what;
        QString logDay;
        QString lastDate;
        int previousSets;
        int sections;
        int headerHeight;
    } cases[] = {
        {"only today logged, today shown", "2026-03-02", "2026-03-02", 2, 1, 35},
        {"never logged", "2026-03-02", "1970-02-30", 0, 2, 0},
        {"an earlier day", "2026-03-02", "2026-02-27", 3, 2, 35},
        {"a past log day, a later previous day", "2026-02-20", "2026-02-27", 1, 2, 35},
        {"a short day text", "2026-03-02", "2026", 0, 2, 0},
    };
    TableView table;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetListModel model;
        model.setLogDay(c.logDay);
        model.setPreviousDay(QList<SetLogEntry>(c.previousSets, set("60", "10")), c.lastDate);
        EXPECT_EQ(model.numberOfSectionsInTableView(&table), c.sections);
        EXPECT_EQ(model.tableViewHeightForHeaderInSection(&table, 0), 0);
        EXPECT_EQ(model.tableViewHeightForHeaderInSection(&table, 1), c.headerHeight);
        EXPECT_EQ(model.tableViewNumberOfRowsInSection(&table, 1), c.previousSets);
    }
}
