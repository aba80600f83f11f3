#pragma once

#include <QObject>

#include <functional>
#include <memory>

// Calls on the main thread that are dropped when their owner has gone away first: background work
// hands its results over with post(), delays go through the platform scheduler with after().
// Create and destroy the owner on the main thread.
class MainThreadCalls
{
public:
    MainThreadCalls();
    ~MainThreadCalls();
    MainThreadCalls(const MainThreadCalls&) = delete;
    MainThreadCalls& operator=(const MainThreadCalls&) = delete;

    void post(std::function<void()> call) const;              // from any thread; never waits
    void after(qint64 delayMSecs, std::function<void()> call) const; // from any thread

private:
    std::unique_ptr<QObject> m_context;
};
