#pragma once

#include "platform/ui/presentation/AlertAction.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace platform {

class TextField;

// The visible box of an alert or action sheet: title, message, text fields and buttons. Shared by
// the alert controller and the older alert view. Buttons are numbered in the order they were given.
class AlertPanel : public QWidget
{
    Q_OBJECT
public:
    struct Button
    {
        QString title;
        AlertActionStyle style = AlertActionStyle::Default;
        bool enabled = true;
    };
    struct Content
    {
        QString title;
        QString message;
        QList<Button> buttons;
        int preferred = -1;
        bool actionSheet = false;
        bool showsCancel = true; // an action sheet in a popover leaves its cancel button out
        QList<TextField*> fields;
        int width = 270;
    };

    explicit AlertPanel(QWidget* parent = nullptr);
    void setContent(const Content& content);
    const Content& content() const { return m_content; }
    QStringList buttonTitles() const;
    int cancelIndex() const;
    void setButtonEnabled(int index, bool enabled);

    // The user's tap; false when the button is disabled or the panel already answered.
    bool tapButton(int index);
    void setAnswered(bool answered) { m_answered = answered; }
    // The height that a wrapped message needs at the panel's own width.
    QSize sizeHint() const override;

signals:
    void tapped(int index);

private:
    void build();

    Content m_content;
    QList<QWidget*> m_buttons; // by index
    bool m_answered = false;
};

} // namespace platform
