#pragma once

#include "personal_plan/PersonalPlanTargets.h"

#include <span>

// The day templates of the personal plans: one per number of training days (frequency 0 to 3 for
// two to five days), with a column per place (gym, home) and goal class (goal 0, other goals).
// A row is a separator titled with a weekday (a "UI" key) or an entry: a pick of a candidate list
// with a target class. The beginner template is the full one without some orders; the rest keep
// their numbers.
class PlanDayTemplates
{
public:
    struct Row
    {
        const char* weekday = nullptr; // a separator's title key; none for an entry
        int list = 0;                  // the candidate list's position
        int pick = 0;                  // 0, 1, 2: first, second, third pick
        PersonalPlanTargets::TargetClass targetClass = PersonalPlanTargets::TargetClass::Main;

        static constexpr Row separator(const char* weekday) { return {weekday, 0, 0, {}}; }
        static constexpr Row entry(int list, int pick, PersonalPlanTargets::TargetClass targetClass)
        {
            return {nullptr, list, pick, targetClass};
        }
    };
    struct OrderedRow
    {
        int order;
        Row row;
    };
    struct Column
    {
        std::span<const OrderedRow> rows;       // in increasing order
        std::span<const int> beginnerOmissions; // orders the beginner template leaves out
    };

    // The column of a frequency from 0 to 3; with two training days both goal classes share theirs.
    static const Column& column(int frequency, bool home, bool goalZero);
};
