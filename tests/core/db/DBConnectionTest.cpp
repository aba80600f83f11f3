#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/db/DBTransaction.h"
#include "core/db/DatabaseLock.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <functional>
#include <thread>

using namespace platform;

class DBConnectionTest : public tolvane::test::PlatformTest
{
protected:
    QString documentsFile() const { return QDir(FileLocations::documentsDirectory()).filePath("database.sql"); }
    QString groupFile() const
    {
        return QDir(*FileLocations::groupContainer("group.apple.watch")).filePath("database.sql");
    }
    static int count(DBConnection& c, const QString& table)
    {
        return c.firstText("SELECT COUNT(*) FROM " + table).value_or("-1").toInt();
    }
    // The same writer on two new threads and on this one at once (bases 0, 100 and 200).
    static void onThreeThreads(const std::function<void(int base)>& writer)
    {
        std::thread a(writer, 0);
        std::thread b(writer, 100);
        writer(200);
        a.join();
        b.join();
    }
    // Counts the spans that began while another one was open.
    struct SpanWatch
    {
        std::atomic<int> inside {0};
        std::atomic<int> overlaps {0};
        void enter()
        {
            if (inside.fetch_add(1) != 0)
                ++overlaps;
        }
        void leave() { inside.fetch_sub(1); }
    };
};

TEST_F(DBConnectionTest, AFreshOpenCreatesTheFileInDocumentsAndAMovedFileIsFoundByEveryOwner)
{
    DBConnection early; // created before the move
    EXPECT_EQ(DBConnection::filePath(), documentsFile());
    {
        DBScope scope(early);
        ASSERT_TRUE(scope);
        ASSERT_TRUE(early.exec("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(early.exec("INSERT INTO t VALUES (?)", {"documents"}));
    }
    EXPECT_TRUE(QFile::exists(documentsFile()));

    ASSERT_TRUE(QFile::copy(documentsFile(), groupFile()));
    {
        DBScope scope(early);
        ASSERT_TRUE(early.exec("UPDATE t SET v = ?", {"group"}));
    }
    EXPECT_EQ(DBConnection::filePath(), groupFile());
    DBConnection reader;
    DBScope scope(reader);
    EXPECT_EQ(reader.firstText("SELECT v FROM t"), "group");

    // Without a group container the Documents file serves.
    FileLocations::setGroupContainersAvailableForTesting(false);
    EXPECT_EQ(DBConnection::filePath(), documentsFile());
}

TEST_F(DBConnectionTest, AFailedOpenReportsAndWritesNothing)
{
    DBConnection::setOpenHookForTesting([] { return false; });
    DBConnection reporting;
    DBConnection silent(DBConnection::OpenReport::None);
    {
        DBScope scope(reporting);
        EXPECT_FALSE(scope);
        EXPECT_FALSE(reporting.exec("CREATE TABLE t (v TEXT)"));
    }
    {
        DBScope scope(silent);
        EXPECT_FALSE(scope);
    }
    EXPECT_EQ(ConsoleLog::recentLines().count("Database failed to open."), 1);
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);
    DBConnection::setOpenHookForTesting({});
    DBConnection check;
    DBScope scope(check);
    EXPECT_FALSE(check.prepares("SELECT * FROM t"));
}

TEST_F(DBConnectionTest, AFailedStatementEndsTheOperationKeepsEarlierOnesAndFreesTheLockAtClose)
{
    DBConnection c;
    {
        DBScope scope(c);
        ASSERT_TRUE(c.exec("CREATE TABLE t (v TEXT)"));
        ASSERT_TRUE(c.exec("INSERT INTO t VALUES ('first')"));
        EXPECT_FALSE(c.exec("INSERT INTO missing VALUES ('x')")); // closes the connection
        EXPECT_FALSE(c.isOpen());
        EXPECT_TRUE(DatabaseLock::instance().heldByCurrentThread()); // not released early
        EXPECT_FALSE(c.exec("INSERT INTO t VALUES ('after')"));     // nothing more runs
        EXPECT_FALSE(c.rows("SELECT v FROM t"));
    }
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);

    // The other policy skips the statement and goes on.
    DBScope scope(c);
    EXPECT_FALSE(c.exec("INSERT INTO missing VALUES ('x')", {}, DBFailure::Continue));
    EXPECT_TRUE(c.exec("INSERT INTO t VALUES ('second')"));
    EXPECT_EQ(c.rows("SELECT v FROM t ORDER BY rowid"), (QList<QStringList> {{"first"}, {"second"}}));
}

TEST_F(DBConnectionTest, NestedSpansReuseTheHandleAndBalanceTheLock)
{
    DBConnection owner;
    DBConnection importer;
    ASSERT_TRUE(owner.openDB());
    ASSERT_TRUE(owner.exec("CREATE TABLE t (v TEXT)"));
    sqlite3* handle = owner.db();
    ASSERT_TRUE(owner.openDB()); // opened again inside the span: same handle
    EXPECT_EQ(owner.db(), handle);
    {
        DBScope inner(importer); // a second owner on the same thread, inside the span
        ASSERT_TRUE(inner);
        EXPECT_TRUE(importer.exec("INSERT INTO t VALUES (?)", {"imported"}));
    }
    owner.closeDB();
    EXPECT_TRUE(owner.isOpen()); // the outer span goes on
    EXPECT_EQ(count(owner, "t"), 1);
    EXPECT_EQ(DatabaseLock::instance().depth(), 1);
    owner.closeDB();
    EXPECT_FALSE(owner.isOpen());
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);
    owner.closeDB(); // unbalanced: harmless
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);
}

TEST_F(DBConnectionTest, OperationsOfDifferentThreadsNeverOverlap)
{
    {
        DBConnection setup;
        DBScope scope(setup);
        ASSERT_TRUE(setup.exec("CREATE TABLE t (v INTEGER)"));
    }
    SpanWatch watch;
    onThreeThreads([&](int base) {
        DBConnection c;
        for (int i = 0; i < 25; ++i) {
            DBScope scope(c);
            watch.enter();
            // Without the lock these writers would meet SQLITE_BUSY: there is no busy timeout.
            EXPECT_TRUE(c.exec("INSERT INTO t VALUES (?)", {base + i}));
            watch.leave();
        }
    });
    EXPECT_EQ(watch.overlaps, 0);
    DBConnection check;
    DBScope scope(check);
    EXPECT_EQ(count(check, "t"), 75);
}

// The delegate's one connection is used by the start-up thread, the main thread and the picture
// conversion. Each thread's spans on it are its own, and a close from a thread that holds no span
// (a stray one, as after a failed open elsewhere) leaves the holder's span alone, without reading
// its state while the holder changes it (run under a thread sanitizer, this is where it looks).
TEST_F(DBConnectionTest, OneConnectionSharedByThreadsKeepsEachSpanWhole)
{
    DBConnection shared(DBConnection::OpenReport::None);
    {
        DBScope scope(shared);
        ASSERT_TRUE(shared.exec("CREATE TABLE t (v INTEGER)"));
    }
    SpanWatch watch;
    std::atomic<int> lostHandles {0};
    onThreeThreads([&](int base) {
        for (int i = 0; i < 40; ++i) {
            shared.closeDB(); // holds nothing: must change nothing, here or in another thread's span
            DBScope scope(shared);
            watch.enter();
            if (!shared.isOpen() || shared.openDepth() != 1)
                ++lostHandles;
            EXPECT_TRUE(shared.exec("INSERT INTO t VALUES (?)", {base + i}));
            watch.leave();
        }
    });
    EXPECT_EQ(watch.overlaps, 0);
    EXPECT_EQ(lostHandles, 0);
    EXPECT_FALSE(shared.isOpen());
    EXPECT_EQ(shared.openDepth(), 0);
    EXPECT_EQ(DatabaseLock::instance().depth(), 0);

    // A span held by another thread: a close from here neither ends it nor frees the lock.
    std::atomic<bool> opened {false};
    std::atomic<bool> closeTried {false};
    std::thread holder([&] {
        DBScope scope(shared);
        opened = true;
        while (!closeTried)
            std::this_thread::yield();
        EXPECT_TRUE(shared.isOpen());
        EXPECT_EQ(shared.openDepth(), 1);
        EXPECT_TRUE(shared.exec("INSERT INTO t VALUES (999)"));
    });
    while (!opened)
        std::this_thread::yield();
    shared.closeDB();
    EXPECT_FALSE(DatabaseLock::instance().heldByCurrentThread());
    closeTried = true;
    holder.join();
    DBScope scope(shared);
    EXPECT_EQ(count(shared, "t"), 121);
}

TEST_F(DBConnectionTest, TextsNullsIntegersAndBoundParameters)
{
    DBConnection c;
    DBScope scope(c);
    ASSERT_TRUE(c.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, note TEXT)"));
    // A value with quotes and SQL in it stays a value.
    const QString odd = "O'Brien\"; DROP TABLE t; --";
    ASSERT_TRUE(c.exec("INSERT INTO t (name, note) VALUES (?, ?)", {odd, QVariant()}));
    EXPECT_EQ(c.lastInsertRowId(), 1);
    QString name, note;
    qint64 id = 0;
    bool noteNull = false;
    ASSERT_TRUE(c.query("SELECT id, name, note FROM t WHERE name = ?", {odd}, [&](const DBRow& row) {
        id = row.integer(0);
        name = row.text(1);
        note = row.text(2);
        noteNull = row.isNull(2);
    }));
    EXPECT_EQ(id, 1);
    EXPECT_EQ(name, odd);
    EXPECT_TRUE(noteNull);
    EXPECT_TRUE(note.isEmpty());
    EXPECT_FALSE(note.isNull()); // an empty text, never a null one
    EXPECT_FALSE(c.firstText("SELECT name FROM t WHERE id = 99")); // no row
}

TEST_F(DBConnectionTest, ATransactionRollsBackUnlessCommitted)
{
    DBConnection c;
    DBScope scope(c);
    ASSERT_TRUE(c.exec("CREATE TABLE t (v TEXT)"));
    {
        DBTransaction tx(c);
        ASSERT_TRUE(tx.isActive());
        c.exec("INSERT INTO t VALUES ('dropped')");
    }
    EXPECT_EQ(count(c, "t"), 0);
    {
        DBTransaction tx(c);
        c.exec("INSERT INTO t VALUES ('kept')");
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(count(c, "t"), 1);
    {
        // A statement that fails inside closes the connection, which undoes the transaction.
        DBTransaction tx(c);
        c.exec("INSERT INTO t VALUES ('lost')");
        EXPECT_FALSE(c.exec("INSERT INTO nowhere VALUES (1)"));
        EXPECT_FALSE(tx.commit());
    }
    ASSERT_TRUE(c.openDB());
    EXPECT_EQ(count(c, "t"), 1);
    c.closeDB();
}

TEST_F(DBConnectionTest, TheStatementHookInjectsFailures)
{
    int seen = 0;
    DBConnection::setStatementHookForTesting([&](const QString& sql) {
        ++seen;
        return !sql.contains("'two'");
    });
    DBConnection c;
    DBScope scope(c);
    ASSERT_TRUE(c.exec("CREATE TABLE t (v TEXT)"));
    EXPECT_TRUE(c.exec("INSERT INTO t VALUES ('one')"));
    EXPECT_FALSE(c.exec("INSERT INTO t VALUES ('two')"));
    EXPECT_FALSE(c.isOpen());
    EXPECT_EQ(seen, 3);
}
