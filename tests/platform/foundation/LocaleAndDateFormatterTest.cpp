/*
 * Checks how system locale names become language tags, how regional settings stay apart from the
 * interface language, and how dates are formatted and parsed. Locale and zone are set explicitly
 * on each formatter that handles a date, so the results do not depend on the machine. The locale
 * overrides are shared state and are taken back by the test that sets them.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/DateFormatter.h"

using namespace platform;

TEST(CurrentLocale, PlatformLanguageTags)
{
    // The encoding and the "@" modifier are dropped. Chinese gains a script derived from its
    // region, Hans for CN and Hant for TW, while a script already given is kept; "C" names no
    // language and falls back to English.
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"en_US.UTF-8", "en-US"}, {"pt_BR", "pt-BR"}, {"de", "de"},         {"zh_CN.UTF-8", "zh-Hans-CN"},
        {"zh_TW", "zh-Hant-TW"},  {"zh-Hant", "zh-Hant"}, {"C", "en"},      {"sr_RS@latin", "sr-RS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CurrentLocale::platformLanguageTag(c.in), c.out) << c.in;
}

TEST(CurrentLocale, RegionIsNotTheInterfaceLanguage)
{
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::English, QLocale::UnitedStates));
    // The language stays German while the locale changes from the United States to Germany, so the
    // separator and country can only be following the locale.
    CurrentLocale::setSystemPreferredLanguagesForTesting(QStringList {"de"});
    EXPECT_EQ(CurrentLocale::decimalSeparator(), '.');
    EXPECT_EQ(CurrentLocale::countryCode(), "US");
    CurrentLocale::setLocaleForTesting(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(CurrentLocale::decimalSeparator(), ',');
    EXPECT_EQ(CurrentLocale::countryCode(), "DE");
    EXPECT_EQ(CurrentLocale::firstDayOfWeek(), Qt::Monday);
    // An empty optional removes each override; otherwise later tests in the same process would
    // inherit it.
    CurrentLocale::setLocaleForTesting(std::nullopt);
    CurrentLocale::setSystemPreferredLanguagesForTesting(std::nullopt);
}

TEST(DateFormatter, PatternsAndStylesInAZoneAndLocale)
{
    // 2026-03-29 00:30 UTC is 01:30 in Berlin (before the change) and a Sunday.
    const QDateTime moment(QDate(2026, 3, 29), QTime(0, 30), QTimeZone::utc());
    // Berlin changes its clocks at 01:00 UTC that day, half an hour after this moment, so the
    // offset is still +0100. The short weekday also depends on the locale: German has a full stop
    // where English has none.
    struct Case
    {
        const char* pattern;
        const char* locale;
        const char* zone;
        const char* expected;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss Z", "en_US_POSIX", "UTC", "2026-03-29 00:30:00 +0000"},
        {"yyyy-MM-dd HH:mm:ss Z", "en_US_POSIX", "Europe/Berlin", "2026-03-29 01:30:00 +0100"},
        {"E", "en_US", "Europe/Berlin", "Sun"},
        {"E", "de_DE", "Europe/Berlin", "So."},
        {"LLLL", "de_DE", "Europe/Berlin", "März"},
        {"LLLL yyyy", "en_US", "Pacific/Chatham", "March 2026"},
        {"d. MMMM", "fr_FR", "Asia/Kolkata", "29. mars"},
    };
    for (const Case& c : cases) {
        DateFormatter f(c.pattern);
        f.setLocaleIdentifier(c.locale);
        f.setTimeZone(QTimeZone(c.zone));
        EXPECT_EQ(f.stringFromDate(moment), QString::fromUtf8(c.expected)) << c.pattern << " " << c.locale;
    }

    // With no pattern given, the date and time styles decide the output, and a time style left
    // unset adds nothing to the date.
    DateFormatter medium;
    medium.setLocaleIdentifier("en_US");
    medium.setTimeZone(QTimeZone::utc());
    medium.setDateStyle(DateFormatter::Style::Medium);
    EXPECT_EQ(medium.stringFromDate(moment), "Mar 29, 2026");
    medium.setTimeStyle(DateFormatter::Style::Short);
    // Only the beginning is compared, which leaves the joining text and the form of the time open.
    EXPECT_TRUE(medium.stringFromDate(moment).startsWith("Mar 29, 2026")) << medium.stringFromDate(moment).toStdString();
    medium.setLocaleIdentifier("de_DE");
    // Switching the time off again must bring back the date alone, now in the German order.
    medium.setTimeStyle(DateFormatter::Style::None);
    EXPECT_EQ(medium.stringFromDate(moment), "29.03.2026");
}

TEST(DateFormatter, ParsesStrictlyAndRoundTrips)
{
    DateFormatter f("yyyy-MM-dd HH:mm:ss Z");
    f.setLocaleIdentifier("en_US_POSIX");
    f.setTimeZone(QTimeZone::utc());
    const QDateTime parsed = f.dateFromString("2026-12-21 18:30:00 +0000");
    EXPECT_EQ(parsed, QDateTime(QDate(2026, 12, 21), QTime(18, 30), QTimeZone::utc()));
    EXPECT_EQ(f.stringFromDate(parsed), "2026-12-21 18:30:00 +0000");
    // Text that lacks part of the pattern is refused, not filled in with defaults. Month 13 and
    // day 41 are refused as well, not carried over into the next year.
    EXPECT_FALSE(f.dateFromString("2026-12-21").isValid());
    EXPECT_FALSE(f.dateFromString("2026-13-41 18:30:00 +0000").isValid());
    EXPECT_FALSE(f.dateFromString("").isValid());
}

TEST(DateFormatter, LocalisedNames)
{
    // Both lists count from zero, so 2 is March, and the weekdays begin with Sunday. An index past
    // the end would give an empty string and fail the comparison without crashing.
    EXPECT_EQ(DateFormatter::standaloneMonthNames("de_DE").value(2), QString::fromUtf8("März"));
    EXPECT_EQ(DateFormatter::shortWeekdaySymbols("en_US").value(0), "Sun");
}
