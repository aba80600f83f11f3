#pragma once

#include "platform/ui/table/TableViewController.h"

// The list of installable extras, the root of the Extras tab. For now its title over an empty
// plain table; the training plans' list takes its place.
class ExtrasViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit ExtrasViewController(QObject* owner = nullptr);
};
