/*
 * Implements sound playback and camera access on Qt Multimedia behind the platform's media
 * interface. The play calls share one player, created on first use, so a new sound ends the one
 * before, while each camera session is an object of its own that the caller owns.
 */
#include "modules/media/QtMediaModule.h"

#include "modules/media/QtCameraSession.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QCameraDevice>
#include <QCoreApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

bool QtMediaModule::hasAudioOutput() { return !QMediaDevices::audioOutputs().isEmpty(); }

void QtMediaModule::play(const QString& absolutePath, std::function<void(const QString& message)> failed)
{
    // The application owns the player. Without an application play returns silently, and failed is
    // not called.
    if (!m_player && QCoreApplication::instance()) {
        m_player = new QMediaPlayer(QCoreApplication::instance());
        m_player->setAudioOutput(new QAudioOutput(m_player));
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, m_player, [this](QMediaPlayer::Error, const QString& message) {
            if (m_failed)
                m_failed(message);
        });
    }
    if (!m_player)
        return;
    // Replaced before the source is set, so an error in the new file reaches the new callback.
    m_failed = std::move(failed);
    m_player->stop();
    m_player->setSource(QUrl::fromLocalFile(absolutePath));
    m_player->play();
}

bool QtMediaModule::hasCamera() { return !QMediaDevices::videoInputs().isEmpty(); }

std::unique_ptr<platform::CameraSession> QtMediaModule::openCamera(platform::CameraSession::Callbacks callbacks)
{
    return std::make_unique<QtCameraSession>(std::move(callbacks));
}

// The entry point that ModuleLibrary resolves.
extern "C" Q_DECL_EXPORT void* tolvaneMediaModule()
{
    static QtMediaModule module;
    return static_cast<platform::MediaModule*>(&module);
}
