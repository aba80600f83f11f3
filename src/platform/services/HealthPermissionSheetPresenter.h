#pragma once

#include "platform/services/HealthPermissionPresenter.h"
#include "platform/services/HealthPermissionViewController.h"

#include <QPointer>

namespace platform {


// Shows the health store's permission sheet as a form sheet over whatever is on screen, presented
// from a controller of the platform's own, so that it can come up before the application has a
// root screen (as at a first launch). The answered sheet is dismissed; one that goes away with its
// window reports no answer.
class HealthPermissionSheetPresenter : public HealthPermissionPresenter
{
public:
    explicit HealthPermissionSheetPresenter(ViewController* presenter);

    void presentHealthPermission(const HealthPermissionRequest& request,
                                 std::function<void(std::optional<HealthPermissionAnswer>)> done) override;

    // The sheet on screen, or none.
    HealthPermissionViewController* visibleSheet() const { return m_sheet; }

private:
    QPointer<ViewController> m_presenter;
    QPointer<HealthPermissionViewController> m_sheet;
};

} // namespace platform
