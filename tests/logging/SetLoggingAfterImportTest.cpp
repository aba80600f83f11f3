#include "SetLoggingScreenTest.h"

#include "support/HandOffDatabase.h"

#include "platform/ui/presentation/PopoverController.h"

#include "platform/foundation/FileLocations.h"

#include <QDir>

using namespace tolvane::test;

// A set-logging screen open while a hand-off replaces the database: its next Add must not write
// the list it read from the old file over the new one.
TEST_F(SetLoggingScreenTest, AnAddAfterAnImportKeepsTheImportedDayAndItsNewestWeight)
{
    launch();
    ExerciseAddLogViewController* screen = openEntry();
    ASSERT_NE(screen, nullptr);
    add(screen, "20", "10", "before");
    ASSERT_EQ(storedDay().size(), 1);

    // The other installation's file: this one's, with three other sets that day and a newer weight.
    const QString other = QDir(platform::FileLocations::temporaryDirectory()).filePath("other.sql");
    ASSERT_TRUE(QFile::copy(DBConnection::filePath(), other));
    {
        DBConnection c(DBConnection::OpenReport::None, other);
        DBScope scope(c);
        ASSERT_TRUE(c.exec("DELETE FROM LOG"));
        for (int set = 1; set <= 3; ++set)
            ASSERT_TRUE(c.exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date) VALUES "
                               "(?, ?, ?, ?, '8', 'imported', '2026-03-02 09:00:00 +0000')",
                               {kExercise, kWorkout, QStringLiteral(" %1").arg(set), QString::number(30 + set)}));
        ASSERT_TRUE(c.exec("INSERT INTO TRACKER (date, weight) VALUES ('2026-02-01 08:00:00 +0000', '90'), "
                           "('2026-03-01 08:00:00 +0000', '81.5')"));
    }
    EXPECT_TRUE(programDelegate()->openURLText(handOffURL(fileBytes(other))));
    settle();
    ASSERT_TRUE(answerAlert("Replace"));
    settle();
    ASSERT_EQ(storedDay().size(), 3);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("lastWeight"), "81.5");

    add(screen, "40", "5", "after");
    EXPECT_EQ(storedDay(), (QList<QStringList> {{" 1", "31", "8", "imported"},
                                                {" 2", "32", "8", "imported"},
                                                {" 3", "33", "8", "imported"},
                                                {" 4", "40", "5", "after"}}));
    EXPECT_EQ(lines(screen, 0).size(), 4);
}
