/*
 * Moves a group of widgets out by a given width and back in from the opposite side as two chained
 * animations. The completion of the first half starts the second, whose completion clears the list
 * and calls the settle callback.
 */
#include "logging/ExerciseSlide.h"

ExerciseSlide::ExerciseSlide(QObject* context, std::function<void()> settle)
    : m_context(context)
    , m_settle(std::move(settle))
{
}

void ExerciseSlide::finish()
{
    // The out half goes first because its completion is what assigns m_in.
    m_out.finish();
    m_in.finish();
}

void ExerciseSlide::placeAt(int offset)
{
    for (const Moving& m : m_moving)
        if (m.control)
            m.control->move(m.home + QPoint(offset, 0));
}

void ExerciseSlide::slide(const QList<QWidget*>& controls, int width, Direction direction)
{
    // Must precede reading the positions below, or a mid-slide position would be recorded as home.
    finish();
    m_moving.clear();
    for (QWidget* control : controls)
        if (control)
            m_moving.append({control, control->pos()});
    // To the left: out to -W, in from +W; to the right the mirror image.
    const int sign = direction == Direction::Left ? -1 : 1;
    m_out = platform::Animation::start(
        m_context, kHalfMSecs, [this, sign, width](double t) { placeAt(qRound(sign * width * t)); },
        [this, sign, width] {
            placeAt(-sign * width);
            m_in = platform::Animation::start(
                m_context, kHalfMSecs, [this, sign, width](double t) { placeAt(qRound(-sign * width * (1.0 - t))); },
                [this] {
                    placeAt(0);
                    m_moving.clear();
                    if (m_settle)
                        m_settle();
                });
        });
}
