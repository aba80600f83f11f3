#pragma once

#include <QObject>
#include <QString>

#include <functional>

namespace platform {

enum class AlertActionStyle { Default, Cancel, Destructive };

// One button of an alert controller; its handler runs after the alert has closed.
class AlertAction : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<void(AlertAction*)>;

    AlertAction(const QString& title, AlertActionStyle style, Handler handler = {}, QObject* owner = nullptr);

    QString title() const { return m_title; }
    AlertActionStyle style() const { return m_style; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    void run();

signals:
    void changed();

private:
    QString m_title;
    AlertActionStyle m_style;
    Handler m_handler;
    bool m_enabled = true;
};

} // namespace platform
