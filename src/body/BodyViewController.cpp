#include "body/BodyViewController.h"

#include "platform/foundation/Bundle.h"

using platform::uiText;

BodyViewController::BodyViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Grouped, owner)
{
    setTitle(uiText("BodyStats", "Body Stats"));
}
