/*
 * Builds the parts that the rows screen and its editors have in common: the allowed orientations,
 * the failure message and the frame around an editor. An editor gets its Cancel and Save items on
 * its own navigation item, which the navigation controller made in presentSheet then shows in its
 * bar.
 */
#include "workouts/WorkoutScreens.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationBar.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/FormSheetController.h"

using namespace platform;

InterfaceOrientationMask WorkoutScreens::orientations()
{
    return Device::current().isPad() ? orientation::landscape() : InterfaceOrientationMask(InterfaceOrientationFlag::Portrait);
}

void WorkoutScreens::showStatusMessage(const QString& text)
{
    SharedStatusBarMessage::show(text);
}

void WorkoutScreens::addCancelAndSave(ViewController* content, std::function<void()> cancel, std::function<void()> save)
{
    // Both items have the editor as their parent, and it is also the receiver of both connections,
    // so the buttons and their callbacks end with the editor.
    auto* cancelItem = new BarButtonItem(SystemItem::Cancel, content);
    QObject::connect(cancelItem, &BarButtonItem::triggered, content, std::move(cancel));
    auto* saveItem = new BarButtonItem(SystemItem::Save, content);
    QObject::connect(saveItem, &BarButtonItem::triggered, content, std::move(save));
    content->navigationItem()->setLeftBarButtonItem(cancelItem);
    content->navigationItem()->setRightBarButtonItem(saveItem);
}

FormSheetController* WorkoutScreens::presentSheet(ViewController* presenter, ViewController* content, QSize size)
{
    auto* navigation = new NavigationController(content);
    navigation->navigationBar()->setTintColor(AppLook::accentColor());
    // The form sheet's defaults are the small editors' settings: from the top, shadow radius 2,
    // black at 0.7 without blur, no closing by a tap beside it, centred, above the keyboard.
    auto* sheet = new FormSheetController(size, navigation);
    sheet->setBlurRadius(5);
    // The sheet goes up fully set, with its bar already tinted, and is returned so that the caller
    // can still reach it.
    presenter->presentViewController(sheet, true);
    return sheet;
}
