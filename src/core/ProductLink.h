#pragma once

#include <QUrl>

#include <optional>

// The link to the product's page that shared workouts, logs and recommendations carry: the maker's
// web address (the platform setting "web/baseAddress") with the path "/shortlink/pro". None when
// no address is configured or it is not an http(s) address with a host: a link that points
// nowhere is not shared.
class ProductLink
{
public:
    static std::optional<QUrl> url();
    // The same for a given address (what url() reads from the settings).
    static std::optional<QUrl> forAddress(const QString& address);
};
