#pragma once

#include "platform/foundation/Clock.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// Readable failure messages for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << '[' << list.join(", ").toStdString() << ']'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }

namespace tolvane::test {

// Process-wide set-up: quiet console, known locale and languages.
class GlobalEnvironment : public ::testing::Environment
{
public:
    void SetUp() override;
};

// The base of every test case: its own data root (a fresh temporary folder), a manual clock,
// "en_US" region and English as the preferred language, fresh user defaults, no test hooks.
// Everything is put back at the end of the case.
class PlatformTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString dataRoot() const { return m_root->path(); }
    platform::ManualClock& clock() { return *m_clock; }
    // Runs background work and queued main-thread calls to the end.
    void settle();

    // Where tests write screenshots and other output worth looking at.
    static QString outputPath(const QString& fileName);

private:
    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<platform::ManualClock> m_clock;
};

// Resets every platform singleton to its start state (used by PlatformTest).
void resetPlatformState();

} // namespace tolvane::test
