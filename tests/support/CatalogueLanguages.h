#pragma once

#include <QStringList>

namespace tolvane::test {

// The languages whose default table carries the built-in exercises' names and descriptions, beside
// English. The other languages of the language screen get the English texts.
inline const QStringList& catalogueLanguages()
{
    static const QStringList languages {"de", "ru", "fr", "es", "pt", "tr", "it", "ja", "zh-Hans", "zh-Hant"};
    return languages;
}

} // namespace tolvane::test
