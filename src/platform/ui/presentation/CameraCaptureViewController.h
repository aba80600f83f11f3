#pragma once

#include "platform/ui/containers/ViewController.h"

#include <memory>

class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QVideoSink;

namespace platform {

class Button;
class ImageView;

// The photo picker's camera: the default camera's picture live, a shutter button and Cancel. The
// photo taken goes to the picker (ImagePickerController::pickImage). A camera that fails says so
// and the picker ends as cancelled.
class CameraCaptureViewController : public ViewController
{
    Q_OBJECT
public:
    explicit CameraCaptureViewController(QObject* owner = nullptr);
    ~CameraCaptureViewController() override;

    Button* shutterButton() const { return m_shutter; }
    void takePhoto();

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layout();
    void failed(const QString& reason);

    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QImageCapture> m_capture;
    std::unique_ptr<QVideoSink> m_sink;
    ImageView* m_preview = nullptr;
    Button* m_shutter = nullptr;
};

} // namespace platform
