#pragma once

#include "platform/ui/app/Animation.h"

#include <QAbstractButton>
#include <QColor>

namespace platform {

// The on/off switch (51 × 31 points). The user's tap (a click, the space key, the accessible
// toggle) flips it and emits valueChanged; setOn() is the program's and emits nothing.
class Switch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);

    static constexpr QSize defaultSize() { return QSize(51, 31); }

    bool isOn() const { return isChecked(); }
    void setOn(bool on, bool animated = false);
    QColor onTintColor() const { return m_onTint; }
    void setOnTintColor(const QColor& color);

    // The user's tap; false while disabled or hidden.
    bool tap();

    QSize sizeHint() const override { return defaultSize(); }

signals:
    void valueChanged(bool on);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void moveKnob(bool animated);

    QColor m_onTint = QColor(76, 217, 100);
    double m_position = 0; // 0 off, 1 on, in between while moving
    Animation m_animation;
};

} // namespace platform
