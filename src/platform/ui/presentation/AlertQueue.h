#pragma once

#include "platform/ui/app/Animation.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

namespace platform {

class AlertController;
class AlertPanel;
class AlertView;
class PopoverFrame;
class ViewController;
class Window;

// The window's alerts, shown one at a time in the order they came; the next one shows when the one
// before has been answered. Nothing waits in a nested event loop. Also the place where tests and
// assistive tools read and answer the alert on screen.
class AlertQueue : public QObject
{
    Q_OBJECT
public:
    explicit AlertQueue(Window* window);
    ~AlertQueue() override;

    // The main window's queue, or none.
    static AlertQueue* current();

    void enqueue(AlertController* alert, ViewController* presenter, bool animated, std::function<void()> completion);
    void enqueue(AlertView* alert);
    // Closes or drops an alert without an answer.
    void dismiss(AlertController* alert, std::function<void()> completion);
    void dismiss(AlertView* alert, int buttonIndex);

    int count() const; // shown and waiting
    bool isShowing() const { return m_current.has_value(); }
    QObject* visibleAlert() const;
    QString visibleTitle() const;
    QString visibleMessage() const;
    QStringList visibleButtonTitles() const;
    AlertPanel* visiblePanel() const;
    QStringList titles() const; // of the shown alert and of those waiting, in order

    // The user's answer to the alert on screen.
    bool tapButton(const QString& title);
    bool tapButtonAt(int index);
    // A tap beside an action sheet shown as a popover: its cancel.
    bool tapOutside();
    // Escape: the cancel button, else the one button there is; an action sheet in a popover goes
    // unanswered, as by a tap outside. False when the alert has no cancel.
    bool tapCancel();

    void layoutPanel();

signals:
    void changed();

private:
    struct Entry
    {
        QPointer<AlertController> controller;
        QPointer<AlertView> view;
        QPointer<ViewController> presenter;
        bool hasPresenter = false;
        bool animated = true;
        std::function<void()> completion;
        bool alive() const;
    };

    void showNext();
    void panelTapped(int index);
    void answer(int index, bool tapped);
    void closeCurrent();
    void purge();
    bool inPopover() const;

    QPointer<Window> m_window;
    QWidget* m_overlay = nullptr;
    PopoverFrame* m_frame = nullptr;
    std::deque<Entry> m_waiting;
    std::optional<Entry> m_current;
    bool m_showing = false;
    Animation m_animation;
};

} // namespace platform
