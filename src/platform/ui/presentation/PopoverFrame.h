#pragma once

#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace platform {

enum class PopoverArrowDirection { Up = 1, Down = 2, Left = 4, Right = 8 };
Q_DECLARE_FLAGS(PopoverArrowDirections, PopoverArrowDirection)
Q_DECLARE_OPERATORS_FOR_FLAGS(PopoverArrowDirections)

// The white rounded frame of a popover with its arrow pointing at the anchor; it holds the content.
// No permitted direction means no arrow: the popover is centred on the anchor.
class PopoverFrame : public QWidget
{
    Q_OBJECT
public:
    static constexpr int arrowSize = 13;
    static constexpr int margin = 10;
    static constexpr int shadow = 8; // drawn around the frame, outside placement().frame

    static PopoverArrowDirections any()
    {
        return PopoverArrowDirection::Up | PopoverArrowDirection::Down | PopoverArrowDirection::Left
            | PopoverArrowDirection::Right;
    }

    struct Placement
    {
        QRect frame;   // the whole frame, arrow included, in screen coordinates
        QRect content; // within the frame
        int arrow = 0; // the PopoverArrowDirection used, 0 for none
        QPoint tip;    // the arrow's point within the frame
    };
    static Placement place(const QRect& anchor, QSize contentSize, PopoverArrowDirections permitted, QSize screen);

    explicit PopoverFrame(QWidget* parent);
    void setPlacement(const Placement& placement);
    const Placement& placement() const { return m_placement; }
    // The frame in its parent's coordinates (without the shadow).
    QRect frameRect() const { return m_placement.frame; }
    // The content widget goes here.
    QWidget* contentArea() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Placement m_placement;
    QWidget* m_content = nullptr;
};

} // namespace platform
