#pragma once

#include "ExerciseFamily.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace pictures {

// The three placed frames of one movement with one kind of equipment ("barbell", "cable", "none"...),
// ready to paint: the figure's joints in world units, with the floor at y = 0.
class ExerciseScene
{
public:
    ExerciseScene(const ExerciseFamily& family, const QString& equipment);

    int frameCount() const { return int(m_frames.size()); }
    // Everything that is drawn in any frame, so that all frames share one framing.
    QRectF bounds() const { return m_bounds; }
    void paint(QPainter& painter, int frame) const;

    // A frame as a picture of `size` pixels: the exercise frame with its floor line, or (`icon`) the
    // frame fitted onto the icon's rounded tile.
    QImage render(int frame, QSize size, bool icon) const;

private:
    struct Placed
    {
        FigurePose pose;
        FigureJoints joints;
    };
    Placed place(FigurePose pose) const;
    QRectF equipmentBounds(const Placed& p) const;
    void paintFigure(QPainter& painter, const Placed& p) const;
    void paintEquipment(QPainter& painter, const Placed& p, int frame) const;
    void paintCables(QPainter& painter, const Placed& p) const;

    const ExerciseFamily& m_family;
    QString m_equipment;
    Hold m_hold;
    std::vector<Placed> m_frames;
    QRectF m_bounds;
};

} // namespace pictures
