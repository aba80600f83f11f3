#pragma once

#include <QImage>

namespace platform {

class ImageCropViewController;

// What a crop view tells its owner, which dismisses it.
class ImageCropViewControllerDelegate
{
public:
    virtual ~ImageCropViewControllerDelegate() = default;
    virtual void imageCropViewControllerDidFinishCroppingImage(ImageCropViewController* crop, const QImage& cropped) = 0;
    virtual void imageCropViewControllerDidCancel(ImageCropViewController* crop) = 0;
};

} // namespace platform
