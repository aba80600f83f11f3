#pragma once

#include "platform/ui/controls/ContentMode.h"
#include "platform/ui/controls/ImageSource.h"
#include "platform/ui/controls/LayerStyle.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace platform {

// A picture, by its resource name or decoded, fitted by a content mode; or a sequence of frames
// shown one after another over a duration, repeated a number of times (0: until stopped). Frames
// whose resource is missing are left out. The frames advance on the platform clock.
class ImageView : public QWidget
{
    Q_OBJECT
public:
    explicit ImageView(QWidget* parent = nullptr);
    ~ImageView() override;

    void setImageName(const QString& name);
    void setImage(const QImage& image); // a null image shows nothing
    QString imageName() const { return m_image.name(); }
    bool hasImage() const { return !m_image.isNull(); }

    ContentMode contentMode() const { return m_mode; }
    void setContentMode(ContentMode mode);
    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);

    // The frames by resource name; the missing ones are dropped.
    void setAnimationImageNames(const QStringList& names);
    QStringList animationImageNames() const;
    double animationDuration() const { return m_duration; } // seconds for one pass of all frames
    void setAnimationDuration(double seconds);
    int animationRepeatCount() const { return m_repeats; }
    void setAnimationRepeatCount(int count);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return m_timer != 0; }
    // The frame shown while animating (-1 otherwise) and the name of the picture drawn now.
    int currentAnimationFrame() const;
    QString displayedImageName() const;

    void setAccessibilityLabel(const QString& label) { setAccessibleName(label); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const ImageSource* displayed() const;
    void tick();

    ImageSource m_image;
    ContentMode m_mode = ContentMode::ScaleToFill;
    LayerStyle m_layer;
    QList<ImageSource> m_frames;
    double m_duration = 0;
    int m_repeats = 0;
    quint64 m_timer = 0;
    qint64 m_startMSecs = 0;
    int m_frame = -1;
};

} // namespace platform
