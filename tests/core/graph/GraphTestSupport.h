/*
 * Supplies what the graph tests share: points with chosen values for tests of the view alone, and
 * a prepared log with a long, predictable bench press history for tests that read the database.
 * prepareLog() must run before logBenchPress(), since it creates the table the sets go into;
 * LogTest does so in its set-up. The helpers that assert have to stay void, and a failed assertion
 * ends the helper, not the test calling it.
 */
#pragma once

#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/db/DBConnection.h"
#include "core/graph/ZVGraphViewPoint.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QString>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <optional>

namespace graphtest {

// A point with given values and texts; NaN stands for no value.
class TestPoint final : public ZVGraphViewPoint
{
public:
    TestPoint(float value, float value2, QString label)
        : m_value(value)
        , m_value2(value2)
        , m_label(std::move(label))
    {
    }
    std::optional<float> yValue() const override { return value(m_value); }
    std::optional<float> yValue2() const override { return value(m_value2); }
    QString xLabel() const override { return m_label; }
    // Formats the number even when it is NaN, so whether there is a value has to be asked of
    // yValue().
    QString yLabel() const override { return QStringLiteral("%1 kg").arg(double(m_value)); }
    QString yLabel2() const override { return QStringLiteral("%1 reps").arg(double(m_value2)); }

private:
    // Only NaN becomes "no value". Infinity passes through, which lets a test hand the view a
    // number it cannot scale.
    static std::optional<float> value(float v) { return std::isnan(v) ? std::nullopt : std::optional<float>(v); }
    float m_value;
    float m_value2;
    QString m_label;
};

// Fills one of the two values and leaves the other as NaN. Labels count from zero: three values
// get d0, d1 and d2.
inline ZVGraphViewPointList series(std::initializer_list<float> values, bool second = false)
{
    ZVGraphViewPointList list;
    int i = 0;
    for (const float v : values) {
        const QString label = QStringLiteral("d%1").arg(i++);
        list << std::make_shared<TestPoint>(second ? NAN : v, second ? v : NAN, label);
    }
    return list;
}

// A "UI" string table of our own for the case, in a resource folder below root.
inline void useUITable(const QString& root, const QByteArray& entries)
{
    const QString dir = QDir(root).filePath(QStringLiteral("resources/en.lproj"));
    QDir().mkpath(dir);
    QFile file(QDir(dir).filePath(QStringLiteral("UI.strings")));
    if (file.open(QIODevice::WriteOnly))
        file.write(entries);
    // Closed before the bundle is pointed here, so that the entries are on disk when it reads
    // them.
    file.close();
    // The bundle is given the folder above en.lproj, not the language folder itself.
    platform::Bundle::main().setResourceDirectoriesForTesting({QDir(root).filePath(QStringLiteral("resources"))});
}

// The current tables, metric units and a "UI" table whose "Reps" is "reps.".
inline void prepareLog(DBConnection& c, const QString& root)
{
    DBScope scope(c);
    ASSERT_TRUE(tolvane::test::createCurrentSchema(c));
    platform::UserDefaults::standard().setString("UnitWeight", "Kg");
    platform::UserDefaults::standard().setString("UnitDistance", "Km");
    // Callout texts are checked against these words, as in "82.50 kg 10 reps.".
    useUITable(root, "\"Reps\" = \"reps.\";\n\"Kg\" = \"kg\";\n\"Km\" = \"km\";\n");
}

// Nine months of bench pressing twice a week, three sets a day, slowly getting stronger: 228
// sets, the last but one 82,5 kg for 10.
inline void logBenchPress(DBConnection& c)
{
    DBScope scope(c);
    QDate day(2025, 6, 2);
    double weight = 60;
    for (int session = 0; session < 76; ++session) {
        // Happens nine times, at sessions 7, 15 and so on up to 71, so the weight ends at 60 + 9 *
        // 2.5 = 82.5.
        if (session % 8 == 7)
            weight += 2.5;
        const int reps[] = {12, 10, 8};
        for (int set = 0; set < 3; ++set) {
            // Sets are four minutes apart, at 18:10, 18:14 and 18:18, so their dates give them a
            // definite order.
            const QString date = day.toString("yyyy-MM-dd") + QStringLiteral(" 18:%1:00 +0000").arg(10 + set * 4);
            // The third set is 2.5 heavier, and weights are stored as text with a decimal comma.
            // The last session, 75, is not one of those with a repetition less, so it ends with
            // 82,5 for 10 and then 85 for 8.
            const QString kilos = QString::number(weight + (set == 2 ? 2.5 : 0)).replace('.', ',');
            ASSERT_TRUE(c.exec("INSERT INTO LOG (exercise_name, weight, reps, date, exercise_musclegroup) "
                               "VALUES ('Bench Press', ?, ?, ?, 'Chest')",
                               {kilos, QString::number(reps[set] - (session % 3 == 2 ? 1 : 0)), date}));
        }
        // Steps of 3 and 4 days in turn make two sessions in seven days.
        day = day.addDays(session % 2 ? 4 : 3);
    }
}

class LogTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        prepareLog(m_c, dataRoot());
    }

    DBConnection m_c;
};

} // namespace graphtest
