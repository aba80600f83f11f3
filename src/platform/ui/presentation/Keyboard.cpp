/*
 * Slides a keyboard up from the bottom of a window while a text input in it has focus, and down
 * again when the focus leaves. Application focus changes drive showFor() and hideKeyboard(), which
 * post a notification before and after each slide. The panel holds either rows of keys built for
 * the field's keyboard type or the field's own input view, not both. Tapped keys become key events
 * sent to m_field, which keeps the focus because the keys take none. Positions and sizes derive
 * from shownFrame().
 */
#include "platform/ui/presentation/Keyboard.h"

#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/controls/SystemIcons.h"
#include "platform/ui/controls/TextField.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace platform {
namespace {

// Dynamic property that holds a field's keyboard type, so a stock Qt widget can carry one without
// a subclass.
constexpr char kTypeProperty[] = "platformKeyboardType";

bool isTextInput(const QWidget* w)
{
    if (!w || !w->isEnabled())
        return false;
    // Tested before the plain Qt classes, since a TextField with an input view counts even when it
    // is read-only.
    if (auto* field = qobject_cast<const TextField*>(w))
        return field->inputView() || !field->isReadOnly();
    if (auto* line = qobject_cast<const QLineEdit*>(w))
        return !line->isReadOnly();
    if (auto* text = qobject_cast<const QTextEdit*>(w))
        return !text->isReadOnly();
    if (auto* plain = qobject_cast<const QPlainTextEdit*>(w))
        return !plain->isReadOnly();
    return qobject_cast<const QAbstractSpinBox*>(w) != nullptr;
}

// Keypads get a grid of three columns and match titles exactly; the other types share the letter
// layout.
bool isKeypad(KeyboardType type)
{
    return type == KeyboardType::NumberPad || type == KeyboardType::DecimalPad || type == KeyboardType::PhonePad;
}

// One key: its title, or a picture for delete, shift and hide.
class Key : public ControlButton
{
public:
    // The title is also the key's identity: "delete", "shift" and "hide" select a picture in
    // paintEvent(), and Keyboard::press() goes by the same words.
    Key(const QString& title, bool special, QWidget* parent)
        : ControlButton(parent)
        , m_special(special)
    {
        setText(title);
        // A key that took the focus would take it from the field being typed into.
        setFocusPolicy(Qt::NoFocus);
        static const QHash<QString, QString> names {{"delete", "Delete"}, {"return", "Return"}, {"space", "Space"},
                                                    {"shift", "Shift"}, {"hide", "Hide keyboard"}};
        // Titles outside the table, such as letters and digits, serve as their own accessible
        // names.
        setAccessibleName(names.value(title, title));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Keys are laid out edge to edge, so this inset makes the gaps: 6 pixels between
        // neighbours, 8 between rows.
        const QRectF box = QRectF(rect()).adjusted(3, 4, -3, -4);
        QColor face = m_special ? QColor(172, 179, 188) : Qt::white;
        if (isDown())
            face = m_special ? Qt::white : QColor(172, 179, 188);
        painter.setPen(Qt::NoPen);
        // Drawn first and one pixel lower than the face, this shape shows as a thin edge beneath
        // it.
        painter.setBrush(QColor(136, 138, 142));
        painter.drawRoundedRect(box.translated(0, 1), 5, 5);
        painter.setBrush(face);
        painter.drawRoundedRect(box, 5, 5);
        const QColor ink(20, 20, 20);
        const QRectF glyphBox(box.center().x() - 11, box.center().y() - 11, 22, 22);
        if (text() == "delete")
            SystemIcons::paint(painter, SystemIcons::Glyph::Delete, glyphBox, ink);
        else if (text() == "shift")
            SystemIcons::paint(painter, SystemIcons::Glyph::Shift, glyphBox, ink);
        else if (text() == "hide")
            SystemIcons::paint(painter, SystemIcons::Glyph::HideKeyboard, glyphBox, ink);
        else {
            QFont f = font();
            // Words such as "space" get the smaller size, single characters the larger.
            f.setPixelSize(text().size() > 1 ? 15 : 22);
            painter.setFont(f);
            painter.setPen(ink);
            painter.drawText(box, Qt::AlignCenter, text());
        }
    }

private:
    bool m_special;
};

} // namespace

Keyboard::Keyboard(Window* window)
    : QWidget(window->view())
    , m_window(window)
{
    setObjectName(QStringLiteral("Keyboard"));
    setAccessibleName(QStringLiteral("Keyboard"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(209, 213, 219));
    setPalette(palette);
    window->addLayerWidget(this, WindowLayer::Keyboard, false);
    hide();
    // The signal covers the whole application, so focus changes in other windows arrive too;
    // focusChanged() sorts them out.
    connect(qApp, &QApplication::focusChanged, this, &Keyboard::focusChanged);
    connect(window, &Window::screenSizeChanged, this, &Keyboard::screenResized);
}

void Keyboard::setKeyboardType(QWidget* field, KeyboardType type)
{
    if (field)
        field->setProperty(kTypeProperty, int(type));
}

// A null field, or one without a stored type, gives Default.
KeyboardType Keyboard::keyboardType(const QWidget* field)
{
    const QVariant value = field ? field->property(kTypeProperty) : QVariant();
    return value.isValid() ? KeyboardType(value.toInt()) : KeyboardType::Default;
}

QString Keyboard::willShowNotification() { return QStringLiteral("UIKeyboardWillShowNotification"); }
QString Keyboard::didShowNotification() { return QStringLiteral("UIKeyboardDidShowNotification"); }
QString Keyboard::willHideNotification() { return QStringLiteral("UIKeyboardWillHideNotification"); }
QString Keyboard::didHideNotification() { return QStringLiteral("UIKeyboardDidHideNotification"); }
QString Keyboard::frameBeginKey() { return QStringLiteral("UIKeyboardFrameBeginUserInfoKey"); }
QString Keyboard::frameEndKey() { return QStringLiteral("UIKeyboardFrameEndUserInfoKey"); }
QString Keyboard::animationDurationKey() { return QStringLiteral("UIKeyboardAnimationDurationUserInfoKey"); }

int Keyboard::heightFor(UserInterfaceIdiom idiom, bool landscape)
{
    if (idiom == UserInterfaceIdiom::Pad)
        return landscape ? 352 : 264;
    return landscape ? 162 : 216;
}

// The resting place when up: full width, against the bottom edge. On a 320 by 568 phone screen the
// height is 216, so the top is at y 352. An input view brings its own height instead; while that
// is zero, the larger of its size hint and the usual height is used.
QRect Keyboard::shownFrame() const
{
    const QSize screen = m_window ? m_window->screenSize() : QSize();
    int h = heightFor(Device::current().userInterfaceIdiom(), screen.width() > screen.height());
    if (m_inputView)
        h = m_inputView->height() > 0 ? m_inputView->height() : std::max(h, m_inputView->sizeHint().height());
    return QRect(0, screen.height() - h, screen.width(), h);
}

// The resting frame moved down by its own height, so that its top meets the bottom edge of the
// screen.
QRect Keyboard::hiddenFrame() const { return shownFrame().translated(0, shownFrame().height()); }

QRect Keyboard::visibleFrame() const { return isShown() ? shownFrame() : QRect(); }

// Moving from one text input to another goes straight to showFor(), with no hide in between. Focus
// on another kind of widget inside the keyboard leaves it up. Anything else, including no focus at
// all or focus in another window, hides it.
void Keyboard::focusChanged(QWidget*, QWidget* now)
{
    const bool ours = now && m_window && m_window->view()->isAncestorOf(now);
    if (ours && isTextInput(now)) {
        showFor(now);
        return;
    }
    if (now && isAncestorOf(now))
        return;
    hideKeyboard();
}

// The two frames are in the screen's coordinates. The duration is sent in seconds, hence the
// division: 250 ms would be sent as 0.25.
void Keyboard::post(const QString& name, const QRect& begin, const QRect& end)
{
    NotificationCenter::defaultCenter().post(
        name, nullptr,
        {{frameBeginKey(), begin}, {frameEndKey(), end}, {animationDurationKey(), Animation::fadeMSecs / 1000.0}});
}

// Clearing the focus comes back through focusChanged(), which then hides the keyboard. Returning
// false leaves the event to the field.
bool Keyboard::eventFilter(QObject* watched, QEvent* event)
{
    // A field that leaves the screen (its sheet closed) stops being the first responder.
    if (watched == m_field && event->type() == QEvent::Hide && m_field->hasFocus())
        m_field->clearFocus();
    return false;
}

// Brings the keyboard up for a field, or hands it over to that field when it is already up. Only
// the first case slides; a handover changes the contents and, if the height differs, jumps to the
// new frame.
void Keyboard::showFor(QWidget* field)
{
    const bool wasShown = isShown();
    const KeyboardType type = keyboardType(field);
    if (m_field && m_field != field)
        m_field->removeEventFilter(this);
    m_field = field;
    field->installEventFilter(this);
    // Measured before takeInputView(), which can change the height; the comparison further down
    // depends on the old value.
    const QRect before = wasShown ? shownFrame() : QRect();
    takeInputView(field);
    // Keys are rebuilt on a fresh show, for another type, or when an earlier input view has
    // emptied the rows. Moving between fields of the same type keeps the keys and the shift state.
    if (!m_inputView && (!wasShown || type != m_type || m_rows.isEmpty())) {
        m_type = type;
        m_shift = false;
        buildKeys();
    }
    // Needed for the input view case, which skips the block above. The later return to keys is
    // still noticed, because m_rows is empty then.
    m_type = type;
    if (wasShown) {
        // From keys to an input view or back: the keyboard's height changes.
        if (shownFrame() != before)
            screenResized();
        return;
    }
    // A hide may still be sliding; left running, it would move the same widget as the slide
    // started below.
    m_animation.finish();
    const QRect from = hiddenFrame();
    const QRect to = shownFrame();
    post(willShowNotification(), from, to);
    setGeometry(from);
    show();
    m_window->addLayerWidget(this, WindowLayer::Keyboard, false);
    // Carries the final frame before the slide starts, so receivers can lay out for the end
    // position at once.
    emit frameChanged(to);
    // The top edge is interpolated between the two frames: from y 568 to 352, a t of 0.5 gives
    // 460.
    m_animation = Animation::start(
        this, Animation::fadeMSecs, [this, from, to](double t) { move(0, int(from.y() + (to.y() - from.y()) * t)); },
        [this, from, to] { post(didShowNotification(), from, to); });
}

void Keyboard::hideKeyboard()
{
    if (!isShown())
        return;
    m_animation.finish();
    if (m_field)
        m_field->removeEventFilter(this);
    // Cleared before the slide, so a key clicked on the way down finds no target in press().
    m_field = nullptr;
    // The input view is still held at this point, so both frames use its height; it goes back only
    // after the slide.
    const QRect from = shownFrame();
    const QRect to = hiddenFrame();
    post(willHideNotification(), from, to);
    emit frameChanged(QRect());
    m_animation = Animation::start(
        this, Animation::fadeMSecs, [this, from, to](double t) { move(0, int(from.y() + (to.y() - from.y()) * t)); },
        [this, from, to] {
            hide();
            // showFor() sets its new field before it finishes this slide. An input view taken for
            // that field must stay in the panel.
            if (!m_field)
                returnInputView();
            post(didHideNotification(), from, to);
        });
}

// Jumps to the current frame without a slide, after a new window size or, from showFor(), a new
// keyboard height. The show notifications are posted again so that observers can follow the
// change.
void Keyboard::screenResized()
{
    if (!isShown()) {
        // While hidden, the keyboard is only parked below the new bottom edge, without
        // notifications.
        setGeometry(hiddenFrame());
        return;
    }
    // A slide still running would go on towards the frame of the old size.
    m_animation.finish();
    const QRect to = shownFrame();
    post(willShowNotification(), geometry(), to);
    setGeometry(to);
    relayout();
    emit frameChanged(to);
    post(didShowNotification(), to, to);
}

// Puts the field's own input view in the panel, or takes the current one out when the field has
// none. If nothing changes, including no view before and after, the keys stay as they are.
void Keyboard::takeInputView(QWidget* field)
{
    auto* textField = qobject_cast<TextField*>(field);
    QWidget* view = textField ? textField->inputView() : nullptr;
    if (view == m_inputView)
        return;
    returnInputView();
    if (!view)
        return;
    for (const QList<QWidget*>& row : m_rows)
        qDeleteAll(row);
    m_rows.clear();
    m_inputView = view;
    // The panel becomes the view's parent for the time being, so its field is remembered for
    // returnInputView().
    m_inputOwner = field;
    // setParent() hides a widget, which is why show() is called further down.
    view->setParent(this);
    // Its controls take no focus: the field stays the first responder while they are used.
    view->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : view->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    view->show();
    relayout();
}

void Keyboard::returnInputView()
{
    QWidget* view = m_inputView;
    // From here on shownFrame() uses the standard key heights again.
    m_inputView = nullptr;
    if (!view)
        return;
    view->hide();
    // Back to its field; a field that went away leaves it to go too.
    if (m_inputOwner)
        view->setParent(m_inputOwner);
    else
        view->deleteLater();
    m_inputOwner = nullptr;
}

// Replaces the keys with those for m_type. Each layout entry pairs a title with whether the key
// gets the grey special face.
void Keyboard::buildKeys()
{
    for (const QList<QWidget*>& row : m_rows)
        qDeleteAll(row);
    m_rows.clear();
    QList<QList<QPair<QString, bool>>> layout;
    if (isKeypad(m_type)) {
        // The bottom left key depends on the type: the locale's decimal separator, a plus sign, or
        // an empty title for NumberPad.
        QString corner;
        if (m_type == KeyboardType::DecimalPad)
            corner = QString(CurrentLocale::decimalSeparator());
        else if (m_type == KeyboardType::PhonePad)
            corner = QStringLiteral("+");
        layout = {{{"1", false}, {"2", false}, {"3", false}},
                  {{"4", false}, {"5", false}, {"6", false}},
                  {{"7", false}, {"8", false}, {"9", false}},
                  {{corner, true}, {"0", false}, {"delete", true}}};
    } else {
        auto letters = [](const QString& keys) {
            QList<QPair<QString, bool>> row;
            for (QChar c : keys)
                row << QPair<QString, bool>(QString(c), false);
            return row;
        };
        QList<QPair<QString, bool>> third = letters("zxcvbnm");
        // With both ends added the row has nine keys. relayout() counts on that: it gives the
        // middle seven one unit each and the ends what remains.
        third.prepend({"shift", true});
        third.append({"delete", true});
        layout = {letters("qwertyuiop"), letters("asdfghjkl"), third, {{"hide", true}, {"space", false}, {"return", true}}};
    }
    for (const auto& keys : layout) {
        QList<QWidget*> row;
        for (const auto& [title, special] : keys) {
            if (title.isEmpty()) {
                // The null entry holds the column; without it "0" and "delete" would move one
                // place to the left. Code that walks m_rows has to allow for it.
                row << nullptr;
                continue;
            }
            auto* key = new Key(title, special, this);
            connect(key, &QAbstractButton::clicked, this, [this, title] { tapKey(title); });
            // A child added to a parent that is already visible stays hidden until it is shown.
            key->show();
            row << key;
        }
        m_rows << row;
    }
    relayout();
}

// Works in the keyboard's own coordinates and takes only the size from shownFrame(), so the result
// also holds while the panel is off the screen.
void Keyboard::relayout()
{
    const QRect frame = shownFrame();
    if (m_inputView) {
        m_inputView->setGeometry(0, 0, frame.width(), frame.height());
        return;
    }
    if (m_rows.isEmpty() || frame.isEmpty())
        return;
    // Whole pixels only: a height of 162 over 4 rows gives 40 each and leaves 2 unused at the
    // bottom.
    const int rowHeight = frame.height() / int(m_rows.size());
    for (int r = 0; r < m_rows.size(); ++r) {
        const QList<QWidget*>& row = m_rows[r];
        const int y = r * rowHeight;
        if (isKeypad(m_type)) {
            const int w = frame.width() / 3;
            for (int i = 0; i < row.size(); ++i)
                if (row[i])
                    row[i]->setGeometry(i * w, y, w, rowHeight);
            continue;
        }
        // Letter rows: ten key widths across; the bottom row gives the space bar the room.
        const int unit = frame.width() / 10;
        if (r == m_rows.size() - 1) {
            // At a width of 320 the unit is 32, so "hide" and "return" get 64 each and the space
            // bar 192.
            const int side = unit * 2;
            row[0]->setGeometry(0, y, side, rowHeight);
            row[1]->setGeometry(side, y, frame.width() - 2 * side, rowHeight);
            row[2]->setGeometry(frame.width() - side, y, side, rowHeight);
            continue;
        }
        // Centres the row: at a width of 320 the nine keys of the second row use 288, so x starts
        // at 16.
        const int used = int(row.size()) * unit;
        int x = (frame.width() - used) / 2;
        if (r == 2) {
            // shift and delete take the margins of the third row
            const int wide = (frame.width() - 7 * unit) / 2;
            // At a width of 320 the seven letters take 224, which leaves 48 each for shift and
            // delete.
            row.first()->setGeometry(0, y, wide, rowHeight);
            x = wide;
            for (int i = 1; i < row.size() - 1; ++i, x += unit)
                row[i]->setGeometry(x, y, unit, rowHeight);
            row.last()->setGeometry(frame.width() - wide, y, wide, rowHeight);
            continue;
        }
        for (QWidget* key : row) {
            key->setGeometry(x, y, unit, rowHeight);
            x += unit;
        }
    }
}

// Lists titles in layout order. The cast skips the null placeholder of a number pad, and with an
// input view in place the list is empty.
QStringList Keyboard::keyTitles() const
{
    QStringList out;
    for (const QList<QWidget*>& row : m_rows)
        for (QWidget* key : row)
            if (auto* k = qobject_cast<QAbstractButton*>(key))
                out << k->text();
    return out;
}

// Clicks on the keys come through here as well. On the letter layout "A" finds the key "a", but
// press() takes the case from the shift state, not from the title given.
bool Keyboard::tapKey(const QString& title)
{
    if (!isShown() || !keyTitles().contains(title, isKeypad(m_type) ? Qt::CaseSensitive : Qt::CaseInsensitive))
        return false;
    press(title);
    return true;
}

void Keyboard::press(const QString& title)
{
    if (title == "hide") {
        // A text field's delegate may keep it editing.
        if (auto* textField = qobject_cast<TextField*>(m_field.data()))
            textField->resignFirstResponder();
        else if (m_field)
            m_field->clearFocus();
        return;
    }
    if (title == "shift") {
        // Shift lasts for one character: the next character key clears it, and a second tap turns
        // it off. Delete, return and space leave it as it is.
        m_shift = !m_shift;
        return;
    }
    int key = 0;
    QString text;
    if (title == "delete") {
        key = Qt::Key_Backspace;
    } else if (title == "return") {
        key = Qt::Key_Return;
        text = QStringLiteral("\r");
    } else if (title == "space") {
        key = Qt::Key_Space;
        text = QStringLiteral(" ");
    } else {
        // With shift on, "c" gives the text "C"; the key code is Key_A + 2 in either case. Digits
        // and signs use their own character code.
        text = m_shift ? title.toUpper() : title.toLower();
        const QChar c = text.at(0);
        key = c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode();
        m_shift = false;
    }
    // Handling the press may delete the field or move the focus. The guarded copy sends the
    // release to the same widget as the press, or to none if it is gone.
    QPointer<QWidget> target = m_field;
    if (!target)
        return;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(target, &down);
    if (target) {
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QCoreApplication::sendEvent(target, &up);
    }
}

} // namespace platform
