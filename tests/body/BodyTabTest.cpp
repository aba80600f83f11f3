/*
 * Walks through the launched program to the weight list: on a phone by way of the More tab and
 * Body Stats, on a tablet by the Body Stats tab, whose split view already holds the list. The
 * phone case saves a weight and follows it into the list, the lastWeight default and the Body
 * Stats row, while the tablet case opens the sheet and cancels it. flush() lets a tapped row, a
 * closing sheet or the back button take effect before the window is looked at again.
 */
#include "support/GestureHintFlags.h"
#include "support/LaunchedProgramTest.h"

#include "body/BodyViewController.h"
#include "body/WeightTrackerAddEntryViewController.h"
#include "body/WeightTrackerViewController.h"
#include "core/shell/TabBarViewController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/SplitViewController.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/presentation/FormSheetController.h"
#include "platform/ui/table/TableView.h"

using platform::IndexPath;

namespace {

class BodyTabTest : public tolvane::test::LaunchedProgramTest
{
protected:
    void SetUp() override
    {
        LaunchedProgramTest::SetUp();
        // These two calls prepare what the program will find, so they come before launchProgram,
        // which each case calls itself with its own profile.
        startWithoutDefaultsOrHealthStore();
        useSmallCatalogue();
    }
    // Looks at the window afresh on each call. Null means that no form sheet is up or that it
    // holds some other screen.
    WeightTrackerAddEntryViewController* sheet()
    {
        platform::FormSheetController* formSheet = window().topFormSheet();
        auto* navigation = formSheet ? qobject_cast<platform::NavigationController*>(formSheet->contentViewController()) : nullptr;
        return navigation ? qobject_cast<WeightTrackerAddEntryViewController*>(navigation->rootViewController()) : nullptr;
    }
};

} // namespace

TEST_F(BodyTabTest, OnAPhoneAWeightAddedInItsListShowsOnBodyStatsAndBecomesTheKnownWeight)
{
    TabBarViewController* tabs = launchProgram("phone-4.7");
    ASSERT_NE(tabs, nullptr);
    tolvane::test::setGestureHintsShown(true);
    ASSERT_TRUE(tabs->tapTab("More"));
    ASSERT_TRUE(tabs->openFromMoreList(0));
    auto* body = qobject_cast<BodyViewController*>(window().topViewController());
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->tableView()->tapRow(IndexPath::forRow(3, 0)));
    flush();
    auto* list = qobject_cast<WeightTrackerViewController*>(window().topViewController());
    ASSERT_NE(list, nullptr);
    // On the phone "Add entry" is reached after "Edit"; the tablet case taps it directly.
    ASSERT_TRUE(tapBarButton("Edit"));
    ASSERT_TRUE(tapBarButton("Add entry"));
    ASSERT_NE(sheet(), nullptr);
    sheet()->weightPicker()->pickRow(80, 0);
    sheet()->weightPicker()->pickRow(5, 1);
    screenshot("body-tab-sheet-phone-4.7");
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    EXPECT_EQ(sheet(), nullptr);
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    // Rows 80 and 5 make 80.5. It is the only weight in the list, hence also the newest.
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("lastWeight"), "80.5");
    screenshot("body-tab-list-phone-4.7");
    ASSERT_TRUE(tapBackButton());
    flush();
    // No unit is set in this class, so Lb is what the program shows without a choice by the user.
    EXPECT_EQ(body->tableView()->textsOfRow(IndexPath::forRow(3, 0)), QStringList({"Weight", "80.5 Lb"}));
    screenshot("body-tab-stats-phone-4.7");
}

TEST_F(BodyTabTest, OnATabletTheBodyStatsTabShowsTheWeightListBesideTheValues)
{
    TabBarViewController* tabs = launchProgram("tablet");
    ASSERT_NE(tabs, nullptr);
    tolvane::test::setGestureHintsShown(true);
    ASSERT_TRUE(tabs->tapTab("Body Stats"));
    auto* split = qobject_cast<platform::SplitViewController*>(tabs->selectedViewController());
    ASSERT_NE(split, nullptr);
    auto* detail = qobject_cast<platform::NavigationController*>(split->detailViewController());
    auto* list = qobject_cast<WeightTrackerViewController*>(detail->topViewController());
    ASSERT_NE(list, nullptr);
    // No row has been tapped yet, so the weight is what the detail half starts with.
    EXPECT_EQ(list->databaseRow(), MeasurementColumn::Weight);
    ASSERT_TRUE(tapBarButton("Add entry"));
    ASSERT_NE(sheet(), nullptr);
    screenshot("body-tab-sheet-tablet");
    ASSERT_TRUE(tapBarButton("Cancel"));
    flush();
    screenshot("body-tab-tablet");
}
