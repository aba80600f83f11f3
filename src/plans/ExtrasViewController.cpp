#include "plans/ExtrasViewController.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

ExtrasViewController::ExtrasViewController(QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
    setTitle(uiText("Extras", "Extras"));
}
