#include "core/TextFormat.h"

#include <gtest/gtest.h>

TEST(TextFormatTest, FillsEachPlaceholderInTurnInOnePass)
{
    struct Case
    {
        const char* format;
        QStringList arguments;
        const char* expected;
    };
    const Case cases[] = {
        {"HST - %@", {"Preparation"}, "HST - Preparation"},
        {"%@: %@ + %@", {"Monday", "Shoulders", "Abdominals"}, "Monday: Shoulders + Abdominals"},
        {"%@ and %@", {"%@", "b"}, "%@ and b"},             // an argument's own "%@" is not filled again
        {"%@ %@ %@", {"a"}, "a %@ %@"},                     // a placeholder without an argument stays
        {"no placeholder", {"x"}, "no placeholder"},         // a spare argument is left out
        {"%d %s %1 %%@ 100%", {"x"}, "%d %s %1 %x 100%"},   // nothing else is interpreted
        {"", {"x"}, ""},
        {"%@%@", {"1", "2"}, "12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFormat::fill(QString::fromUtf8(c.format), c.arguments), QString::fromUtf8(c.expected)) << c.format;
}
