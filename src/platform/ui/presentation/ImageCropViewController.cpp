/*
 * Keeps a picture and a blur setting until the view is loaded, then hands both to a CropAreaView
 * that fills the view. The setters store their value first and forward it only if the area exists,
 * so they work before and after loading. Reaching for the area or its rectangle loads the view.
 * Done and Cancel each end in a call to the delegate.
 */
#include "platform/ui/presentation/ImageCropViewController.h"

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/CropAreaView.h"

#include <QEvent>

namespace platform {

ImageCropViewController::ImageCropViewController(QObject* owner)
    : ViewController(owner)
{
    setTitle(QStringLiteral("Crop"));
    auto* cancelItem = new BarButtonItem(SystemItem::Cancel, this);
    connect(cancelItem, &BarButtonItem::triggered, this, [this] { cancel(); });
    auto* doneItem = new BarButtonItem(SystemItem::Done, this);
    connect(doneItem, &BarButtonItem::triggered, this, [this] { done(); });
    navigationItem()->setLeftBarButtonItem(cancelItem);
    navigationItem()->setRightBarButtonItem(doneItem);
}

ImageCropViewController::~ImageCropViewController() = default;

void ImageCropViewController::setImage(const QImage& image)
{
    m_image = image;
    if (m_area)
        m_area->setImage(image);
}

void ImageCropViewController::setBlurredBackground(bool blurred)
{
    m_blurred = blurred;
    if (m_area)
        m_area->setBlurredBackground(blurred);
}

CropAreaView* ImageCropViewController::cropAreaView()
{
    // Called for its side effect: loading the view runs viewDidLoad(), which creates m_area.
    view();
    return m_area;
}

QRect ImageCropViewController::cropRect() { return cropAreaView()->cropRect(); }

void ImageCropViewController::setCropRect(const QRect& rect) { cropAreaView()->setCropRect(rect); }

void ImageCropViewController::viewDidLoad()
{
    m_area = new CropAreaView(view());
    m_area->setBlurredBackground(m_blurred);
    m_area->setImage(m_image);
    m_area->setGeometry(view()->rect());
    // The area has no layout to size it, so eventFilter() copies each new size of the view to it.
    view()->installEventFilter(this);
}

bool ImageCropViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view() && event->type() == QEvent::Resize && m_area)
        m_area->setGeometry(view()->rect());
    return ViewController::eventFilter(watched, event);
}

void ImageCropViewController::done()
{
    const QImage cropped = cropAreaView()->croppedImage();
    // A null result counts as a cancel, so the delegate's finish call never gets a null image.
    if (cropped.isNull()) {
        cancel();
        return;
    }
    if (ImageCropViewControllerDelegate* delegate = m_delegate.get())
        delegate->imageCropViewControllerDidFinishCroppingImage(this, cropped);
}

void ImageCropViewController::cancel()
{
    if (ImageCropViewControllerDelegate* delegate = m_delegate.get())
        delegate->imageCropViewControllerDidCancel(this);
}

} // namespace platform
