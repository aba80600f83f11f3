#pragma once

#include "core/db/ExerciseRecord.h"

#include <QList>
#include <QString>

#include <array>
#include <span>

// The sixteen fixed lists from which a personal plan draws every exercise: seven muscle lists and
// one cardio list for the gym, the same for home, gym at even positions. Each candidate is a
// built-in exercise by its catalogue number with the group and muscles of its list; its text key
// and picture are the catalogue tables' for its id, its name and description those texts in the
// language in force. The order of the lists, their sizes and the order of their records are part
// of the stored-plan format.
class PlanCandidateLists
{
public:
    enum ListPosition {
        AbsGym, AbsHome, BackGym, BackHome, ChestGym, ChestHome, ShouldersGym, ShouldersHome,
        LegsGym, LegsHome, BicepsGym, BicepsHome, TricepsGym, TricepsHome, CardioGym, CardioHome,
    };
    static constexpr int kListCount = 16;

    struct Candidate
    {
        int number; // the catalogue number; the id is "1000" followed by it
        const char* group;
        const char* primaryMuscle;
        const char* secondaryMuscle;
    };
    struct ListData
    {
        const char* name; // "abs-gym" ...
        std::span<const Candidate> candidates;
    };

    static const std::array<ListData, kListCount>& data();
    static int size(int listPosition) { return int(data().at(listPosition).candidates.size()); }

    // The sixteen lists as records, formed afresh (the texts of the language in force).
    static std::array<QList<ExerciseRecord>, kListCount> form();
    // One candidate's record by the built-in row rule.
    static ExerciseRecord record(const Candidate& candidate);
};
