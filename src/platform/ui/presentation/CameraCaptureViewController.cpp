/*
 * Shows the live camera picture with a shutter button and passes the photo to the
 * ImagePickerController that holds this controller as its navigation controller. viewDidLoad
 * builds the widgets, opens a session from the media module and starts it; after that the
 * session's callbacks deliver frames, the captured image or a failure. Failures of the module and
 * of the camera both end in failed(), whose alert cancels the picker once it is answered.
 */
#include "platform/ui/presentation/CameraCaptureViewController.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/ImagePickerController.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/MediaModule.h"

#include <QEvent>
#include <QPointer>

namespace platform {

CameraCaptureViewController::CameraCaptureViewController(QObject* owner)
    : ViewController(owner)
{
    setTitle(QStringLiteral("Camera"));
    auto* cancel = new BarButtonItem(SystemItem::Cancel, this);
    connect(cancel, &BarButtonItem::triggered, this, [this] {
        if (auto* picker = qobject_cast<ImagePickerController*>(navigationController()))
            picker->cancel();
    });
    navigationItem()->setRightBarButtonItem(cancel);
}

CameraCaptureViewController::~CameraCaptureViewController() = default; // the session stops its camera

void CameraCaptureViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    // Black shows wherever the aspect fit leaves bands beside the picture.
    palette.setColor(QPalette::Window, Qt::black);
    root->setPalette(palette);
    m_preview = new ImageView(root);
    m_preview->setContentMode(ContentMode::ScaleAspectFit);
    m_preview->setAccessibilityLabel(QStringLiteral("Camera picture"));
    m_shutter = new Button(ButtonType::System, root);
    m_shutter->setTitle(QStringLiteral("Take Photo"));
    m_shutter->setTitleColor(Qt::white);
    connect(m_shutter, &Button::clicked, this, [this] { takePhoto(); });

    // The root is a plain view without a resize hook of its own, so eventFilter watches it and
    // calls layout() again at each new size.
    root->installEventFilter(this);
    layout();

    QString error;
    MediaModule* media = MediaModule::load(&error);
    if (!media) {
        // Said once the picker is on the screen.
        m_shutter->setEnabled(false);
        // The call runs later from the main queue, when this controller may already be gone, so it
        // holds a QPointer.
        QPointer<CameraCaptureViewController> self(this);
        Dispatch::toMain([self, error] {
            if (self)
                self->failed(error);
        });
        return;
    }
    // The callbacks capture this directly, and the session is owned by m_camera. They must
    // therefore not be called once this controller is destroyed.
    CameraSession::Callbacks callbacks;
    callbacks.frame = [this](const QImage& frame) { m_preview->setImage(frame); };
    callbacks.captured = [this](const QImage& image) {
        if (auto* picker = qobject_cast<ImagePickerController*>(navigationController()))
            picker->pickImage(image);
    };
    callbacks.failed = [this](const QString& reason) { failed(reason); };
    m_camera = media->openCamera(std::move(callbacks));
    m_camera->start();
}

void CameraCaptureViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    if (m_camera)
        m_camera->stop();
}

bool CameraCaptureViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::Resize)
        layout();
    return ViewController::eventFilter(watched, event);
}

// In a view of 375 by 667 the preview is 597 high and the shutter sits at x = 107, y = 607, ending
// 16 above the bottom. The max keeps the preview height from going negative in views lower than
// 70.
void CameraCaptureViewController::layout()
{
    const int w = view()->width();
    const int h = view()->height();
    m_preview->setGeometry(0, 0, w, std::max(0, h - 70));
    m_shutter->setGeometry((w - 160) / 2, h - 60, 160, 44);
}

void CameraCaptureViewController::takePhoto()
{
    // m_camera is null when the media module did not load, and a session that is not ready ignores
    // the request instead of queuing it.
    if (m_camera && m_camera->isReadyForCapture())
        m_camera->capture();
}

void CameraCaptureViewController::failed(const QString& reason)
{
    // The alert can outlive this controller, so its action checks a QPointer before it looks for
    // the picker.
    QPointer<CameraCaptureViewController> self(this);
    auto* alert = new AlertController(QStringLiteral("Camera Not Available"), reason, AlertControllerStyle::Alert);
    alert->addAction(QStringLiteral("OK"), AlertActionStyle::Cancel, [self](AlertAction*) {
        if (!self)
            return;
        if (auto* picker = qobject_cast<ImagePickerController*>(self->navigationController()))
            picker->cancel();
    });
    presentViewController(alert, true);
}

} // namespace platform
