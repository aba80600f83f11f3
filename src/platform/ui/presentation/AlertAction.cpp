/*
 * Keeps the button's title, style and handler; setEnabled() emits changed() even for an unchanged
 * value, and run() without a handler does nothing.
 */
#include "platform/ui/presentation/AlertAction.h"

namespace platform {

AlertAction::AlertAction(const QString& title, AlertActionStyle style, Handler handler, QObject* owner)
    : QObject(owner)
    , m_title(title)
    , m_style(style)
    , m_handler(std::move(handler))
{
}

void AlertAction::setEnabled(bool enabled)
{
    m_enabled = enabled;
    emit changed();
}

void AlertAction::run()
{
    if (m_handler)
        m_handler(this);
}

} // namespace platform
