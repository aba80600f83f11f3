/*
 * Keeps one list of types and factories for the whole run, from which make() builds new activities
 * on each call. Replacing a type moves it to the end of the order, because add() removes the old
 * entry and appends.
 */
#include "platform/ui/presentation/SystemActivities.h"

#include "platform/ui/presentation/Activity.h"
#include "platform/ui/presentation/SaveImageActivity.h"

#include <QList>
#include <QPair>

namespace platform {
namespace {

QList<QPair<QString, SystemActivities::Factory>>& added()
{
    static QList<QPair<QString, SystemActivities::Factory>> factories;
    return factories;
}

} // namespace

void SystemActivities::add(const QString& type, Factory make)
{
    remove(type);
    added().append({type, std::move(make)});
}

void SystemActivities::remove(const QString& type)
{
    added().removeIf([&](const auto& entry) { return entry.first == type; });
}

std::vector<std::unique_ptr<Activity>> SystemActivities::make()
{
    std::vector<std::unique_ptr<Activity>> out;
    // A factory that returns null leaves its activity out of this set. Factories must not call
    // add() or remove(), which would change the list during the loop.
    for (const auto& entry : added())
        if (std::unique_ptr<Activity> activity = entry.second())
            out.push_back(std::move(activity));
    out.push_back(std::make_unique<SaveImageActivity>());
    return out;
}

} // namespace platform
