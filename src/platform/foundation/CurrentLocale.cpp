/*
 * Reads the user's region and preferred languages from the environment, unless a test has set an
 * override. The three overrides share one mutex-guarded state and are independent of each other.
 * Without an override nothing is cached: a call reads the environment or the system time zone
 * again. Identifier, country, separator and first weekday derive from locale(), so a single locale
 * override changes them together.
 */
#include "platform/foundation/CurrentLocale.h"

#include <QMutex>

namespace platform {
namespace {

struct LocaleState
{
    QMutex mutex;
    std::optional<QLocale> locale;
    std::optional<QTimeZone> zone;
    std::optional<QStringList> languages;
};

LocaleState& state()
{
    // Never deleted, so it stays usable while other statics are destroyed at exit.
    static LocaleState* s = new LocaleState;
    return *s;
}

// A variable that is set but empty counts as unset, so the search goes on to the next name.
QString firstNonEmptyEnv(std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        const QString v = qEnvironmentVariable(name);
        if (!v.isEmpty())
            return v;
    }
    return {};
}

} // namespace

QLocale CurrentLocale::locale()
{
    {
        // The inner block releases the lock before the environment is read.
        LocaleState& s = state();
        QMutexLocker lock(&s.mutex);
        if (s.locale)
            return *s.locale;
    }
    const QString name = firstNonEmptyEnv({"LC_ALL", "LC_NUMERIC", "LANG"});
    // The C and POSIX locales name no region, so they are given US English formats.
    if (name.isEmpty() || name == "C" || name.startsWith("C.") || name == "POSIX")
        return QLocale(QLocale::English, QLocale::UnitedStates);
    // Drops the encoding and the modifier: "de_DE.UTF-8@euro" becomes "de_DE".
    QString tag = name.section('.', 0, 0).section('@', 0, 0);
    return QLocale(tag);
}

QString CurrentLocale::identifier() { return locale().name(); }

QString CurrentLocale::countryCode()
{
    const QLocale l = locale();
    if (l.territory() == QLocale::AnyTerritory)
        return {};
    return QLocale::territoryToCode(l.territory());
}

QChar CurrentLocale::decimalSeparator()
{
    const QString sep = locale().decimalPoint();
    return sep.isEmpty() ? QChar('.') : sep.at(0);
}

Qt::DayOfWeek CurrentLocale::firstDayOfWeek() { return locale().firstDayOfWeek(); }

QTimeZone CurrentLocale::timeZone()
{
    {
        LocaleState& s = state();
        QMutexLocker lock(&s.mutex);
        if (s.zone)
            return *s.zone;
    }
    return QTimeZone::systemTimeZone();
}

// Turns a POSIX name or a language tag into one spelling. The language goes to lower case,
// four-letter parts are written as scripts and other parts in upper case: "pt_br.UTF-8" gives
// "pt-BR" and "sr-latn-rs" gives "sr-Latn-RS".
QString CurrentLocale::platformLanguageTag(const QString& posixOrBcp47)
{
    QString tag = posixOrBcp47.section('.', 0, 0).section('@', 0, 0);
    tag.replace('_', '-');
    if (tag.isEmpty() || tag == "C" || tag == "POSIX")
        return QStringLiteral("en");
    QStringList parts = tag.split('-', Qt::SkipEmptyParts);
    parts[0] = parts[0].toLower();
    for (int i = 1; i < parts.size(); ++i) {
        if (parts[i].size() == 4)
            parts[i] = parts[i].left(1).toUpper() + parts[i].mid(1).toLower();
        else
            parts[i] = parts[i].toUpper();
    }
    // Chinese is named by its script on the platform.
    if (parts[0] == "zh" && (parts.size() < 2 || parts[1].size() != 4)) {
        // Reached only when no four-letter script follows the language: "zh_HK" gives
        // "zh-Hant-HK", while plain "zh" gives "zh-Hans".
        const QString region = parts.size() > 1 ? parts[1] : QString();
        const bool traditional = region == "TW" || region == "HK" || region == "MO";
        parts.insert(1, traditional ? QStringLiteral("Hant") : QStringLiteral("Hans"));
    }
    return parts.join('-');
}

QStringList CurrentLocale::systemPreferredLanguages()
{
    {
        LocaleState& s = state();
        QMutexLocker lock(&s.mutex);
        if (s.languages)
            return *s.languages;
    }
    QStringList result;
    const QString language = qEnvironmentVariable("LANGUAGE");
    if (!language.isEmpty()) {
        for (const QString& entry : language.split(':', Qt::SkipEmptyParts))
            result << platformLanguageTag(entry);
    } else {
        const QString name = firstNonEmptyEnv({"LC_ALL", "LC_MESSAGES", "LANG"});
        result << platformLanguageTag(name);
    }
    // Different entries can end in the same tag, as "de_DE" and "de_DE.UTF-8" do; the first one
    // keeps its place in the order.
    result.removeDuplicates();
    // A LANGUAGE made only of colons yields no entries, yet callers still get one language.
    if (result.isEmpty())
        result << QStringLiteral("en");
    return result;
}

void CurrentLocale::setLocaleForTesting(const std::optional<QLocale>& locale)
{
    LocaleState& s = state();
    QMutexLocker lock(&s.mutex);
    s.locale = locale;
}

void CurrentLocale::setTimeZoneForTesting(const std::optional<QTimeZone>& zone)
{
    LocaleState& s = state();
    QMutexLocker lock(&s.mutex);
    s.zone = zone;
}

void CurrentLocale::setSystemPreferredLanguagesForTesting(const std::optional<QStringList>& languages)
{
    LocaleState& s = state();
    QMutexLocker lock(&s.mutex);
    s.languages = languages;
}

} // namespace platform
