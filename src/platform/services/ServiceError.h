#pragma once

#include <QString>

namespace platform {

// What a service reports when something failed: a description for the console or a message, and,
// where known, the reason (the platform's "localized description" and "failure reason").
struct ServiceError
{
    QString description;
    QString failureReason;
};

} // namespace platform
