#include "platform/services/SystemSound.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QMutex>
#include <QPointer>
#include <QUrl>

namespace platform {
namespace {

struct SoundState
{
    QMutex mutex;
    QList<SystemSound::Play> plays;
    bool audible = true;
};

SoundState& state()
{
    static SoundState* s = new SoundState;
    return *s;
}

// One player on the main thread; a new sound replaces one still playing, as the platform's do.
QMediaPlayer* player()
{
    static QPointer<QMediaPlayer> p;
    if (!p && QCoreApplication::instance()) {
        p = new QMediaPlayer(QCoreApplication::instance());
        auto* output = new QAudioOutput(p);
        p->setAudioOutput(output);
        QObject::connect(p, &QMediaPlayer::errorOccurred, p, [](QMediaPlayer::Error, const QString& message) {
            ConsoleLog::log(QStringLiteral("Sound could not be played: %1").arg(message));
        });
    }
    return p;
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

bool SystemSound::hasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void SystemSound::record(const QString& name, const QString& path, bool alert)
{
    bool audible;
    {
        QMutexLocker lock(&state().mutex);
        audible = state().audible && !path.isEmpty();
    }
    Dispatch::toMain([name, path, alert, audible] {
        const bool toOutput = audible && hasAudioOutput();
        {
            QMutexLocker lock(&state().mutex);
            state().plays.push_back({name, path, alert, toOutput, Clock::current().now()});
        }
        if (!toOutput)
            return;
        if (QMediaPlayer* p = player()) {
            p->stop();
            p->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
            p->play();
        }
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
    state().audible = false;
}

} // namespace platform
