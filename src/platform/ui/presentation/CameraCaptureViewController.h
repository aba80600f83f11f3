#pragma once

#include "platform/ui/containers/ViewController.h"

#include <memory>

namespace platform {

class Button;
class CameraSession;
class ImageView;

// The photo picker's camera: the default camera's picture live, a shutter button and Cancel. The
// photo taken goes to the picker (ImagePickerController::pickImage). A camera that fails says so
// and the picker ends as cancelled, as does a media module that cannot be loaded.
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

    std::unique_ptr<CameraSession> m_camera;
    ImageView* m_preview = nullptr;
    Button* m_shutter = nullptr;
};

} // namespace platform
