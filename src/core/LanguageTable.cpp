/*
 * Translates between a language's index and its code over a fixed array; both lookups fall back to
 * entry 0, English, so neither reports a failure.
 */
#include "core/LanguageTable.h"

namespace {

// An entry's position is the value that gets stored, so reordering or inserting in the middle
// would change what saved indexes mean. Fewer entries than kCount would compile but leave null
// pointers at the end.
constexpr LanguageTable::Language kLanguages[LanguageTable::kCount] = {
    {"en", "English", "Exercise name and description in english"},
    {"de", "Deutsch", "Übungsnamen und Beschreibungen auf Deutsch"},
    {"ru", "Русский", "Названия и описания упражнений на русском"},
    {"fr", "Français", "Nom de l'exercice et la description en français"},
    {"es", "Español", "Ejercicio nombre y la descripción en español"},
    {"pt", "Português", "Nome do exercício e descrição em português"},
    {"tr", "Türkçe", "Egzersiz adları ve Türkçe tarifleri"},
    {"it", "Italiano", "Il nome degli esercizi e la loro descrizione sono in italiano"},
    {"nl", "Nederlands", "Naam van de oefening en beschrijving in het Engels"},
    {"ja", "日本語", "日本語のエクササイズの名前と説明"},
    {"zh-Hans", "简体中文", "健身动作名称和中文描述"},
    {"zh-Hant", "繁體中文", "健身動作名稱和中文描述"},
    {"ar", "العربية", "أسماء وأوصاف الممارسة في اللغة الإنجليزي"},
    {"he", "עברית", "שם והתיואר תרגיל באנגלית"},
    {"pl", "Polski", "Nazwa ćwiczenia i opis w języku angielskim"},
    {"el", "Eλληνικά", "Ονόματα ασκήσεων και περιγραφές στα Αγγλικά"},
};

} // namespace

const LanguageTable::Language& LanguageTable::at(int index)
{
    return kLanguages[index >= 0 && index < kCount ? index : 0];
}

// Case counts: "ja" gives 9, "JA" gives 0. A result of 0 means either "en" or no match.
int LanguageTable::indexOfCode(const QString& code)
{
    for (int i = 0; i < kCount; ++i) {
        if (code == QLatin1String(kLanguages[i].code))
            return i;
    }
    return 0;
}
