#include "platform/ui/presentation/CameraCaptureViewController.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/ImagePickerController.h"

#include <QCamera>
#include <QEvent>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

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

CameraCaptureViewController::~CameraCaptureViewController()
{
    if (m_camera)
        m_camera->stop();
}

void CameraCaptureViewController::viewDidLoad()
{
    QWidget* root = view();
    root->setAutoFillBackground(true);
    QPalette palette = root->palette();
    palette.setColor(QPalette::Window, Qt::black);
    root->setPalette(palette);
    m_preview = new ImageView(root);
    m_preview->setContentMode(ContentMode::ScaleAspectFit);
    m_preview->setAccessibilityLabel(QStringLiteral("Camera picture"));
    m_shutter = new Button(ButtonType::System, root);
    m_shutter->setTitle(QStringLiteral("Take Photo"));
    m_shutter->setTitleColor(Qt::white);
    connect(m_shutter, &Button::clicked, this, [this] { takePhoto(); });

    m_session = std::make_unique<QMediaCaptureSession>();
    m_camera = std::make_unique<QCamera>();
    m_capture = std::make_unique<QImageCapture>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setImageCapture(m_capture.get());
    m_session->setVideoSink(m_sink.get());
    connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        m_preview->setImage(frame.toImage());
    });
    connect(m_capture.get(), &QImageCapture::imageCaptured, this, [this](int, const QImage& image) {
        if (auto* picker = qobject_cast<ImagePickerController*>(navigationController()))
            picker->pickImage(image);
    });
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& reason) { failed(reason); });
    connect(m_capture.get(), &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error, const QString& reason) { failed(reason); });
    root->installEventFilter(this);
    layout();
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

void CameraCaptureViewController::layout()
{
    const int w = view()->width();
    const int h = view()->height();
    m_preview->setGeometry(0, 0, w, std::max(0, h - 70));
    m_shutter->setGeometry((w - 160) / 2, h - 60, 160, 44);
}

void CameraCaptureViewController::takePhoto()
{
    if (m_capture && m_capture->isReadyForCapture())
        m_capture->capture();
}

void CameraCaptureViewController::failed(const QString& reason)
{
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
