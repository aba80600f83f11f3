#pragma once

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace platform {

// The user's region (numbers, country, first weekday, time zone) and the system's preferred
// languages. The region is not the interface language: a German interface on an en_US system
// still writes "72.5".
class CurrentLocale
{
public:
    static QLocale locale();         // region formats: LC_ALL, LC_NUMERIC, LANG
    static QString identifier();     // "en_US"
    static QString countryCode();    // "US"; empty when the region has no country
    static QChar decimalSeparator(); // '.' or ','
    static Qt::DayOfWeek firstDayOfWeek();

    static QTimeZone timeZone();     // the system time zone; follows $TZ

    // The system's preferred languages in the platform's tag form: "en", "pt-BR", "zh-Hans".
    // From $LANGUAGE, else $LC_ALL, $LC_MESSAGES, $LANG; "en" when none is set.
    static QStringList systemPreferredLanguages();
    static QString platformLanguageTag(const QString& posixOrBcp47);

    static void setLocaleForTesting(const std::optional<QLocale>& locale);
    static void setTimeZoneForTesting(const std::optional<QTimeZone>& zone);
    static void setSystemPreferredLanguagesForTesting(const std::optional<QStringList>& languages);
};

} // namespace platform
