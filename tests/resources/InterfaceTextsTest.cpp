/*
 * Checks each language's string tables against English, against the keys the program passes to
 * uiText and against the exercise catalogue, and then checks how the bundle picks a language. The
 * suite setup gathers the reference data once, and the tests only read it afterwards.
 * interfaceTextFaults() compares one language's tables with that data and passes the texts on to
 * textFaults(); both return messages instead of failing. That lets one test plant faults in
 * made-up tables and compare the whole list, while another runs the same check over the real
 * files.
 */
#include "CatalogueTable.h"
#include "StringTableFile.h"
#include "UiKeyScanner.h"
#include "support/TestEnvironment.h"

#include "core/LanguageTable.h"

#include "platform/foundation/Bundle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <map>

using namespace tolvane::test;
using platform::Bundle;

namespace {

// The macro must expand to a string literal, since the compiler joins it with the text that
// follows.
const QString kResources = QStringLiteral(TOLVANE_SOURCE_DIR "/resources");
const QString kUi = QStringLiteral("UI.strings");
const QString kDefault = QStringLiteral("Localizable.strings");

// Shown with each update step's own text: no table may hold it.
const QString kStepTextKey = QStringLiteral("WarningExerciseUpdate");
// Texts filled in by position whose count the code relies on in every language.
const std::map<QString, int> kFixedPlaceholderCounts {{"hstworkoutName", 1}, {"PWEnteredData", 6}};

QStringList otherLanguages()
{
    QStringList codes;
    // Entry 0 is left out because the tests treat English apart, adding "en" themselves or using
    // it as the reference.
    for (int i = 1; i < LanguageTable::kCount; ++i)
        codes << LanguageTable::at(i).code;
    return codes;
}

// What a language's tables are checked against.
struct Reference
{
    QHash<QString, QString> englishUi;
    QHash<QString, QString> englishDefault;
    QSet<QString> codeKeys;     // the literal keys of every uiText call
    QSet<QString> exerciseKeys; // the catalogue's name and description keys
};

struct LanguageTables
{
    QHash<QString, QString> ui;
    QHash<QString, QString> defaultTable;
};

// Hash keys come in no fixed order, so sorting makes the fault list repeatable. Capitals sort
// before small letters: "PWEnteredData" comes before "hstworkoutName".
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Gives the distinct markers in sorted order, so a translation may move or repeat them but not
// lose one. "%2 / %1" and "%1 of %2" both give [%1 %2], while "page %1 of %1" gives [%1].
QList<QString> markers(const QString& text)
{
    static const QRegularExpression numbered(QStringLiteral("%[0-9]"));
    QSet<QString> found;
    for (auto it = numbered.globalMatch(text); it.hasNext();)
        found.insert(it.next().captured());
    QList<QString> list = found.values();
    std::sort(list.begin(), list.end());
    return list;
}

// The faults of one table's texts against English: "%@" counts, numbered markers, the plan separator.
QStringList textFaults(const QString& where, const QHash<QString, QString>& table, const QHash<QString, QString>& english)
{
    QStringList faults;
    for (const QString& key : sorted(table.keys())) {
        const QString text = table.value(key);
        const QString source = english.value(key); // a unit key has no English text, hence no "%@"
        const auto fixed = kFixedPlaceholderCounts.find(key);
        // A fixed count overrules the English one, so English can be checked as well:
        // PWEnteredData compared with itself still needs 6. Other keys need as many as their
        // English text holds, which is 0 if English lacks the key.
        const int expected = fixed != kFixedPlaceholderCounts.end() ? fixed->second : int(source.count(QLatin1String("%@")));
        // A blank text is a fault only where English has something to show.
        if (text.trimmed().isEmpty() && !source.trimmed().isEmpty())
            faults << QStringLiteral("%1: the text of \"%2\" is empty").arg(where, key);
        if (int(text.count(QLatin1String("%@"))) != expected)
            faults << QStringLiteral("%1: \"%2\" has %3 \"%@\" where %4 are needed")
                          .arg(where, key)
                          .arg(text.count(QLatin1String("%@")))
                          .arg(expected);
        // The four values go into one arg() call, which fills all places in a single pass. With
        // chained calls, the "%1" inside a marker list would be taken for a place to fill.
        if (markers(text) != markers(source))
            faults << QStringLiteral("%1: \"%2\" has the markers [%3] where English has [%4]")
                          .arg(where, key, QStringList(markers(text)).join(' '), QStringList(markers(source)).join(' '));
        if (text.contains(QLatin1String("-|-")))
            faults << QStringLiteral("%1: \"%2\" holds \"-|-\", the separator of stored plans").arg(where, key);
    }
    return faults;
}

// Every fault of a language's two tables, each naming the language, the table and the key.
QStringList interfaceTextFaults(const QString& language, const LanguageTables& tables, const Reference& ref)
{
    // The order of the messages is part of the result, because a test compares the whole list:
    // missing keys, then unexpected keys, then text faults, each time UI.strings before
    // Localizable.strings.
    QStringList faults;
    const QString ui = language + ' ' + kUi;
    const QString def = language + ' ' + kDefault;

    // Unit keys are added by hand, as the code looks them up by stored value and the scanner finds
    // no literal for them. The step text key is a literal in the code but must be absent, so it is
    // taken out again.
    QStringList requiredUi = QStringList(ref.codeKeys.cbegin(), ref.codeKeys.cend()) + unitKeys();
    requiredUi.removeAll(kStepTextKey);
    requiredUi.removeDuplicates();
    for (const QString& key : sorted(requiredUi))
        if (!tables.ui.contains(key))
            faults << QStringLiteral("%1: the key \"%2\" is missing").arg(ui, key);
    // Exercise names and descriptions are not demanded, so a language may leave them out. Those it
    // does hold must still exist in English and pass the text checks below.
    QStringList requiredDefault;
    for (auto it = ref.englishDefault.cbegin(); it != ref.englishDefault.cend(); ++it)
        if (!ref.exerciseKeys.contains(it.key()))
            requiredDefault << it.key();
    for (const QString& key : sorted(requiredDefault))
        if (!tables.defaultTable.contains(key))
            faults << QStringLiteral("%1: the key \"%2\" is missing").arg(def, key);

    // The step text key has to be tested first: it is among the code keys, so the second condition
    // would let it through.
    for (const QString& key : sorted(tables.ui.keys()))
        if (key == kStepTextKey)
            faults << QStringLiteral("%1: \"%2\" must stay out, so that each update step shows its own text").arg(ui, key);
        else if (!ref.englishUi.contains(key) && !ref.codeKeys.contains(key) && !unitKeys().contains(key))
            faults << QStringLiteral("%1: \"%2\" is neither in the English table nor used by the code").arg(ui, key);
    for (const QString& key : sorted(tables.defaultTable.keys()))
        if (key == kStepTextKey)
            faults << QStringLiteral("%1: \"%2\" must stay out, so that each update step shows its own text").arg(def, key);
        else if (!ref.englishDefault.contains(key))
            faults << QStringLiteral("%1: \"%2\" is not in the English table").arg(def, key);

    faults << textFaults(ui, tables.ui, ref.englishUi) << textFaults(def, tables.defaultTable, ref.englishDefault);
    return faults;
}

class InterfaceTextsTest : public PlatformTest
{
protected:
    // Runs once, before the first test of the suite. A failed ASSERT returns from here at once,
    // but s_ref is already set by then, so the teardown still frees the partly filled object.
    static void SetUpTestSuite()
    {
        s_ref = new Reference;
        QString problem;
        // loadStringTable() writes to problem only on a fault, so one string can serve both loads
        // as long as the ASSERT in between proves it is still empty.
        s_ref->englishUi = loadStringTable(kResources + "/en.lproj/" + kUi, &problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        s_ref->englishDefault = loadStringTable(kResources + "/en.lproj/" + kDefault, &problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        // Calls whose argument is not a literal are passed over, since their key cannot be read
        // from the source.
        for (const auto& [file, text] : programSources())
            for (const UiKeyUse& use : uiKeyUses(text))
                if (use.literal)
                    s_ref->codeKeys.insert(use.key);
        for (const QString& name : catalogueFileNames()) {
            const auto table = CatalogueTable::load(name);
            ASSERT_TRUE(table) << name.toStdString();
            for (const CatalogueLine& l : table->lines)
                s_ref->exerciseKeys << l.nameKey() << l.descriptionKey();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_ref;
        s_ref = nullptr;
    }
    // Usable only between suite setup and teardown, as s_ref is null outside them.
    static const Reference& ref() { return *s_ref; }

    static inline Reference* s_ref = nullptr;
};

} // namespace

// Keeps the other tests from passing for want of data: with no code keys found, hardly any key of
// UI.strings would be demanded. A table compared with itself can fail only on the fixed counts and
// the separator.
TEST_F(InterfaceTextsTest, TheReferenceHoldsWhatTheLanguagesAreCheckedAgainst)
{
    EXPECT_GT(ref().codeKeys.size(), 300);
    EXPECT_EQ(ref().exerciseKeys.size(), 816);
    EXPECT_FALSE(ref().codeKeys.contains("Kg")) << "the unit keys are looked up by the stored value";
    EXPECT_TRUE(ref().codeKeys.contains(kStepTextKey));
    // English itself: the fixed counts hold, and nothing else is wrong with it.
    EXPECT_EQ(textFaults("en", ref().englishDefault, ref().englishDefault), QStringList());
    EXPECT_EQ(textFaults("en", ref().englishUi, ref().englishUi), QStringList());
    // An absent key gives an empty text and a count of 0, so this also proves that the key is
    // there; textFaults() looks only at keys the table holds.
    EXPECT_EQ(ref().englishDefault.value("hstworkoutName").count(QLatin1String("%@")), 1);
}

TEST_F(InterfaceTextsTest, AFaultNamesTheLanguageTheTableAndTheKey)
{
    LanguageTables tables;
    // A code key without English text gets "x", which has no placeholder and no marker, just what
    // textFaults() then expects.
    for (const QString& key : ref().codeKeys)
        tables.ui[key] = ref().englishUi.value(key, "x");
    for (const QString& key : unitKeys())
        tables.ui[key] = key;
    for (auto it = ref().englishDefault.cbegin(); it != ref().englishDefault.cend(); ++it)
        tables.defaultTable[it.key()] = it.value();
    tables.ui.remove(kStepTextKey);
    // The tables must be faultless here, so that every message further down comes from the edits
    // in between.
    ASSERT_EQ(interfaceTextFaults("xx", tables, ref()), QStringList());

    tables.ui.remove("Cancel");
    tables.ui.remove("Inch");
    tables.defaultTable.remove("SampleWorkoutName");
    tables.ui["NoSuchKey"] = "x";
    tables.ui[kStepTextKey] = "x";
    tables.defaultTable["NoSuchExerciseN"] = "x";
    // English has no text for this key, so 0 placeholders are expected and one is too many.
    tables.ui["Kg"] = "%@ kg";
    // Two markers are still written, but only one distinct one, so [%1] stands against [%1 %2].
    tables.ui["PageOfPages"] = "page %1 of %1";
    tables.ui["Ok"] = " ";
    tables.defaultTable["hstworkoutName"] = "HST";
    // Five and two placeholders make 7 where 6 are fixed, and the separator between them is a
    // fault of its own, so this edit gives two messages.
    tables.defaultTable["PWEnteredData"] = "%@, %@, %@, %@, %@ -|- %@, %@";
    EXPECT_EQ(interfaceTextFaults("xx", tables, ref()),
              (QStringList {"xx UI.strings: the key \"Cancel\" is missing",
                            "xx UI.strings: the key \"Inch\" is missing",
                            "xx Localizable.strings: the key \"SampleWorkoutName\" is missing",
                            "xx UI.strings: \"NoSuchKey\" is neither in the English table nor used by the code",
                            "xx UI.strings: \"WarningExerciseUpdate\" must stay out, so that each update step shows its own text",
                            "xx Localizable.strings: \"NoSuchExerciseN\" is not in the English table",
                            "xx UI.strings: \"Kg\" has 1 \"%@\" where 0 are needed",
                            "xx UI.strings: the text of \"Ok\" is empty",
                            "xx UI.strings: \"PageOfPages\" has the markers [%1] where English has [%1 %2]",
                            "xx Localizable.strings: \"PWEnteredData\" has 7 \"%@\" where 6 are needed",
                            "xx Localizable.strings: \"PWEnteredData\" holds \"-|-\", the separator of stored plans",
                            "xx Localizable.strings: \"hstworkoutName\" has 0 \"%@\" where 1 are needed"}));
}

// Works in both directions: a folder must belong to a listed language, and a listed language must
// have both tables. EXPECT is used so that a fault in one language does not hide those of the
// next.
TEST_F(InterfaceTextsTest, EveryLanguageHoldsEveryInterfaceTextWellFormed)
{
    const QStringList folders = QDir(kResources).entryList({"*.lproj"}, QDir::Dirs);
    for (const QString& folder : folders) {
        // Cuts off the six characters of ".lproj": "zh-Hant.lproj" gives "zh-Hant".
        const QString code = folder.chopped(6);
        EXPECT_TRUE(code == "en" || LanguageTable::indexOfCode(code) > 0) << code.toStdString() << " is no language of the language screen";
    }
    for (const QString& language : otherLanguages()) {
        SCOPED_TRACE(language.toStdString());
        LanguageTables tables;
        QString problem;
        tables.ui = loadStringTable(kResources + '/' + language + ".lproj/" + kUi, &problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        // Without this, a fault of the first table would be reported again for the second, since a
        // successful load leaves the string as it was.
        problem.clear();
        tables.defaultTable = loadStringTable(kResources + '/' + language + ".lproj/" + kDefault, &problem);
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        // A table that could not be read is empty, so its required keys are then listed as missing
        // too.
        const QStringList faults = interfaceTextFaults(language, tables, ref());
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

TEST_F(InterfaceTextsTest, TheInterfaceLanguageIsChosenFromThePreferredLanguages)
{
    const QStringList available = Bundle::main().localizations();
    EXPECT_EQ(sorted(available), sorted(QStringList {"en"} + otherLanguages()));
    // A region is dropped where the plain language is available ("de-DE" gives "de"), but for
    // Chinese it decides the script: "zh-TW" gives "zh-Hant". An unavailable language yields to
    // the next preference, so "nb" before "el-GR" gives "el", and "nb" alone ends at "en".
    const struct
    {
        QStringList preferred;
        const char* chosen;
    } cases[] = {
        {{"de-DE"}, "de"},         {{"pt-BR"}, "pt"},        {{"zh-TW"}, "zh-Hant"},   {{"zh-Hant-TW"}, "zh-Hant"},
        {{"zh-CN"}, "zh-Hans"},    {{"zh-Hans-CN"}, "zh-Hans"}, {{"nb"}, "en"},       {{"nb", "el-GR"}, "el"},
        {{"he-IL"}, "he"},         {{"ar-SA"}, "ar"},        {{"nl-BE"}, "nl"},        {{"pl"}, "pl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Bundle::bestLocalization(c.preferred, available), QString(c.chosen)) << c.preferred.join(',').toStdString();
}
