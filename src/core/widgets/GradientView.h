#pragma once

#include <QWidget>

// A panel shaded from white at the top to white 0.85 at the bottom.
class GradientView : public QWidget
{
    Q_OBJECT
public:
    explicit GradientView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
