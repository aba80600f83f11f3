/*
 * Puts a HealthPermissionViewController inside a navigation controller and a form sheet, and
 * passes its answer to the caller. When nothing can be presented it reports no answer at once, so
 * the caller is not left waiting.
 */
#include "platform/services/HealthPermissionSheetPresenter.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/services/HealthPermissionViewController.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/presentation/FormSheetController.h"

#include <memory>

namespace platform {

HealthPermissionSheetPresenter::HealthPermissionSheetPresenter(ViewController* presenter)
    : m_presenter(presenter)
{
}

void HealthPermissionSheetPresenter::presentHealthPermission(
    const HealthPermissionRequest& request, std::function<void(std::optional<HealthPermissionAnswer>)> done)
{
    if (!m_presenter || !Window::main() || m_presenter->presentedViewController()) {
        ConsoleLog::log(QStringLiteral("The health permission sheet cannot be shown now."));
        done(std::nullopt);
        return;
    }
    // The callback needs the sheet it is itself passed to, so it holds a shared slot that is
    // filled after construction. The slot's QPointer turns null once the sheet is deleted.
    auto handle = std::make_shared<QPointer<HealthPermissionViewController>>();
    auto* sheet = new HealthPermissionViewController(request, [done, handle](std::optional<HealthPermissionAnswer> answer) {
        done(answer);
        // Without an answer the sheet is being deleted already.
        if (answer && *handle)
            (*handle)->dismissViewController(true);
    });
    *handle = sheet;
    m_sheet = sheet;
    // A phone's sheet takes its width less a margin; a tablet's is the platform's form-sheet width.
    const QSize screen = Device::current().nativeScreenSize();
    const bool pad = Device::current().isPad();
    // On a phone 320 points wide this gives 300, on one of 414 the cap of 340. A tablet's height
    // limit uses its shorter side, so the sheet fits in both orientations.
    const int width = pad ? 540 : std::min(screen.width() - 20, 340);
    const int room = pad ? std::min(screen.width(), screen.height()) - 40 : screen.height() - 40;
    auto* formSheet = new FormSheetController(QSize(width, std::min(sheet->preferredHeight(), room)),
                                              new NavigationController(sheet));
    m_presenter->presentViewController(formSheet, true);
}

} // namespace platform
