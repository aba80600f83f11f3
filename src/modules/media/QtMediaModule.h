#pragma once

#include "platform/foundation/MediaModule.h"

#include <QPointer>

class QMediaPlayer;

// The media module's implementation on Qt Multimedia; the only code that links it.
class QtMediaModule : public platform::MediaModule
{
public:
    bool hasAudioOutput() override;
    void play(const QString& absolutePath, std::function<void(const QString& message)> failed) override;
    bool hasCamera() override;
    std::unique_ptr<platform::CameraSession> openCamera(platform::CameraSession::Callbacks callbacks) override;

private:
    QPointer<QMediaPlayer> m_player;
    std::function<void(const QString& message)> m_failed;
};
