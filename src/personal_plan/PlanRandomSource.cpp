/*
 * Hands out random 32-bit numbers from the system generator or a stored test sequence, with one
 * mutex guarding the sequence and its read position.
 */
#include "personal_plan/PlanRandomSource.h"

#include <QMutex>
#include <QRandomGenerator>

namespace {

struct TestSequence
{
    QMutex mutex;
    QList<quint32> values;
    qsizetype next = 0;
};

TestSequence& testSequence()
{
    static TestSequence sequence;
    return sequence;
}

} // namespace

quint32 PlanRandomSource::next()
{
    TestSequence& t = testSequence();
    QMutexLocker lock(&t.mutex);
    if (t.values.isEmpty())
        return QRandomGenerator::system()->generate();
    // With three values, the fourth and fifth calls give the first and second again.
    const quint32 value = t.values.at(t.next % t.values.size());
    ++t.next;
    return value;
}

void PlanRandomSource::setSequenceForTesting(const QList<quint32>& sequence)
{
    TestSequence& t = testSequence();
    QMutexLocker lock(&t.mutex);
    t.values = sequence;
    t.next = 0;
}
