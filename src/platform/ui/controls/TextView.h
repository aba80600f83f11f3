#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/controls/LayerStyle.h"
#include "platform/ui/controls/TextViewDelegate.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QPlainTextEdit>

namespace platform {

// A scrolling text of many lines, editable or read-only, with a layer style. Editing begins when it
// takes the focus (the delegate may refuse) and ends when it gives it up.
class TextView : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TextView(QWidget* parent = nullptr);

    TextViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TextViewDelegate* delegate) { m_delegate = delegate; }

    QString text() const { return toPlainText(); }
    void setText(const QString& text); // the program's text: no change is told
    bool isEditable() const { return !isReadOnly(); }
    void setEditable(bool editable);
    void setTextColor(const QColor& color);
    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);
    void setKeyboardType(KeyboardType type) { Keyboard::setKeyboardType(this, type); }

    bool becomeFirstResponder();
    void resignFirstResponder() { clearFocus(); }
    bool isEditing() const { return m_editing; }
    // The user's typing, one key press per character ("\n" starts a new line, "\b" deletes backward).
    bool enterText(const QString& text);

signals:
    void editingDidBegin();
    void editingDidEnd();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void applyLook();

    WeakDelegate<TextViewDelegate> m_delegate;
    LayerStyle m_layer;
    QColor m_textColor = Qt::black;
    bool m_editing = false;
    bool m_programChange = false;
    bool m_beginApproved = false;
};

} // namespace platform
