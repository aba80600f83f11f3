#pragma once

#include <QString>

#include <optional>

// The duration of a logged set as the log edit sheet's three wheels hold it: hours 00 to 23,
// minutes and seconds 00 to 59, written "HH:MM:SS". A stored text of any other form (an import, a
// stopwatch past a day) turns no wheel: its parts read as row 0.
struct LogEditDuration
{
    static constexpr int kHourRows = 24;
    static constexpr int kMinuteRows = 60;
    static constexpr int kSecondRows = 60;
    static constexpr int kComponents = 3;

    int rows[kComponents] = {0, 0, 0}; // hours, minutes, seconds

    // The wheels' rows of an "HH:MM:SS" text within the wheels' ranges; none for any other text.
    static std::optional<LogEditDuration> parse(const QString& text);
    static int rowsInComponent(int component);
    // "%02d" of a row: the wheel list's text.
    static QString partText(int row);

    QString text() const;
};
