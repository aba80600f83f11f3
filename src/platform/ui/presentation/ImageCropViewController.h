#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/ImageCropViewControllerDelegate.h"

#include <QImage>
#include <QRect>

namespace platform {

class BarButtonItem;
class CropAreaView;

// The free-form crop view: a picture with a rectangle the user moves and sizes at will, Cancel on
// the left of the bar and Done on the right. Done hands the picture inside the rectangle to the
// delegate, Cancel says so; the delegate dismisses the view. Shown inside a navigation controller.
class ImageCropViewController : public ViewController
{
    Q_OBJECT
public:
    explicit ImageCropViewController(QObject* owner = nullptr);
    ~ImageCropViewController() override;

    void setImage(const QImage& image);
    QImage image() const { return m_image; }
    // Outside the rectangle the picture is blurred as well as dimmed.
    void setBlurredBackground(bool blurred);
    bool blurredBackground() const { return m_blurred; }
    void setDelegate(ImageCropViewControllerDelegate* delegate) { m_delegate = delegate; }

    CropAreaView* cropAreaView();
    QRect cropRect();                   // in the picture's pixels
    void setCropRect(const QRect& rect); // as the user's drag sets it

    // The bar's buttons.
    void done();
    void cancel();

protected:
    void viewDidLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QImage m_image;
    bool m_blurred = false;
    CropAreaView* m_area = nullptr;
    WeakDelegate<ImageCropViewControllerDelegate> m_delegate;
};

} // namespace platform
