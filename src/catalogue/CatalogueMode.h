#pragma once

namespace platform {
class ViewController;
} // namespace platform

// What the catalogue screens (the muscle-group menu, the exercise lists) do: browse and edit the
// catalogue in the Exercises tab, pick exercises for a workout in the Workouts tab, or create
// exercises while picking. The mode is the tag of the tab-bar item of the container a screen sits
// in, as the tab shell sets it; nothing else stores it.
enum CatalogueMode : int {
    CatalogueModeBrowse = 0,
    CatalogueModePick = 1,
    CatalogueModeCreateWhilePicking = 11,
};

// Where the screens read and write their mode.
class CatalogueModeTag
{
public:
    static constexpr int kNoContainer = -1;

    // The item of the screen's own navigation controller.
    static int ofNavigationController(const platform::ViewController* screen);
    // The exercise list's source: on a tablet the split view's item, on a phone its own stack's.
    static int ofSplitViewOnTablet(const platform::ViewController* screen);
    // The split view's item (kNoContainer outside one).
    static int ofSplitView(const platform::ViewController* screen);
    static void setOnNavigationController(const platform::ViewController* screen, int mode);
};
