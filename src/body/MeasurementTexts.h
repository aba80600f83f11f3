#pragma once

#include "core/db/MeasurementColumn.h"

#include <QDateTime>
#include <QString>

// The body tracker's texts around stored values: the unit shown after a value, a value and a date
// as the lists show them, and the notification that announces a changed entry.
class MeasurementTexts
{
public:
    static const QString kTrackerNewDataEntered; // "TrackerNewDataEntered"

    // MeasurementUnitText: the localized "UnitWeight" for the weight, "%" for body fat, the
    // localized "UnitHeight" for every other column. Stored numbers are never converted.
    static QString unitText(MeasurementColumn column);
    // A stored value for a list: a number gets the region's decimal separator; any other text
    // (from an imported file) stays as stored.
    static QString listValue(const QString& stored);
    // The true moment written in GMT in the stored form, "yyyy-MM-dd HH:mm:ss +0000" (UtcDateText).
    static QString utcDateText(const QDateTime& moment);
    // A stored date text as a list row shows it, in GMT: "E, medium" on a phone, the full date
    // style on a tablet; a text that reads as no date stays as stored.
    static QString listDate(const QString& stored);
    // "%@, %@" of the weekday abbreviation and the medium date style of a moment, in GMT.
    static QString weekdayAndMediumDate(const QDateTime& moment);
};
