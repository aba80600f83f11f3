#pragma once

#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <vector>

namespace platform {

struct Notification
{
    QString name;
    const void* object = nullptr; // the sender, compared by identity only
    QVariantMap userInfo;
};

// Named notifications within the program. Observers belong to an owner and go away with it.
// A post reaches the observers synchronously, on the posting thread, as on the platform.
class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;

    static NotificationCenter& defaultCenter();

    // An empty name observes every notification; a non-null object only that sender's.
    void addObserver(QObject* owner, const QString& name, Handler handler, const void* object = nullptr);
    void removeObserver(QObject* owner, const QString& name = {});

    void post(const QString& name, const void* object = nullptr, const QVariantMap& userInfo = {});

    int observerCount(const QString& name) const;

private:
    NotificationCenter() = default;

    struct Entry
    {
        quint64 id;
        QPointer<QObject> owner;
        const QObject* ownerKey;
        QString name;
        const void* object;
        std::shared_ptr<Handler> handler;
    };

    mutable QMutex m_mutex;
    std::vector<Entry> m_entries;
    quint64 m_nextId = 1;
};

} // namespace platform
