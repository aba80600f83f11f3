/*
 * Checks how a candidate file takes the place of the live database, with short byte strings for
 * contents so that each file can be told from the others. A test writes the candidate, calls
 * replaceLiveFile, reads back the live and the previous file, and compares generation() with its
 * value before. The live file may be in the documents or in the group directory, and the swap has
 * to happen where it is at that moment.
 */
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileReplacement.h"

#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>

using platform::FileLocations;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray read(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as a marker text, so a missing file does not compare
    // equal to an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class DatabaseFileReplacementTest : public tolvane::test::PlatformTest
{
protected:
    QString documents(const QString& name) const { return QDir(FileLocations::documentsDirectory()).filePath(name); }
    QString group(const QString& name) const
    {
        return QDir(*FileLocations::groupContainer(DBConnection::kGroupContainer)).filePath(name);
    }
};

TEST_F(DatabaseFileReplacementTest, TheSwapKeepsTheOldFileWithItsJournalAndCountsAGeneration)
{
    write(documents("database.sql"), "old file");
    write(documents("database.sql-journal"), "old journal");
    // A pair from an earlier swap is already there. Both files must give way, or the older journal
    // would end up beside a database it does not belong to.
    write(documents("database.previous.sql"), "older file");
    write(documents("database.previous.sql-journal"), "older journal");
    const QString candidate = DatabaseFileReplacement::candidatePath();
    EXPECT_EQ(candidate, documents("database.sql.importing"));
    write(candidate, "new file");
    const quint64 generation = DatabaseFileReplacement::generation();

    ASSERT_TRUE(DatabaseFileReplacement::replaceLiveFile(candidate));
    EXPECT_EQ(read(documents("database.sql")), "new file");
    EXPECT_EQ(read(documents("database.previous.sql")), "old file");
    EXPECT_EQ(read(documents("database.previous.sql-journal")), "old journal") << "the journal goes with its file";
    EXPECT_FALSE(QFile::exists(documents("database.sql-journal"))) << "never played into the new file";
    EXPECT_FALSE(QFile::exists(candidate));
    EXPECT_EQ(DatabaseFileReplacement::generation(), generation + 1);
}

TEST_F(DatabaseFileReplacementTest, AFileMovedMeanwhileIsReplacedWhereItIsNowAndAFailedSwapChangesNothing)
{
    write(documents("database.sql"), "old file");
    const QString candidate = DatabaseFileReplacement::candidatePath();
    write(candidate, "new file");
    // Start-up moves the database into the group container before the answer comes.
    ASSERT_TRUE(QFile::rename(documents("database.sql"), group("database.sql")));

    ASSERT_TRUE(DatabaseFileReplacement::replaceLiveFile(candidate));
    EXPECT_EQ(read(group("database.sql")), "new file");
    EXPECT_EQ(read(group("database.previous.sql")), "old file");
    // The candidate was made in documents while the live file was still there; it must be gone
    // from there too.
    EXPECT_EQ(QDir(FileLocations::documentsDirectory()).entryList(QDir::Files), QStringList {});

    const quint64 generation = DatabaseFileReplacement::generation();
    QString error;
    // No file was ever written under this name, so the swap fails for want of a candidate.
    EXPECT_FALSE(DatabaseFileReplacement::replaceLiveFile(documents("gone.sql"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(read(group("database.sql")), "new file");
    EXPECT_EQ(DatabaseFileReplacement::generation(), generation);
}
