#pragma once

#include "platform/services/HealthType.h"

#include <QList>
#include <QSet>

#include <functional>
#include <optional>

namespace platform {

// The types a permission sheet asks about: only those not answered before.
struct HealthPermissionRequest
{
    QList<HealthType> shareTypes;
    QList<HealthType> readTypes;
};

// The user's answers: every type of the request not listed here was refused.
struct HealthPermissionAnswer
{
    QSet<HealthType> shareAllowed;
    QSet<HealthType> readAllowed;
};

// Shows the permission sheet (main thread). `done` gets the answers, or nothing when the sheet was
// closed without an answer; the types then stay unanswered and are asked about again next time.
class HealthPermissionPresenter
{
public:
    virtual ~HealthPermissionPresenter() = default;
    virtual void presentHealthPermission(const HealthPermissionRequest& request,
                                         std::function<void(std::optional<HealthPermissionAnswer>)> done) = 0;
};

} // namespace platform
