#include "CatalogueTable.h"
#include "StringTableFile.h"
#include "support/CatalogueLanguages.h"
#include "support/TestEnvironment.h"

#include "core/LanguageTable.h"
#include "core/widgets/AppLook.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QSet>
#include <QTextLayout>

#include <map>
#include <set>

using namespace tolvane::test;

namespace {

const QString kResources = QStringLiteral(TOLVANE_SOURCE_DIR "/resources");

QString tablePath(const QString& language) { return kResources + '/' + language + ".lproj/Localizable.strings"; }

// 60 and 230 are one exercise of the catalogue under one key.
const QString kSharedNameKey = QStringLiteral("Leg-ExtensionsN");

struct Catalogue
{
    std::vector<CatalogueLine> lines; // in the order the importer reads them
    QStringList keys;                 // every name and description key, once
    QHash<QString, QString> english;
};

// The faults of one language's default table against the English one: every exercise key present,
// no key that English lacks, names that are texts of their own and tell the exercises apart.
QStringList catalogueTextFaults(const QString& language, const QHash<QString, QString>& table, const Catalogue& catalogue)
{
    QStringList faults;
    for (const QString& key : catalogue.keys)
        if (!table.contains(key))
            faults << QStringLiteral("%1: the key \"%2\" is missing").arg(language, key);
    QStringList extra;
    for (auto it = table.cbegin(); it != table.cend(); ++it)
        if (!catalogue.english.contains(it.key()))
            extra << it.key();
    extra.sort();
    for (const QString& key : extra)
        faults << QStringLiteral("%1: the key \"%2\" is not in the English table").arg(language, key);

    std::map<QString, QStringList> keysByName;
    for (const QString& key : catalogue.keys) {
        const QString text = table.value(key);
        if (!table.contains(key))
            continue;
        if (text.trimmed().isEmpty())
            faults << QStringLiteral("%1: the text of \"%2\" is empty").arg(language, key);
        else if (text == key)
            faults << QStringLiteral("%1: the text of \"%2\" is its key").arg(language, key);
        if (key.endsWith('N') && !text.trimmed().isEmpty())
            keysByName[text] << key;
    }
    for (const auto& [name, keys] : keysByName)
        if (keys.size() > 1)
            faults << QStringLiteral("%1: \"%2\" names %3").arg(language, name, keys.join(QStringLiteral(" and ")));
    return faults;
}

// A key's text in a language as the bundle gives it: the language's table, else English, else the key.
QString textIn(const QHash<QString, QString>& table, const QHash<QString, QString>& english, const QString& key)
{
    return table.value(key, english.value(key, key));
}

// The re-localization from one name set to another on the tables alone: the rows a first import
// leaves (each line replacing the row of its name), then the update by id line by line in the
// importer's order. A new name held by a row of another id is a statement that fails.
QStringList relocalizationClashes(const std::vector<CatalogueLine>& lines, const QHash<QString, QString>& from,
                                  const QHash<QString, QString>& to, const QHash<QString, QString>& english)
{
    std::map<QString, QString> idByName;
    for (const CatalogueLine& l : lines)
        idByName[textIn(from, english, l.nameKey())] = l.id();
    QStringList clashes;
    for (const CatalogueLine& l : lines) {
        QStringList ownNames;
        for (const auto& [name, id] : idByName)
            if (id == l.id())
                ownNames << name;
        if (ownNames.isEmpty())
            continue; // no row of this id: the update changes nothing
        const QString name = textIn(to, english, l.nameKey());
        const auto holder = idByName.find(name);
        if (holder != idByName.end() && holder->second != l.id()) {
            clashes << QStringLiteral("%1 (%2) would take \"%3\", still the name of %4")
                           .arg(l.id(), l.nameKey(), name, holder->second);
            continue;
        }
        for (const QString& old : ownNames)
            idByName.erase(old);
        idByName[name] = l.id();
    }
    return clashes;
}

class CatalogueTextsTest : public PlatformTest
{
protected:
    static void SetUpTestSuite()
    {
        s_catalogue = new Catalogue;
        QSet<QString> seen;
        for (const QString& name : catalogueFileNames()) {
            const auto table = CatalogueTable::load(name);
            ASSERT_TRUE(table) << name.toStdString();
            for (const CatalogueLine& l : table->lines) {
                s_catalogue->lines.push_back(l);
                for (const QString& key : {l.nameKey(), l.descriptionKey()})
                    if (!seen.contains(key)) {
                        seen.insert(key);
                        s_catalogue->keys << key;
                    }
            }
        }
        QString problem;
        s_catalogue->english = loadStringTable(tablePath("en"), &problem);
        ASSERT_TRUE(problem.isEmpty()) << problem.toStdString();
        for (const QString& language : catalogueLanguages()) {
            s_tables[language] = loadStringTable(tablePath(language), &problem);
            s_problems[language] = problem;
            problem.clear();
        }
    }
    static void TearDownTestSuite()
    {
        delete s_catalogue;
        s_catalogue = nullptr;
    }
    static const Catalogue& catalogue() { return *s_catalogue; }

    static inline Catalogue* s_catalogue = nullptr;
    static inline std::map<QString, QHash<QString, QString>> s_tables;
    static inline std::map<QString, QString> s_problems;
};

} // namespace

TEST_F(CatalogueTextsTest, TheCatalogueHas408ExercisesUnderTheirKeys)
{
    EXPECT_EQ(catalogue().lines.size(), 409u);
    EXPECT_EQ(catalogue().keys.size(), 816);
    for (const QString& key : catalogue().keys)
        EXPECT_TRUE(catalogue().english.contains(key)) << key.toStdString();
}

TEST_F(CatalogueTextsTest, ATableFaultNamesTheLanguageAndTheKey)
{
    QHash<QString, QString> table;
    for (const QString& key : catalogue().keys)
        table[key] = key.endsWith('N') ? "Name " + key : "Text";
    table.remove("crunchesD");
    table["crunchesN"] = "";
    table["leg-raiseN"] = "leg-raiseN";
    table["decline-crunchN"] = "Name " + kSharedNameKey;
    table["cross-body-crunchD"] = "  ";
    table["no-such-exerciseN"] = "Nothing";
    EXPECT_EQ(catalogueTextFaults("xx", table, catalogue()),
              (QStringList {"xx: the key \"crunchesD\" is missing",
                            "xx: the key \"no-such-exerciseN\" is not in the English table",
                            "xx: the text of \"cross-body-crunchD\" is empty",
                            "xx: the text of \"crunchesN\" is empty",
                            "xx: the text of \"leg-raiseN\" is its key",
                            "xx: \"Name Leg-ExtensionsN\" names decline-crunchN and Leg-ExtensionsN"}));
}

TEST_F(CatalogueTextsTest, EveryLanguageHoldsEveryExerciseTextOfTheEnglishTableAndNothingElse)
{
    for (const QString& language : catalogueLanguages()) {
        SCOPED_TRACE(language.toStdString());
        ASSERT_TRUE(s_problems[language].isEmpty()) << s_problems[language].toStdString();
        const QStringList faults = catalogueTextFaults(language, s_tables[language], catalogue());
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    }
}

TEST_F(CatalogueTextsTest, AClashOfTheReLocalizationIsFound)
{
    // Three exercises; the first takes the second's old name before the second is renamed.
    std::vector<CatalogueLine> lines(3);
    const char* keys[] = {"aN", "bN", "cN"};
    for (int i = 0; i < 3; ++i) {
        lines[i].fields = QStringList(10, QString());
        lines[i].fields[0] = keys[i];
        lines[i].fields[9] = QString::number(i + 1);
    }
    const QHash<QString, QString> english {{"aN", "A"}, {"bN", "B"}, {"cN", "C"}};
    EXPECT_EQ(relocalizationClashes(lines, english, {{"aN", "B"}, {"bN", "X"}}, english),
              QStringList {"1 (aN) would take \"B\", still the name of 2"});
    // Taken after its holder was renamed, a name is free; a key missing from a table reads English.
    EXPECT_TRUE(relocalizationClashes(lines, english, {{"aN", "X"}, {"bN", "A"}, {"cN", "B"}}, english).isEmpty());
    EXPECT_EQ(relocalizationClashes(lines, {{"aN", "C"}, {"cN", "A"}}, {}, english),
              (QStringList {"1 (aN) would take \"A\", still the name of 3",
                            "3 (cN) would take \"C\", still the name of 1"}));
    // Two lines of one key (60 and 230): the first import leaves one row, under the later id, so the
    // earlier line updates nothing and cannot clash.
    lines[2].fields[0] = "aN";
    EXPECT_TRUE(relocalizationClashes(lines, english, {{"aN", "B"}, {"bN", "Y"}}, english).isEmpty());
}

TEST_F(CatalogueTextsTest, EverySwitchBetweenTwoNameSetsReLocalizesWithoutAClash)
{
    std::map<QString, QHash<QString, QString>> sets = s_tables;
    sets["en"] = catalogue().english;
    int pairs = 0;
    for (const auto& [from, fromTable] : sets)
        for (const auto& [to, toTable] : sets) {
            if (from == to)
                continue;
            ++pairs;
            const QStringList clashes = relocalizationClashes(catalogue().lines, fromTable, toTable, catalogue().english);
            EXPECT_TRUE(clashes.isEmpty()) << from.toStdString() << " to " << to.toStdString() << ":\n"
                                           << clashes.join('\n').toStdString();
        }
    EXPECT_EQ(pairs, int(sets.size() * (sets.size() - 1)));
}

TEST_F(CatalogueTextsTest, EveryCharacterOfTheTablesHasAGlyphInTheInstalledFonts)
{
    // What the screens draw with, and the fallback Qt's font merging finds for it.
    const QFont font = AppLook::helveticaNeue(17);
    for (const QFontDatabase::WritingSystem system :
         {QFontDatabase::Latin, QFontDatabase::Greek, QFontDatabase::Cyrillic, QFontDatabase::Arabic,
          QFontDatabase::Hebrew, QFontDatabase::Japanese, QFontDatabase::SimplifiedChinese,
          QFontDatabase::TraditionalChinese})
        EXPECT_FALSE(QFontDatabase::families(system).isEmpty()) << QFontDatabase::writingSystemName(system).toStdString();

    // Every text of both tables of every language, and the language screen's fixed titles and lines.
    std::map<QString, std::set<char32_t>> characters;
    for (int i = 0; i < LanguageTable::kCount; ++i) {
        const QString language = LanguageTable::at(i).code;
        for (const QString& table : {QStringLiteral("UI"), QStringLiteral("Localizable")}) {
            const QString path = kResources + '/' + language + ".lproj/" + table + ".strings";
            if (!QFile::exists(path))
                continue;
            QString problem;
            for (const QString& text : loadStringTable(path, &problem))
                for (const char32_t c : text.toUcs4())
                    characters[language].insert(c);
            EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        }
        for (const char* fixed : {LanguageTable::at(i).title, LanguageTable::at(i).detail})
            for (const char32_t c : QString::fromUtf8(fixed).toUcs4())
                characters[language].insert(c);
    }
    EXPECT_EQ(characters.size(), size_t(LanguageTable::kCount));
    const QFontMetrics metrics(font);
    for (const auto& [language, set] : characters) {
        SCOPED_TRACE(language.toStdString());
        QStringList missing;
        for (const char32_t c : set) {
            const QString text = QString::fromUcs4(&c, 1);
            if (text.trimmed().isEmpty())
                continue;
            QTextLayout layout(text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            bool drawn = false;
            for (const QGlyphRun& run : layout.glyphRuns()) {
                const QList<quint32> glyphs = run.glyphIndexes();
                drawn = !glyphs.isEmpty() && !glyphs.contains(0) && run.rawFont().supportsCharacter(c);
                if (!drawn)
                    break;
            }
            if (!drawn)
                missing << QStringLiteral("U+%1 %2%3")
                               .arg(quint32(c), 4, 16, QLatin1Char('0'))
                               .arg(text, metrics.inFontUcs4(c) ? QString() : QStringLiteral(" (not in the first font either)"));
        }
        EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
        EXPECT_GT(set.size(), 40u);
    }
}
