#pragma once

#include "platform/ui/containers/NavigationController.h"
#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/presentation/ImagePickerControllerDelegate.h"

#include <QString>

namespace platform {

enum class ImagePickerSourceType { PhotoLibrary, Camera };

// The photo picker: the pictures of the photo library folder (FileLocations::photoLibraryDirectory)
// as a list, or the camera (Qt Multimedia) with its shutter. A picked file is read with the limits
// of PictureFileReader; one that is not a picture or is too large gets an alert that says so and
// changes nothing. The result goes to the delegate, which dismisses the picker.
class ImagePickerController : public NavigationController
{
    Q_OBJECT
public:
    explicit ImagePickerController(ImagePickerSourceType source, QObject* owner = nullptr);
    ~ImagePickerController() override;

    // The camera only where the machine has one.
    static bool isSourceTypeAvailable(ImagePickerSourceType source);

    ImagePickerSourceType sourceType() const { return m_source; }
    void setDelegate(ImagePickerControllerDelegate* delegate) { m_delegate = delegate; }
    ImagePickerControllerDelegate* delegate() const { return m_delegate.get(); }

    // The user's choice of a file (a row of the library; tests hand pictures in this way). False,
    // with an alert, when it is not a picture that can be read within the limits.
    bool pickFile(const QString& path);
    // A picture taken by the camera.
    void pickImage(const QImage& image);
    void cancel();

private:
    ImagePickerSourceType m_source;
    WeakDelegate<ImagePickerControllerDelegate> m_delegate;
};

} // namespace platform
