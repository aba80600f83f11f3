/*
 * Declares a camera session that starts and stops the default camera, takes still pictures and
 * reports through its callbacks.
 */
#pragma once

#include "platform/foundation/MediaModule.h"

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

// The default camera through a QMediaCaptureSession, its picture through a QVideoSink.
class QtCameraSession : public platform::CameraSession
{
public:
    explicit QtCameraSession(Callbacks callbacks);
    ~QtCameraSession() override;
    void start() override;
    void stop() override;
    bool isReadyForCapture() const override;
    void capture() override;

private:
    // Declared first and so destroyed last: the handlers of the Qt objects below call through it.
    Callbacks m_callbacks;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QVideoSink> m_sink;
};
