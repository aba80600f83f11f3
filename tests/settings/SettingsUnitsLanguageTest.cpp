/*
 * Drives the units and language screens through taps on the settings table, then compares what the
 * controls show with what the user defaults hold. A test that needs particular stored values sets
 * them before showSettings, because the screens are checked against the defaults they find on
 * opening. The helpers tap a row to open a screen and then read the whole of it, or all four unit
 * keys, as one list, so a single comparison also catches a change in a row that was not touched.
 * Defaults and database are the shared state, and going back to settings must leave both
 * consistent with the last choice.
 */
#include "settings/SettingsTest.h"

#include "settings/SettingsLanguageViewController.h"
#include "settings/SettingsUnitsViewController.h"

#include "core/widgets/PTSegmentedControlCell.h"
#include "logging/SetCaloriesText.h"

#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/table/TableViewCell.h"

using platform::IndexPath;

namespace {

class SettingsScreensTest : public SettingsTest
{
protected:
    // The cast gives null when a different controller is on top, so callers assert the result
    // before using it. The tap is checked with EXPECT_TRUE because a googletest ASSERT_ macro
    // cannot be used in a function that returns a value.
    SettingsUnitsViewController* openUnits(SettingsViewController* settings)
    {
        EXPECT_TRUE(tapRow(settings, 0, 0));
        return qobject_cast<SettingsUnitsViewController*>(window().topViewController());
    }
    // Works like openUnits, but through row 1; here too a null result means that the language
    // screen is not on top.
    SettingsLanguageViewController* openLanguages(SettingsViewController* settings)
    {
        EXPECT_TRUE(tapRow(settings, 0, 1));
        return qobject_cast<SettingsLanguageViewController*>(window().topViewController());
    }
    // Rows 0 to 3 are weight, distance, calories and height. The result is null when the cell is
    // of another type, and selectedSegments relies on getting a real cell for all four rows.
    static PTSegmentedControlCell* unitRow(SettingsUnitsViewController* units, int row)
    {
        return qobject_cast<PTSegmentedControlCell*>(units->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // Gives the selected index per row from top to bottom, with -1 for a row without a selection.
    // For example, {2, 0, 0, 0} reads as st., Km., kcal and Centimeter.
    static QList<int> selectedSegments(SettingsUnitsViewController* units)
    {
        QList<int> selected;
        for (int row = 0; row < 4; ++row)
            selected << unitRow(units, row)->segmentedControl()->selectedSegmentIndex();
        return selected;
    }
    // The keys are listed in the order of the rows on screen, so the result lines up with
    // selectedSegments. The "(none)" mark keeps a missing key apart from one that holds an empty
    // string.
    static QStringList storedUnits()
    {
        QStringList units;
        for (const char* key : {"UnitWeight", "UnitDistance", "UnitCalories", "UnitHeight"})
            units << (defaults().hasObjectForKey(key) ? defaults().stringForKey(key) : QStringLiteral("(none)"));
        return units;
    }
    // Collects the first text of every checked row instead of stopping at the first, so a check
    // left behind on an earlier choice appears as an extra entry and fails the comparison.
    static QStringList checkedLanguages(SettingsLanguageViewController* languages)
    {
        QStringList checked;
        platform::TableView* table = languages->tableView();
        for (int row = 0; row < 16; ++row)
            if (table->accessoryTypeOfRow(IndexPath::forRow(row, 0)) == platform::TableViewCellAccessoryType::Checkmark)
                checked << table->textsOfRow(IndexPath::forRow(row, 0)).first();
        return checked;
    }
};

} // namespace

TEST_F(SettingsScreensTest, TheUnitRowsShowTheirOwnTitlesAndSelectWhatIsStored)
{
    // The key has to be gone before the screen opens, so that the weight row finds no value and
    // falls back to index 2.
    defaults().removeObject("UnitWeight");
    SettingsViewController* settings = showSettings();
    SettingsUnitsViewController* units = openUnits(settings);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->title(), "Units");
    EXPECT_EQ(units->tableViewStyle(), platform::TableViewStyle::Plain);
    const QList<QStringList> titles {{"Kg", "Lb", "st."}, {"Km.", "Mi."}, {"kcal", "kJ"}, {"Centimeter", "Inch"}};
    const QStringList rows {"Weight", "Distance", "Calories", "Height"};
    for (int row = 0; row < 4; ++row) {
        PTSegmentedControlCell* cell = unitRow(units, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), rows[row]);
        EXPECT_EQ(cell->segmentedControl()->titles(), titles[row]);
        // The weight row has three segments of 50, the two-segment rows use 75. The first segment
        // may be wider, so the next check only sets a lower bound for it.
        EXPECT_EQ(cell->segmentedControl()->widthForSegmentAtIndex(1), row == 0 ? 50 : 75);
        EXPECT_GE(cell->segmentedControl()->widthForSegmentAtIndex(0), row == 0 ? 50 : 75);
        EXPECT_EQ(cell->reuseIdentifier(), PTSegmentedControlCell::kReuseIdentifier);
    }
    EXPECT_EQ(selectedSegments(units), QList<int>({2, 0, 0, 0})) << "no weight stored reads as stones";
    EXPECT_FALSE(defaults().hasObjectForKey("UnitWeight")) << "and nothing is written for it";
    screenshot("settings-units-phone-4.7");

    // Titles and stored values are spelled differently: "st." is stored as "Stone", "Mi." as
    // "Mile" and "kJ" as "kj". The checks therefore compare the stored spelling, not the title
    // that was tapped.
    ASSERT_TRUE(unitRow(units, 0)->segmentedControl()->tapSegment("Kg"));
    EXPECT_EQ(defaults().stringForKey("UnitWeight"), "Kg");
    ASSERT_TRUE(unitRow(units, 2)->segmentedControl()->tapSegment("kJ"));
    EXPECT_EQ(defaults().stringForKey("UnitCalories"), "kj");
    ASSERT_TRUE(unitRow(units, 1)->segmentedControl()->tapSegment("Mi."));
    ASSERT_TRUE(unitRow(units, 3)->segmentedControl()->tapSegment("Inch"));
    // Weight is tapped a second time, so the final list also proves that a later choice replaces
    // the earlier "Kg".
    ASSERT_TRUE(unitRow(units, 0)->segmentedControl()->tapSegment("st."));
    EXPECT_EQ(storedUnits(), QStringList({"Stone", "Mile", "kj", "Inch"}));

    // Energies stay kilocalories in the log and are shown as kilojoules.
    defaults().setBool("settingCalories", true);
    // Depends on the kJ tap above: the stored 100 is multiplied by 4.18 to give 418.00, followed
    // by the unit in its stored spelling.
    EXPECT_EQ(SetCaloriesText::fromStored("100"), QString("418.00 kj"));
}

// An unknown weight falls back to index 2 just as a missing one does, while the other three rows
// show no selection. "KJ" counts as unknown because the stored form is "kj" and the match depends
// on case.
TEST_F(SettingsScreensTest, AStoredValueThatIsNoneOfTheRowsSelectsNoSegmentAndStaysAsItIs)
{
    defaults().setString("UnitWeight", "Pfund");
    defaults().setString("UnitDistance", "Meile");
    defaults().setString("UnitCalories", "KJ");
    defaults().setString("UnitHeight", "");
    // Taken before any screen exists, so that a write during opening, reloading or leaving would
    // show as a difference.
    const QStringList stored = storedUnits();
    SettingsViewController* settings = showSettings();
    SettingsUnitsViewController* units = openUnits(settings);
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(selectedSegments(units), QList<int>({2, -1, -1, -1}));
    units->tableView()->reloadData();
    tapBackButton();
    flush();
    EXPECT_EQ(storedUnits(), stored) << "opening and leaving rewrites nothing";
    // Going back took the first units screen off the stack, so the pointer is replaced before the
    // next tap.
    units = openUnits(settings);
    ASSERT_TRUE(unitRow(units, 1)->segmentedControl()->tapSegment("Km."));
    // Only the key of the tapped row changes; the unknown values beside it survive, including the
    // empty height.
    EXPECT_EQ(storedUnits(), QStringList({"Pfund", "Km", "KJ", ""}));
}

// The body weight is stored as text with a decimal comma and the set weight as plain "40".
// Converting to pounds would turn 40 into about 88, so finding both texts unchanged shows that
// choosing a unit converts nothing in these tables.
TEST_F(SettingsScreensTest, AUnitChosenShowsInTheSummaryBackOnSettingsAndNoStoredNumberChanges)
{
    ASSERT_TRUE(tolvane::test::execute("INSERT INTO TRACKER (date, weight) VALUES ('2026-03-01 07:00:00 +0000', '81,5')"));
    ASSERT_TRUE(tolvane::test::execute("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, date) "
                                       "VALUES ('Butterfly', 'W', '1', '40', '10', '2026-03-01 07:00:00 +0000')"));
    SettingsViewController* settings = showSettings();
    SettingsUnitsViewController* units = openUnits(settings);
    ASSERT_NE(units, nullptr);
    ASSERT_TRUE(unitRow(units, 0)->segmentedControl()->tapSegment("Lb"));
    ASSERT_TRUE(tapBackButton());
    flush();
    // The same settings controller is on top again, so its summary row has to pick up the new unit
    // without being built anew by the test.
    EXPECT_EQ(window().topViewController(), settings);
    const QStringList summary = settings->tableView()->textsOfRow(IndexPath::forRow(0, 0));
    ASSERT_EQ(summary.size(), 2);
    EXPECT_TRUE(summary[1].startsWith("Lb")) << summary[1].toStdString();
    // The summary shows the stored spelling, hence "Km" without the full stop that the segment
    // title carries.
    EXPECT_EQ(summary[1], "Lb, Km, kcal, Centimeter");
    EXPECT_EQ(tolvane::test::tableRows("SELECT weight FROM TRACKER"), QList<QStringList>({{"81,5"}}));
    EXPECT_EQ(tolvane::test::tableRows("SELECT weight FROM LOG"), QList<QStringList>({{"40"}}));
}

TEST_F(SettingsScreensTest, TheUnitsScreenOnATablet)
{
    SettingsViewController* settings = showSettings("tablet");
    SettingsUnitsViewController* units = openUnits(settings);
    ASSERT_NE(units, nullptr);
    // UnitWeight is not removed in this test, so the weight row selects Kg at index 0 and not the
    // fallback at index 2.
    EXPECT_EQ(selectedSegments(units), QList<int>({0, 0, 0, 0}));
    screenshot("settings-units-tablet");
}

TEST_F(SettingsScreensTest, TheLanguageListChecksTheStoredLanguageAndOneRowOnly)
{
    // The stored integer is the row index in the list: 1 is Deutsch, 7 is Italiano and 9 is 日本語.
    defaults().setInteger("Language", 1);
    SettingsViewController* settings = showSettings();
    SettingsLanguageViewController* languages = openLanguages(settings);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(languages->title(), "Language");
    platform::TableView* table = languages->tableView();
    ASSERT_EQ(table->numberOfRowsInSection(0), 16);
    EXPECT_EQ(table->textsOfRow(IndexPath::forRow(0, 0)), QStringList({"English", "Exercise name and description in english"}));
    EXPECT_EQ(table->textsOfRow(IndexPath::forRow(15, 0)).first(), QString::fromUtf8("Eλληνικά"));
    EXPECT_EQ(table->footerTitleForSection(0), "To apply changes, quit the app and remove it from the multitasking bar.");
    EXPECT_EQ(checkedLanguages(languages), QStringList({"Deutsch"}));
    screenshot("settings-language-phone-4.7");

    // Polish, then Italian: one check, also on rows that scrolled away and came back.
    ASSERT_TRUE(table->tapRow(IndexPath::forRow(14, 0)));
    ASSERT_TRUE(table->tapRow(IndexPath::forRow(7, 0)));
    table->scrollToRowAtIndexPath(IndexPath::forRow(15, 0), platform::TableViewScrollPosition::Bottom, false);
    table->scrollToRowAtIndexPath(IndexPath::forRow(0, 0), platform::TableViewScrollPosition::Top, false);
    EXPECT_EQ(checkedLanguages(languages), QStringList({"Italiano"}));
    EXPECT_EQ(defaults().integerForKey("Language"), 1) << "nothing is stored before the confirmation";

    // Cancel in the warning stores nothing.
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    EXPECT_EQ(platform::AlertQueue::current()->visibleTitle(), "Attention!");
    EXPECT_TRUE(platform::AlertQueue::current()->visibleMessage().startsWith("On language switch you will loose"));
    ASSERT_TRUE(answerAlert("Cancel"));
    flush();
    EXPECT_EQ(defaults().integerForKey("Language"), 1);
    EXPECT_FALSE(defaults().hasObjectForKey("LanguageChanged"));
    // All three keys are checked because confirming writes them together; a cancelled change must
    // leave no part of that set behind.
    EXPECT_FALSE(defaults().hasObjectForKey("AppleLanguages"));

    // Two Oks store the choice.
    ASSERT_TRUE(tapBarButton("Save"));
    flush();
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_FALSE(defaults().hasObjectForKey("LanguageChanged")) << "the warning's Ok only opens the notice";
    EXPECT_EQ(platform::AlertQueue::current()->visibleMessage(),
              "To apply changes, quit the app and remove it from the multitasking bar.");
    ASSERT_TRUE(answerAlert("OK"));
    flush();
    EXPECT_EQ(defaults().stringArrayForKey("AppleLanguages"), QStringList({"it"}));
    // The row index 7 and the language code "it" describe the same choice and have to agree.
    EXPECT_EQ(defaults().integerForKey("Language"), 7);
    EXPECT_TRUE(defaults().boolForKey("LanguageChanged"));
    EXPECT_EQ(window().topViewController(), languages) << "the screen stays open";
}

TEST_F(SettingsScreensTest, TheLanguageListOnATablet)
{
    defaults().setInteger("Language", 9);
    SettingsViewController* settings = showSettings("tablet");
    SettingsLanguageViewController* languages = openLanguages(settings);
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(checkedLanguages(languages), QStringList({QString::fromUtf8("日本語")}));
    screenshot("settings-language-tablet");
    platform::TableView* table = languages->tableView();
    // Scrolls to the very end, where the footer sits below the last row. Content of 1000 in a
    // viewport of 700 gives an offset of 300; content that already fits is held at 0 instead of
    // going negative.
    table->setContentOffset(QPoint(0, std::max(0, table->contentSize().height() - table->viewport()->height())));
    QWidget* footer = table->footerViewForSection(0);
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(footer->width(), 1024);
    screenshot("settings-language-tablet-footer");
}
