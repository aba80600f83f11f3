#pragma once

#include "core/graph/ZVGraphController.h"

// The graph of one measurement's entries, opened from its list. For now the graph screen with the
// list's title over an empty graph; the measurement graph takes its place under this name.
class WeightTrackerGraphViewController : public ZVGraphController
{
    Q_OBJECT
public:
    explicit WeightTrackerGraphViewController(QObject* owner = nullptr);

protected:
    void viewDidLoad() override;
};
