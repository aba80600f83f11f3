#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Activity;

// The activities that every share sheet starts from: those the platform's services add for the
// run (mail, through ApplicationServices, which this layer does not know), in the order they
// were added, then the layer's own (Save Image). Main thread only.
class SystemActivities
{
public:
    using Factory = std::function<std::unique_ptr<Activity>()>;

    // A service's activity; one of the same type is replaced.
    static void add(const QString& type, Factory make);
    static void remove(const QString& type);

    // A fresh set for one sheet.
    static std::vector<std::unique_ptr<Activity>> make();
};

} // namespace platform
