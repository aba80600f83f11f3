/*
 * Shows either a still picture or a running sequence of frames, and asks displayed() at paint time
 * which of the two it is. A scheduler timer calls tick(), which works out the frame from the clock
 * and repaints when it changes. A non-zero m_timer is what marks the animation as running; when it
 * stops, the still picture shows again.
 */
#include "platform/ui/controls/ImageView.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Scheduler.h"

#include <QPainter>

#include <cmath>

namespace platform {

ImageView::ImageView(QWidget* parent)
    : QWidget(parent)
{
}

// The timer's callback holds this, so the timer is cancelled before the view goes.
ImageView::~ImageView() { stopAnimating(); }

void ImageView::setImageName(const QString& name)
{
    m_image = name.isEmpty() ? ImageSource() : ImageSource::named(name);
    update();
}

void ImageView::setImage(const QImage& image)
{
    m_image = image.isNull() ? ImageSource() : ImageSource::fromImage(image);
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

void ImageView::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    update();
}

void ImageView::setAnimationImageNames(const QStringList& names)
{
    // Read before stopAnimating(), which clears the state. A running sequence restarts at the
    // first new frame, or stays stopped when no frame is left.
    const bool running = isAnimating();
    stopAnimating();
    m_frames.clear();
    for (const QString& name : names) {
        ImageSource frame = ImageSource::named(name);
        if (!frame.isNull())
            m_frames << frame;
    }
    if (running)
        startAnimating();
    update();
}

QStringList ImageView::animationImageNames() const
{
    QStringList out;
    for (const ImageSource& frame : m_frames)
        out << frame.name();
    return out;
}

void ImageView::setAnimationDuration(double seconds) { m_duration = std::max(0.0, seconds); }

void ImageView::setAnimationRepeatCount(int count) { m_repeats = std::max(0, count); }

void ImageView::startAnimating()
{
    stopAnimating();
    if (m_frames.isEmpty())
        return;
    // Without a duration the platform shows 30 frames a second.
    const double pass = m_duration > 0 ? m_duration : m_frames.size() / 30.0;
    // Rounded up so that a tick lands past the frame's boundary: 3 frames in 1 s give 334 ms, and
    // 0.334 * 3 is just over 1. At 333 ms the first tick would still find frame 0.
    const qint64 frameMSecs = std::max<qint64>(1, qint64(std::ceil(pass * 1000 / m_frames.size())));
    m_startMSecs = Clock::current().nowMSecs();
    m_frame = 0;
    m_timer = Scheduler::main().every(frameMSecs, this, [this] { tick(); });
    update();
}

void ImageView::stopAnimating()
{
    if (m_timer)
        Scheduler::main().cancel(m_timer);
    m_timer = 0;
    m_frame = -1;
    update();
}

void ImageView::tick()
{
    // This must match the fallback in startAnimating(). The frame count is not zero here, since
    // the timer starts only with frames and is stopped before they are replaced.
    const double pass = m_duration > 0 ? m_duration : m_frames.size() / 30.0;
    const double elapsed = (Clock::current().nowMSecs() - m_startMSecs) / 1000.0;
    // The frame follows the elapsed time, so a late tick does not slow the animation down.
    const qint64 step = qint64(elapsed * m_frames.size() / pass + 1e-9);
    // With 3 frames and 2 repeats the animation ends at step 6.
    if (m_repeats > 0 && step >= qint64(m_repeats) * m_frames.size()) {
        stopAnimating();
        return;
    }
    const int frame = int(step % m_frames.size());
    if (frame != m_frame) {
        m_frame = frame;
        update();
    }
}

int ImageView::currentAnimationFrame() const { return isAnimating() ? m_frame : -1; }

// The pointer leads into m_frames or m_image, so it must not be kept across a change of either.
const ImageSource* ImageView::displayed() const
{
    if (isAnimating() && m_frame >= 0 && m_frame < m_frames.size())
        return &m_frames[m_frame];
    return m_image.isNull() ? nullptr : &m_image;
}

QString ImageView::displayedImageName() const
{
    const ImageSource* image = displayed();
    return image ? image->name() : QString();
}

void ImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF bounds = rect();
    m_layer.paintBackground(painter, bounds);
    // The saved state confines the content's clips, so the border is painted without them.
    painter.save();
    m_layer.clip(painter, bounds);
    if (m_mode == ContentMode::ScaleAspectFill)
        painter.setClipRect(bounds, Qt::IntersectClip);
    if (const ImageSource* image = displayed()) {
        const QRectF target = placeContent(image->naturalSize(), bounds, m_mode);
        // The pixmap is made at whole points while the target may have fractions; drawing
        // stretches it over the difference.
        if (!target.isEmpty())
            painter.drawPixmap(target, image->pixmap(target.size().toSize()), QRectF());
    }
    painter.restore();
    m_layer.paintBorder(painter, bounds);
}

} // namespace platform
