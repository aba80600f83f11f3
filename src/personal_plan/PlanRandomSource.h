#pragma once

#include <QList>

// The random numbers from which a new personal plan draws its picks: the system's source, or in
// tests a fixed sequence (repeated from its start when it runs out).
class PlanRandomSource
{
public:
    static quint32 next();
    // An empty sequence gives the system's source again.
    static void setSequenceForTesting(const QList<quint32>& sequence);
};
