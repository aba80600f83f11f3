/*
 * Wraps a pop-up in a FormSheetController and presents that sheet. No list of shown pop-ups is
 * kept: the state is read from the pop-up's parent controller and from two dynamic properties,
 * popupClosing on the sheet and popupRelease on the pop-up. The sheet's did-dismiss observer
 * decides who owns the pop-up next.
 */
#include "platform/ui/presentation/PopupPresenter.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/presentation/FormSheetController.h"


namespace platform {

FormSheetController* PopupPresenter::sheetOf(const ViewController* popup)
{
    return popup ? qobject_cast<FormSheetController*>(popup->parentViewController()) : nullptr;
}

bool PopupPresenter::isPresented(const ViewController* popup)
{
    FormSheetController* sheet = sheetOf(popup);
    return sheet && sheet->presentingViewController() && !sheet->property("popupClosing").toBool();
}

bool PopupPresenter::presentPopupViewController(ViewController* popup, ViewController* over, QSize size)
{
    // A pop-up whose parent is still a sheet is refused, even when that sheet is already closing.
    if (!popup || !over || sheetOf(popup))
        return false;
    while (ViewController* presented = over->presentedViewController())
        over = presented;
    // Read before the sheet is made, since the sheet may become the parent. If the owner dies
    // meanwhile, the pointer turns null and the pop-up is deleted after dismissal.
    QPointer<QObject> owner = popup->parent();
    auto* sheet = new FormSheetController(size, popup);
    sheet->setTransitionStyle(FormSheetTransitionStyle::SlideFromBottom);
    sheet->setShouldDismissOnBackgroundViewTap(true);
    sheet->setShadowRadius(8);
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(
        sheet, FormSheetController::willDismissNotification(), [sheet](const Notification&) { sheet->setProperty("popupClosing", true); },
        sheet);
    // The sheet goes once it is dismissed; the pop-up goes back to its owner first.
    center.addObserver(
        sheet, FormSheetController::didDismissNotification(),
        [sheet, popup = QPointer<ViewController>(popup), owner](const Notification&) {
            if (!popup || sheet->takeContentViewController() != popup)
                return;
            if (owner && !popup->property("popupRelease").toBool())
                popup->setParent(owner);
            else
                popup->deleteLater();
        },
        sheet);
    over->presentViewController(sheet, true);
    return sheet->presentingViewController() != nullptr;
}

void PopupPresenter::dismissPopupViewController(ViewController* popup, Release release)
{
    if (!isPresented(popup))
        return;
    // Set before the dismissal starts, because the did-dismiss observer reads it.
    popup->setProperty("popupRelease", release == Release::AfterDismissal);
    sheetOf(popup)->dismissViewController(true);
}

} // namespace platform
