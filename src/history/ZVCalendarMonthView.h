#pragma once

#include "history/ZVCalendarMonthTiles.h"

#include <QDate>
#include <QDateTime>
#include <QPointer>
#include <QWidget>

class ZVCalendarMonthViewDataSource;
class ZVCalendarMonthViewDelegate;

namespace platform {
class Button;
class Label;
} // namespace platform

// The month calendar: the month's name and year between the previous and the next arrow, the
// weekday row, and a box holding the current grid (ZVCalendarMonthTiles). An arrow, or a tap on a
// neighbouring month's day, slides the new month's grid in; selectDate() jumps without animation.
// Its height follows the grid's rows (44 + (38 · rows + 1) points, times the size factor).
class ZVCalendarMonthView : public QWidget
{
    Q_OBJECT
public:
    explicit ZVCalendarMonthView(bool sundayAsFirst = true, QWidget* parent = nullptr);

    // Neither is owned; the owner outlives the view.
    void setDelegate(ZVCalendarMonthViewDelegate* delegate) { m_delegate = delegate; }
    void setDataSource(ZVCalendarMonthViewDataSource* dataSource) { m_dataSource = dataSource; }

    bool sundayFirst() const { return m_sunday; }
    // Shows the month of `date` (a day at midnight GMT or a LocalWallClockDate) and selects its day.
    void selectDate(const QDateTime& date);
    // A new grid of the shown month with fresh marks (it has no selection).
    void reload();
    QDateTime dateSelected() const;
    QDateTime monthDate() const;

    ZVCalendarMonthTiles* currentTile() const { return m_currentTile; }
    QWidget* tileBox() const { return m_tileBox; }
    platform::Button* leftArrow() const { return m_leftArrow; }
    platform::Button* rightArrow() const { return m_rightArrow; }
    platform::Label* monthYear() const { return m_monthYear; }
    QString titleText() const;
    // True while a month change slides (touches on the grid wait for its end).
    bool isChangingMonth() const { return m_oldTile != nullptr; }

    // The arrows' action: tag 0 the previous month, 1 the next.
    void changeMonth(int tag);

signals:
    void heightChanged();

private:
    void tile(const QList<int>& touched);
    void changeMonthAnimation(int tag);
    QDateTime dateForMonthChange(int tag) const;
    void animationEnded();
    ZVCalendarMonthTiles* makeTiles(const QDate& month);
    void setTitleFor(const QDate& month);
    void setTileBoxHeight(int height);

    bool m_sunday;
    ZVCalendarMonthViewDelegate* m_delegate = nullptr;
    ZVCalendarMonthViewDataSource* m_dataSource = nullptr;
    QWidget* m_tileBox = nullptr;
    QPointer<ZVCalendarMonthTiles> m_currentTile;
    QPointer<ZVCalendarMonthTiles> m_oldTile;
    platform::Button* m_leftArrow = nullptr;
    platform::Button* m_rightArrow = nullptr;
    platform::Label* m_monthYear = nullptr;
};
