#pragma once

#include <QWidget>

// The tag on the goal line: its title in white on an accent-coloured rounded rectangle, as wide
// as the title needs.
class ZVGraphViewGoalLabel : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kHeight = 18;

    explicit ZVGraphViewGoalLabel(QWidget* parent);

    QString title() const { return m_title; }
    void setTitle(const QString& title); // resizes to the title's width + 12

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_title;
};
