/*
 * Checks that the keys passed to uiText in the program's sources have an English text, that the
 * string tables in the language folders are well formed, and that some English texts read as
 * intended. The key check joins two helpers: the scanner turns sources into key uses, and
 * missingUiKeys() turns uses without a text into messages. Both are first tried on small samples,
 * so that an empty list of messages for the real sources can be relied on.
 */
#include "StringTableFile.h"
#include "UiKeyScanner.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/StringsFile.h"

#include <QDir>
#include <QFile>
#include <QHash>

using namespace tolvane::test;
using platform::Bundle;
using platform::StringsFile;

namespace {

const QString kResources = QStringLiteral(TOLVANE_SOURCE_DIR "/resources");
// Used only in messages; the table itself is loaded through kResources.
const QString kEnglishUi = QStringLiteral("resources/en.lproj/UI.strings");

// Keys whose text depends on where they are used: the English table must not hold them, so that each
// call's own English default shows (the catalogue-update alert has a message per update step).
// The unit keys: the units screen has defaults of its own ("st.", "Km.", "Mi.", "kJ"), every other
// screen shows the stored value itself.
const QStringList kCallSiteDefaultKeys = QStringList {"WarningExerciseUpdate"} + unitKeys();

// The messages for uiText keys of `sources` (file name -> text) that `table` lacks.
QStringList missingUiKeys(const std::vector<std::pair<QString, QString>>& sources, const QHash<QString, QString>& table)
{
    // Stays empty when all is well. Keys that keep their call sites' defaults are not reported, as
    // their absence from the table is intended.
    QStringList messages;
    for (const auto& [file, text] : sources)
        for (const UiKeyUse& use : uiKeyUses(text)) {
            // For such a use the key field holds the name of the argument, not a key, so looking
            // it up in the table would mean nothing.
            if (!use.literal)
                messages << QStringLiteral("%1:%2: uiText takes \"%3\", not a text literal, so its key cannot be checked")
                                .arg(file)
                                .arg(use.line)
                                .arg(use.key);
            else if (!table.contains(use.key) && !kCallSiteDefaultKeys.contains(use.key))
                messages << QStringLiteral("%1:%2: the key \"%3\" is missing from %4").arg(file).arg(use.line).arg(use.key, kEnglishUi);
        }
    return messages;
}

} // namespace

TEST(UiKeyScanner, FindsTheKeysOfEveryCallAndOnlyThose)
{
    struct Case
    {
        const char* source;
        std::vector<std::pair<QString, int>> keys; // key, line
        bool literal = true;
    } cases[] = {
        {R"~(label->setText(platform::uiText("Reps", "reps."));)~", {{"Reps", 1}}},
        {"x();\nauto t = uiText(\n    \"TransferAttention\",\n    \"Attention!\");", {{"TransferAttention", 3}}},
        {R"~(uiText("A\"B", "x") + uiText("Min", "Min."))~", {{"A\"B", 1}, {"Min", 1}}},
        {"// uiText(\"Commented\", \"x\")\n/* uiText(\"Block\",\n \"x\") */ uiText(\"Real\", \"y\")", {{"Real", 3}}},
        {R"~(QString s = "uiText(\"InAText\", \"x\")";)~", {}},
        {"QString uiText(const char* key, const char* defaultText);", {}},
        {"uiText(key, \"x\")", {{"key", 1}}, false},
    };
    for (const Case& c : cases) {
        const auto uses = uiKeyUses(QString::fromUtf8(c.source));
        // Has to be an ASSERT, because the loop below indexes both lists by the same position.
        ASSERT_EQ(uses.size(), c.keys.size()) << c.source;
        for (size_t i = 0; i < uses.size(); ++i) {
            EXPECT_EQ(uses[i].key, c.keys[i].first) << c.source;
            EXPECT_EQ(uses[i].line, c.keys[i].second) << c.source;
            EXPECT_EQ(uses[i].literal, c.literal) << c.source;
        }
    }
}

TEST(UiKeyCheck, NamesTheMissingKeyAndItsFile)
{
    const QHash<QString, QString> table {{"Reps", "reps."}};
    const QStringList messages = missingUiKeys({{"src/logging/Example.cpp", "a(uiText(\"Reps\", \"reps.\"));\nb(uiText(\"Nowhere\", \"x\"));"},
                                                {"src/core/Other.cpp", "uiText(\"WarningExerciseUpdate\", \"step text\")"}},
                                               table);
    EXPECT_EQ(messages, QStringList({"src/logging/Example.cpp:2: the key \"Nowhere\" is missing from " + kEnglishUi}));
}

TEST(UiKeyCheck, EveryKeyTheCodeUsesHasItsEnglishText)
{
    QString problem;
    const auto english = loadStringTable(kResources + "/en.lproj/UI.strings", &problem);
    ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();

    const auto sources = programSources();
    // With no sources found there would be no missing keys either, and the test would pass without
    // checking anything.
    ASSERT_GT(sources.size(), 100u);
    const QStringList missing = missingUiKeys(sources, english);
    EXPECT_TRUE(missing.isEmpty()) << missing.join('\n').toStdString();
    // The exemption in missingUiKeys() must not hide an entry added by mistake, so the absence of
    // these keys is checked here.
    for (const QString& key : kCallSiteDefaultKeys)
        EXPECT_FALSE(english.contains(key)) << key.toStdString() << " must keep its call sites' defaults";
}

TEST(StringTables, EveryLanguageFolderHoldsWellFormedTables)
{
    QDir dir(kResources);
    const QStringList folders = dir.entryList({"*.lproj"}, QDir::Dirs);
    // Without this, a missing English folder would go unnoticed, as the loop visits only the
    // folders that exist.
    ASSERT_TRUE(folders.contains("en.lproj"));
    for (const QString& folder : folders)
        for (const char* table : {"UI.strings", "Localizable.strings"}) {
            // English holds both tables; another language may lack one, whose texts then come in English.
            const QString path = dir.filePath(folder + '/' + table);
            // A missing English table is not skipped: the load below then reports that it cannot
            // be read.
            if (folder != "en.lproj" && !QFile::exists(path))
                continue;
            // Declared inside the loop so that it starts empty for each table and a fault is not
            // carried over to the next.
            QString problem;
            const auto entries = loadStringTable(path, &problem);
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
            // An empty table would make the folder count as a localization without texts.
            EXPECT_FALSE(entries.isEmpty()) << folder.toStdString() << '/' << table;
        }
}

class EnglishTextsTest : public PlatformTest
{
};

// Asks for "en" by name and compares the exact wording. The sample workout's description only has
// to be there, so its wording can change without touching this test.
TEST_F(EnglishTextsTest, StoredTextsAndTheSampleWorkoutReadAsIntended)
{
    struct Case
    {
        const char* table;
        const char* key;
        const char* text;
    } cases[] = {
        {"UI", "Reps", "reps."}, {"UI", "Min", "Min."}, {"UI", "Ok", "OK"}, {"UI", "TransferAttention", "Attention!"},
        {"UI", "Monday", "Monday"}, {"UI", "Shoulders", "Shoulders"}, {"", "SampleWorkoutName", "Sample Workout"},
        {"", "Leg-ExtensionsN", "Leg Extensions"}, {"", "crunchesN", "Crunches"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bundle::main().localizedString(c.key, {}, c.table, "en"), QString(c.text)) << c.key;
    EXPECT_FALSE(Bundle::main().localizedString("SampleWorkoutDescription", {}, {}, "en").isEmpty());
    EXPECT_TRUE(Bundle::main().localizations().contains("en"));
}
