#pragma once

#include <QString>
#include <QStringList>

// Table texts used as formats ("HST - %@", a translated "%@: %@ + %@"): each "%@" takes the next
// argument, in one pass, so an argument's own "%@" is never filled again. A "%@" without an argument
// stays as it is; nothing else in the text is interpreted (no printf-style conversions).
class TextFormat
{
public:
    static QString fill(const QString& format, const QStringList& arguments);
};
