/*
 * Starts a thread when a call is posted to an idle queue and lets it end once the calls run out;
 * the mutex guards both the deque and m_running.
 */
#include "platform/services/SerialQueue.h"

#include "platform/foundation/Dispatch.h"

namespace platform {
namespace {

thread_local const SerialQueue* t_currentQueue = nullptr;

} // namespace

SerialQueue::SerialQueue(QString name)
    : m_name(std::move(name))
{
}

void SerialQueue::post(std::function<void()> call)
{
    QMutexLocker lock(&m_mutex);
    m_calls.push_back(std::move(call));
    if (m_running)
        return;
    m_running = true;
    Dispatch::toNewThread([this] { drain(); }, m_name);
}

bool SerialQueue::isCurrent() const { return t_currentQueue == this; }

void SerialQueue::drain()
{
    t_currentQueue = this;
    while (true) {
        std::function<void()> call;
        {
            QMutexLocker lock(&m_mutex);
            if (m_calls.empty()) {
                // Cleared under the lock that found the deque empty, so a concurrent post starts a
                // new thread instead of being stranded.
                m_running = false;
                break;
            }
            call = std::move(m_calls.front());
            m_calls.pop_front();
        }
        // Runs unlocked, so a call may itself post here.
        call();
    }
    t_currentQueue = nullptr;
}

} // namespace platform
