#pragma once

#include <QMutex>
#include <QString>

#include <deque>
#include <functional>

namespace platform {

// Calls run one after another, in the order posted, on a thread of the queue's own (started through
// Dispatch when work arrives, ended when the queue runs dry, so Dispatch::settle() waits for it).
class SerialQueue
{
public:
    explicit SerialQueue(QString name);
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void post(std::function<void()> call);
    // True on the queue's thread while it runs one of the queue's calls.
    bool isCurrent() const;

private:
    void drain();

    const QString m_name;
    QMutex m_mutex;
    std::deque<std::function<void()>> m_calls;
    bool m_running = false;
};

} // namespace platform
