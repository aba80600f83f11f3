/*
 * Serves two kinds of widget, QLineEdit and QPlainTextEdit, through one accessible text interface.
 * line() and plain() tell which kind is wrapped, and the helpers shownText(), isReadOnly() and
 * select() hide the difference from much of the rest. Queries read the widget live. Text changes
 * pass through edit(), which asks to begin editing, selects the range and sends keys, while caret
 * and selection requests go straight to select().
 */
#include "platform/ui/accessibility/AccessibleTextEntry.h"

#include "platform/ui/presentation/KeyTyping.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QPointer>

namespace platform {

AccessibleTextEntry::AccessibleTextEntry(QLineEdit* field, std::function<bool()> beginEditing)
    : AccessibleView(field, QAccessible::EditableText)
    , m_beginEditing(std::move(beginEditing))
{
}

AccessibleTextEntry::AccessibleTextEntry(QPlainTextEdit* view, std::function<bool()> beginEditing)
    : AccessibleView(view, QAccessible::EditableText)
    , m_beginEditing(std::move(beginEditing))
{
}

// While the widget lives, exactly one of line() and plain() is non-null, because the constructors
// take only these two types. Code that tries line() and falls back to plain() relies on this.
QLineEdit* AccessibleTextEntry::line() const { return qobject_cast<QLineEdit*>(widget()); }

QPlainTextEdit* AccessibleTextEntry::plain() const { return qobject_cast<QPlainTextEdit*>(widget()); }

QString AccessibleTextEntry::shownText() const
{
    // Hidden text is reported as the field displays it, so a password is not read out.
    if (QLineEdit* l = line())
        return l->echoMode() == QLineEdit::Normal ? l->text() : l->displayText();
    return plain() ? plain()->toPlainText() : QString();
}

// With neither kind of widget the answer is read-only, which makes edit() refuse.
bool AccessibleTextEntry::isReadOnly() const { return line() ? line()->isReadOnly() : !plain() || plain()->isReadOnly(); }

// Equal offsets place the caret and drop any selection. Callers pass two offsets, but QLineEdit
// takes a start and a length: 2 to 5 becomes start 2, length 3.
void AccessibleTextEntry::select(int from, int to)
{
    if (QLineEdit* l = line()) {
        if (from == to)
            l->setCursorPosition(from);
        else
            l->setSelection(from, to - from);
    } else if (QPlainTextEdit* p = plain()) {
        // textCursor() returns a copy, so the change shows only after setTextCursor(). The first
        // setPosition() moves anchor and caret together; KeepAnchor then moves the caret alone,
        // which spans the range.
        QTextCursor cursor = p->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        p->setTextCursor(cursor);
    }
}

// Each text interface is a base class of its own, so the pointer has to be adjusted to that base
// before it is returned as void.
void* AccessibleTextEntry::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return AccessibleView::interface_cast(type);
}

QString AccessibleTextEntry::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        if (!widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        return line() ? line()->placeholderText() : plain()->placeholderText();
    case QAccessible::Value: return shownText();
    case QAccessible::Description: return widget()->accessibleDescription();
    default: return AccessibleView::text(t);
    }
}

void AccessibleTextEntry::setText(QAccessible::Text t, const QString& text)
{
    // A new value replaces everything through the typing path; other kinds of text go to the base
    // class.
    if (t == QAccessible::Value)
        edit(0, int(shownText().size()), text);
    else
        AccessibleView::setText(t, text);
}

QAccessible::State AccessibleTextEntry::state() const
{
    QAccessible::State s = AccessibleView::state();
    s.editable = !isReadOnly();
    s.readOnly = isReadOnly();
    // Only a one-line field can be secure, and only the text view counts as multi-line.
    s.passwordEdit = line() && line()->echoMode() != QLineEdit::Normal;
    s.multiLine = plain() != nullptr;
    s.selectableText = true;
    return s;
}

void AccessibleTextEntry::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    // Index 0 is the single selection there can be. For other indexes, or with nothing selected,
    // both offsets stay 0.
    if (selectionIndex != 0 || selectionCount() == 0)
        return;
    if (QLineEdit* l = line()) {
        *startOffset = l->selectionStart();
        *endOffset = l->selectionEnd();
    } else {
        *startOffset = plain()->textCursor().selectionStart();
        *endOffset = plain()->textCursor().selectionEnd();
    }
}

int AccessibleTextEntry::selectionCount() const
{
    return (line() ? line()->hasSelectedText() : plain()->textCursor().hasSelection()) ? 1 : 0;
}

void AccessibleTextEntry::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void AccessibleTextEntry::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0 && reachable())
        select(cursorPosition(), cursorPosition());
}

void AccessibleTextEntry::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0 && reachable())
        select(startOffset, endOffset);
}

int AccessibleTextEntry::cursorPosition() const
{
    // With a selection this is its moving end, which may lie before or after the anchor.
    return line() ? line()->cursorPosition() : plain()->textCursor().position();
}

void AccessibleTextEntry::setCursorPosition(int position)
{
    if (reachable())
        select(position, position);
}

QString AccessibleTextEntry::text(int startOffset, int endOffset) const
{
    // The end offset is exclusive: 2 to 5 gives the three characters at 2, 3 and 4. A reversed
    // range gives an empty string.
    if (startOffset > endOffset)
        return QString();
    return shownText().mid(startOffset, endOffset - startOffset);
}

int AccessibleTextEntry::characterCount() const { return int(shownText().size()); }

// Returns the character's box in screen coordinates, or an empty rectangle for an offset outside
// the text. A one-line field is measured with font metrics; the text view is asked for its layout,
// since lines wrap and scroll there.
QRect AccessibleTextEntry::characterRect(int offset) const
{
    const QString shown = shownText();
    if (offset < 0 || offset >= shown.size())
        return QRect();
    QRect local;
    if (QLineEdit* l = line()) {
        const QFontMetrics metrics = l->fontMetrics();
        const QRect area = l->rect().marginsRemoved(l->textMargins());
        const int x = area.left() + metrics.horizontalAdvance(shown.left(offset));
        local = QRect(x, area.top(), metrics.horizontalAdvance(shown.at(offset)), area.height());
    } else {
        // A separate cursor on the same document leaves the user's caret and selection alone.
        QTextCursor cursor(plain()->document());
        cursor.setPosition(offset);
        local = plain()->cursorRect(cursor);
        // cursorRect() describes a thin caret, so the width is taken from the character itself.
        local.setWidth(plain()->fontMetrics().horizontalAdvance(shown.at(offset)));
        // cursorRect() is relative to the viewport, but the last step maps from the widget, so the
        // offset between the two is added here.
        local.moveTopLeft(plain()->viewport()->mapTo(widget(), local.topLeft()));
    }
    return QRect(widget()->mapToGlobal(local.topLeft()), local.size());
}

int AccessibleTextEntry::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = widget()->mapFromGlobal(point);
    if (!widget()->rect().contains(local))
        return -1;
    // Both kinds answer with the text position nearest the point. The text view works in viewport
    // coordinates, hence the extra mapping.
    if (QLineEdit* l = line())
        return l->cursorPositionAt(local);
    return plain()->cursorForPosition(plain()->viewport()->mapFrom(widget(), local)).position();
}

// Moving the caret makes the widget scroll it into view; the end index is not used.
void AccessibleTextEntry::scrollToSubstring(int startIndex, int) { setCursorPosition(startIndex); }

// No formatting is reported, so the range is empty and starts at the offset asked for.
QString AccessibleTextEntry::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return QString();
}

void AccessibleTextEntry::deleteText(int startOffset, int endOffset) { edit(startOffset, endOffset, QString()); }

void AccessibleTextEntry::insertText(int offset, const QString& text) { edit(offset, offset, text); }

void AccessibleTextEntry::replaceText(int startOffset, int endOffset, const QString& text)
{
    edit(startOffset, endOffset, text);
}

// False when the widget is unreachable or read-only, when editing is refused, or when a key is not
// accepted. In the last case the keys typed earlier keep their effect.
bool AccessibleTextEntry::edit(int startOffset, int endOffset, const QString& text)
{
    if (!reachable() || isReadOnly())
        return false;
    // The callback and the key handling can run code that deletes the widget; this pointer then
    // turns null and stops the edit.
    QPointer<QWidget> target = widget();
    if (m_beginEditing && !m_beginEditing())
        return false;
    if (!target)
        return false;
    // Taken after the callback, which may have altered the text. Reversed or excessive offsets are
    // brought into range: 7 to 1 in a text of 4 becomes 1 to 4.
    const int size = int(shownText().size());
    const int from = std::clamp(std::min(startOffset, endOffset), 0, size);
    const int to = std::clamp(std::max(startOffset, endOffset), 0, size);
    // Selecting first lets the first typed key overwrite the old range.
    select(from, to);
    // One Backspace deletes the whole selection. An empty range succeeds without a key, which
    // would otherwise delete the preceding character.
    if (text.isEmpty())
        return from == to || KeyTyping::type(target, QLatin1Char('\b'));
    for (const QChar c : text)
        if (!target || !KeyTyping::type(target, c))
            return false;
    return true;
}

} // namespace platform
