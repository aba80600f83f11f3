/*
 * Holds the texts, buttons and text fields of an alert view and hands them to the window's
 * AlertQueue, which does the showing. show() enqueues the view; the queue then asks for panel()
 * and panelContent(), and at the end calls answer(), which informs the delegate. The content is
 * copied into the panel at that moment, so later changes to titles or buttons do not reach an
 * alert already on screen.
 */
#include "platform/ui/presentation/AlertView.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/presentation/AlertQueue.h"

namespace platform {

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles, QObject* owner)
    : QObject(owner)
    , m_title(title)
    , m_message(message)
    , m_delegate(delegate)
{
    // With a cancel title the buttons Cancel, A, B get indices 0, 1, 2. Without one, A is 0 and
    // m_cancelIndex stays -1.
    if (!cancelButtonTitle.isEmpty()) {
        m_buttons << cancelButtonTitle;
        m_cancelIndex = 0;
    }
    m_buttons << otherButtonTitles;
}

// A field that has a parent widget is left for that parent to delete; only fields without a parent
// are deleted here. The panel goes last, and a null pointer is fine for delete.
AlertView::~AlertView()
{
    for (TextField* field : m_fields)
        if (field && !field->parentWidget())
            delete field;
    delete m_panel.data();
}

int AlertView::addButtonWithTitle(const QString& title)
{
    m_buttons << title;
    return int(m_buttons.size()) - 1;
}

// With a cancel button and one other this gives 1, without a cancel button 0, and with no button
// besides cancel -1.
int AlertView::firstOtherButtonIndex() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (i != m_cancelIndex)
            return i;
    return -1;
}

// Replaces the fields even when the style is unchanged, so typed text is lost and pointers from
// textFieldAtIndex become invalid. In the login style, index 0 is the login and 1 the password.
void AlertView::setAlertViewStyle(AlertViewStyle style)
{
    m_style = style;
    for (TextField* field : m_fields)
        delete field;
    m_fields.clear();
    auto add = [this](const QString& placeholder, bool secure) {
        auto* field = new TextField;
        field->setObjectName(QStringLiteral("AlertTextField"));
        field->setPlaceholderText(placeholder);
        if (secure)
            field->setEchoMode(QLineEdit::Password);
        m_fields << field;
    };
    switch (style) {
    case AlertViewStyle::Default: break;
    case AlertViewStyle::PlainTextInput: add(QString(), false); break;
    case AlertViewStyle::SecureTextInput: add(QString(), true); break;
    case AlertViewStyle::LoginAndPasswordInput:
        add(uiText("Login", "Login"), false);
        add(uiText("Password", "Password"), true);
        break;
    }
}

TextField* AlertView::textFieldAtIndex(int index) const { return m_fields.value(index); }

// Made on first use and without a parent. The queue later moves it under its own widgets, which
// may delete it first, hence the QPointer and the delete in the destructor.
AlertPanel* AlertView::panel()
{
    if (!m_panel)
        m_panel = new AlertPanel;
    return m_panel;
}

AlertPanel::Content AlertView::panelContent() const
{
    AlertPanel::Content content;
    content.title = m_title;
    content.message = m_message;
    for (int i = 0; i < m_buttons.size(); ++i)
        content.buttons << AlertPanel::Button {m_buttons[i], i == m_cancelIndex ? AlertActionStyle::Cancel
                                                                                 : AlertActionStyle::Default};
    for (TextField* f : m_fields)
        if (f)
            content.fields << f;
    return content;
}

void AlertView::show()
{
    Window* window = Window::main();
    if (!window)
        return;
    window->alerts().enqueue(this);
}

bool AlertView::isVisible() const
{
    AlertQueue* queue = AlertQueue::current();
    return queue && queue->visibleAlert() == this;
}

void AlertView::dismissWithClickedButtonIndex(int index, bool)
{
    if (AlertQueue* queue = AlertQueue::current())
        queue->dismiss(this, index);
}

bool AlertView::tapButtonAt(int index) { return isVisible() && panel()->tapButton(index); }

bool AlertView::tapButton(const QString& title)
{
    const int index = int(m_buttons.indexOf(title));
    return index >= 0 && tapButtonAt(index);
}

// A tap gives the delegate the click first and then the dismissal; any other closing gives only
// the dismissal. The delegate may delete this view or be replaced during the click, so both are
// looked up again before the second call.
void AlertView::answer(int index, bool tapped)
{
    QPointer<AlertView> self = this;
    if (tapped)
        if (AlertViewDelegate* d = m_delegate.get())
            d->alertViewClickedButtonAtIndex(this, index);
    if (self)
        if (AlertViewDelegate* d = m_delegate.get())
            d->alertViewDidDismissWithButtonIndex(this, index);
}

} // namespace platform
