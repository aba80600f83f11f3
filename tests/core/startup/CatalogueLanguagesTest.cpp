/*
 * Launches the program on its real catalogue and string tables and compares the EXERCISE rows with
 * rows computed from the same tables. The expected side reads the catalogue files and looks their
 * keys up in a named language; the stored side is read back by SQL, so the two meet only in the
 * comparison. WORKOUT and LOG hold copies of the exercise names, which are checked against
 * EXERCISE by id. The language has to be chosen before a launch, because the import writes the
 * texts of the language then in force.
 */
#include "StartupTestSupport.h"
#include "support/CatalogueLanguages.h"

#include "core/startup/CatalogueCSV.h"
#include "core/startup/WBCSVParser.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/StringsFile.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using tolvane::test::catalogueLanguages;

namespace {

const QString kResources = QStringLiteral(TOLVANE_SOURCE_DIR "/resources");

// One catalogue line with keys, not texts: a name key ends in N and a description key in D, as in
// "crunchesN" and "crunchesD".
struct Exercise
{
    QString id;
    QString nameKey;
    QString descriptionKey;
};

// The catalogue's lines in import order.
QList<Exercise> catalogueLines()
{
    QList<Exercise> out;
    for (const QString& file : WBCSVParser::catalogueFiles()) {
        QString error;
        const auto lines = CatalogueCSV::readResource(file, &error);
        // An unreadable file is reported here and then counts as empty, so the remaining files are
        // still read.
        EXPECT_TRUE(lines) << error.toStdString();
        for (const CatalogueCSV::Line& l : lines.value_or(QList<CatalogueCSV::Line> {}))
            out.append({l.fields[CatalogueCSV::Id], l.fields[CatalogueCSV::NameKey], l.fields[CatalogueCSV::DescriptionKey]});
    }
    return out;
}

} // namespace

// Start-up on the program's own catalogue and string tables in each language.
class CatalogueLanguagesTest : public StartupTest
{
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        useLanguage("en");
    }
    // The program's resources, the interface language chosen again from "AppleLanguages".
    static void useLanguage(const QString& code)
    {
        // The preference has to be stored before the reload, which chooses the language from it.
        UserDefaults::standard().setObject("AppleLanguages", QStringList {code});
        Bundle::main().reloadForTesting();
    }
    static QString nameIn(const QString& language, const QString& key)
    {
        return Bundle::main().localizedString(key, {}, {}, language);
    }

    // "id|name|description" of every catalogue row, as the tables say in a language (60 yields to 230).
    static QStringList expectedRows(const QString& language)
    {
        // Keyed by the localized name, so a later line with the same name replaces an earlier one,
        // as the import does. This relies on catalogueLines() keeping the import order.
        QMap<QString, QString> byName;
        for (const Exercise& e : catalogueLines())
            byName[nameIn(language, e.nameKey)] = e.id + '|' + nameIn(language, e.nameKey) + '|' + nameIn(language, e.descriptionKey);
        QStringList rows = byName.values();
        // The map yields rows in name order, while the query sorts whole strings as text:
        // "1000230|" comes before "10005|".
        rows.sort();
        return rows;
    }
    QStringList storedRows()
    {
        QStringList out;
        DBConnection c;
        DBScope scope(c);
        // The text 'id' stands in the id column of exercises that are not from the catalogue.
        c.query("SELECT id || '|' || name || '|' || description FROM EXERCISE WHERE id <> 'id' ORDER BY 1", {},
                [&](const DBRow& row) { out << row.text(0); });
        return out;
    }
    // Rows of WORKOUT and LOG whose exercise name is not the name of their exercise id.
    QString strayNames()
    {
        // IS NOT also counts a NULL name, which <> would let through. Rows whose exercise id has
        // no EXERCISE row drop out of the join and are not counted.
        return scalar("SELECT (SELECT COUNT(*) FROM WORKOUT w JOIN EXERCISE e ON e.id = w.exercise_id "
                      "WHERE w.workout_exercise_name IS NOT e.name) || ' ' || "
                      "(SELECT COUNT(*) FROM LOG l JOIN EXERCISE e ON e.id = l.exercise_id WHERE l.exercise_name IS NOT e.name)");
    }
};

TEST_F(CatalogueLanguagesTest, AFirstLaunchImportsTheNamesOfTheFirstPreferredLanguage)
{
    QStringList languages {"nl"};
    if (catalogueLanguages().contains("de"))
        languages.prepend("de");
    for (const QString& language : languages) {
        SCOPED_TRACE(language.toStdString());
        startOver();
        useLanguage(language);
        launch();
        // Dutch holds no catalogue texts: its users read English.
        const QString texts = language == "nl" ? QStringLiteral("en") : language;
        EXPECT_EQ(storedRows(), expectedRows(texts));
        EXPECT_EQ(storedRows().size(), 408);
        EXPECT_EQ(scalar("SELECT name FROM EXERCISE WHERE id = '1000230'"), nameIn(texts, "Leg-ExtensionsN"));
        if (language == "de") {
            // A missing German text would read as English on both sides of the comparisons above,
            // so the German entry itself is checked.
            EXPECT_TRUE(Bundle::main().hasLocalizedString("Leg-ExtensionsN", {}, "de"));
        }
        EXPECT_EQ(strayNames(), "0 0");
    }
}

TEST_F(CatalogueLanguagesTest, EachChangeOfLanguageReLocalizesEveryRowWithWorkoutsAndLogFollowingById)
{
    launch();
    // A workout and a logged set of every catalogue exercise, under the names of the first launch.
    exec("INSERT INTO WORKOUT (workout_name, workout_exercise_name, order_nr, is_separator, exercise_id) "
         "SELECT 'Everything', name, rowid, 'NO', id FROM EXERCISE");
    exec("INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, date, exercise_id) "
         "SELECT name, 'Everything', '1', '10', '5', '2026-12-01 10:00:00 +0000', id FROM EXERCISE");
    // Counted after the insert, so the sample workout's rows are included; a change of language
    // may rename rows but not add or remove them.
    const QString workoutRows = scalar("SELECT COUNT(*) FROM WORKOUT");

    // Dutch after the last catalogue language brings the English texts back, and the closing "en"
    // then re-localizes rows that are already English.
    QStringList sequence = catalogueLanguages();
    sequence << "nl" << "en";
    for (const QString& language : sequence) {
        SCOPED_TRACE(language.toStdString());
        // Cleared in each round so that an "Error updating" line found below belongs to this
        // language.
        ConsoleLog::clearForTesting();
        UserDefaults::standard().setBool("LanguageChanged", true);
        useLanguage(language);
        relaunchObjects();
        m_chain->runStartupThreadWork();

        const QString texts = language == "nl" ? QStringLiteral("en") : language;
        EXPECT_EQ(storedRows(), expectedRows(texts));
        EXPECT_EQ(strayNames(), "0 0");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM LOG WHERE workout_name = 'Everything'"), "408");
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM WORKOUT"), workoutRows);
        const QStringList failed = ConsoleLog::recentLines().filter("Error updating");
        EXPECT_TRUE(failed.isEmpty()) << failed.join('\n').toStdString();
        EXPECT_FALSE(UserDefaults::standard().boolForKey("LanguageChanged"));
    }
}

TEST_F(CatalogueLanguagesTest, AKeyMissingFromALanguageReadsEnglishThenTheKey)
{
    // A German table without one exercise's texts, and an English one without another's.
    QTemporaryDir resources;
    const QDir dir(resources.path());
    // Copied while the bundle still points at the real resources; the new directory replaces them
    // and must hold the catalogue too.
    for (const QString& file : WBCSVParser::catalogueFiles())
        ASSERT_TRUE(QFile::copy(Bundle::main().pathForResource(file), dir.filePath(file)));
    const auto writeTable = [&](const QString& language, const QStringList& without) {
        QHash<QString, QString> table;
        // A name carries its exercise id, so the queries below can tell which table and which line
        // a text came from.
        for (const Exercise& e : catalogueLines())
            for (const QString& key : {e.nameKey, e.descriptionKey})
                if (!without.contains(key))
                    table[key] = key.endsWith('N') ? language + " name of " + e.id : language + " text";
        ASSERT_TRUE(dir.mkpath(language + ".lproj"));
        QFile file(dir.filePath(language + ".lproj/Localizable.strings"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(StringsFile::write(table));
    };
    writeTable("en", {"crunchesN", "crunchesD"});
    writeTable("de", {"leg-raiseN", "leg-raiseD", "crunchesN", "crunchesD"});
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"de"});
    Bundle::main().setResourceDirectoriesForTesting({resources.path()});
    launch();

    EXPECT_EQ(scalar("SELECT name || '|' || description FROM EXERCISE WHERE id = '10005'"), "en name of 10005|en text");
    EXPECT_EQ(scalar("SELECT name || '|' || description FROM EXERCISE WHERE id = '10003'"), "crunchesN|crunchesD");
    EXPECT_EQ(scalar("SELECT name || '|' || description FROM EXERCISE WHERE id = '10001'"), "de name of 10001|de text");
    // 408 rows, less leg-raise, which reads English, and crunches, which reads its key.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM EXERCISE WHERE name LIKE 'de name of %'"), "406");
}
