#pragma once

#include "platform/ui/gestures/PopTipView.h"

#include <QObject>
#include <QPointer>

#include <functional>

// The two pop-up tips of the set-logging screen, shown only while "ShowTipps" is on: first one at
// the Add button ("Tap the + to add a new log."), then, after a set was added, one at a set of
// the list. Delayed showings are dropped with cancel() (the screen leaving).
class SetLoggingTips : public QObject
{
    Q_OBJECT
public:
    // The bubbles lie in `screenView`.
    explicit SetLoggingTips(QWidget* screenView, QObject* owner = nullptr);

    static bool enabled();

    // After `delayMSecs`: the first tip pointing at `addButton` (the second one goes).
    void showFirstTippAfter(qint64 delayMSecs, QWidget* addButton);
    // After `delayMSecs`: the second tip pointing at the cell that `cell` gives then, when there
    // is one (the first one goes).
    void showSecondTippAfter(qint64 delayMSecs, std::function<QWidget*()> cell);
    void showFirstTipp(QWidget* addButton);
    void showSecondTipp(QWidget* cellContent);

    void dismissAll(bool animated);
    void cancel();

    platform::PopTipView* tipp1() const { return m_tipp1; }
    platform::PopTipView* tipp2() const { return m_tipp2; }

private:
    platform::PopTipView* present(const QString& message, QWidget* target);

    QPointer<QWidget> m_view;
    QPointer<platform::PopTipView> m_tipp1;
    QPointer<platform::PopTipView> m_tipp2;
};
