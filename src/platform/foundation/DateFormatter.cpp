/*
 * Formats and parses dates through an ICU format handle that is built on first use. Setters and
 * assignment only store settings and drop the handle; the next conversion calls ensure(), which
 * opens a new one from the current settings. A non-empty pattern takes precedence over the styles.
 * ICU failures surface as empty strings, invalid dates or empty lists. The static name lists open
 * a handle of their own and close it before returning.
 */
#include "platform/foundation/DateFormatter.h"

#include "platform/foundation/CurrentLocale.h"

#include <unicode/ucal.h>
#include <unicode/udat.h>
#include <unicode/ustring.h>

#include <mutex>
#include <vector>

namespace platform {
namespace {

UDateFormatStyle icuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::None:
        return UDAT_NONE;
    case DateFormatter::Style::Short:
        return UDAT_SHORT;
    case DateFormatter::Style::Medium:
        return UDAT_MEDIUM;
    case DateFormatter::Style::Long:
        return UDAT_LONG;
    case DateFormatter::Style::Full:
        return UDAT_FULL;
    }
    return UDAT_NONE;
}

const UChar* uchars(const QString& s) { return reinterpret_cast<const UChar*>(s.utf16()); }

// On overflow ICU returns the full length it needs, so a second call with that size plus one for
// the terminator succeeds. Any other failure gives an empty string.
QString symbol(UDateFormat* fmt, UDateFormatSymbolType type, int index)
{
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> buffer(64);
    int32_t len = udat_getSymbols(fmt, type, index, buffer.data(), int32_t(buffer.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        buffer.resize(size_t(len) + 1);
        len = udat_getSymbols(fmt, type, index, buffer.data(), int32_t(buffer.size()), &status);
    }
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar*>(buffer.data()), len);
}

// ICU makes every format with its default time zone before it takes the zone it was given, and
// finds that default from the host: where /etc/localtime is a copy rather than a link, by reading
// and comparing every file of the zone folder (about 1,400 opened files). The platform's zone is
// the one the program means anyway, so ICU gets it as its default, once, before the first format.
void giveICUThePlatformZone()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const QTimeZone zone = CurrentLocale::timeZone();
        if (!zone.isValid())
            return;
        // Runs once per process, so a zone changed later does not reach ICU's default. Formatters
        // are unaffected, because ensure() passes their own zone explicitly.
        const QString id = QString::fromLatin1(zone.id());
        UChar canonical[128];
        UBool known = false;
        UErrorCode status = U_ZERO_ERROR;
        // Called for its verdict only; the canonical name is not used. ICU sets the flag for zone
        // names from its own data, so a custom offset name does not become the default.
        ucal_getCanonicalTimeZoneID(uchars(id), int32_t(id.size()), canonical, 128, &known, &status);
        if (U_FAILURE(status) || !known)
            return; // left to ICU's own detection
        ucal_setDefaultTimeZone(uchars(id), &status);
    });
}

} // namespace

// Owns the ICU handle and closes it, so resetting m_impl is enough to release it. Defined here,
// which keeps the ICU types out of the header.
struct DateFormatter::Impl
{
    UDateFormat* format = nullptr;
    ~Impl()
    {
        if (format)
            udat_close(format);
    }
};

DateFormatter::DateFormatter()
    : m_locale(CurrentLocale::identifier())
    , m_zone(CurrentLocale::timeZone())
{
}

DateFormatter::DateFormatter(const QString& pattern)
    : DateFormatter()
{
    m_pattern = pattern;
}

// Must stand after Impl is complete, since destroying the unique_ptr needs its full type.
DateFormatter::~DateFormatter() = default;

// Copies the settings but not the handle; the copy opens its own on first use, so no handle is
// closed twice.
DateFormatter::DateFormatter(const DateFormatter& other)
    : m_pattern(other.m_pattern)
    , m_dateStyle(other.m_dateStyle)
    , m_timeStyle(other.m_timeStyle)
    , m_locale(other.m_locale)
    , m_zone(other.m_zone)
{
}

DateFormatter& DateFormatter::operator=(const DateFormatter& other)
{
    if (this != &other) {
        m_pattern = other.m_pattern;
        m_dateStyle = other.m_dateStyle;
        m_timeStyle = other.m_timeStyle;
        m_locale = other.m_locale;
        m_zone = other.m_zone;
        invalidate();
    }
    return *this;
}

// Any setting built into the handle must be followed by this call, or conversions would go on
// using the old one.
void DateFormatter::invalidate() { m_impl.reset(); }

void DateFormatter::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    m_dateStyle = m_timeStyle = Style::None;
    invalidate();
}

// The pattern has to go, because ensure() would prefer it and ignore the style. The time style is
// kept, so both styles can be set one after the other.
void DateFormatter::setDateStyle(Style style)
{
    m_dateStyle = style;
    m_pattern.clear();
    invalidate();
}

void DateFormatter::setTimeStyle(Style style)
{
    m_timeStyle = style;
    m_pattern.clear();
    invalidate();
}

void DateFormatter::setLocaleIdentifier(const QString& identifier)
{
    m_locale = identifier;
    invalidate();
}

void DateFormatter::setTimeZone(const QTimeZone& zone)
{
    m_zone = zone;
    invalidate();
}

void DateFormatter::ensure() const
{
    if (m_impl)
        return;
    // Set before the handle is opened, so a failed open is remembered as a null format and not
    // tried again until a setter calls invalidate().
    m_impl = std::make_unique<Impl>();
    giveICUThePlatformZone();
    const QByteArray locale = m_locale.toLatin1();
    const QString zone = QString::fromLatin1(m_zone.isValid() ? m_zone.id() : QByteArray("UTC"));
    UErrorCode status = U_ZERO_ERROR;
    if (!m_pattern.isEmpty()) {
        // ICU reads the pattern argument only when UDAT_PATTERN is passed as the style.
        m_impl->format = udat_open(UDAT_PATTERN, UDAT_PATTERN, locale.constData(), uchars(zone), int32_t(zone.size()),
                                   uchars(m_pattern), int32_t(m_pattern.size()), &status);
    } else {
        // ICU takes the time style first, then the date style; both have the same type, so the
        // compiler would not notice a swap.
        m_impl->format = udat_open(icuStyle(m_timeStyle), icuStyle(m_dateStyle), locale.constData(), uchars(zone),
                                   int32_t(zone.size()), nullptr, 0, &status);
    }
    if (U_FAILURE(status)) {
        if (m_impl->format)
            udat_close(m_impl->format);
        m_impl->format = nullptr;
        return;
    }
    // Strict parsing rejects impossible dates: "2026-02-30" fails where lenient parsing would roll
    // it over to 2 March.
    udat_setLenient(m_impl->format, false);
}

QString DateFormatter::stringFromDate(const QDateTime& date) const
{
    if (!date.isValid())
        return {};
    ensure();
    if (!m_impl->format)
        return {};
    const UDate when = UDate(date.toMSecsSinceEpoch());
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> buffer(128);
    int32_t len = udat_format(m_impl->format, when, buffer.data(), int32_t(buffer.size()), nullptr, &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        // A text of 200 units overflows the 128 of the first try; len is then 200 and the buffer
        // grows to 201.
        buffer.resize(size_t(len) + 1);
        len = udat_format(m_impl->format, when, buffer.data(), int32_t(buffer.size()), nullptr, &status);
    }
    if (U_FAILURE(status))
        return {};
    return QString(reinterpret_cast<const QChar*>(buffer.data()), len);
}

QDateTime DateFormatter::dateFromString(const QString& text) const
{
    ensure();
    if (!m_impl->format || text.isEmpty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    int32_t position = 0;
    const UDate when = udat_parse(m_impl->format, uchars(text), int32_t(text.size()), &position, &status);
    // ICU accepts a matching beginning and reports where it stopped. With "yyyy-MM-dd",
    // "2026-03-02x" stops at 10 of 11 units and is refused.
    if (U_FAILURE(status) || position != text.size())
        return {};
    // Text without a zone is read in m_zone, but the result is expressed in UTC: midnight on 2
    // March in a zone one hour ahead comes back as 23:00 on 1 March.
    return QDateTime::fromMSecsSinceEpoch(qint64(when), QTimeZone::utc());
}

// Standalone forms matter in languages that inflect the month inside a date, such as Russian or
// Polish. January is at index 0. A name that cannot be read leaves an empty entry, so the later
// months keep their positions.
QStringList DateFormatter::standaloneMonthNames(const QString& localeIdentifier)
{
    giveICUThePlatformZone();
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeIdentifier.toLatin1();
    UDateFormat* fmt = udat_open(UDAT_DEFAULT, UDAT_DEFAULT, locale.constData(), nullptr, 0, nullptr, 0, &status);
    QStringList names;
    if (U_SUCCESS(status)) {
        for (int i = 0; i < 12; ++i)
            names << symbol(fmt, UDAT_STANDALONE_MONTHS, i);
    }
    if (fmt)
        udat_close(fmt);
    return names;
}

// The list starts at 0 while ICU counts from 1, so Sunday is at 0 and Saturday at 6. Qt's Monday =
// 1 to Sunday = 7 maps to an index by day % 7.
QStringList DateFormatter::shortWeekdaySymbols(const QString& localeIdentifier)
{
    giveICUThePlatformZone();
    UErrorCode status = U_ZERO_ERROR;
    const QByteArray locale = localeIdentifier.toLatin1();
    UDateFormat* fmt = udat_open(UDAT_DEFAULT, UDAT_DEFAULT, locale.constData(), nullptr, 0, nullptr, 0, &status);
    QStringList names;
    if (U_SUCCESS(status)) {
        // ICU numbers weekdays from 1 (Sunday).
        for (int i = 1; i <= 7; ++i)
            names << symbol(fmt, UDAT_SHORT_WEEKDAYS, i);
    }
    if (fmt)
        udat_close(fmt);
    return names;
}

} // namespace platform
