#pragma once

#include <QString>

#include <array>

class PlanRowWriter;

// What a personal plan's layout is made from: the plan's texts, four of its answers and the
// sixteen drawn indexes (the first pick of each candidate list, by list position).
struct PersonalPlanInput
{
    QString name;
    QString description;
    qint64 userType = 0;
    qint64 goal = 0;
    qint64 place = 0;
    qint64 frequency = 0;
    std::array<qint64, 16> indexes {};
};

// Writes a personal plan into an open installation: the 44 picks of all sixteen lists into the
// catalogue (every update by id before the first insert), the plan's own row, then the rows of the
// day template that the answers choose, in order-number order. Frequencies outside 0 to 3 write no
// day. The writer's rule holds: the first failing write ends the plan, what went before stays.
class PersonalPlanLayout
{
public:
    // False when an index lies outside its list (then nothing is written) or a write failed.
    static bool write(PlanRowWriter& writer, const PersonalPlanInput& input);
    static bool indexesFit(const std::array<qint64, 16>& indexes);
};
