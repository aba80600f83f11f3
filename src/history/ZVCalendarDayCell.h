#pragma once

#include <QWidget>

class ZVCalendarMonthTiles;

// The stand-in of one drawn day tile for assistive tools: an invisible widget over the tile's touch
// cell (the mouse passes through to the grid) that exposes the day as a button named by its date,
// described "logged" when sets were logged on it, selected while it is the selection, and pressed
// as a tap on the tile.
class ZVCalendarDayCell : public QWidget
{
    Q_OBJECT
public:
    ZVCalendarDayCell(ZVCalendarMonthTiles* tiles, int index);

    ZVCalendarMonthTiles* tiles() const;
    int index() const { return m_index; }
    // The day's long date in GMT, as the grid days are.
    QString dayName() const;
    bool isLogged() const;
    bool isSelectedDay() const;
    void press();

    // Registers the accessible interface of the day cells; safe to call more than once.
    static void installAccessibility();

private:
    int m_index;
};
