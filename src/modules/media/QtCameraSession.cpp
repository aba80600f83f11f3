/*
 * Joins a camera, a still capture and a video sink in one capture session and turns their signals
 * into calls to the owner's callbacks. Construction wires everything but leaves the camera off;
 * start sets the frames flowing, and the picture asked for by capture arrives later through
 * captured. Camera and capture errors both end in failed.
 */
#include "modules/media/QtCameraSession.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

QtCameraSession::QtCameraSession(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
    , m_session(std::make_unique<QMediaCaptureSession>())
    , m_camera(std::make_unique<QCamera>())
    , m_capture(std::make_unique<QImageCapture>())
    , m_sink(std::make_unique<QVideoSink>())
{
    m_session->setCamera(m_camera.get());
    m_session->setImageCapture(m_capture.get());
    m_session->setVideoSink(m_sink.get());
    // The sink is also the receiver, so the connection ends with it. Converting a frame to an
    // image costs time and is done only when a frame callback is set.
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, m_sink.get(), [this](const QVideoFrame& frame) {
        if (m_callbacks.frame)
            m_callbacks.frame(frame.toImage());
    });
    QObject::connect(m_capture.get(), &QImageCapture::imageCaptured, m_capture.get(), [this](int, const QImage& image) {
        if (m_callbacks.captured)
            m_callbacks.captured(image);
    });
    QObject::connect(m_camera.get(), &QCamera::errorOccurred, m_camera.get(), [this](QCamera::Error, const QString& reason) {
        if (m_callbacks.failed)
            m_callbacks.failed(reason);
    });
    QObject::connect(m_capture.get(), &QImageCapture::errorOccurred, m_capture.get(),
                     [this](int, QImageCapture::Error, const QString& reason) {
                         if (m_callbacks.failed)
                             m_callbacks.failed(reason);
                     });
}

QtCameraSession::~QtCameraSession() { m_camera->stop(); }

void QtCameraSession::start() { m_camera->start(); }
void QtCameraSession::stop() { m_camera->stop(); }
// To be asked before capture: a capture requested while this is false comes back as an error
// through failed, not as a picture.
bool QtCameraSession::isReadyForCapture() const { return m_capture->isReadyForCapture(); }
void QtCameraSession::capture() { m_capture->capture(); }
