#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/StopwatchCount.h"
#include "platform/ui/controls/Label.h"

namespace platform {

// A label that shows the time a stopwatch has counted, in its time format ("HH:mm:ss": hours,
// which may pass 24, minutes and seconds, each of two digits at least). It counts on the
// platform clock: the text moves on at every whole counted second while the stopwatch counts,
// and is right again at once after time away. The count is plain data (StopwatchCount), so that
// a stopwatch shared by several screens is shown by a label of each: hand the shared count in
// with setCount, or let the label count with start, pause and reset.
class StopwatchLabel : public Label
{
    Q_OBJECT
public:
    explicit StopwatchLabel(QWidget* parent = nullptr);
    ~StopwatchLabel() override;

    QString timeFormat() const { return m_format; }
    void setTimeFormat(const QString& format);

    StopwatchCount count() const { return m_count; }
    void setCount(const StopwatchCount& count);

    // The first start, or a resume after a pause (the time counted before it is kept).
    void start();
    void pause();
    // Back to 0, no longer active.
    void reset();
    bool isActive() const { return m_count.isActive(); }
    bool isCounting() const { return m_count.isCounting(); }

    // The counted time now, in the time format (what the label shows once it has refreshed).
    QString countedText() const;
    // Milliseconds in a time format: "HH", "mm" and "ss" are replaced, the rest is kept.
    static QString format(qint64 msecs, const QString& timeFormat);

private:
    void refresh();

    StopwatchCount m_count;
    QString m_format = QStringLiteral("HH:mm:ss");
    Scheduler::TimerId m_tick = 0;
};

} // namespace platform
