#pragma once

#include <QPointer>
#include <QSize>

namespace platform {

class FormSheetController;
class ViewController;

// Shows a controller's view as a pop-up over another controller: centred, with a shadow, above a
// dimmed backdrop over the whole screen; it slides in from the bottom edge and out at it. A tap on
// the backdrop dismisses it by the presenter's own doing. The pop-up is not the presenter's: once
// dismissed, it goes back to the owner it had (its QObject parent), or is deleted when it had none.
class PopupPresenter
{
public:
    // Over the top of what `over` presents; false when something refused it.
    static bool presentPopupViewController(ViewController* popup, ViewController* over, QSize size);
    enum class Release { No, AfterDismissal };
    // Release::AfterDismissal deletes the pop-up once it has slid out, instead of giving it back.
    static void dismissPopupViewController(ViewController* popup, Release release = Release::No);
    // Shown now (not dismissed, not on its way out).
    static bool isPresented(const ViewController* popup);
    // The sheet that holds a shown pop-up (tests: its backdrop tap), or none.
    static FormSheetController* sheetOf(const ViewController* popup);
};

} // namespace platform
