#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/controls/LayerStyle.h"
#include "platform/ui/controls/TextFieldDelegate.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QLineEdit>
#include <QPointer>

#include <optional>

class QAction;

namespace platform {

enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

// A one-line text field. Its keyboard kind decides the on-screen keyboard and what may be typed:
// number pads take digits, the decimal pad digits and the region's decimal separator (a typed "."
// or "," becomes that separator), the phone pad digits and "+*#". Every change the user makes
// (typing, deleting, pasting, dropping, undo) is offered to the delegate first and is undone
// when it is refused; text set by the program is not offered. Editing begins when the field takes
// the focus (the first responder) and ends when it gives it up; the delegate may refuse both.
// The clear button shows by its mode while the field holds text. The placeholder is also the
// field's accessible description.
class TextField : public QLineEdit
{
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr);
    ~TextField() override;

    TextFieldDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TextFieldDelegate* delegate) { m_delegate = delegate; }

    // The program's text: not offered to the delegate. (Hides QLineEdit's.)
    void setText(const QString& text);
    void setPlaceholderText(const QString& placeholder); // hides QLineEdit's: also the description
    QString placeholder() const { return placeholderText(); }

    KeyboardType keyboardType() const { return Keyboard::keyboardType(this); }
    void setKeyboardType(KeyboardType type) { Keyboard::setKeyboardType(this, type); }
    // Whether the keyboard kind lets a text be typed into the field.
    bool keyboardAccepts(const QString& replacement) const;

    TextFieldViewMode clearButtonMode() const { return m_clearMode; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool isClearButtonShown() const;
    bool clearsOnBeginEditing() const { return m_clearsOnBegin; }
    void setClearsOnBeginEditing(bool clears) { m_clearsOnBegin = clears; }
    void setSecureTextEntry(bool secure) { setEchoMode(secure ? QLineEdit::Password : QLineEdit::Normal); }
    // A view (a picker) that the keyboard shows instead of its keys while the field edits; the
    // field takes ownership and then takes no typing (its text comes from the view's user).
    void setInputView(QWidget* view);
    QWidget* inputView() const { return m_inputView; }

    LayerStyle layerStyle() const { return m_layer; }
    void setLayerStyle(const LayerStyle& style);
    void setTextColor(const QColor& color);
    // Room between the edges and the text (left and right), in points.
    void setTextInsets(int left, int right);

    // First responder: asks the delegate; false when it refused or the field cannot edit.
    bool becomeFirstResponder();
    bool resignFirstResponder();
    bool isEditing() const { return m_editing; }

    // The user's typing, one key press per character ("\n" is the return key, "\b" deletes
    // backward), after becoming the first responder. True when every key changed the text as typed
    // (the return key counts when the delegate let it return).
    bool enterText(const QString& text);
    bool deleteBackward() { return enterText(QStringLiteral("\b")); }
    // The user's tap on the clear button; false when it is not shown or the delegate refused.
    bool tapClearButton();
    // The user's return key; returns the delegate's answer.
    bool pressReturn();

signals:
    void editingDidBegin();
    void editingDidEnd();
    // A change the user made (typing, deleting, clearing).
    void editingChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class ChangeFilter;
    friend class ChangeFilter;
    // Runs a user edit: changes in it are offered to the filter and the delegate.
    template <typename F>
    void userEdit(F&& edit);
    bool allowsChange(const QString& proposed, int cursor);
    void applyLook();
    void updateClearButton();

    WeakDelegate<TextFieldDelegate> m_delegate;
    ChangeFilter* m_filter = nullptr;
    QAction* m_clearAction = nullptr;
    QPointer<QWidget> m_inputView;
    TextFieldViewMode m_clearMode = TextFieldViewMode::Never;
    bool m_clearsOnBegin = false;
    LayerStyle m_layer;
    QColor m_textColor = Qt::black;
    int m_userEdits = 0;
    bool m_asking = false;
    std::optional<QString> m_pendingText; // set by the delegate while it is asked
    QString m_accepted;                   // the text as last accepted
    bool m_editing = false;
    bool m_beginApproved = false;
    bool m_endApproved = false;
    bool m_retaking = false;
    bool m_lastReturnAllowed = true;
    bool m_placeholderIsDescription = true;
};

} // namespace platform
