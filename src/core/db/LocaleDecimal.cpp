#include "core/db/LocaleDecimal.h"

#include "platform/foundation/CurrentLocale.h"

#include <cmath>

QString LocaleDecimal::pointText(double value, int maxDecimals)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString s = QString::number(value, 'f', std::max(0, maxDecimals));
    if (s.contains('.')) {
        while (s.endsWith('0'))
            s.chop(1);
        if (s.endsWith('.'))
            s.chop(1);
    }
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    return s;
}

QString LocaleDecimal::text(double value, int maxDecimals)
{
    QString s = pointText(value, maxDecimals);
    const QChar separator = platform::CurrentLocale::decimalSeparator();
    if (separator != '.')
        s.replace('.', separator);
    return s;
}

std::optional<double> LocaleDecimal::parse(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int separators = 0;
    int digits = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '.' || c == ',') {
            ++separators;
        } else if (c.isDigit() && c.unicode() < 128) {
            ++digits;
        } else if ((c == '-' || c == '+') && i == 0) {
            // a leading sign
        } else {
            return std::nullopt;
        }
    }
    if (separators > 1 || digits == 0)
        return std::nullopt;
    t.replace(',', '.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double LocaleDecimal::value(const QString& text)
{
    if (auto v = parse(text))
        return *v;
    // The leading number of an odd text ("12 kg"), else 0.
    QString t = text.trimmed();
    t.replace(',', '.');
    int end = 0;
    if (end < t.size() && (t[end] == '-' || t[end] == '+'))
        ++end;
    bool dot = false;
    while (end < t.size() && (t[end].isDigit() || (!dot && t[end] == '.'))) {
        dot = dot || t[end] == '.';
        ++end;
    }
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}
