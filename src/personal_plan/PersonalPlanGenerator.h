#pragma once

#include "personal_plan/StoredPersonalPlan.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>

// The personal plan generator, apart from the database: what a new plan is made of (its number,
// drawn indexes, name and description) or what a stored plan gives back, and what follows once
// the plan's rows are written. The content installer brackets the writes between the two.
//
// A new plan counts as made only when every write succeeded: only then are the counter raised,
// the record stored, the answers removed, the event sent and the banner shown. A failed run
// leaves the counter, the records and the answers as they were.
class PersonalPlanGenerator
{
public:
    struct Plan
    {
        bool restoring = false;
        qint64 number = 0;
        StoredPersonalPlan stored;
    };

    // A new plan from the answers in the standard user defaults, numbered after the newest one.
    static Plan newPlan();
    // The stored plan of that number; none (with a console line) when its record is missing or
    // damaged.
    static std::optional<Plan> storedPlan(qint64 number);
    // Whether the plan was made; after a successful write: for a new plan the counter and its
    // record, the event; the answers removed; for a new plan the banner.
    static bool finish(const Plan& plan, bool written);

    // "<short name> <short date> <medium time>" of a wall-clock moment, in the region's formats.
    static QString planName(const QDateTime& localWallClockDate);
    // The answers text, an empty line, "Notes:" and the four notes on lines of their own.
    static QString description(const PersonalPlanAnswers::Values& answers);
    static QVariantMap analyticsParameters(const PersonalPlanAnswers::Values& answers);
    // The newest plan's number, 0 for none; a counter that is not a decimal number reads as 0.
    static qint64 storedCount();

    static constexpr qint64 kBannerMSecs = 3000;
};
