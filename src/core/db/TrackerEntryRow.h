#pragma once

#include <QString>

// One body-tracker entry of one column as the lists, the graph and the health-store export hold
// it: the TRACKER row's key as decimal text, its date text and the value text as stored.
struct TrackerEntryRow
{
    QString trackerId;
    QString date;
    QString value;

    bool operator==(const TrackerEntryRow& other) const = default;
};
