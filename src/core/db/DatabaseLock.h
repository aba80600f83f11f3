#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

// The one process-wide lock that keeps database operations from overlapping. Re-entrant for the
// thread that holds it: start-up opens a second connection inside its own open span.
class DatabaseLock
{
public:
    static DatabaseLock& instance();

    void acquire();
    void release();          // only by the holding thread; ignored otherwise
    bool heldByCurrentThread() const;
    int depth() const;       // holds of the current holder

private:
    DatabaseLock() = default;

    mutable std::mutex m_mutex;
    std::condition_variable m_free;
    std::thread::id m_owner;
    int m_depth = 0;
};
