#pragma once

#include <QString>

// How a stored set duration is shown: "%@ %@ %@" of the hours, minutes and seconds parts, each
// "<number> <unit>" or empty when it is zero (an empty part keeps its blank); nothing for no
// duration or a text that is not a duration.
class SetDurationText
{
public:
    static QString fromStored(const QString& storedDuration);
};
