#pragma once

#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/startup/DBversionChain.h"
#include "core/startup/StartupHost.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The host that start-up tests give the chain: it records what would be shown and answers as told.
class FakeStartupHost : public StartupHost
{
public:
    struct Alert
    {
        QString title;
        QString message;
        QStringList buttons;
        std::function<void(int)> answer;
    };
    struct AuthorizationRequest
    {
        QSet<HealthType> toShare;
        QSet<HealthType> toRead;
        std::function<void(bool)> completion;
    };
    struct SavedSample
    {
        HealthType type;
        HealthUnit unit;
        double value;
        QDateTime moment;
    };

    QList<Alert> alerts; // in the order shown
    QStringList alertMessages() const;
    void answerAlert(int index, int button) { alerts[index].answer(button); }

    int overlaysShown = 0;
    int overlaysHidden = 0;
    bool overlayWasShownOffTheMainThread = false;
    int newsletters = 0;
    int weightSheets = 0;

    bool healthAvailable = false;
    // The store's samples in kilograms (body mass) or fractions (body fat), oldest first; the anchor
    // of a query is the number of samples it has seen.
    QHash<HealthType, QList<HealthSample>> storeSamples;
    QList<AuthorizationRequest> authorizationRequests() const;
    QList<SavedSample> savedSamples() const;

    void showAlert(const QString& title, const QString& message, const QStringList& buttons,
                   std::function<void(int)> answer) override;
    void showProgressOverlay() override;
    void hideProgressOverlay() override;
    void presentNewsletter() override { ++newsletters; }
    void presentWeightSheet() override { ++weightSheets; }
    bool isHealthDataAvailable() override { return healthAvailable; }
    void requestHealthAuthorization(const QSet<HealthType>& toShare, const QSet<HealthType>& toRead,
                                    std::function<void(bool)> completion) override;
    void queryHealthSamples(HealthType type, HealthUnit unit, qint64 anchor,
                            std::function<void(bool, const QList<HealthSample>&, qint64)> results) override;
    void saveHealthSample(HealthType type, HealthUnit unit, double value, const QDateTime& moment,
                          std::function<void(bool)> completion) override;

private:
    mutable QMutex m_mutex;
    QList<AuthorizationRequest> m_requests;
    QList<SavedSample> m_saved;
};

// A start-up test: the catalogue fixture among the resources, the delegate's connection, a fake host
// and the chain, launched the way the application delegate launches it.
class StartupTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QString fixturePath(const QString& name);
    // The catalogue fixture (or another folder of resources) as the bundle's resources; the
    // interface language is chosen again from "AppleLanguages".
    static void useResources(const QString& fixture = QStringLiteral("catalogue"));

    // The start-up thread's work on a thread of its own, then the main-thread steps, to the end.
    void launch();
    // The same on the calling thread only, without waiting for step 27's background work.
    void runChainHere();
    // A new connection, host and chain, as a later launch of the program has them.
    void relaunchObjects();
    // Another installation: a new data root with fresh defaults, and new objects.
    void startOver();
    void createCurrentSchema();

    // Rows of a table in rowid order, one text per row ("a|b|NULL").
    QStringList dump(const QString& table, const QString& orderBy = QStringLiteral("rowid"));
    QStringList columns(const QString& table);
    QString scalar(const QString& sql, const QVariantList& binds = {});
    // One statement on a connection of its own; the test fails when it does.
    void exec(const QString& sql, const QVariantList& binds = {});

    // The tables in their first form with a little of a user's data, as written before step 1.
    void writeFirstFormDatabase();

    std::unique_ptr<DBConnection> m_connection;
    std::unique_ptr<FakeStartupHost> m_host;
    std::unique_ptr<DBversionChain> m_chain;
    std::unique_ptr<QObject> m_observer;
    std::unique_ptr<QTemporaryDir> m_otherRoot;
};
