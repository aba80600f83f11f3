#include "body/WeightTrackerViewController.h"

WeightTrackerViewController::WeightTrackerViewController(platform::TableViewStyle, QObject* owner)
    : TableViewController(platform::TableViewStyle::Plain, owner)
{
}
