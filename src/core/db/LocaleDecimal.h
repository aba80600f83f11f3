#pragma once

#include <QString>

#include <optional>

// Decimal numbers as the database keeps them: written with the current region's separator
// (LocaleDecimalText), read with either "." or ",".
class LocaleDecimal
{
public:
    // Up to maxDecimals places, trailing zeros dropped: 72.5 -> "72.5" (en_US) or "72,5" (de_DE).
    static QString text(double value, int maxDecimals = 2);
    // A point always, as values taken from the health store are written.
    static QString pointText(double value, int maxDecimals = 2);

    // Lenient: "1,5" and "1.5" are 1.5; an empty or non-numeric text is 0.
    static double value(const QString& text);
    // Strict: one number with at most one separator (". " or ","), optional sign; nothing otherwise.
    static std::optional<double> parse(const QString& text);
};
