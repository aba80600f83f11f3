/*
 * Registers the newest instance as the current one and guards the date, which two threads use,
 * with a mutex.
 */
#include "core/RunState.h"

namespace {

RunState*& currentState()
{
    static RunState* state = nullptr;
    return state;
}

} // namespace

RunState::RunState() { currentState() = this; }

RunState::~RunState()
{
    // An older instance that goes away later leaves its successor registered.
    if (currentState() == this)
        currentState() = nullptr;
}

RunState* RunState::current() { return currentState(); }

QDateTime RunState::myDate() const
{
    QMutexLocker lock(&m_dateMutex);
    return m_myDate;
}

void RunState::setMyDate(const QDateTime& localWallClockDate)
{
    QMutexLocker lock(&m_dateMutex);
    m_myDate = localWallClockDate;
}
