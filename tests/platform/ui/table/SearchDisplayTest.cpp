/*
 * Runs a search on a list screen from the tap in the search bar to its end by Cancel or by a tap
 * on the dimmed list. The screen records the search callbacks in hooks and its row selections in
 * calls; a test clears hooks before a step so that the next comparison holds that step alone. The
 * last test checks that results can be scrolled clear of the keyboard.
 */
#include "TableTestScreens.h"

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QLineEdit>

using namespace platform;


class SearchDisplayTest : public TableTest
{
protected:
    // Hides the base class's show(), so a test that needs its own rows has to call
    // TableTest::show() by its full name.
    ExercisesScreen* show() { return TableTest::show(new ExercisesScreen); }
};

TEST_F(SearchDisplayTest, ASearchShowsItsResultsATapInThemReachesTheScreenAndCancelEndsIt)
{
    ExercisesScreen* screen = show();
    NavigationController* nav = screen->navigationController();
    SearchDisplayController* search = screen->search;
    SearchBar* bar = screen->bar;
    TableView* results = search->searchResultsTableView();

    EXPECT_TRUE(bar->tapSearchField());
    EXPECT_TRUE(search->isActive());
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_TRUE(bar->showsCancelButton());
    EXPECT_TRUE(window().keyboard().isShown());
    EXPECT_FALSE(search->isShowingSearchResults()) << "no text yet: the list is dimmed";
    EXPECT_EQ(screen->hooks, (QStringList {"results loaded", "will begin", "did begin", "text begins"}));

    screen->hooks.clear();
    bar->typeText("Pr");
    // The screen hears of each typed character separately, not once per call.
    EXPECT_EQ(screen->hooks, (QStringList {"text P", "text Pr"}));
    bar->typeText("ess");
    ASSERT_TRUE(search->isShowingSearchResults());
    EXPECT_EQ(results->visibleRowTexts(), (QStringList {"Bench Press", "Incline Bench Press", "Leg Press"}));
    EXPECT_EQ(results->rectForRowAtIndexPath(IndexPath {0, 1}).height(), 55);
    const QWidget* overlay = results->parentWidget();
    // Both points are mapped into the list's coordinates, as the results and the bar have
    // different parents.
    EXPECT_EQ(overlay->mapTo(screen->tableView(), QPoint(0, 0)).y(),
              bar->mapTo(screen->tableView(), QPoint(0, bar->height())).y())
        << "the results lie just below the search bar";

    screen->hooks.clear();
    EXPECT_TRUE(bar->tapSearchButton());
    // Search only lowers the keyboard; the search itself stays active.
    EXPECT_FALSE(window().keyboard().isShown());
    EXPECT_TRUE(search->isShowingSearchResults()) << "the results stay after Search";
    EXPECT_TRUE(results->tapRow(IndexPath {0, 1}));
    // The numbers are section and row: 0.1 is the second result, "Incline Bench Press".
    EXPECT_EQ(screen->calls, QStringList {"select result 0.1"});
    EXPECT_EQ(screen->results.value(1), "Incline Bench Press");

    bar->typeText("zz");
    EXPECT_TRUE(search->showsNoResults());

    screen->hooks.clear();
    EXPECT_TRUE(bar->tapCancelButton());
    EXPECT_FALSE(search->isActive());
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_EQ(bar->text(), "");
    EXPECT_FALSE(bar->showsCancelButton());
    EXPECT_FALSE(results->isVisible());
    // The screen's cancel callback comes last, when the search has already ended.
    EXPECT_EQ(screen->hooks, (QStringList {"will end", "text ends", "did end", "cancel"}));
    EXPECT_EQ(screen->tableView()->visibleRowTexts().size(), 5) << "the list is back as it was";
}

TEST_F(SearchDisplayTest, ATapOnTheDimmedListEndsTheSearchAndTheBarCanStay)
{
    ExercisesScreen* screen = show();
    screen->search->setHidesNavigationBarDuringSearch(false);
    screen->bar->tapSearchField();
    EXPECT_FALSE(screen->navigationController()->isNavigationBarHidden());
    // Nothing has been typed, so the list is still dimmed and can take this tap.
    EXPECT_TRUE(screen->search->tapDimmedArea());
    EXPECT_FALSE(screen->search->isActive());
    EXPECT_TRUE(screen->hooks.contains("cancel")) << "the screen hears it as a Cancel";

    // The program's text is no user's change: nothing is searched.
    screen->hooks.clear();
    screen->bar->setText("Squat");
    EXPECT_TRUE(screen->hooks.isEmpty());
    EXPECT_FALSE(screen->search->isActive());
}

TEST_F(SearchDisplayTest, ResultsUnderTheKeyboardCanBeScrolledAboveIt)
{
    // Thirty rows give more results than fit above the keyboard, so the last one has to be
    // scrolled to.
    ExercisesScreen* screen = TableTest::show(new ExercisesScreen(numberedRows(30, "Press")));
    // Lower case on purpose: the rows say "Press" and must still match. Typing also raises the
    // keyboard without a separate tap in the field.
    screen->bar->typeText("press");
    ASSERT_TRUE(window().keyboard().isShown());
    TableView* results = screen->search->searchResultsTableView();
    results->scrollToRowAtIndexPath(IndexPath {0, 29}, TableViewScrollPosition::Bottom, false);
    const QRect last = results->mapFromContent(results->rectForRowAtIndexPath(IndexPath {0, 29}));
    // The row's rectangle is first moved from content to visible coordinates. bottomLeft() is its
    // last pixel row, so + 1 gives the row beneath, which must be the keyboard's first.
    EXPECT_EQ(results->mapTo(window().view(), last.bottomLeft()).y() + 1, window().keyboard().visibleFrame().top());
    EXPECT_EQ(results->visibleRowTexts().contains("Press 29"), true);
}
