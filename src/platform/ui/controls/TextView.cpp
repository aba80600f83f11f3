/*
 * Wraps a plain text editor so that a delegate is asked before editing begins and is told of its
 * start, its end and the user's changes. Editing follows the keyboard focus: becomeFirstResponder
 * asks the delegate and then takes the focus, while a focus that arrives by a click or Tab is
 * questioned in focusInEvent. Both ways end in focusInEvent, which sets m_editing, and
 * focusOutEvent clears it.
 */
#include "platform/ui/controls/TextView.h"

#include "platform/ui/presentation/KeyTyping.h"

namespace platform {

TextView::TextView(QWidget* parent)
    : QPlainTextEdit(parent)
{
    QFont f = font();
    f.setPixelSize(15);
    setFont(f);
    setFrameShape(QFrame::NoFrame);
    m_layer.backgroundColor = Qt::white;
    applyLook();
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // setPlainText emits textChanged before it returns, so setText keeps m_programChange set
        // around it and the delegate does not hear of the program's own text.
        if (m_programChange)
            return;
        if (TextViewDelegate* d = m_delegate.get())
            d->textViewDidChange(this);
    });
}

void TextView::setText(const QString& text)
{
    m_programChange = true;
    setPlainText(text);
    m_programChange = false;
}

void TextView::setEditable(bool editable)
{
    setReadOnly(!editable);
    setTextInteractionFlags(editable ? Qt::TextEditorInteraction : Qt::TextSelectableByMouse);
}

void TextView::setTextColor(const QColor& color)
{
    m_textColor = color;
    applyLook();
}

void TextView::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    applyLook();
}

void TextView::applyLook()
{
    // The frame's look comes from a style sheet: it rounds the corners of the scrolled area too.
    const QColor bg = m_layer.backgroundColor.isValid() ? m_layer.backgroundColor : QColor(Qt::transparent);
    setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; color: %2; border: %3px solid %4; border-radius: %5px; }")
                      .arg(bg.name(QColor::HexArgb), m_textColor.name(QColor::HexArgb))
                      .arg(m_layer.borderWidth)
                      .arg(m_layer.borderColor.name(QColor::HexArgb))
                      .arg(m_layer.cornerRadius));
}

bool TextView::becomeFirstResponder()
{
    if (hasFocus())
        return true;
    if (!isEnabled() || isReadOnly() || !isVisible())
        return false;
    if (TextViewDelegate* d = m_delegate.get(); d && !d->textViewShouldBeginEditing(this))
        return false;
    // setFocus can run focusInEvent before it returns; the flag tells it that the delegate has
    // already agreed, so it is not asked twice.
    m_beginApproved = true;
    setFocus(Qt::OtherFocusReason);
    m_beginApproved = false;
    return hasFocus();
}

void TextView::focusInEvent(QFocusEvent* event)
{
    TextViewDelegate* d = m_delegate.get();
    if (!isReadOnly() && !m_beginApproved && d && !d->textViewShouldBeginEditing(this)) {
        // After a refusal m_editing is still false, so the focusOutEvent that follows tells nobody
        // of an end.
        clearFocus();
        return;
    }
    QPlainTextEdit::focusInEvent(event);
    if (isReadOnly())
        return;
    m_editing = true;
    if (TextViewDelegate* told = m_delegate.get())
        told->textViewDidBeginEditing(this);
    emit editingDidBegin();
}

void TextView::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (!m_editing)
        return;
    m_editing = false;
    if (TextViewDelegate* d = m_delegate.get())
        d->textViewDidEndEditing(this);
    emit editingDidEnd();
}

bool TextView::enterText(const QString& text)
{
    if (!becomeFirstResponder())
        return false;
    // The focus is checked before each key, since handling one may move it away; keys already
    // typed stay in the text.
    for (QChar c : text)
        if (!hasFocus() || !KeyTyping::type(this, c))
            return false;
    return true;
}

} // namespace platform
