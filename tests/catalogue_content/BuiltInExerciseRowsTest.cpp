/*
 * Checks the built-in exercise rows against tables typed in by hand, so that a changed row shows
 * up as a difference from an independent list. The tables are plain text: numbers() expands their
 * ranges, and byNumber() turns a table into a map from catalogue number to muscles, testing the
 * table's own counts as it goes. packWriteOrder() builds the order the pack must come in, and the
 * first two tests compare that order, the muscles and the counts per group with the real rows. The
 * last test forms records from single rows and checks which texts are looked up and which pass
 * through as they are.
 */
#include "support/TestEnvironment.h"

#include "catalogue_content/BuiltInExerciseRows.h"

#include "platform/foundation/Bundle.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <vector>

using namespace tolvane::test;

namespace {

// What the program must carry, written down by hand: muscle group | primary | secondary | rows |
// catalogue numbers (a-b holds every number from a to b).
const char* const kPackByMuscles = R"(
Abdominals | Rectus Abdominis | Rectus Abdominis | 5 | 206-209, 211
Abdominals | External Oblique | Rectus Abdominis | 1 | 213
Abdominals | Rectus Abdominis | External Oblique | 1 | 210
Abdominals | Rectus Abdominis | Internal Oblique | 1 | 212
Arms | Biceps Brachii | Brachioradialis | 39 | 153, 156-159, 163-166, 169, 171, 173-175, 177, 178, 180, 182-189, 191, 193-205
Arms | Triceps Brachii | Flexor Carpi Ulnaris | 21 | 123, 124, 126-135, 139-141, 145, 146, 148-150, 152
Arms | Triceps Brachii | Triceps Brachii | 7 | 91, 117-119, 121, 122, 151
Arms | Biceps Brachii | Flexor Carpi Ulnaris | 6 | 168, 172, 179, 181, 190, 192
Arms | Triceps Brachii | Brachioradialis | 5 | 136-138, 142, 147
Arms | Triceps Brachii | Pectoralis Major | 3 | 112, 125, 144
Arms | Biceps Brachii | Rectus Abdominis | 1 | 160
Arms | Biceps Brachii | Triceps Brachii | 1 | 161
Back | Latissimus Dorsi | Biceps Brachii | 7 | 252-254, 258, 265, 267, 268
Back | Latissimus Dorsi | Biceps Femoris | 4 | 256, 259, 261, 262
Back | Infraspinatus | Biceps Brachii | 1 | 260
Back | Latissimus Dorsi | Gluteus Maximus | 1 | 264
Back | Latissimus Dorsi | Rectus Abdominis | 1 | 269
Back | Trapezius | Triceps Brachii | 1 | 263
Chest | Pectoralis Major | Triceps Brachii | 21 | 92, 93, 95-103, 106-111, 113-115, 154
Chest | Pectoralis Major | Deltoid | 6 | 83, 84, 89, 104, 167, 251
Shoulders | Deltoid | Trapezius | 8 | 76, 78, 85-87, 255, 266, 271
Shoulders | Trapezius | Trapezius | 6 | 71, 72, 74, 75, 77, 88
Shoulders | Deltoid | Deltoid | 2 | 90, 94
Shoulders | Trapezius | Triceps Brachii | 2 | 79, 81
Shoulders | Deltoid | Brachioradialis | 1 | 82
Shoulders | Trapezius | Deltoid | 1 | 73
Legs | Quadriceps Femoris | Gluteus Maximus | 24 | 215-217, 220-223, 226-233, 235, 236, 238-240, 243, 272-274
Legs | Gastrocnemius | Tibialis Anterior | 7 | 244-246, 248-250, 270
Legs | Quadriceps Femoris | Quadriceps Femoris | 4 | 214, 219, 225, 237
Legs | Quadriceps Femoris | Biceps Femoris | 2 | 275, 276
Legs | Adductor | Gluteus Maximus | 1 | 218
Legs | Adductor | Quadriceps Femoris | 1 | 234
Legs | Biceps Brachii | Quadriceps Femoris | 1 | 155
Legs | Gluteus Maximus | Gluteus Maximus | 1 | 242
Legs | Quadriceps Femoris | Gastrocnemius | 1 | 241
Legs | Tibialis Anterior | Gastrocnemius | 1 | 247
Cardio | Quadriceps Femoris | Gluteus Maximus | 3 | 277, 280, 281
Cardio | Biceps Brachii | Deltoid | 1 | 282
Cardio | Quadriceps Femoris | Latissimus Dorsi | 1 | 278
Cardio | Trapezius | Latissimus Dorsi | 1 | 279
)";

// Covers the 409 numbers of the text update: 70 from 1 to 70, 202 of the pack and 137 from 300 to
// 436. The pack's numbers stand here a second time, so a change to the muscles of a pack row has
// to be made in both tables.
const char* const kAllByMuscles = R"(
Abdominals | Rectus Abdominis | Rectus Abdominis | 38 | 1-6, 206-209, 211, 300, 301, 314-316, 319, 320, 322, 325-334, 338, 340-347
Abdominals | External Oblique | Internal Oblique | 5 | 321, 324, 335-337
Abdominals | Rectus Abdominis | External Oblique | 3 | 210, 317, 323
Abdominals | External Oblique | External Oblique | 2 | 7, 8
Abdominals | External Oblique | Rectus Abdominis | 2 | 213, 339
Abdominals | Rectus Abdominis | Internal Oblique | 1 | 212
Arms | Biceps Brachii | Brachioradialis | 45 | 10-15, 153, 156-159, 163-166, 169, 171, 173-175, 177, 178, 180, 182-189, 191, 193-205
Arms | Triceps Brachii | Flexor Carpi Ulnaris | 30 | 16-24, 123, 124, 126-135, 139-141, 145, 146, 148-150, 152
Arms | Brachioradialis | Flexor Carpi Ulnaris | 10 | 401, 402, 404, 412, 415, 416, 418-420, 422
Arms | Biceps Brachii | Flexor Carpi Ulnaris | 9 | 168, 172, 179, 181, 190, 192, 409, 410, 426
Arms | Triceps Brachii | Triceps Brachii | 7 | 91, 117-119, 121, 122, 151
Arms | Brachioradialis | Biceps Brachii | 6 | 318, 413, 424, 427-429
Arms | Flexor Carpi Ulnaris | Biceps Brachii | 6 | 405-408, 414, 417
Arms | Triceps Brachii | Brachioradialis | 6 | 136-138, 142, 147, 352
Arms | Flexor Carpi Ulnaris | Brachioradialis | 5 | 403, 411, 421, 423, 425
Arms | Triceps Brachii | Pectoralis Major | 3 | 112, 125, 144
Arms | Biceps Brachii | Gluteus Maximus | 1 | 9
Arms | Biceps Brachii | Rectus Abdominis | 1 | 160
Arms | Biceps Brachii | Triceps Brachii | 1 | 161
Back | Latissimus Dorsi | Biceps Brachii | 21 | 36-40, 42, 252-254, 258, 265, 267, 268, 350, 357-361, 363, 365
Back | Infraspinatus | Biceps Brachii | 8 | 260, 364, 366-371
Back | Latissimus Dorsi | Biceps Femoris | 4 | 256, 259, 261, 262
Back | Infraspinatus | Latissimus Dorsi | 3 | 349, 355, 356
Back | Latissimus Dorsi | Gluteus Maximus | 2 | 35, 264
Back | Latissimus Dorsi | Latissimus Dorsi | 2 | 348, 351
Back | Trapezius | Infraspinatus | 2 | 353, 354
Back | Latissimus Dorsi | Rectus Abdominis | 1 | 269
Back | Trapezius | Biceps Brachii | 1 | 41
Back | Trapezius | Trapezius | 1 | 362
Back | Trapezius | Triceps Brachii | 1 | 263
Chest | Pectoralis Major | Triceps Brachii | 44 | 25, 28-30, 32, 33, 92, 93, 95-103, 106-111, 113-115, 154, 302, 307, 313, 372, 375-387
Chest | Pectoralis Major | Deltoid | 9 | 27, 31, 34, 83, 84, 89, 104, 167, 251
Chest | Pectoralis Major | Pectoralis Major | 2 | 26, 373
Chest | Pectoralis Major | Pectoralis Minor | 2 | 374, 434
Shoulders | Deltoid | Trapezius | 27 | 43-52, 76, 78, 85-87, 255, 266, 271, 304, 306, 308-312, 432, 433
Shoulders | Trapezius | Trapezius | 6 | 71, 72, 74, 75, 77, 88
Shoulders | Deltoid | Deltoid | 4 | 90, 94, 430, 431
Shoulders | Trapezius | Deltoid | 3 | 73, 305, 435
Shoulders | Trapezius | Triceps Brachii | 2 | 79, 81
Shoulders | Deltoid | Brachioradialis | 1 | 82
Legs | Quadriceps Femoris | Gluteus Maximus | 25 | 59, 215-217, 220-223, 226-233, 235, 236, 238-240, 243, 272-274
Legs | Gastrocnemius | Tibialis Anterior | 8 | 64, 244-246, 248-250, 270
Legs | Gluteus Maximus | Latissimus Dorsi | 5 | 53-56, 436
Legs | Quadriceps Femoris | Quadriceps Femoris | 4 | 214, 219, 225, 237
Legs | Biceps Femoris | Gastrocnemius | 2 | 57, 58
Legs | Quadriceps Femoris | Biceps Femoris | 2 | 275, 276
Legs | Quadriceps Femoris | Gastrocnemius | 2 | 61, 241
Legs | Adductor | Biceps Femoris | 1 | 63
Legs | Adductor | Gluteus Maximus | 1 | 218
Legs | Adductor | Quadriceps Femoris | 1 | 234
Legs | Biceps Brachii | Quadriceps Femoris | 1 | 155
Legs | Biceps Femoris | Gluteus Maximus | 1 | 303
Legs | Gluteus Maximus | Gluteus Maximus | 1 | 242
Legs | Gluteus Maximus | Quadriceps Femoris | 1 | 62
Legs | Quadriceps Femoris | Tibialis Anterior | 1 | 60
Legs | Tibialis Anterior | Gastrocnemius | 1 | 247
Cardio | Quadriceps Femoris | Gluteus Maximus | 8 | 65-67, 69, 70, 277, 280, 281
Cardio | Biceps Brachii | Deltoid | 1 | 282
Cardio | Latissimus Dorsi | Biceps Femoris | 1 | 68
Cardio | Quadriceps Femoris | Latissimus Dorsi | 1 | 278
Cardio | Trapezius | Latissimus Dorsi | 1 | 279
Stretch | Gastrocnemius | Gastrocnemius | 3 | 393, 399, 400
Stretch | Pectoralis Major | Pectoralis Major | 2 | 390, 398
Stretch | Quadriceps Femoris | Gluteus Maximus | 2 | 394, 396
Stretch | Adductor | Adductor | 1 | 388
Stretch | Biceps Femoris | Gluteus Maximus | 1 | 391
Stretch | Flexor Carpi Ulnaris | Brachioradialis | 1 | 397
Stretch | Gluteus Maximus | Biceps Femoris | 1 | 395
Stretch | Latissimus Dorsi | Latissimus Dorsi | 1 | 392
Stretch | Quadriceps Femoris | Quadriceps Femoris | 1 | 389
)";

// The pack's write order: these first, ascending; then the others ascending, 213 after 269.
const char* const kPackWrittenFirst =
    "71, 72, 74, 75, 77, 79, 81, 83, 84, 86, 88-91, 93, 94, 97-99, 101, 103, 104, 106, 112-114, 117-119, 121, "
    "122, 125, 126, 136-140, 142, 147, 151-153, 158, 165-169, 171-173, 175, 179, 181, 182, 186-190, 192, 197, "
    "199, 200, 202, 206-212, 214, 218, 219, 225, 229, 234, 237, 239, 242, 244, 245, 247-249, 251, 252, 256, "
    "258-261, 263-265, 268, 270";

// A group's position here is the index of its count in groupsByBlock(), so the two must keep the
// same order: Arms is at index 1, where the pack's block holds 83.
const QStringList kGroups {"Abdominals", "Arms", "Back", "Chest", "Shoulders", "Legs", "Cardio", "Stretch"};

// Turns "206-209, 211" into 206, 207, 208, 209, 211. A part without a dash splits into one piece,
// so first and last are the same and the loop runs once. The order of the text is kept and
// duplicates stay in, which lets the callers notice them. Text that is not a number counts as 0,
// and a range written downwards gives nothing.
std::vector<int> numbers(const QString& list)
{
    std::vector<int> out;
    for (const QString& part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.trimmed().split(QLatin1Char('-'));
        for (int n = ends.first().toInt(); n <= ends.last().toInt(); ++n)
            out.push_back(n);
    }
    return out;
}

// Both ends belong to the set. The gaps are erased afterwards, so one that lies outside the range
// has no effect.
std::set<int> numberSet(int from, int to, std::initializer_list<int> except = {})
{
    std::set<int> n;
    for (int i = from; i <= to; ++i)
        n.insert(i);
    for (int gap : except)
        n.erase(gap);
    return n;
}

// From 71 to 282 there are 212 numbers; ten gaps leave the 202 that the pack must hold.
const std::set<int> kPackNumbers = numberSet(71, 282, {80, 105, 116, 120, 143, 162, 170, 176, 224, 257});

// Rows per muscle group (in the order of kGroups) of each block of the text update.
const std::vector<std::pair<std::set<int>, std::vector<int>>>& groupsByBlock()
{
    // The counts of a block add up to the size of its set: 70, 202 and 137. The last column is
    // Stretch, which has rows in the third block alone.
    static const std::vector<std::pair<std::set<int>, std::vector<int>>> blocks {
        {numberSet(1, 70), {8, 16, 8, 10, 10, 12, 6, 0}},
        {kPackNumbers, {8, 83, 15, 27, 20, 43, 6, 0}},
        {numberSet(300, 436), {35, 31, 23, 20, 13, 2, 0, 13}},
    };
    return blocks;
}

using Muscles = std::tuple<QString, QString, QString>; // group, primary, secondary

// The table's numbers with their muscles; the test data's own counts are checked on the way.
std::map<int, Muscles> byNumber(const char* table)
{
    std::map<int, Muscles> out;
    // The raw strings begin and end with a line break, and skipping empty parts drops the blank
    // pieces these would leave.
    for (const QString& line : QString::fromUtf8(table).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('|'));
        EXPECT_EQ(f.size(), 5) << qPrintable(line);
        // value(4) gives an empty string when a line has too few fields. The list is then empty
        // too, so the loop below never reaches f[0] to f[2] on a short line, and the checks report
        // it instead of the index failing.
        const std::vector<int> listed = numbers(f.value(4));
        EXPECT_EQ(int(listed.size()), f.value(3).trimmed().toInt()) << qPrintable(line);
        // emplace() leaves an existing entry alone and returns false in second, so a number listed
        // under two muscle lines is reported and keeps the muscles of the first.
        for (int n : listed)
            EXPECT_TRUE(out.emplace(n, Muscles {f[0].trimmed(), f[1].trimmed(), f[2].trimmed()}).second)
                << n << " stands twice";
    }
    return out;
}

// Brings a row into the same form as the values of byNumber(), so that muscles are compared by
// their text and not by the address of the literals.
Muscles musclesOf(const BuiltInExerciseRow& r)
{
    return {QString::fromUtf8(r.muscleGroup), QString::fromUtf8(r.primaryMuscle), QString::fromUtf8(r.secondaryMuscle)};
}

// Keeps the order of the rows and any repeats, so comparing the result with an expected vector
// tests order, completeness and uniqueness at once.
std::vector<int> numbersOf(std::span<const BuiltInExerciseRow> rows)
{
    std::vector<int> out;
    for (const BuiltInExerciseRow& r : rows)
        out.push_back(r.catalogueNumber);
    return out;
}

// The result refers to the storage behind the span, not to a copy. A missing number is recorded as
// a failure and the first row stands in for it, so that the caller can go on; rows must therefore
// not be empty.
const BuiltInExerciseRow& rowOf(std::span<const BuiltInExerciseRow> rows, int number)
{
    for (const BuiltInExerciseRow& r : rows)
        if (r.catalogueNumber == number)
            return r;
    ADD_FAILURE() << "no row " << number;
    return rows.front();
}

// Puts the 99 listed numbers first and then walks kPackNumbers, a sorted set, for the rest. The
// second part starts 73, 76, 78, because 71, 72, 74, 75 and 77 have already been placed.
std::vector<int> packWriteOrder()
{
    const std::vector<int> listed = numbers(QString::fromLatin1(kPackWrittenFirst));
    std::vector<int> order(listed.begin(), listed.end());
    std::sort(order.begin(), order.end());
    for (int n : kPackNumbers) {
        // 213 is passed over at its sorted place and added right after 269, so this stretch reads
        // 267, 269, 213, 271. That works because 269 is not among the numbers written first; if it
        // were, this line would skip it and 213 would be lost.
        if (std::find(listed.begin(), listed.end(), n) != listed.end() || n == 213)
            continue;
        order.push_back(n);
        if (n == 269)
            order.push_back(213);
    }
    return order;
}

class BuiltInExerciseRowsTest : public PlatformTest
{
};

} // namespace

TEST_F(BuiltInExerciseRowsTest, ThePackIsEveryPackNumberOnceInItsWriteOrderWithItsMuscles)
{
    const auto pack = BuiltInExerciseRows::exercisePack();
    // Guards the hand-written list itself: a number dropped from it would otherwise move silently
    // into the second part of the expected order.
    ASSERT_EQ(numbers(QString::fromLatin1(kPackWrittenFirst)).size(), 99u);
    EXPECT_EQ(numbersOf(pack), packWriteOrder());

    const std::map<int, Muscles> expected = byNumber(kPackByMuscles);
    ASSERT_EQ(expected.size(), 202u);
    QHash<QString, int> perGroup;
    QSet<QString> keys;
    for (const BuiltInExerciseRow& r : pack) {
        // at() throws for a number the table lacks, so an unexpected row ends the test here
        // instead of being compared with empty muscles.
        EXPECT_EQ(musclesOf(r), expected.at(r.catalogueNumber)) << r.catalogueNumber;
        ++perGroup[QString::fromUtf8(r.muscleGroup)];
        EXPECT_FALSE(keys.contains(QString::fromUtf8(r.textKey))) << r.catalogueNumber << " repeats a text key";
        keys.insert(QString::fromUtf8(r.textKey));
        // The picture goes by the text key in every pack row but 125, which is checked against 97
        // after the loop.
        if (r.catalogueNumber != 125) {
            EXPECT_STREQ(r.pictureName, r.textKey) << r.catalogueNumber;
        }
    }
    // The seven counts add up to 202. Stretch is left out on purpose: the hash gains a key when a
    // row of that group is met, so a Stretch row in the pack would make the two unequal.
    EXPECT_EQ(perGroup, (QHash<QString, int> {{"Arms", 83}, {"Legs", 43}, {"Chest", 27}, {"Shoulders", 20},
                                               {"Back", 15}, {"Abdominals", 8}, {"Cardio", 6}}));
    // Since 97 passed the loop above, its picture name is also its text key; 125 borrows that
    // picture but keeps texts of its own.
    EXPECT_STREQ(rowOf(pack, 125).pictureName, rowOf(pack, 97).pictureName);
    EXPECT_STRNE(rowOf(pack, 125).textKey, rowOf(pack, 97).textKey);
}

TEST_F(BuiltInExerciseRowsTest, TheTextUpdateIsTheThreeBlocksInOrderWithTheirGroupsAndMuscles)
{
    const auto all = BuiltInExerciseRows::catalogueUpdate();
    const auto pack = BuiltInExerciseRows::exercisePack();
    std::vector<int> order;
    for (int n = 1; n <= 70; ++n)
        order.push_back(n);
    const std::vector<int> packOrder = packWriteOrder();
    order.insert(order.end(), packOrder.begin(), packOrder.end());
    for (int n = 300; n <= 436; ++n)
        order.push_back(n);
    // This has to stop the test on a difference, because the comparison with the pack further down
    // finds rows by position and relies on this order and length.
    ASSERT_EQ(numbersOf(all), order);

    const std::map<int, Muscles> expected = byNumber(kAllByMuscles);
    ASSERT_EQ(expected.size(), 409u);
    for (const BuiltInExerciseRow& r : all)
        EXPECT_EQ(musclesOf(r), expected.at(r.catalogueNumber)) << r.catalogueNumber;
    // Counts the rows of one block at a time, so a row whose group moved shows in the block it
    // belongs to and not just in a total.
    for (const auto& [block, counts] : groupsByBlock()) {
        std::vector<int> found(kGroups.size(), 0);
        for (const BuiltInExerciseRow& r : all)
            if (block.contains(r.catalogueNumber))
                ++found[kGroups.indexOf(QString::fromUtf8(r.muscleGroup))];
        EXPECT_EQ(found, counts) << "the block from " << *block.begin();
    }

    // The pack's rows are the same in both, literal by literal.
    for (size_t i = 0; i < pack.size(); ++i) {
        // The first block fills the positions 0 to 69, so the pack starts at 70: all[70] is 71,
        // and all[169] is pack[99], which is 73.
        const BuiltInExerciseRow& a = all[70 + i];
        const BuiltInExerciseRow& p = pack[i];
        EXPECT_EQ(a.catalogueNumber, p.catalogueNumber);
        EXPECT_STREQ(a.textKey, p.textKey);
        EXPECT_STREQ(a.pictureName, p.pictureName);
        EXPECT_EQ(musclesOf(a), musclesOf(p)) << p.catalogueNumber;
    }
    // 230 is 60 again under another number and other muscles; 125 shows the picture of 97.
    EXPECT_STREQ(rowOf(all, 230).textKey, rowOf(all, 60).textKey);
    EXPECT_STREQ(rowOf(all, 230).pictureName, rowOf(all, 60).pictureName);
    // Both are Legs with Quadriceps Femoris as primary muscle; 60 has Tibialis Anterior as
    // secondary and 230 has Gluteus Maximus. Text keys are thus unique within the pack but not
    // across the whole update.
    EXPECT_NE(musclesOf(rowOf(all, 230)), musclesOf(rowOf(all, 60)));
    EXPECT_STREQ(rowOf(all, 125).pictureName, rowOf(all, 97).pictureName);
}

TEST_F(BuiltInExerciseRowsTest, ARowFormsItsRecordWithTheTextsOfTheLanguageInForce)
{
    const BuiltInExerciseRow crunches = rowOf(BuiltInExerciseRows::catalogueUpdate(), 3);
    const ExerciseRecord r = crunches.exerciseRecord();
    const QString key = QString::fromUtf8(crunches.textKey);
    EXPECT_EQ(r.name, platform::defaultTableText(key + "N"));
    // The check before this one would also pass if the lookup found nothing and gave the key back
    // on both sides; this one proves that a real text was found.
    EXPECT_NE(r.name, key + "N") << "the English table names it";
    EXPECT_EQ(r.description, platform::defaultTableText(key + "D"));
    // mid(1, 8) leaves out the name at the front and the id at the end, which have checks of their
    // own. The picture name fills both the icon and the image, and "video" and "skill" are fixed
    // words that do not come from the row.
    EXPECT_EQ(r.texts().mid(1, 8),
              (QStringList {crunches.muscleGroup, crunches.primaryMuscle, crunches.secondaryMuscle, crunches.pictureName,
                            crunches.pictureName, "video", r.description, "skill"}));
    EXPECT_EQ(r.id, "10003");

    // A key that no table holds is stored as it stands.
    const BuiltInExerciseRow unknown {282, "No-Such-Exercise", "some-picture", "Cardio", "Deltoid", "Deltoid"};
    // Name and description come back as the key with its N or D still attached, and the id is
    // "1000" followed by the number, here "1000282".
    EXPECT_EQ(unknown.exerciseRecord().texts(),
              (QStringList {"No-Such-ExerciseN", "Cardio", "Deltoid", "Deltoid", "some-picture", "some-picture", "video",
                            "No-Such-ExerciseD", "skill", "1000282"}));
}
