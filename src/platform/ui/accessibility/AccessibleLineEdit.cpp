/*
 * Presents a QLineEdit to assistive tools as editable text. Queries read the field directly, with
 * hidden text given as the field displays it. The changing calls for text (setting the value,
 * inserting, deleting, replacing) all end in edit(), which starts editing, selects the range and
 * types the new text key by key. Selection and caret calls skip that path and act on the field at
 * once.
 */
#include "platform/ui/accessibility/AccessibleLineEdit.h"

#include "platform/ui/presentation/KeyTyping.h"

#include <QLineEdit>
#include <QPointer>

namespace platform {

// beginEditing may be empty; edit() then goes ahead without asking.
AccessibleLineEdit::AccessibleLineEdit(QLineEdit* field, std::function<bool()> beginEditing)
    : AccessibleView(field, QAccessible::EditableText)
    , m_beginEditing(std::move(beginEditing))
{
}

QLineEdit* AccessibleLineEdit::field() const { return static_cast<QLineEdit*>(widget()); }

QString AccessibleLineEdit::shownText() const
{
    // Keeps a password out of what tools can read: displayText() gives mask characters, or nothing
    // in NoEcho mode.
    return field()->echoMode() == QLineEdit::Normal ? field()->text() : field()->displayText();
}

// The two text interfaces are separate base classes at different addresses within the object. Each
// must be cast to its own type before it becomes a void pointer, or Qt would call through the
// wrong table.
void* AccessibleLineEdit::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleView::interface_cast(type);
}

QString AccessibleLineEdit::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return field()->accessibleName().isEmpty() ? field()->placeholderText() : field()->accessibleName();
    case QAccessible::Value: return shownText();
    case QAccessible::Description:
        return field()->accessibleDescription();
    default: return AccessibleView::text(t);
    }
}

void AccessibleLineEdit::setText(QAccessible::Text t, const QString& text)
{
    // The range is measured on the real text, as the shown text can be shorter: in NoEcho mode it
    // is empty.
    if (t == QAccessible::Value)
        edit(0, int(field()->text().size()), text);
    else
        AccessibleView::setText(t, text);
}

QAccessible::State AccessibleLineEdit::state() const
{
    QAccessible::State s = AccessibleView::state();
    s.editable = !field()->isReadOnly();
    s.readOnly = field()->isReadOnly();
    s.passwordEdit = field()->echoMode() != QLineEdit::Normal;
    s.selectableText = true;
    return s;
}

void AccessibleLineEdit::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 exists. Any other index, or no
    // selection, leaves both offsets at 0.
    if (selectionIndex != 0 || !field()->hasSelectedText())
        return;
    *startOffset = field()->selectionStart();
    *endOffset = field()->selectionEnd();
}

int AccessibleLineEdit::selectionCount() const { return field()->hasSelectedText() ? 1 : 0; }

void AccessibleLineEdit::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleLineEdit::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void AccessibleLineEdit::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && reachable())
        field()->setSelection(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::cursorPosition() const { return field()->cursorPosition(); }

void AccessibleLineEdit::setCursorPosition(int position)
{
    if (reachable())
        field()->setCursorPosition(position);
}

QString AccessibleLineEdit::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset)
        return QString();
    return shownText().mid(startOffset, endOffset - startOffset);
}

int AccessibleLineEdit::characterCount() const { return int(shownText().size()); }

// Works out the place from font metrics: the width of the text before the offset gives the left
// edge, and the character's own width the right one. The height is that of the whole text area.
// The result is in screen coordinates, as Qt's accessibility expects; an offset outside the text
// gives an empty rectangle.
QRect AccessibleLineEdit::characterRect(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    const QFontMetrics metrics = field()->fontMetrics();
    const QRect area = field()->rect().marginsRemoved(field()->textMargins());
    const int x = area.left() + metrics.horizontalAdvance(shown.left(offset));
    const QRect local(x, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
    return QRect(field()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleLineEdit::offsetAtPoint(const QPoint& point) const
{
    // The point arrives in screen coordinates; -1 means that it lies outside the field.
    const QPoint local = field()->mapFromGlobal(point);
    if (!field()->rect().contains(local))
        return -1;
    return field()->cursorPositionAt(local);
}

void AccessibleLineEdit::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

// Reports no formatting: an empty string for an empty range at the offset.
QString AccessibleLineEdit::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void AccessibleLineEdit::deleteText(int startOffset, int endOffset) { edit(startOffset, endOffset, QString()); }

void AccessibleLineEdit::insertText(int offset, const QString& text) { edit(offset, offset, text); }

void AccessibleLineEdit::replaceText(int startOffset, int endOffset, const QString& text)
{
    edit(startOffset, endOffset, text);
}

// True when the whole edit went through. When a key fails midway, the characters typed before it
// stay in the field.
bool AccessibleLineEdit::edit(int startOffset, int endOffset, const QString& text)
{
    if (!reachable() || field()->isReadOnly())
        return false;
    // Starting to edit runs a callback that may destroy the field, so the pointer is guarded and
    // tested again afterwards.
    QPointer<QLineEdit> target = field();
    if (m_beginEditing && !m_beginEditing())
        return false;
    if (!target)
        return false;
    // Measured only now, because the callback may have changed the text. Offsets are put in order
    // and clamped: with 5 characters, the range 9 to 2 becomes 2 to 5.
    const int size = int(target->text().size());
    const int from = std::clamp(std::min(startOffset, endOffset), 0, size);
    const int to = std::clamp(std::max(startOffset, endOffset), 0, size);
    // A real range stays selected so that the first key replaces it; an empty one just places the
    // caret.
    if (from == to)
        target->setCursorPosition(from);
    else
        target->setSelection(from, to - from);
    // Backspace removes the selection. With an empty range nothing is to be deleted, and a
    // Backspace would take the character before the caret, so no key is sent.
    if (text.isEmpty())
        return from == to || KeyTyping::type(target, QLatin1Char('\b'));
    for (const QChar c : text)
        if (!target || !KeyTyping::type(target, c))
            return false;
    return true;
}

} // namespace platform
