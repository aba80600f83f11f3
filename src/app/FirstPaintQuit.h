#pragma once

#include <QObject>

#include <functional>

class QWidget;

// Launch benchmarks only ($TOLVANE_QUIT_AFTER_FIRST_PAINT set): ends the run as a normal quit once
// `window` has painted while `rootIsShown` holds, so a whole-process timing ends at the painted root.
// Once that paint is done it prints "first painted root at SECONDS" (the wall clock) to stderr, so a
// timing to the paint itself leaves the quit out.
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
