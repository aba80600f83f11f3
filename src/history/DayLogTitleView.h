#pragma once

#include <QWidget>

namespace platform {
class Label;
}

// The day log's title in the navigation bar: the totals' two centred lines on a 320 × 44 point
// view, which the bar narrows to the room between its buttons.
class DayLogTitleView : public QWidget
{
    Q_OBJECT
public:
    explicit DayLogTitleView(QWidget* parent = nullptr);

    platform::Label* label() const { return m_label; }
    void setText(const QString& text);
    QString text() const;

    QSize sizeHint() const override { return QSize(320, 44); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    platform::Label* m_label;
};
