#pragma once

#include "platform/ui/accessibility/AccessibleView.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;

namespace platform {

// A field (a text field, a search field, a text view) to accessibility: editable text named by its
// accessible name, else its placeholder. Text that an assistive tool inserts, deletes or sets runs
// the user's path: the field begins editing (its delegate may refuse), the range is selected and
// the new text is typed key by key, so the keyboard kind's filter, the delegate and a search see
// it as typing. A covered or disabled field takes nothing.
class AccessibleTextEntry : public AccessibleView,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    AccessibleTextEntry(QLineEdit* field, std::function<bool()> beginEditing);
    AccessibleTextEntry(QPlainTextEdit* view, std::function<bool()> beginEditing);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QAccessible::State state() const override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* line() const;       // the one-line field, else none
    QPlainTextEdit* plain() const; // the text view, else none
    QString shownText() const;     // bullets for a secure field
    bool isReadOnly() const;
    void select(int from, int to);
    // The user's edit of a range; false when the field could not begin editing.
    bool edit(int startOffset, int endOffset, const QString& text);

    std::function<bool()> m_beginEditing;
};

} // namespace platform
