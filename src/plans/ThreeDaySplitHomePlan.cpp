/*
 * Describes the home split by catalogue ids, sets and repetitions, and borrows its day separators
 * from ThreeDaySplitPlan.
 */
#include "plans/ThreeDaySplitHomePlan.h"

#include "plans/ThreeDaySplitPlan.h"

CataloguePlan ThreeDaySplitHomePlan::definition()
{
    CataloguePlan plan;
    plan.extraId = QStringLiteral("3daysplithome");
    plan.workout = PlanDefinition::Workout::fromKeys(
        QStringLiteral("3daysplithomeExtraName"), QStringLiteral("3daysplithomeWorkoutDescription"));
    // Shared with the gym split, so moving a separator there also means renumbering the entries
    // below.
    plan.separators = ThreeDaySplitPlan::daySeparators();
    // The first field is the position. 9 and 16 are left out because the separators for Wednesday
    // and Friday stand there: 1 to 8 are Monday, 10 to 15 Wednesday, 17 to 24 Friday.
    plan.entries = {
        {"1", "1000372", "3", "15"},
        {"2", "1000380", "3", "10"},
        {"3", "1000373", "3", "10"},
        {"4", "1000153", "3", "10"},
        {"5", "1000166", "3", "10"},
        {"6", "1000415", "3", "10"},
        {"7", "1000210", "2", "15"},
        {"8", "10005", "2", "15"},
        {"10", "1000256", "3", "10"},
        {"11", "100036", "3", "10"},
        {"12", "1000362", "3", "10"},
        {"13", "1000127", "3", "10"},
        {"14", "1000133", "3", "10"},
        {"15", "1000145", "3", "10"},
        {"17", "1000430", "3", "10"},
        {"18", "1000271", "3", "10"},
        {"19", "100046", "3", "10"},
        {"20", "1000219", "3", "10"},
        {"21", "1000221", "3", "10"},
        {"22", "1000242", "3", "15"},
        {"23", "10004", "2", "15"},
        {"24", "1000337", "2", "15"},
    };
    return plan;
}
