/*
 * Answers by region number from one fixed table; a number outside the table gives an empty string
 * or list.
 */
#include "catalogue/MuscleRegionTable.h"

namespace {

struct Region
{
    const char* picture;
    QStringList titles;
};

const QList<Region>& regions()
{
    // The accessors check against kCount and not the table's size, so the table has to keep
    // exactly that many entries, in the selector's page order.
    static const QList<Region> table {
        {"muscleman", {}},
        {"abs_n", {" 1. Rectus Abdominis", " 2. External Oblique", " 3. Internal Oblique"}},
        {"arms_front_n", {" 1. Biceps Brachii", " 2. Brachioradialis", " 3. Flexor Carpi Ulnaris"}},
        {"arms_back_n", {" 1. Triceps Brachii", " 2. Flexor Carpi Ulnaris", " 3. Brachioradialis"}},
        {"back_n", {" 1. Trapezius", " 2. Infraspinatus", " 3. Latissimus Dorsi"}},
        {"chest_n", {" 1. Pectoralis Major", " 2. Pectoralis Minor"}},
        {"shoulder_front_n", {" 1. Deltoid", " 2. Trapezius"}},
        {"shoulder_back_n", {" 1. Deltoid", " 2. Trapezius"}},
        {"legs_front_n", {" 1. Quadriceps Femoris", " 2. Adductor", " 3. Tibialis Anterior"}},
        {"legs_back_n", {" 1. Gluteus Maximus", " 2. Biceps Femoris", " 3. Gastrocnemius"}},
    };
    return table;
}

} // namespace

QString MuscleRegionTable::pictureName(int region)
{
    return region >= 0 && region < kCount ? QString::fromLatin1(regions()[region].picture) : QString();
}

QStringList MuscleRegionTable::pictureNames()
{
    QStringList names;
    for (int i = 0; i < kCount; ++i)
        names << pictureName(i);
    return names;
}

QStringList MuscleRegionTable::muscleTitles(int region)
{
    return region >= 0 && region < kCount ? regions()[region].titles : QStringList();
}

// " 1. Deltoid" loses the blank, the digit, the point and the blank and gives "Deltoid". An empty
// title gives an empty string, which showRegionNames relies on for its spare buttons.
QString MuscleRegionTable::storedName(const QString& title) { return title.mid(4); }
