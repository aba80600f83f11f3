#pragma once

#include <QDate>
#include <QWidget>

namespace platform {

class Button;
class DatePicker;

// The date picker's month: a title between a previous and a next month button, the weekday
// names from the region's first weekday, and six weeks of days. A click on a day picks it (days
// outside the bounds cannot be picked); the arrow keys move a day or a week, page up and down a
// month. To accessibility a spin box whose value is the picked date.
class DatePickerCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit DatePickerCalendar(DatePicker* picker);

    DatePicker* picker() const { return m_picker; }
    QDate shownMonth() const { return m_month; } // the first of the month
    void showMonth(const QDate& anyDay);
    // The day drawn at a point, invalid for none; where a day is drawn.
    QDate dayAt(QPoint point) const;
    QRect dayRect(const QDate& day) const;
    QDate firstShownDay() const;
    // The user's pick of a day: false when it lies outside the bounds.
    bool pickDay(const QDate& day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect gridRect() const;
    void relayout();

    DatePicker* m_picker;
    Button* m_previous;
    Button* m_next;
    QDate m_month;
};

} // namespace platform
