#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/app/StatusBarMessageStyle.h"

#include <QWidget>

class QLabel;

namespace platform {

class Window;

enum class StatusBarStyle { Default, LightContent };

// The status bar along the top of the screen (the time, dark or light) and the message banner that
// slides in over it for a while.
class StatusBar : public QWidget
{
    Q_OBJECT
public:
    explicit StatusBar(Window* window);

    StatusBarStyle style() const { return m_style; }
    void setStyle(StatusBarStyle style);

    void showMessage(const QString& text, const StatusBarMessageStyle& style, qint64 durationMSecs);
    void dismissMessage(bool animated);
    QString visibleMessage() const { return m_message; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    int bannerHeight() const;

    QPointer<Window> m_window;
    StatusBarStyle m_style = StatusBarStyle::Default;
    QString m_message;
    StatusBarMessageStyle m_messageStyle;
    QLabel* m_label = nullptr;
    double m_progress = 0.0; // how far the banner is in
    Scheduler::TimerId m_dismissTimer = 0;
    Animation m_animation;
};

} // namespace platform
