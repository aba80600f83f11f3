#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/presentation/AlertPanel.h"
#include "platform/ui/presentation/AlertViewDelegate.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

namespace platform {

class TextField;

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

// The older alert: a title, a message, a cancel button (index 0) and other buttons (1, 2 ...), a
// tag, and a delegate told the index of the tapped button. show() puts it into the window's alert
// queue, like an alert controller. An alert view without an owner belongs to the queue once shown
// and is deleted after its answer; give it an owner to keep it (and compare it in the delegate).
class AlertView : public QObject
{
    Q_OBJECT
public:
    AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
              const QString& cancelButtonTitle, const QStringList& otherButtonTitles, QObject* owner = nullptr);
    ~AlertView() override;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QString message() const { return m_message; }
    void setMessage(const QString& message) { m_message = message; }
    AlertViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(AlertViewDelegate* delegate) { m_delegate = delegate; }
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int addButtonWithTitle(const QString& title);
    QString buttonTitleAtIndex(int index) const { return m_buttons.value(index); }
    int numberOfButtons() const { return int(m_buttons.size()); }
    int cancelButtonIndex() const { return m_cancelIndex; }
    int firstOtherButtonIndex() const;

    AlertViewStyle alertViewStyle() const { return m_style; }
    void setAlertViewStyle(AlertViewStyle style);
    TextField* textFieldAtIndex(int index) const;

    void show();
    bool isVisible() const;
    // Closes it as if the button were tapped, without telling the delegate of a tap.
    void dismissWithClickedButtonIndex(int index, bool animated);

    // The user's tap on a button by its title or index.
    bool tapButton(const QString& title);
    bool tapButtonAt(int index);

    AlertPanel* panel();
    AlertPanel::Content panelContent() const;

private:
    friend class AlertQueue;
    void answer(int index, bool tapped);

    QString m_title;
    QString m_message;
    WeakDelegate<AlertViewDelegate> m_delegate;
    QStringList m_buttons;
    int m_cancelIndex = -1;
    int m_tag = 0;
    AlertViewStyle m_style = AlertViewStyle::Default;
    QList<QPointer<TextField>> m_fields;
    QPointer<AlertPanel> m_panel;
};

} // namespace platform
