#pragma once

#include <QImage>

namespace platform {

class ImagePickerController;

// What a photo picker tells its owner. The picker never closes itself: the delegate dismisses it.
class ImagePickerControllerDelegate
{
public:
    virtual ~ImagePickerControllerDelegate() = default;
    // A picture was picked, as taken or stored (upright).
    virtual void imagePickerControllerDidFinishPickingImage(ImagePickerController* picker, const QImage& image) = 0;
    virtual void imagePickerControllerDidCancel(ImagePickerController* picker) = 0;
};

} // namespace platform
