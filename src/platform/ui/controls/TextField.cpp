/*
 * A line edit that puts the user's changes to a delegate before they stand. Typing, input methods,
 * drops and menu edits run inside userEdit(), which raises m_userEdits; QLineEdit then consults
 * ChangeFilter, and allowsChange() compares the proposal with m_accepted, the last text that
 * stood, and asks the keyboard kind and then the delegate. Texts set by the program while no user
 * edit runs pass unasked. Focus follows a similar pattern: the responder methods ask first and
 * raise a flag so that the focus events do not ask again. Painting puts the layer's background
 * under the line edit and its border over it.
 */
#include "platform/ui/controls/TextField.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/presentation/KeyTyping.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QValidator>

namespace platform {
namespace {

QIcon clearIcon()
{
    const qreal dpr = qApp ? qApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(16, 16) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(180, 180, 186));
    painter.drawEllipse(QRectF(0.5, 0.5, 15, 15));
    painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(5.2, 5.2), QPointF(10.8, 10.8));
    painter.drawLine(QPointF(10.8, 5.2), QPointF(5.2, 10.8));
    return QIcon(pixmap);
}

bool isAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

} // namespace

// Offers every change of a user edit to the field, which asks the keyboard kind and the delegate.
class TextField::ChangeFilter : public QValidator
{
public:
    // The field is also the QObject parent, so it owns the filter and the back pointer stays valid
    // for the filter's life.
    explicit ChangeFilter(TextField* field)
        : QValidator(field)
        , m_field(field)
    {
    }
    // Answers Acceptable or Invalid, with no Intermediate, and leaves the input and cursor as they
    // are: a change is taken whole or QLineEdit takes it back.
    State validate(QString& input, int& cursor) const override
    {
        return m_field->allowsChange(input, cursor) ? Acceptable : Invalid;
    }

private:
    TextField* m_field;
};

TextField::TextField(QWidget* parent)
    : QLineEdit(parent)
{
    QFont f = font();
    f.setPixelSize(17);
    setFont(f);
    m_layer.backgroundColor = Qt::white;
    m_layer.borderWidth = 1;
    m_layer.borderColor = QColor(204, 204, 204);
    m_layer.cornerRadius = 5;
    // The frame would be drawn over the look that m_layer paints.
    setFrame(false);
    setTextMargins(7, 0, 7, 0);
    setMinimumHeight(30);
    applyLook();

    m_filter = new ChangeFilter(this);
    setValidator(m_filter);
    m_clearAction = new QAction(clearIcon(), uiText("ClearText", "Clear text"), this);
    m_clearAction->setVisible(false);
    addAction(m_clearAction, QLineEdit::TrailingPosition);
    connect(m_clearAction, &QAction::triggered, this, &TextField::tapClearButton);
    updateClearButton();
    // textChanged also comes for texts the program sets, so m_accepted follows those too.
    // Connected here in the constructor, this runs before handlers that are connected later.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_accepted = text;
        updateClearButton();
    });
    // textEdited is not emitted by setText(), which keeps editingChanged to the user's edits;
    // tapClearButton() has to emit it by hand.
    connect(this, &QLineEdit::textEdited, this, &TextField::editingChanged);
}

TextField::~TextField()
{
    // Nothing may be asked of the delegate while the field goes.
    m_delegate = nullptr;
}

void TextField::setText(const QString& text)
{
    if (m_asking) {
        // The delegate sets the text while it is asked: applied once the edit is over.
        m_pendingText = text;
        return;
    }
    QLineEdit::setText(text);
}

void TextField::setPlaceholderText(const QString& placeholder)
{
    // The description follows the placeholder unless it was given a text of its own. The
    // comparison needs the old placeholder, so it comes before the new one is set.
    if (accessibleDescription().isEmpty() || accessibleDescription() == placeholderText())
        setAccessibleDescription(placeholder);
    QLineEdit::setPlaceholderText(placeholder);
}

// Judges the new characters one by one, and a single refused one refuses the whole replacement:
// pasting "12a" into a number pad changes nothing. An empty replacement, as in a deletion, passes,
// and so does any text for the keyboard kinds not listed.
bool TextField::keyboardAccepts(const QString& replacement) const
{
    const KeyboardType type = keyboardType();
    const QChar separator = CurrentLocale::decimalSeparator();
    for (QChar c : replacement) {
        bool ok = true;
        switch (type) {
        case KeyboardType::NumberPad: ok = isAsciiDigit(c); break;
        case KeyboardType::DecimalPad: ok = isAsciiDigit(c) || c == separator; break;
        case KeyboardType::PhonePad: ok = isAsciiDigit(c) || QStringLiteral("+*#").contains(c); break;
        default: break;
        }
        if (!ok)
            return false;
    }
    return true;
}

bool TextField::allowsChange(const QString& proposed, int cursor)
{
    // Passes unasked: changes outside a user edit, a validation that happens while the delegate is
    // being asked, and a text equal to the one that already stands.
    if (m_userEdits == 0 || m_asking || proposed == m_accepted)
        return true;
    // The change as a range of the old text and its replacement; the cursor ends the replacement.
    const QString& old = m_accepted;
    const qsizetype shortest = std::min(old.size(), proposed.size());
    // The common end may not reach back over the cursor, or a repeated letter would be reported in
    // the wrong place. Typing "a" at the end of "aa" puts the cursor at 3, so the suffix stays 0
    // and the range is position 2, length 0; typed at the start, the cursor is at 1, the suffix 2
    // and the position 0.
    const qsizetype maxSuffix = std::min<qsizetype>(shortest, proposed.size() - std::clamp<qsizetype>(cursor, 0, proposed.size()));
    qsizetype suffix = 0;
    while (suffix < maxSuffix && old.at(old.size() - 1 - suffix) == proposed.at(proposed.size() - 1 - suffix))
        ++suffix;
    qsizetype prefix = 0;
    // Stops short of the suffix so that the two never overlap. With "23" selected in "1234" and
    // "9" typed, the proposal is "194": suffix 1, prefix 1, so the delegate hears position 1,
    // length 2, replacement "9".
    while (prefix < shortest - suffix && old.at(prefix) == proposed.at(prefix))
        ++prefix;
    const QString replacement = proposed.mid(prefix, proposed.size() - suffix - prefix);
    // The keyboard kind comes first, so the delegate is not asked about characters it refuses.
    if (!keyboardAccepts(replacement))
        return false;
    TextFieldDelegate* d = m_delegate.get();
    if (!d)
        return true;
    // While this is set, setText() stores its text instead of changing the line edit in the middle
    // of its own validation.
    m_asking = true;
    const bool allowed = d->textFieldShouldChangeCharactersInRange(this, int(prefix), int(old.size() - suffix - prefix),
                                                                   replacement);
    m_asking = false;
    return allowed;
}

// Runs one edit as the user's. The count, rather than a flag, lets edits nest, and a text the
// delegate set meanwhile is applied at the end, whether the edit was allowed or refused.
template <typename F>
void TextField::userEdit(F&& edit)
{
    // Handlers that run during the edit may delete the field; after that no member may be touched.
    QPointer<TextField> self = this;
    ++m_userEdits;
    edit();
    if (!self)
        return;
    --m_userEdits;
    if (m_pendingText) {
        // Emptied before it is applied, so handlers of the change do not find it still waiting.
        // The base setText() is used, which does not emit textEdited.
        const QString text = *std::exchange(m_pendingText, std::nullopt);
        QLineEdit::setText(text);
    }
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    // The delegate's answer does not hold the key back: QLineEdit receives it either way, and the
    // answer is kept for enterText() to report.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QPointer<TextField> self = this;
        TextFieldDelegate* d = m_delegate.get();
        const bool allowed = !d || d->textFieldShouldReturn(this);
        if (!self)
            return;
        m_lastReturnAllowed = allowed;
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Undo and redo go back to texts that were accepted before.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QChar separator = CurrentLocale::decimalSeparator();
    if (keyboardType() == KeyboardType::DecimalPad && (event->text() == "." || event->text() == ",")
        && event->text() != QString(separator)) {
        // The decimal key, whichever separator the physical keyboard has.
        QKeyEvent decimal(event->type(), separator.unicode(), event->modifiers(), QString(separator));
        userEdit([&] { QLineEdit::keyPressEvent(&decimal); });
        // QLineEdit saw the substitute, so its verdict is copied to the event that the caller
        // looks at.
        event->setAccepted(decimal.isAccepted());
        return;
    }
    userEdit([&] { QLineEdit::keyPressEvent(event); });
}

void TextField::inputMethodEvent(QInputMethodEvent* event)
{
    userEdit([&] { QLineEdit::inputMethodEvent(event); });
}

void TextField::dropEvent(QDropEvent* event)
{
    userEdit([&] { QLineEdit::dropEvent(event); });
}

void TextField::contextMenuEvent(QContextMenuEvent* event)
{
    // The edit menu; what changes the text is a user edit.
    auto* menu = new QMenu(this);
    // popup() returns at once, so the menu has to outlive this method and deletes itself when
    // closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool editable = !isReadOnly();
    // Cut and Copy are off when the echo mode hides the text, which would otherwise reach the
    // clipboard readable.
    const bool plain = echoMode() == QLineEdit::Normal;
    // The field is the context of the connection, so an action does not run once the field is
    // gone.
    auto add = [&](const QString& title, bool enabled, auto run) {
        QAction* action = menu->addAction(title, this, run);
        action->setEnabled(enabled);
    };
    add(uiText("Undo", "Undo"), editable && isUndoAvailable(), [this] { undo(); });
    add(uiText("Redo", "Redo"), editable && isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add(uiText("Cut", "Cut"), editable && plain && hasSelectedText(), [this] { userEdit([this] { cut(); }); });
    add(uiText("Copy", "Copy"), plain && hasSelectedText(), [this] { copy(); });
    add(uiText("Paste", "Paste"), editable && !QApplication::clipboard()->text().isEmpty(),
        [this] { userEdit([this] { paste(); }); });
    add(uiText("Delete", "Delete"), editable && hasSelectedText(), [this] { userEdit([this] { del(); }); });
    menu->addSeparator();
    add(uiText("SelectAll", "Select All"), !text().isEmpty(), [this] { selectAll(); });
    menu->popup(event->globalPos());
}

void TextField::focusInEvent(QFocusEvent* event)
{
    if (m_retaking)
        return; // editing goes on after a refused end
    TextFieldDelegate* d = m_delegate.get();
    // becomeFirstResponder() has already asked when m_beginApproved is set. On a refusal the focus
    // is given up with m_editing still false, so focusOutEvent() reports no end of editing.
    if (!m_beginApproved && d && !d->textFieldShouldBeginEditing(this)) {
        clearFocus();
        return;
    }
    QLineEdit::focusInEvent(event);
    // Set before updateClearButton(), which reads it for the modes that depend on editing.
    m_editing = true;
    m_endApproved = false;
    // The base setText() clears without an editingChanged, and before the delegate hears that
    // editing began.
    if (m_clearsOnBegin)
        QLineEdit::setText(QString());
    updateClearButton();
    // Read anew, since the calls above may have changed the delegate.
    if (TextFieldDelegate* told = m_delegate.get())
        told->textFieldDidBeginEditing(this);
    emit editingDidBegin();
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    if (!m_editing) {
        QLineEdit::focusOutEvent(event);
        return;
    }
    const Qt::FocusReason reason = event->reason();
    // The delegate can refuse a move by mouse or Tab. Other reasons, such as another window
    // becoming active, end editing without a question here.
    const bool userMoved = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason
        || reason == Qt::BacktabFocusReason;
    TextFieldDelegate* d = m_delegate.get();
    if (userMoved && !m_endApproved && d && isVisible() && !d->textFieldShouldEndEditing(this)) {
        // The delegate keeps the field editing: the focus comes back.
        m_retaking = true;
        setFocus(Qt::OtherFocusReason);
        m_retaking = false;
        return;
    }
    m_editing = false;
    m_endApproved = false;
    QLineEdit::focusOutEvent(event);
    updateClearButton();
    if (TextFieldDelegate* told = m_delegate.get())
        told->textFieldDidEndEditing(this);
    emit editingDidEnd();
}

bool TextField::becomeFirstResponder()
{
    if (hasFocus())
        return true;
    // A field with an input view is read-only by setInputView() and may still take the focus;
    // other read-only fields may not.
    if (!isEnabled() || (isReadOnly() && !m_inputView) || !isVisible())
        return false;
    if (TextFieldDelegate* d = m_delegate.get(); d && !d->textFieldShouldBeginEditing(this))
        return false;
    // Raised just around setFocus(), so a later focus by the user is asked about again.
    m_beginApproved = true;
    setFocus(Qt::OtherFocusReason);
    m_beginApproved = false;
    // The focus may not have come, for instance in an inactive window, so the result is looked up
    // rather than assumed.
    return hasFocus();
}

bool TextField::resignFirstResponder()
{
    if (!hasFocus())
        return true;
    // Asked here because clearFocus() does not count as a user's move in focusOutEvent().
    if (TextFieldDelegate* d = m_delegate.get(); d && m_editing && !d->textFieldShouldEndEditing(this))
        return false;
    m_endApproved = true;
    clearFocus();
    m_endApproved = false;
    return !hasFocus();
}

// Types the text one character at a time after taking the focus. A character that leaves the text
// unchanged makes the result false, but the rest is still typed; losing the focus or the field
// stops it. An empty text takes the focus and returns true.
bool TextField::enterText(const QString& text)
{
    if (!becomeFirstResponder())
        return false;
    bool all = true;
    for (QChar c : text) {
        if (!hasFocus())
            return false;
        const QString before = this->text();
        QPointer<TextField> self = this;
        if (!KeyTyping::type(this, c) || !self)
            return false;
        // Return leaves the text as it is, so it is judged by the delegate's answer that
        // keyPressEvent() kept.
        if (c == QLatin1Char('\n'))
            all = all && m_lastReturnAllowed;
        else if (this->text() == before)
            all = false;
    }
    return all;
}

bool TextField::pressReturn() { return enterText(QStringLiteral("\n")); }

void TextField::setClearButtonMode(TextFieldViewMode mode)
{
    m_clearMode = mode;
    updateClearButton();
}

bool TextField::isClearButtonShown() const
{
    // QLineEdit makes a button widget for the action and both are associated with it, so the field
    // itself is skipped. Visibility is taken relative to the field, which may itself be hidden.
    for (QObject* object : m_clearAction->associatedObjects())
        if (auto* button = qobject_cast<QWidget*>(object); button && button != this)
            return button->isVisibleTo(this);
    return false;
}

void TextField::updateClearButton()
{
    bool shown = false;
    switch (m_clearMode) {
    case TextFieldViewMode::Never: break;
    case TextFieldViewMode::WhileEditing: shown = m_editing; break;
    case TextFieldViewMode::UnlessEditing: shown = !m_editing; break;
    case TextFieldViewMode::Always: shown = true; break;
    }
    // Whatever the mode, an empty, disabled or read-only field shows no button. The result depends
    // on the text and m_editing, so changes to either must be followed by this call.
    shown = shown && !text().isEmpty() && isEnabled() && !isReadOnly();
    m_clearAction->setVisible(shown);
    // The line edit shows the button of an action it was given whatever the action says.
    for (QObject* object : m_clearAction->associatedObjects())
        if (auto* button = qobject_cast<QWidget*>(object); button && button != this)
            button->setVisible(shown);
}

bool TextField::tapClearButton()
{
    if (!isClearButtonShown())
        return false;
    // Clearing has its own question. The text is then set outside userEdit(), so the delegate is
    // not asked about a range as well.
    if (TextFieldDelegate* d = m_delegate.get(); d && !d->textFieldShouldClear(this))
        return false;
    QLineEdit::setText(QString());
    emit editingChanged();
    return true;
}

void TextField::setInputView(QWidget* view)
{
    // Without this, setting the same view again would delete it just before it is used.
    if (view == m_inputView)
        return;
    // The field owns its input view: the old one is deleted and the new one becomes a hidden
    // child. A null view makes the field editable again.
    delete m_inputView.data();
    m_inputView = view;
    if (view) {
        view->setParent(this);
        view->hide();
    }
    setReadOnly(view != nullptr);
}

void TextField::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    update();
}

void TextField::setTextColor(const QColor& color)
{
    m_textColor = color;
    applyLook();
}

void TextField::setTextInsets(int left, int right) { setTextMargins(left, 0, right, 0); }

void TextField::applyLook()
{
    QPalette p = palette();
    // Lets the layer's background show through where QLineEdit would fill its own.
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, m_textColor);
    p.setColor(QPalette::PlaceholderText, QColor(170, 170, 176));
    setPalette(p);
}

void TextField::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QLineEdit opens its own, as a widget takes one
        // active painter at a time.
        QPainter painter(this);
        m_layer.paintBackground(painter, rect());
    }
    QLineEdit::paintEvent(event);
    // Comes last so that the text and the selection cannot cover the border.
    QPainter painter(this);
    m_layer.paintBorder(painter, rect());
}

} // namespace platform
