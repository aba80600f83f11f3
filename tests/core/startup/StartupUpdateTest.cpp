#include "StartupTestSupport.h"

#include "support/TestDatabase.h"

#include "core/shell/GestureHints.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>

#include <algorithm>

using namespace platform;

// Launches of installations that earlier versions of the program made: the steps that behave
// differently on an update, and the stored values that later launches must leave as they are.

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }

QString groupDatabase() { return QDir(*FileLocations::groupContainer("group.apple.watch")).filePath("database.sql"); }

const QString kStep20 = QString::fromUtf8("我们已经推出中文版的健身动作描述。软件自带的健身动作描述已经更新，您将失去对该类动作"
                                          "的个性化设置。您自行创建的健身动作将保持不变。");

// The luminance quantization table of a baseline JPEG, in the order it is stored; empty when none.
QList<int> luminanceTable(const QByteArray& jpeg)
{
    for (qsizetype i = 2; i + 4 < jpeg.size();) {
        if (quint8(jpeg[i]) != 0xFF)
            return {};
        const int marker = quint8(jpeg[i + 1]);
        const int length = (quint8(jpeg[i + 2]) << 8) | quint8(jpeg[i + 3]);
        if (marker == 0xDB) {
            // One or more tables: a precision and id byte, then 64 values of 8 bits (precision 0).
            for (qsizetype t = i + 4; t + 65 <= i + 2 + length; t += 65) {
                if ((quint8(jpeg[t]) >> 4) != 0)
                    return {};
                if ((quint8(jpeg[t]) & 0x0F) == 0) {
                    QList<int> values;
                    for (int k = 1; k <= 64; ++k)
                        values << quint8(jpeg[t + k]);
                    return values;
                }
            }
        }
        if (marker == 0xDA)
            return {};
        i += 2 + length;
    }
    return {};
}

// The standard luminance table scaled as the common encoder scales it for a quality factor.
QList<int> standardLuminanceTableAtQuality(int quality)
{
    static const int standard[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                     14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                     18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                     49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    QList<int> values;
    for (int v : standard)
        values << std::clamp((v * scale + 50) / 100, 1, 255);
    return values;
}

QList<int> sorted(QList<int> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

} // namespace

class StartupUpdateTest : public StartupTest
{
protected:
    // An installation of the current form that a launch left at a version, not its first.
    void writeInstallationAtVersion(int version)
    {
        createCurrentSchema();
        defaults().setInteger("DBversion", version);
        defaults().setBool("FirstLaunch", false);
        defaults().synchronize();
    }
};

// Step 25 counts calories from then on: every stored set reads 0, also where the column was there
// already with values; the sets keep everything else.
TEST_F(StartupUpdateTest, Step25SetsEveryStoredSetsCaloriesToZero)
{
    const struct
    {
        const char* what;
        bool columnThere;
    } cases[] = {{"the column holds values", true}, {"the column is missing", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        writeInstallationAtVersion(25);
        ASSERT_TRUE(tolvane::test::execute(
            "INSERT INTO LOG (exercise_name, workout_name, set_nr, weight, reps, notes, date, workout_time) VALUES "
            "('Bench Press', 'Push', ' 1', '60', '10', 'easy', '2026-02-20 18:00:00 +0000', '00:01:10'), "
            "('Bench Press', 'Push', ' 2', '62,5', '8', '', '2026-02-20 18:03:00 +0000', '00:01:00'), "
            "('Dips', 'Push', ' 1', '', '12', '', '2026-02-21 18:00:00 +0000', NULL)"));
        ASSERT_TRUE(tolvane::test::execute(
            c.columnThere ? "UPDATE LOG SET calories = CASE log_id WHEN 1 THEN '120' WHEN 2 THEN '35,5' ELSE NULL END"
                          : "ALTER TABLE LOG DROP COLUMN calories"));
        launch();
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
        EXPECT_EQ(dump("LOG", "log_id"),
                  (QStringList {"1|Bench Press|Push| 1|60|10|easy|2026-02-20 18:00:00 +0000|NULL|NULL|NULL|00:01:10|0",
                                "2|Bench Press|Push| 2|62,5|8||2026-02-20 18:03:00 +0000|NULL|NULL|NULL|00:01:00|0",
                                "3|Dips|Push| 1||12||2026-02-21 18:00:00 +0000|NULL|NULL|NULL|NULL|0"}));
    }
}

// Step 4 writes the sample workout only when the group container holds no "database.sql": an
// installation whose database is there already keeps its workouts as they are.
TEST_F(StartupUpdateTest, Step4WritesTheSampleWorkoutOnlyWithoutADatabaseInTheGroupContainer)
{
    const QStringList userRows {"1|Monday|NULL|0|NO|musclegroup|0|0|id|||||NO",
                                "2|Monday|My Curl|0|NO|musclegroup|0|0|id|||||NO",
                                "3|Monday|Warm-up|2|YES|musclegroup|0|0|id|||||NO"};
    for (const bool inGroup : {false, true}) {
        SCOPED_TRACE(inGroup ? "database in the group container" : "database in Documents");
        startOver();
        writeFirstFormDatabase();
        defaults().setInteger("DBversion", 1);
        defaults().setBool("FirstLaunch", false);
        defaults().synchronize();
        if (inGroup) {
            const QString documents = DBConnection::filePath();
            ASSERT_TRUE(QDir().mkpath(QFileInfo(groupDatabase()).path()));
            ASSERT_TRUE(QFile::rename(documents, groupDatabase()));
            ASSERT_EQ(DBConnection::filePath(), groupDatabase());
        }
        launch();
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
        const QStringList workouts = dump("WORKOUT", "workout_id");
        EXPECT_EQ(workouts.mid(0, 3), userRows);
        if (inGroup)
            EXPECT_EQ(workouts.size(), 3) << "no sample workout";
        else
            EXPECT_GT(scalar("SELECT COUNT(DISTINCT workout_name) FROM WORKOUT WHERE workout_name <> 'Monday'").toInt(), 0)
                << "the sample workout";
    }
}

// Step 20's alert is for simplified Chinese only; on every update the step replaces the hint flags.
TEST_F(StartupUpdateTest, Step20AlertsForSimplifiedChineseOnlyAndResetsTheHintFlags)
{
    const struct
    {
        const char* language;
        bool alert;
    } cases[] = {{"zh-Hans", true}, {"zh-Hant", false}, {"zh", false}, {"en", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        startOver();
        writeInstallationAtVersion(20);
        defaults().setObject("AppleLanguages", QStringList {QString::fromLatin1(c.language)});
        useResources(); // the interface language follows
        defaults().setObject("kTippsDictionary", QVariantMap {{QLatin1String(kGestureClickPencil), true}});
        launch();
        EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
        const QStringList expected = c.alert ? QStringList {kStep20, "Count calories?"} : QStringList {"Count calories?"};
        EXPECT_EQ(m_host->alertMessages(), expected);
        if (c.alert) {
            EXPECT_EQ(m_host->alerts[0].title, "Attention!");
            EXPECT_EQ(m_host->alerts[0].buttons, (QStringList {"Cancel", "OK"}));
        }
        const QVariantMap hints = defaults().dictionaryForKey("kTippsDictionary");
        EXPECT_EQ(hints.size(), 6);
        for (auto it = hints.cbegin(); it != hints.cend(); ++it)
            EXPECT_FALSE(it.value().toBool()) << it.key().toStdString();
    }
}

// "Imperial", "UUID" and "ShowTipps" are written once when missing; the user's values (or an
// installation's own identifier) stay through every later launch, also in another region.
TEST_F(StartupUpdateTest, StoredUnitsIdentifierAndTipsKeepTheirValuesAcrossLaunches)
{
    launch(); // en_US: imperial
    EXPECT_TRUE(defaults().boolForKey("Imperial"));
    EXPECT_FALSE(defaults().boolForKey("ShowTipps"));
    const QString uuid = defaults().stringForKey("UUID");
    EXPECT_EQ(uuid.size(), 36);

    defaults().setBool("Imperial", false); // the user's choices
    defaults().setBool("ShowTipps", true);
    defaults().synchronize();
    for (const char* region : {"en_US", "de_DE"}) {
        SCOPED_TRACE(region);
        CurrentLocale::setLocaleForTesting(QLocale(QString::fromLatin1(region)));
        relaunchObjects();
        launch();
        EXPECT_FALSE(defaults().boolForKey("Imperial"));
        EXPECT_TRUE(defaults().boolForKey("ShowTipps"));
        EXPECT_EQ(defaults().stringForKey("UUID"), uuid);
    }

    // An update through step 17 keeps the identifier it finds, and the region's units it stored.
    startOver();
    CurrentLocale::setLocaleForTesting(QLocale(QStringLiteral("en_US")));
    writeInstallationAtVersion(16);
    defaults().setBool("Imperial", false);
    defaults().setString("UUID", "6F1C2B3A-0D4E-4F5A-9B8C-7D6E5F4A3B2C");
    defaults().synchronize();
    launch();
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);
    EXPECT_EQ(defaults().stringForKey("UUID"), "6F1C2B3A-0D4E-4F5A-9B8C-7D6E5F4A3B2C");
    EXPECT_FALSE(defaults().boolForKey("Imperial"));
    EXPECT_EQ(defaults().stringForKey("UnitWeight"), "Kg") << "step 25 follows the stored choice";
}

// Step 27 turns a user's PNG picture into a JPEG of quality 0.3 (30 of 100), in Base64.
TEST_F(StartupUpdateTest, ThePictureConversionWritesJpegAtQualityThirty)
{
    writeInstallationAtVersion(27);
    QImage picture(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 4) % 256, (y * 5) % 256, (x * y) % 256));
    ASSERT_TRUE(picture.save(QDir(FileLocations::documentsDirectory()).filePath("my-photo.png")));
    ASSERT_TRUE(tolvane::test::execute("INSERT INTO EXERCISE (name, image, id) VALUES ('My Photo', 'my-photo', 'id')"));
    launch();
    EXPECT_EQ(defaults().integerForKey("DBversion"), 28);

    const QByteArray jpeg = QByteArray::fromBase64(scalar("SELECT image FROM EXERCISE WHERE name = 'My Photo'").toLatin1());
    ASSERT_TRUE(jpeg.startsWith("\xFF\xD8")) << "a JPEG";
    EXPECT_EQ(QImage::fromData(jpeg, "JPEG").size(), QSize(64, 48));
    const QList<int> table = luminanceTable(jpeg);
    ASSERT_EQ(table.size(), 64);
    EXPECT_EQ(table.first(), 27) << "the DC step of quality 30";
    EXPECT_EQ(sorted(table), sorted(standardLuminanceTableAtQuality(30)));
    EXPECT_NE(sorted(table), sorted(standardLuminanceTableAtQuality(75))) << "not the encoder's default";
}
