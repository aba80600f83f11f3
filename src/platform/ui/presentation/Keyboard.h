#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/app/DeviceProfile.h"

#include <QPointer>
#include <QWidget>

namespace platform {

class Window;

enum class KeyboardType {
    Default, ASCIICapable, NumbersAndPunctuation, URL, NumberPad, PhonePad, NamePhonePad, EmailAddress, DecimalPad
};

// The on-screen keyboard. While a text field of the window is the first responder (has the focus)
// it takes the bottom of the screen with the platform's height for the idiom and orientation; the
// will-show and will-hide notifications carry its frame. Number, phone and decimal fields get a real
// keypad, other fields letters; its keys type into the field as the physical keyboard does. A text
// field with an input view gets that view (its own height) instead of keys.
// Resigning the first responder (the field losing the focus) closes it.
class Keyboard : public QWidget
{
    Q_OBJECT
public:
    explicit Keyboard(Window* window);

    static void setKeyboardType(QWidget* field, KeyboardType type);
    static KeyboardType keyboardType(const QWidget* field);

    static QString willShowNotification(); // "UIKeyboardWillShowNotification"
    static QString didShowNotification();
    static QString willHideNotification();
    static QString didHideNotification();
    static QString frameBeginKey();        // "UIKeyboardFrameBeginUserInfoKey": a QRect in the screen
    static QString frameEndKey();          // "UIKeyboardFrameEndUserInfoKey"
    static QString animationDurationKey(); // "UIKeyboardAnimationDurationUserInfoKey": seconds
    static int heightFor(UserInterfaceIdiom idiom, bool landscape);

    bool isShown() const { return m_field != nullptr; }
    QRect visibleFrame() const; // empty while hidden
    QWidget* field() const { return m_field; }
    // The view shown in place of the keys for a text field that has one (a picker), else none.
    QWidget* inputView() const { return m_inputView; }
    KeyboardType currentType() const { return m_type; }
    QStringList keyTitles() const;
    // The user's tap on a key: "1", ".", "delete", "return", "space", "shift", "hide", a letter.
    bool tapKey(const QString& title);

signals:
    void frameChanged(QRect visibleFrame);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void showFor(QWidget* field);
    void hideKeyboard();
    void buildKeys();
    void relayout();
    void screenResized();
    void post(const QString& name, const QRect& begin, const QRect& end);
    QRect shownFrame() const;
    QRect hiddenFrame() const;
    void press(const QString& title);
    void takeInputView(QWidget* field);
    void returnInputView();

    QPointer<Window> m_window;
    QPointer<QWidget> m_field;
    QPointer<QWidget> m_inputView;
    QPointer<QWidget> m_inputOwner;
    KeyboardType m_type = KeyboardType::Default;
    bool m_shift = false;
    QList<QList<QWidget*>> m_rows;
    Animation m_animation;
};

} // namespace platform
