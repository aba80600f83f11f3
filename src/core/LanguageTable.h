#pragma once

#include <QString>

// The sixteen interface languages: the index is what "Language" stores, the code what
// "AppleLanguages" receives; the title and the detail line are fixed texts, never localized.
class LanguageTable
{
public:
    struct Language
    {
        const char* code;
        const char* title;
        const char* detail;
    };
    static constexpr int kCount = 16;

    static const Language& at(int index); // an index out of range gives English
    // The index of a code by exact text equality; any other text ("pt-BR", "de-DE") gives 0.
    static int indexOfCode(const QString& code);
};
