#pragma once

#include "platform/ui/app/Animation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

class PickerView;

// One wheel of a picker: its rows drawn around the middle band as on a turning cylinder. Views of
// rows are kept out of sight and drawn into the wheel, so the wheel stays one widget. To
// accessibility a spin box whose value is the selected row; increase and decrease pick the
// neighbours.
class PickerColumn : public QWidget
{
    Q_OBJECT
public:
    PickerColumn(PickerView* picker, int component);
    ~PickerColumn() override;

    PickerView* picker() const { return m_picker; }
    int component() const { return m_component; }
    int rowCount() const { return m_rows; }
    int rowHeight() const { return m_rowHeight; }
    int selectedRow() const { return m_selected; }

    void reload();
    void select(int row, bool animated);
    // The user's pick: the wheel turns there, then the picker tells its delegate.
    bool pick(int row);
    QWidget* viewForRow(int row) const { return m_views.value(row); }
    QString textForRow(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void moveTo(double position, bool animated, bool byUser);
    QWidget* viewFor(int row);
    void recycleViewsOutOfSight();
    int rowAt(double y) const;

    PickerView* m_picker;
    int m_component;
    int m_rows = 0;
    int m_rowHeight = 32;
    int m_selected = -1;
    double m_position = 0; // the row in the band, fractional while turning
    Animation m_animation;
    QHash<int, QPointer<QWidget>> m_views;
    QList<QPointer<QWidget>> m_reusable;
    bool m_dragging = false;
    double m_pressY = 0;
    double m_pressPosition = 0;
    bool m_moved = false;
    int m_wheelRemainder = 0;
};

} // namespace platform
