#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The default camera of a capture session: its live picture, its shutter and its failures, each
// on the main thread while the session lives.
class CameraSession
{
public:
    struct Callbacks
    {
        std::function<void(const QImage& frame)> frame;
        std::function<void(const QImage& photo)> captured;
        std::function<void(const QString& reason)> failed;
    };
    virtual ~CameraSession() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isReadyForCapture() const = 0;
    virtual void capture() = 0;
};

// What the media module (Qt Multimedia, with the audio stack and its codecs) does for sounds and
// the camera; loaded at the first sound or camera, never at launch. Main thread only.
class MediaModule
{
public:
    virtual bool hasAudioOutput() = 0;
    // Plays the file through the one player: a new sound replaces one still playing.
    virtual void play(const QString& absolutePath, std::function<void(const QString& message)> failed) = 0;
    virtual bool hasCamera() = 0;
    virtual std::unique_ptr<CameraSession> openCamera(CameraSession::Callbacks callbacks) = 0;

    // The module, or nothing with `error` saying why it could not be loaded.
    static MediaModule* load(QString* error = nullptr);
    static void resetForTesting();

protected:
    ~MediaModule() = default;
};

} // namespace platform
