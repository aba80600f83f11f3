/*
 * Checks what a DBBatch leaves in the database when its statements succeed, fail, are stopped or
 * lose their transaction, alone and nested in another batch. The cases write through a batch on
 * one connection and are read back through a second DBConnection, so what is compared is what was
 * committed, not what the writer sees. The batches live in inner blocks, because leaving the block
 * ends them where commit() is not called. A connection is opened by a DBScope before its batch is
 * made, and the scope outlives the batch.
 */
#include "support/TestEnvironment.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"

#include <functional>

class DBBatchTest : public tolvane::test::PlatformTest
{
protected:
    // A value into the table t (v TEXT NOT NULL UNIQUE); nullptr is NULL.
    static bool insert(DBBatch& b, const char* v)
    {
        // A default QVariant binds as NULL, which the NOT NULL column refuses, while a repeated
        // value trips UNIQUE. That gives the cases two ways to fail on demand with the same table.
        return b.exec("INSERT INTO t VALUES (?)", {v ? QVariant(QString::fromLatin1(v)) : QVariant()});
    }
    static void makeTable(DBConnection& c)
    {
        ASSERT_TRUE(c.exec("DROP TABLE IF EXISTS t"));
        ASSERT_TRUE(c.exec("CREATE TABLE t (v TEXT NOT NULL UNIQUE)"));
    }
};

TEST_F(DBBatchTest, TheResultIsWhatCommittingEachStatementByItselfGives)
{
    struct Case
    {
        const char* what;
        // Gets the connection beside the batch, so that a case can act behind the batch's back, as
        // the ROLLBACK case does.
        std::function<void(DBBatch&, DBConnection&)> run;
        QList<QStringList> rows;
        bool openAfterwards;
    };
    const Case cases[] = {
        {"all succeed",
         [&](DBBatch& b, DBConnection&) {
             insert(b, "a");
             insert(b, "b");
         },
         {{"a"}, {"b"}}, true},
        {"a failure in the middle, going on",
         [&](DBBatch& b, DBConnection&) {
             insert(b, "a");
             EXPECT_FALSE(insert(b, nullptr)); // NOT NULL
             insert(b, "c");
         },
         {{"a"}, {"c"}}, true},
        {"a failure in the middle, stopping",
         [&](DBBatch& b, DBConnection&) {
             insert(b, "a");
             if (!insert(b, "a")) // UNIQUE
                 b.stop();
             EXPECT_FALSE(insert(b, "c"));
         },
         {{"a"}}, false},
        {"the transaction rolled back under it",
         [&](DBBatch& b, DBConnection& c) {
             insert(b, "a");
             insert(b, "b");
             // Sent past the batch, this takes "a" and "b" out of the database again. They are
             // still expected at the end, before "d": neither the lost transaction nor the failing
             // insert after it may cost the earlier rows.
             c.exec("ROLLBACK"); // as SQLite does after some errors (a full disk, an I/O error)
             EXPECT_FALSE(insert(b, nullptr));
             insert(b, "d");
         },
         {{"a"}, {"b"}, {"d"}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBConnection connection;
        DBScope scope(connection);
        makeTable(connection);
        {
            DBBatch batch(connection);
            c.run(batch, connection);
        }
        EXPECT_EQ(connection.isOpen(), c.openAfterwards);
        DBConnection reader;
        DBScope readScope(reader);
        EXPECT_EQ(reader.rows("SELECT v FROM t ORDER BY rowid"), c.rows);
    }
}

TEST_F(DBBatchTest, AnotherConnectionSeesNothingUntilTheBatchEnds)
{
    DBConnection writer;
    DBConnection reader;
    DBScope scope(writer);
    ASSERT_TRUE(writer.exec("CREATE TABLE t (v TEXT)"));
    {
        DBBatch batch(writer);
        ASSERT_TRUE(batch.exec("INSERT INTO t VALUES ('a')"));
        // Both scopes are on one thread, so the reader gets past the database lock and looks at
        // the file while the batch is still open.
        DBScope readScope(reader);
        EXPECT_EQ(reader.firstText("SELECT COUNT(*) FROM t"), "0");
    }
    DBScope readScope(reader);
    EXPECT_EQ(reader.firstText("SELECT COUNT(*) FROM t"), "1");
}

// Inside a transaction already open on the connection a batch is a savepoint of it: its rules hold
// for its own statements, and nothing reaches the disk before the outer commit.
TEST_F(DBBatchTest, ABatchInsideAnOpenTransactionIsPartOfIt)
{
    struct Case
    {
        const char* what;
        std::function<void(DBBatch& inner, DBConnection&)> run;
        bool innerCommits;
        QList<QStringList> rows; // after the outer commit
        bool outerCommits;
    };
    const Case cases[] = {
        {"a failure in the middle, going on",
         [&](DBBatch& b, DBConnection&) {
             insert(b, "b");
             EXPECT_FALSE(insert(b, nullptr));
             insert(b, "c");
         },
         true, {{"a"}, {"b"}, {"c"}, {"z"}}, true},
        {"all or nothing, failing", nullptr, false, {{"a"}, {"z"}}, true},
        {"the outer transaction rolled back under it",
         [&](DBBatch& b, DBConnection& c) {
             insert(b, "b");
             c.exec("ROLLBACK"); // as SQLite does after some errors (a full disk, an I/O error)
             EXPECT_FALSE(insert(b, nullptr));
             EXPECT_FALSE(insert(b, "d")) << "kept without what went before";
         },
         false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DBConnection connection;
        DBScope scope(connection);
        makeTable(connection);
        DBConnection reader;
        // Opens and closes the reader at each look, so that no read of the file stays open across
        // the writes.
        const auto onDisk = [&reader] {
            DBScope readScope(reader);
            return reader.rows("SELECT v FROM t ORDER BY rowid");
        };
        {
            DBBatch outer(connection);
            ASSERT_TRUE(insert(outer, "a"));
            {
                // A case without a run function is the all-or-nothing one; its statements are in
                // the else branch below.
                DBBatch inner(connection, c.run ? DBBatch::Mode::KeepWhatWentBefore : DBBatch::Mode::AllOrNothing);
                if (c.run) {
                    c.run(inner, connection);
                } else {
                    ASSERT_TRUE(insert(inner, "b"));
                    EXPECT_FALSE(insert(inner, "a")); // UNIQUE: the batch's "b" goes too, the outer's "a" stays
                }
                EXPECT_EQ(inner.commit(), c.innerCommits);
            }
            EXPECT_EQ(onDisk(), QList<QStringList> {}) << "nothing before the outer commit";
            // In the rolled-back case no "z" is tried: the outer commit must report false, and the
            // disk stays empty, without even the "a" from before the inner batch.
            if (c.outerCommits) {
                ASSERT_TRUE(insert(outer, "z"));
            }
            EXPECT_EQ(outer.commit(), c.outerCommits);
        }
        EXPECT_EQ(onDisk(), c.rows);
    }
}
