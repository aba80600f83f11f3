#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Launch benchmarks only ($TOLVANE_QUIT_AFTER_FIRST_PAINT set): ends the run as a normal quit once
// `window` has painted while `rootIsShown` holds, so a whole-process timing ends at the painted root.
class FirstPaintQuit : public QObject
{
    Q_OBJECT
public:
    static bool isWanted();
    FirstPaintQuit(QWidget* window, std::function<bool()> rootIsShown, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    std::function<bool()> m_rootIsShown;
    bool m_quitting = false;
};
