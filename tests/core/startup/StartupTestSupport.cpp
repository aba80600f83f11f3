/*
 * Runs the start-up chain against a recording host and gives tests SQL helpers to prepare and
 * inspect the database around a launch. SetUp builds connection, host and chain; a test then
 * writes its starting data, calls launch() and reads back tables or the host's records. The chain
 * is built on references to the connection and the host, so it is destroyed before either of them.
 * The host's health records are guarded by a mutex, while alerts are expected on the main thread
 * alone. The SQL helpers open their own DBConnection rather than borrow the chain's.
 */
#include "StartupTestSupport.h"

#include "support/TestDatabase.h"

#include "core/db/DatabaseSchema.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>

using namespace platform;

QStringList FakeStartupHost::alertMessages() const
{
    QStringList messages;
    for (const Alert& a : alerts)
        messages << a.message;
    return messages;
}

void FakeStartupHost::showAlert(const QString& title, const QString& message, const QStringList& buttons,
                                std::function<void(int)> answer)
{
    EXPECT_TRUE(Dispatch::isMainThread());
    // The answer is stored, not called: the flow behind an alert goes on only when a test calls
    // answerAlert().
    alerts.append({title, message, buttons, std::move(answer)});
}

void FakeStartupHost::showProgressOverlay()
{
    // Once set, the flag stays set, so a later call on the main thread can't hide an earlier one
    // from another thread.
    overlayWasShownOffTheMainThread = overlayWasShownOffTheMainThread || !Dispatch::isMainThread();
    ++overlaysShown;
}

void FakeStartupHost::hideProgressOverlay()
{
    EXPECT_TRUE(Dispatch::isMainThread());
    ++overlaysHidden;
}

QList<FakeStartupHost::AuthorizationRequest> FakeStartupHost::authorizationRequests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<FakeStartupHost::SavedSample> FakeStartupHost::savedSamples() const
{
    QMutexLocker lock(&m_mutex);
    return m_saved;
}

void FakeStartupHost::requestHealthAuthorization(const QSet<HealthType>& toShare, const QSet<HealthType>& toRead,
                                                 std::function<void(bool)> completion)
{
    QMutexLocker lock(&m_mutex);
    // Left pending on purpose; a test grants or refuses by calling the completion in the copy from
    // authorizationRequests().
    m_requests.append({toShare, toRead, std::move(completion)});
}

void FakeStartupHost::queryHealthSamples(HealthType type, HealthUnit unit, qint64 anchor,
                                         std::function<void(bool, const QList<HealthSample>&, qint64)> results)
{
    QList<HealthSample> found;
    qint64 count = 0;
    {
        QMutexLocker lock(&m_mutex);
        const QList<HealthSample> all = storeSamples.value(type);
        // The full count is handed back as the next anchor. With 3 stored samples, anchor 1 yields
        // the samples at indexes 1 and 2 and the new anchor 3; asking again from 3 yields an empty
        // list.
        count = all.size();
        for (qint64 i = anchor; i < count; ++i) {
            HealthSample s = all[i];
            // The store holds kilograms, so 90.718474 is reported as 200 pounds.
            if (unit == HealthUnit::Pound)
                s.value /= 0.45359237;
            found << s;
        }
    }
    // Called after the lock is released, because the mutex isn't recursive and a callback that
    // uses this host again would deadlock.
    results(true, found, count);
}

void FakeStartupHost::saveHealthSample(HealthType type, HealthUnit unit, double value, const QDateTime& moment,
                                       std::function<void(bool)> completion)
{
    {
        QMutexLocker lock(&m_mutex);
        // This record keeps the unit and value exactly as passed, while the store gets kilograms,
        // so a later query also finds what was saved.
        m_saved.append({type, unit, value, moment});
        storeSamples[type].append({unit == HealthUnit::Pound ? value * 0.45359237 : value, moment});
    }
    completion(true);
}

void StartupTest::SetUp()
{
    PlatformTest::SetUp();
    useResources();
    relaunchObjects();
}

void StartupTest::TearDown()
{
    // Pending work may still use the objects below, so it is settled before they go.
    settle();
    m_chain.reset();
    m_host.reset();
    m_connection.reset();
    m_observer.reset();
    PlatformTest::TearDown();
    // Goes last because after startOver() the data root lies inside this directory.
    m_otherRoot.reset();
}

QString StartupTest::fixturePath(const QString& name)
{
    return QDir(QStringLiteral(TOLVANE_SOURCE_DIR "/tests/core/startup/fixtures")).filePath(name);
}

void StartupTest::useResources(const QString& fixture) { Bundle::main().setResourceDirectoriesForTesting({fixturePath(fixture)}); }

void StartupTest::relaunchObjects()
{
    settle();
    // Must precede the new host and connection, whose assignments destroy the old ones the chain
    // refers to.
    m_chain.reset();
    m_host = std::make_unique<FakeStartupHost>();
    m_connection = std::make_unique<DBConnection>(DBConnection::OpenReport::None);
    m_chain = std::make_unique<DBversionChain>(*m_connection, *m_host);
    // The delegate observes "CaloriesWeightEntered" for the whole run.
    m_observer = std::make_unique<QObject>();
    NotificationCenter::defaultCenter().addObserver(m_observer.get(), BodyTrackerStartup::kCaloriesWeightEntered,
                                                    [this](const Notification& n) {
                                                        // Looks up m_chain on delivery, not at registration,
                                                        // so the notification reaches the current chain.
                                                        m_chain->bodyTracker().receiveNotification(n);
                                                    });
}

void StartupTest::startOver()
{
    settle();
    m_chain.reset();
    // Dropped before the data root moves, since assigning m_otherRoot deletes the directory of an
    // earlier startOver().
    m_connection.reset();
    m_otherRoot = std::make_unique<QTemporaryDir>();
    FileLocations::setDataRootForTesting(m_otherRoot->path());
    UserDefaults::resetForTesting();
    relaunchObjects();
}

void StartupTest::createCurrentSchema()
{
    DBConnection c;
    DBScope scope(c);
    // A failed ASSERT leaves only this helper; the calling test runs on, marked as failed.
    ASSERT_TRUE(tolvane::test::createCurrentSchema(c));
}

void StartupTest::launch()
{
    Dispatch::toNewThread([this] {
        m_chain->runStartupThreadWork();
        // Queued from the worker once its part is done, which keeps the main-thread steps behind
        // it.
        Dispatch::toMain([this] { m_chain->runMainThreadSteps(); });
    });
    settle();
}

void StartupTest::runChainHere()
{
    m_chain->runStartupThreadWork();
    m_chain->runMainThreadSteps();
}

QStringList StartupTest::dump(const QString& table, const QString& orderBy)
{
    QStringList out;
    DBConnection c;
    DBScope scope(c);
    // Table and order are pasted into the SQL because names can't be bound as parameters. NULL is
    // spelled out to differ from empty text: '', '12', NULL becomes "|12|NULL".
    c.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, orderBy), {}, [&](const DBRow& row) {
        QStringList fields;
        for (int i = 0; i < row.columnCount(); ++i)
            fields << (row.isNull(i) ? QStringLiteral("NULL") : row.text(i));
        out << fields.join('|');
    });
    return out;
}

QStringList StartupTest::columns(const QString& table)
{
    QStringList names;
    DBConnection c;
    DBScope scope(c);
    c.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table},
            [&](const DBRow& row) { names << row.text(0); });
    return names;
}

QString StartupTest::scalar(const QString& sql, const QVariantList& binds)
{
    DBConnection c;
    DBScope scope(c);
    // The marker isn't a number, so toInt() on it gives 0.
    return c.firstText(sql, binds).value_or(QStringLiteral("<none>"));
}

void StartupTest::exec(const QString& sql, const QVariantList& binds)
{
    DBConnection c;
    DBScope scope(c);
    ASSERT_TRUE(c.exec(sql, binds)) << sql.toStdString();
}

void StartupTest::writeFirstFormDatabase()
{
    DBConnection c;
    DBScope scope(c);
    ASSERT_TRUE(DatabaseSchema::createTables(c));
    // The EXERCISE row names no columns, so its nine values must match the first form's columns in
    // number and order. The others vary on purpose: a NULL exercise, a NULL order_nr, a separator,
    // and a weight with a decimal comma.
    const char* const rows[] = {
        "INSERT INTO EXERCISE VALUES ('My Curl', 'Arms', 'Biceps Brachii', 'Brachioradialis', 'icon', 'image', "
        "'video', 'mine', 'skill')",
        "INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator) VALUES "
        "('Monday', NULL, '0', 'NO'), ('Monday', 'My Curl', NULL, 'NO'), ('Monday', 'Warm-up', '2', 'YES')",
        "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date) VALUES "
        "('My Curl', 'Monday', '1', '20', '12', '', '2013-05-06 18:30:00 +0000'), "
        "('My Curl', 'Monday', '2', '22,5', '10', 'hard', '2013-05-06 18:33:00 +0000')",
        "INSERT INTO TRACKER (date, weight, height, body_fat) VALUES ('2013-05-01 08:00:00 +0000', '81', '180', '20')",
    };
    for (const char* sql : rows)
        ASSERT_TRUE(c.exec(QString::fromLatin1(sql)));
}
