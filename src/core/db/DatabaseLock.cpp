#include "core/db/DatabaseLock.h"

DatabaseLock& DatabaseLock::instance()
{
    static DatabaseLock* lock = new DatabaseLock;
    return *lock;
}

void DatabaseLock::acquire()
{
    std::unique_lock guard(m_mutex);
    const auto me = std::this_thread::get_id();
    if (m_depth > 0 && m_owner == me) {
        ++m_depth;
        return;
    }
    m_free.wait(guard, [&] { return m_depth == 0; });
    m_owner = me;
    m_depth = 1;
}

void DatabaseLock::release()
{
    std::unique_lock guard(m_mutex);
    if (m_depth == 0 || m_owner != std::this_thread::get_id())
        return;
    if (--m_depth == 0) {
        m_owner = {};
        guard.unlock();
        m_free.notify_all();
    }
}

bool DatabaseLock::heldByCurrentThread() const
{
    std::lock_guard guard(m_mutex);
    return m_depth > 0 && m_owner == std::this_thread::get_id();
}

int DatabaseLock::depth() const
{
    std::lock_guard guard(m_mutex);
    return m_depth;
}
