/*
 * Ties posted calls to a private QObject that lives as long as the owner, so a call is skipped
 * once that object is gone.
 */
#include "core/MainThreadCalls.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Scheduler.h"

#include <QPointer>

MainThreadCalls::MainThreadCalls()
    : m_context(std::make_unique<QObject>())
{
}

MainThreadCalls::~MainThreadCalls() = default;

void MainThreadCalls::post(std::function<void()> call) const
{
    platform::Dispatch::toMain([guard = QPointer<QObject>(m_context.get()), call = std::move(call)] {
        if (guard)
            call();
    });
}

void MainThreadCalls::after(qint64 delayMSecs, std::function<void()> call) const
{
    QObject* context = m_context.get();
    // The raw pointer is used only behind post()'s guard, so the context is alive when the
    // scheduler receives it. The delay starts then, not when after() is called.
    post([context, delayMSecs, call = std::move(call)] { platform::Scheduler::main().after(delayMSecs, context, call); });
}
