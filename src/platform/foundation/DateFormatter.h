#pragma once

#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <memory>

namespace platform {

// Dates as text with the platform's patterns ("yyyy-MM-dd HH:mm:ss Z", "E", "LLLL") or styles,
// in a given locale and time zone. ICU does the work: it speaks these patterns, Qt's formats do not.
// The default locale is the current region, the default time zone the system's.
class DateFormatter
{
public:
    enum class Style { None, Short, Medium, Long, Full };

    DateFormatter();
    explicit DateFormatter(const QString& pattern);
    ~DateFormatter();
    DateFormatter(const DateFormatter& other);
    DateFormatter& operator=(const DateFormatter& other);

    void setPattern(const QString& pattern); // clears the styles
    void setDateStyle(Style style);          // clears the pattern
    void setTimeStyle(Style style);          // clears the pattern
    void setLocaleIdentifier(const QString& identifier); // "de_DE", "en_US_POSIX"
    void setTimeZone(const QTimeZone& zone);

    QString pattern() const { return m_pattern; }
    QString localeIdentifier() const { return m_locale; }
    QTimeZone timeZone() const { return m_zone; }

    QString stringFromDate(const QDateTime& date) const;
    // Invalid when the text does not match (whole text, strict).
    QDateTime dateFromString(const QString& text) const;

    // Localised names, as the locale writes them standing alone ("January", "Mo").
    static QStringList standaloneMonthNames(const QString& localeIdentifier);
    static QStringList shortWeekdaySymbols(const QString& localeIdentifier); // Sunday first

private:
    struct Impl;
    void invalidate();
    void ensure() const;

    QString m_pattern;
    Style m_dateStyle = Style::None;
    Style m_timeStyle = Style::None;
    QString m_locale;
    QTimeZone m_zone;
    mutable std::unique_ptr<Impl> m_impl;
};

} // namespace platform
