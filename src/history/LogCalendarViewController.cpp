#include "history/LogCalendarViewController.h"

#include "core/widgets/PatternBackground.h"
#include "platform/foundation/Bundle.h"

using platform::uiText;

LogCalendarViewController::LogCalendarViewController(bool sunday, QObject* owner)
    : ViewController(owner)
    , m_sunday(sunday)
{
    setTitle(uiText("LOGS", "Logs"));
}

void LogCalendarViewController::viewDidLoad()
{
    PatternBackground::apply(view());
}
