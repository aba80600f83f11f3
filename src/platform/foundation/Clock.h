#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace platform {

// The one source of "now". Application code never reads the system time directly, so that tests
// can install a ManualClock and advance it.
class Clock
{
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0; // UTC
    virtual qint64 nowMSecs() const = 0; // milliseconds since the epoch
    virtual bool isManual() const { return false; }

    static Clock& current();
    // Installs a clock (tests); nullptr returns to the system clock. The caller keeps ownership.
    static void install(Clock* clock);
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    qint64 nowMSecs() const override;
};

// A clock that moves only when told. advance() fires the scheduler's due calls in order, each
// with "now" set to its due time.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(const QDateTime& start = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc()));

    QDateTime now() const override;
    qint64 nowMSecs() const override;
    bool isManual() const override { return true; }

    void advance(qint64 msecs);
    void advanceSeconds(double seconds) { advance(qint64(seconds * 1000)); }
    // Moves to a later or earlier moment (a changed system time) and fires what became due.
    void setNow(const QDateTime& moment);

private:
    qint64 m_now;
};

} // namespace platform
