/*
 * Tests the reader and writer of .strings tables and the Bundle that finds resources by name and
 * looks texts up in those tables. The parser tests work on bytes in memory; BundleTest writes a
 * small resource tree below dataRoot() and points the process-wide Bundle at it. The language
 * comes from "AppleLanguages" in the standard UserDefaults, so a test stores that value and then
 * asks the Bundle.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/StringsFile.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    // QFile creates no missing folders, so the parent path is made first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed ASSERT returns from this helper alone, which is why it must return void; the
    // calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(StringsFile, ParsesTheStringsForm)
{
    const QByteArray text = "/* A comment\n over lines */\n"
                            "\"Reps\" = \"reps.\";\n"
                            "// a line comment\n"
                            "\"Quote\" = \"say \\\"hi\\\"\\n\\tnow \\\\ \\U00e9\";\n"
                            "Bare = \"unquoted key\";\n"
                            "\"Only\";\n"
                            "\"Unicode\" = \"Übung – 运动\";";
    StringsFile::ParseError error;
    const auto entries = StringsFile::parse(text, &error);
    // The result is optional and is dereferenced below, so a failed parse has to end the test
    // here.
    ASSERT_TRUE(entries) << error.line << " " << error.message.toStdString();
    EXPECT_EQ(entries->value("Reps"), "reps.");
    EXPECT_EQ(entries->value("Quote"), QString("say \"hi\"\n\tnow \\ \u00e9"));
    EXPECT_EQ(entries->value("Bare"), "unquoted key");
    EXPECT_EQ(entries->value("Only"), "Only");
    EXPECT_EQ(entries->value("Unicode"), QString::fromUtf8("Übung – 运动"));

    // What write() produces reads back the same.
    EXPECT_EQ(StringsFile::parse(StringsFile::write(*entries)), entries);
}

TEST(StringsFile, ReportsTheLineOfAMalformedEntry)
{
    struct Case
    {
        const char* text;
        int line;
    } cases[] = {
        {"\"a\" = \"b\";\n\"c\" = \"d\"\n\"e\" = \"f\";", 3}, // missing ';' found at the next entry
        {"\"a\" = \"b;\n", 2},                                // unterminated text
        {"\n\n/* never closed", 3},
        {"\"a\" = ;", 1},
        {"\xff\xfe\x41", 1}, // broken UTF-16
    };
    for (const Case& c : cases) {
        StringsFile::ParseError error;
        EXPECT_FALSE(StringsFile::parse(QByteArray(c.text), &error)) << c.text;
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_FALSE(error.message.isEmpty());
    }
    // The byte c3 opens a two-byte sequence, but 28 is no continuation byte.
    EXPECT_FALSE(StringsFile::parse(QByteArray("\"a\" = \"\xc3\x28\";"))); // invalid UTF-8
}

TEST(Bundle, BestLocalizationFollowsThePreferredLanguages)
{
    const QStringList available {"de", "en", "pt", "zh-Hans", "zh-Hant"};
    struct Case
    {
        // Tried in order: "fr" is not available, so "de" is taken. A region is dropped when just
        // the language matches, as "pt-BR" gives "pt". "zh-HK" names no script and gets the
        // traditional one used in Hong Kong. With no match, or an empty list, the result is "en".
        QStringList preferred;
        const char* expected;
    } cases[] = {
        {{"de-DE"}, "de"},
        {{"pt-BR"}, "pt"},
        {{"fr", "de"}, "de"},
        {{"zh-Hant-TW"}, "zh-Hant"},
        {{"zh-HK"}, "zh-Hant"},
        {{"zh-Hans"}, "zh-Hans"},
        {{"ja"}, "en"},
        {{}, "en"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bundle::bestLocalization(c.preferred, available), c.expected) << c.preferred.join(',').toStdString();
}

class BundleTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        // The base class goes first because the next line already uses dataRoot().
        PlatformTest::SetUp();
        m_resources = QDir(dataRoot()).filePath("resources");
        writeFile(m_resources + "/en.lproj/UI.strings", "\"Weight\" = \"Weight\";\n\"Reps\" = \"reps.\";\n");
        writeFile(m_resources + "/en.lproj/Localizable.strings", "\"abs-crunchN\" = \"Crunch\";\n");
        // "Reps" is left out on purpose, so that looking it up in German has to fall back to the
        // English table.
        writeFile(m_resources + "/de.lproj/UI.strings", "\"Weight\" = \"Gewicht\";\n");
        QDir().mkpath(m_resources + "/fr.lproj"); // an empty folder is no localization
        writeFile(m_resources + "/tr.lproj/UI.strings", "\"Weight\" = \"Ağırlık\"\n\"Reps\" = \"x\";\n");
        writeFile(m_resources + "/catalogue/Exercises70.csv", "1;2;3\n");
        writeFile(m_resources + "/images/bg-light.png", "png");
        writeFile(m_resources + "/images/separator icon.svg", "<svg/>");
        Bundle::main().setResourceDirectoriesForTesting({m_resources});
    }
    QString m_resources;
};

TEST_F(BundleTest, FindsResourcesAndPicturesByName)
{
    Bundle& b = Bundle::main();
    EXPECT_EQ(b.pathForResource("Exercises70", "csv"), m_resources + "/catalogue/Exercises70.csv");
    EXPECT_EQ(b.pathForResource("Exercises70.csv"), m_resources + "/catalogue/Exercises70.csv");
    EXPECT_EQ(b.pathForImage("bg-light"), m_resources + "/images/bg-light.png");
    EXPECT_EQ(b.pathForImage("separator icon"), m_resources + "/images/separator icon.svg");
    EXPECT_TRUE(b.pathForImage("missing").isEmpty());
    // Resources are found by file name; a path that climbs out of a folder finds nothing.
    EXPECT_TRUE(b.pathForResource("../catalogue/Exercises70.csv").isEmpty());
    EXPECT_EQ(b.localizations(), (QStringList {"de", "en", "tr"}));
}

TEST_F(BundleTest, LooksUpTextsInTheInterfaceLanguageWithFallbacks)
{
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"de-DE"});
    Bundle& b = Bundle::main();
    EXPECT_EQ(b.interfaceLanguage(), "de");
    EXPECT_EQ(b.localizedString("Weight", "Weight", "UI"), "Gewicht");
    // The default differs from the table in its capital letter, so the result shows which of the
    // two was used.
    EXPECT_EQ(b.localizedString("Reps", "Reps.", "UI"), "reps.");           // missing in German: English table
    EXPECT_EQ(b.localizedString("Nowhere", "Default text", "UI"), "Default text");
    EXPECT_EQ(b.localizedString("abs-crunchN", ""), "Crunch");               // the default table
    EXPECT_EQ(b.localizedString("unknown-keyN", ""), "unknown-keyN");        // empty default yields the key
}

TEST_F(BundleTest, AnEmptyLanguageFolderNeverWinsAndAMalformedTableIsSkipped)
{
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"fr"});
    EXPECT_EQ(Bundle::main().interfaceLanguage(), "en");

    Bundle::main().setResourceDirectoriesForTesting({m_resources});
    UserDefaults::standard().setObject("AppleLanguages", QStringList {"tr"});
    // The file does hold a Turkish text for this key, but a table with a syntax error contributes
    // none of its entries.
    EXPECT_EQ(Bundle::main().localizedString("Weight", "Weight", "UI"), "Weight");
    const QString log = ConsoleLog::recentLines().join('\n');
    EXPECT_TRUE(log.contains("tr.lproj/UI.strings:2:")) << log.toStdString();
}

TEST_F(BundleTest, TheIndexTakesFilesAndLinksToFilesButNoHiddenOnesAndNoEmptyTables)
{
    writeFile(m_resources + "/images/.hidden.png", "png");
    writeFile(m_resources + "/.cache/inside-hidden.png", "png");
    writeFile(m_resources + "/images/deep/er/nested.png", "png");
    writeFile(m_resources + "/pl.lproj/UI.strings", ""); // empty: no localization
    writeFile(m_resources + "/el.lproj/notes.txt", "not a table");
    // A link to a file is indexed under its own name, and the path returned is the link's, not its
    // target's.
    ASSERT_TRUE(QFile::link(m_resources + "/images/bg-light.png", m_resources + "/images/linked.png"));
    writeFile(dataRoot() + "/outside/only-outside.png", "png");
    // A link to a folder is not followed, so the picture behind it stays unfound.
    ASSERT_TRUE(QFile::link(dataRoot() + "/outside", m_resources + "/folder-link"));
    ASSERT_TRUE(QFile::link(m_resources + "/missing.png", m_resources + "/images/broken.png"));
    Bundle& b = Bundle::main();
    // The files above were written after SetUp() had handed over the folder, so it is set again to
    // have them indexed.
    b.setResourceDirectoriesForTesting({m_resources});
    EXPECT_EQ(b.pathForImage("nested"), m_resources + "/images/deep/er/nested.png");
    EXPECT_EQ(b.pathForImage("linked"), m_resources + "/images/linked.png");
    for (const char* name : {".hidden", "inside-hidden", "broken", "only-outside"})
        EXPECT_TRUE(b.pathForImage(name).isEmpty()) << name;
    EXPECT_TRUE(b.pathForResource("notes.txt").isEmpty()) << "a language folder holds tables only";
    EXPECT_EQ(b.localizations(), (QStringList {"de", "en", "tr"}));
}
