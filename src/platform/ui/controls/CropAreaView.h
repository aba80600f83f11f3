#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace platform {

// A picture with a crop rectangle over it that the user moves (drag inside it, arrow keys) and
// sizes freely (drag a corner or an edge, Shift with the arrow keys). Outside the rectangle the
// picture is dimmed, and blurred when asked. The rectangle is kept in the picture's pixels,
// inside the picture and at least kMinimumSide wide and high.
class CropAreaView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMinimumSide = 16; // pixels of the picture

    explicit CropAreaView(QWidget* parent = nullptr);

    void setImage(const QImage& image); // the rectangle starts as the whole picture
    QImage image() const { return m_image; }
    void setBlurredBackground(bool blurred);
    bool blurredBackground() const { return m_blurred; }

    QRect cropRect() const { return m_crop; }
    void setCropRect(const QRect& rect); // clamped into the picture
    QImage croppedImage() const;

    // Where the picture is drawn, in the view.
    QRectF imageFrame() const;
    QRectF cropFrame() const; // the rectangle, in the view

signals:
    void cropRectChanged(QRect rect);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    enum Edge { None = 0, Left = 1, Top = 2, Right = 4, Bottom = 8, Move = 16 };
    int hitTest(QPointF at) const;
    void updateDescription();

    QImage m_image;
    QImage m_blurredImage;
    bool m_blurred = false;
    QRect m_crop;
    int m_drag = None;
    QPointF m_dragStart;
    QRect m_cropAtStart;
};

} // namespace platform
