#include "support/TestEnvironment.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"

#include <functional>

class DBBatchTest : public tolvane::test::PlatformTest
{
};

TEST_F(DBBatchTest, TheResultIsWhatCommittingEachStatementByItselfGives)
{
    struct Case
    {
        const char* what;
        std::function<void(DBBatch&, DBConnection&)> run;
        QList<QStringList> rows;
        bool openAfterwards;
    };
    auto insert = [](DBBatch& b, const char* v) {
        return b.exec("INSERT INTO t VALUES (?)", {v ? QVariant(QString::fromLatin1(v)) : QVariant()});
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
        ASSERT_TRUE(connection.exec("DROP TABLE IF EXISTS t"));
        ASSERT_TRUE(connection.exec("CREATE TABLE t (v TEXT NOT NULL UNIQUE)"));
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
        DBScope readScope(reader);
        EXPECT_EQ(reader.firstText("SELECT COUNT(*) FROM t"), "0");
    }
    DBScope readScope(reader);
    EXPECT_EQ(reader.firstText("SELECT COUNT(*) FROM t"), "1");
}
