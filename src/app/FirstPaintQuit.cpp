#include "app/FirstPaintQuit.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>

namespace {

void reportPaintedAt()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(stderr, "first painted root at %.6f\n", std::chrono::duration<double>(now).count());
}

} // namespace

bool FirstPaintQuit::isWanted() { return !qEnvironmentVariableIsEmpty("TOLVANE_QUIT_AFTER_FIRST_PAINT"); }

FirstPaintQuit::FirstPaintQuit(QWidget* window, std::function<bool()> rootIsShown, QObject* parent)
    : QObject(parent)
    , m_window(window)
    , m_rootIsShown(std::move(rootIsShown))
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstPaintQuit::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_quitting && event->type() == QEvent::Paint && m_rootIsShown()) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == m_window || m_window->isAncestorOf(widget))) {
            m_quitting = true;
            // Queued: the paint and the flush to the screen that follows it finish first. The time
            // is the wall clock's, so the benchmark can take it against its own start of the process.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    reportPaintedAt();
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}
