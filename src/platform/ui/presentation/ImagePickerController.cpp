/*
 * Runs a navigation controller whose root screen is chosen by the source: camera capture or the
 * photo library. Pictures from either way of picking pass through pickImage() to the delegate;
 * pickFile() reads the file first and stops at an alert when that fails.
 */
#include "platform/ui/presentation/ImagePickerController.h"

#include "platform/ui/controls/PictureFileReader.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/CameraCaptureViewController.h"
#include "platform/ui/presentation/PhotoLibraryViewController.h"

#include "platform/foundation/MediaModule.h"
#include "platform/foundation/PlatformSettings.h"

namespace platform {

namespace {

// Called while the base class is still to be constructed, so the source comes as an argument:
// m_source is not set yet.
ViewController* rootFor(ImagePickerSourceType source)
{
    if (source == ImagePickerSourceType::Camera)
        return new CameraCaptureViewController;
    return new PhotoLibraryViewController;
}

} // namespace

ImagePickerController::ImagePickerController(ImagePickerSourceType source, QObject* owner)
    : NavigationController(rootFor(source), owner)
    , m_source(source)
{
}

ImagePickerController::~ImagePickerController() = default;

bool ImagePickerController::isSourceTypeAvailable(ImagePickerSourceType source)
{
    if (source == ImagePickerSourceType::PhotoLibrary)
        return true;
    // The setting "camera/available" (false) hides a camera the machine has; without the media
    // module there is none to offer.
    if (!PlatformSettings::boolValue(QStringLiteral("camera/available"), true))
        return false;
    // A null module counts as no camera. The setting is tested first, so a hidden camera does not
    // cause a load here.
    MediaModule* media = MediaModule::load();
    return media && media->hasCamera();
}

bool ImagePickerController::pickFile(const QString& path)
{
    QString error;
    const QImage image = PictureFileReader::read(path, &error);
    // A null image is the sign of a failed read, and the reader's error text becomes the alert's
    // message.
    if (image.isNull()) {
        auto* alert = new AlertController(QStringLiteral("Cannot Open Photo"), error, AlertControllerStyle::Alert);
        alert->addAction(QStringLiteral("OK"), AlertActionStyle::Cancel);
        presentViewController(alert, true);
        return false;
    }
    pickImage(image);
    return true;
}

void ImagePickerController::pickImage(const QImage& image)
{
    // A null picture is dropped without an alert or a delegate call.
    if (image.isNull())
        return;
    if (ImagePickerControllerDelegate* delegate = m_delegate.get())
        delegate->imagePickerControllerDidFinishPickingImage(this, image);
}

void ImagePickerController::cancel()
{
    if (ImagePickerControllerDelegate* delegate = m_delegate.get())
        delegate->imagePickerControllerDidCancel(this);
}

} // namespace platform
