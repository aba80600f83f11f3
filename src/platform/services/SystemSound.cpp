/*
 * Plays resource sounds through the media module and lists every play, silent ones included. The
 * play methods all lead to record(), which decides under the lock whether the play may be heard,
 * then on the main thread checks for an output, appends the entry and starts the player. One mutex
 * guards the list and flags, which callers on different threads share.
 */
#include "platform/services/SystemSound.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MediaModule.h"

#include <QFileInfo>
#include <QMutex>

#include <utility>

namespace platform {
namespace {

struct SoundState
{
    QMutex mutex;
    QList<SystemSound::Play> plays;
    bool audible = true;
    bool unavailableSaid = false; // the media module's failure, said once
};

SoundState& state()
{
    // Allocated once and not freed, so a sound played during program exit still finds a live
    // mutex.
    static SoundState* s = new SoundState;
    return *s;
}

// The media module on the main thread; without it no sound is audible, which the console says once.
MediaModule* media()
{
    QString error;
    MediaModule* module = MediaModule::load(&error);
    if (!module) {
        QMutexLocker lock(&state().mutex);
        // std::exchange sets the flag and returns its old value, so only the first failure since
        // the last reset is logged.
        if (!std::exchange(state().unavailableSaid, true))
            ConsoleLog::log(QStringLiteral("Sounds are silent. %1").arg(error));
    }
    return module;
}

} // namespace

SystemSound::SystemSound(const QString& name, const QString& type)
    : m_name(type.isEmpty() ? name : name + QLatin1Char('.') + type)
    , m_path(Bundle::main().pathForResource(name, type))
{
}

void SystemSound::play() const { record(m_name, m_path, false); }
void SystemSound::playAlert() const { record(m_name, m_path, true); }

void SystemSound::playNamed(const QString& fileName, bool alert)
{
    record(fileName, Bundle::main().pathForResource(fileName), alert);
}

bool SystemSound::hasAudioOutput()
{
    MediaModule* module = media();
    return module && module->hasAudioOutput();
}

void SystemSound::record(const QString& name, const QString& path, bool alert)
{
    bool audible;
    {
        QMutexLocker lock(&state().mutex);
        // Read at the time of the call: a later setAudibleForTesting() does not alter a play
        // already queued. An empty path makes the play silent but still recorded.
        audible = state().audible && !path.isEmpty();
    }
    Dispatch::toMain([name, path, alert, audible] {
        // Must run without the lock: hasAudioOutput() reaches media(), which takes the same
        // non-recursive mutex when loading fails.
        const bool toOutput = audible && hasAudioOutput();
        {
            QMutexLocker lock(&state().mutex);
            // Recorded before playback starts, so an entry marked audible stays so even if the
            // player then reports an error.
            state().plays.push_back({name, path, alert, toOutput, Clock::current().now()});
        }
        if (!toOutput)
            return;
        // One player: a new sound replaces one still playing, as the platform's do.
        media()->play(QFileInfo(path).absoluteFilePath(), [](const QString& message) {
            ConsoleLog::log(QStringLiteral("Sound could not be played: %1").arg(message));
        });
    });
}

QList<SystemSound::Play> SystemSound::recordedPlays()
{
    QMutexLocker lock(&state().mutex);
    return state().plays;
}

void SystemSound::setAudibleForTesting(bool audible)
{
    QMutexLocker lock(&state().mutex);
    state().audible = audible;
}

void SystemSound::resetForTesting()
{
    QMutexLocker lock(&state().mutex);
    state().plays.clear();
    // Not the initial value: after a reset plays stay silent until setAudibleForTesting(true).
    state().audible = false;
    state().unavailableSaid = false;
}

} // namespace platform
