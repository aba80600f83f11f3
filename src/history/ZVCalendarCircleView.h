#pragma once

#include <QColor>
#include <QWidget>

// The filled circle behind the selected day, with the day's number in white on it (the number is
// left out while the circle only follows a finger over a neighbouring month's day).
class ZVCalendarCircleView : public QWidget
{
    Q_OBJECT
public:
    explicit ZVCalendarCircleView(const QColor& color, QWidget* parent = nullptr);

    QColor circleColor() const { return m_color; }
    void setCircleColor(const QColor& color);
    QString dayText() const { return m_dayText; }
    void setDayText(const QString& text);
    bool isDayTextShown() const { return m_dayTextShown; }
    void setDayTextShown(bool shown);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    QString m_dayText = QStringLiteral("1");
    bool m_dayTextShown = true;
};
