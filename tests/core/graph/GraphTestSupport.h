#pragma once

#include "support/TestDatabase.h"
#include "support/TestEnvironment.h"

#include "core/DBConnection.h"
#include "core/graph/ZVGraphViewPoint.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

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
    QString yLabel() const override { return QStringLiteral("%1 kg").arg(double(m_value)); }
    QString yLabel2() const override { return QStringLiteral("%1 reps").arg(double(m_value2)); }

private:
    static std::optional<float> value(float v) { return std::isnan(v) ? std::nullopt : std::optional<float>(v); }
    float m_value;
    float m_value2;
    QString m_label;
};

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
    file.close();
    platform::Bundle::main().setResourceDirectoriesForTesting({QDir(root).filePath(QStringLiteral("resources"))});
}

// A case with the current tables, metric units and a "UI" table whose "Reps" is "reps.".
class LogTest : public tolvane::test::PlatformTest
{
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        DBScope scope(m_c);
        ASSERT_TRUE(tolvane::test::createCurrentSchema(m_c));
        platform::UserDefaults::standard().setString("UnitWeight", "Kg");
        platform::UserDefaults::standard().setString("UnitDistance", "Km");
        useUITable(dataRoot(), "\"Reps\" = \"reps.\";\n\"Kg\" = \"kg\";\n\"Km\" = \"km\";\n");
    }

    DBConnection m_c;
};

} // namespace graphtest
