/*
 * Keeps observers in one list and calls the matching ones on the thread that posts. post() copies
 * the matching handlers under the mutex and calls them after releasing it, so a handler may itself
 * post, add or remove observers. An observer added during a post is not reached by that post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <algorithm>

namespace platform {

NotificationCenter& NotificationCenter::defaultCenter()
{
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(QObject* owner, const QString& name, Handler handler, const void* object)
{
    if (!owner || !handler)
        return;
    bool firstForOwner;
    {
        QMutexLocker lock(&m_mutex);
        firstForOwner = std::none_of(m_entries.begin(), m_entries.end(),
                                     [owner](const Entry& e) { return e.ownerKey == owner; });
        m_entries.push_back({m_nextId++, owner, owner, name, object, std::make_shared<Handler>(std::move(handler))});
    }
    if (firstForOwner) {
        // One connection per owner is enough, since it removes all of the owner's entries. By the
        // time destroyed is emitted the QPointer is already null, which is why entries are matched
        // by ownerKey.
        QObject::connect(owner, &QObject::destroyed, [this, owner] { removeObserver(owner); });
    }
}

void NotificationCenter::removeObserver(QObject* owner, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    std::erase_if(m_entries, [&](const Entry& e) {
        return e.ownerKey == owner && (name.isEmpty() || e.name == name);
    });
}

void NotificationCenter::post(const QString& name, const void* object, const QVariantMap& userInfo)
{
    std::vector<std::pair<quint64, std::shared_ptr<Handler>>> targets;
    {
        QMutexLocker lock(&m_mutex);
        for (const Entry& e : m_entries) {
            // An empty name or a null object in the entry matches everything; a post without a
            // sender reaches only entries that name none.
            if ((e.name.isEmpty() || e.name == name) && (!e.object || e.object == object) && e.owner)
                targets.emplace_back(e.id, e.handler);
        }
    }
    const Notification notification {name, object, userInfo};
    for (const auto& [id, handler] : targets) {
        // An observer removed by an earlier handler of this post is not called.
        bool stillThere;
        {
            QMutexLocker lock(&m_mutex);
            stillThere = std::any_of(m_entries.begin(), m_entries.end(),
                                     [id = id](const Entry& e) { return e.id == id && e.owner; });
        }
        // The shared pointer keeps the handler alive even if it removes its own entry while
        // running.
        if (stillThere)
            (*handler)(notification);
    }
}

int NotificationCenter::observerCount(const QString& name) const
{
    QMutexLocker lock(&m_mutex);
    return int(std::count_if(m_entries.begin(), m_entries.end(),
                             [&](const Entry& e) { return e.name == name && e.owner; }));
}

} // namespace platform
