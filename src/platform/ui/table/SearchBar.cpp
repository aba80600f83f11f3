/*
 * Joins a text field and a cancel button into a search bar and reports to both a delegate and Qt
 * signals. Focus events from the field reach beginEditing() and endEditing() through
 * eventFilter(), and m_editing makes sure that each start or end is reported once. Typed changes
 * go through userEdited(), while setText() stays silent. Handlers may delete the bar, so a
 * QPointer is checked between one notification and the next. The tap and type methods drive the
 * same paths from code.
 */
#include "platform/ui/table/SearchBar.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/containers/BarButton.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/table/SearchBarDelegate.h"
#include "platform/ui/table/SearchField.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace platform {
namespace {

constexpr int kMargin = 8;
constexpr int kFieldHeight = 28;

} // namespace

SearchBar::SearchBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SearchBar"));
    m_field = new SearchField(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(uiText("Search", "Search"));
    m_field->setAccessibleName(uiText("Search", "Search"));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border-radius: 5px; font-size: 15px; "
                                          "padding-right: 4px; }"));
    m_field->installEventFilter(this);
    // textEdited, not textChanged: it is not emitted for setText(), so changes made by the program
    // are not reported as the user's.
    connect(m_field, &QLineEdit::textEdited, this, &SearchBar::userEdited);
    connect(m_field, &QLineEdit::returnPressed, this, &SearchBar::tapSearchButton);

    auto* cancelItem = new BarButtonItem(SystemItem::Cancel, this);
    auto* cancel = new BarButton(cancelItem, this);
    // The fixed blue serves when there is no main window yet.
    cancel->setTintColor(Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255));
    cancel->hide();
    m_cancel = cancel;
    connect(cancelItem, &BarButtonItem::triggered, this, &SearchBar::tapCancelButton);
    resize(320, barHeight);
}

QString SearchBar::text() const { return m_field->text(); }

void SearchBar::setText(const QString& text) { m_field->setText(text); }

QString SearchBar::placeholder() const { return m_field->placeholderText(); }

void SearchBar::setPlaceholder(const QString& placeholder)
{
    m_field->setPlaceholderText(placeholder);
    // An empty placeholder would leave the field without an accessible name, so the default takes
    // its place there.
    m_field->setAccessibleName(placeholder.isEmpty() ? uiText("Search", "Search") : placeholder);
}

void SearchBar::setBarTintColor(const QColor& color)
{
    m_barTint = color;
    update();
}

void SearchBar::setShowsCancelButton(bool shows, bool)
{
    m_showsCancel = shows;
    m_cancel->setVisible(shows);
    relayout();
}

bool SearchBar::becomeFirstResponder()
{
    if (m_editing)
        return true;
    // In an active window this delivers FocusIn straight away, and eventFilter() has called
    // beginEditing() before the next line runs.
    m_field->setFocus(Qt::OtherFocusReason);
    // Without an active window no focus arrives; editing starts all the same.
    if (!m_editing)
        beginEditing();
    return m_editing;
}

bool SearchBar::resignFirstResponder()
{
    if (!m_editing)
        return false;
    // Clearing the focus normally ends the editing through eventFilter(). The call below covers a
    // field that had no focus, and otherwise returns early.
    if (m_field->hasFocus())
        m_field->clearFocus();
    endEditing();
    return true;
}

bool SearchBar::tapSearchField() { return becomeFirstResponder(); }

void SearchBar::typeText(const QString& text)
{
    if (!becomeFirstResponder())
        return;
    for (const QChar c : text) {
        // Sent as key events so that the field treats it as typing and emits textEdited: "ab"
        // typed into an empty field reports "a", then "ab". The key code is 0 because the field
        // inserts the event's text.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_field, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(m_field, &release);
    }
}

void SearchBar::tapDeleteKey()
{
    if (!becomeFirstResponder())
        return;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QCoreApplication::sendEvent(m_field, &press);
}

void SearchBar::clearText()
{
    if (m_field->text().isEmpty())
        return;
    m_field->clear();
    // QLineEdit::clear() does not emit textEdited, so the change is reported by hand. A field that
    // was already empty reports nothing.
    userEdited(QString());
}

bool SearchBar::tapSearchButton()
{
    QPointer<SearchBar> self(this);
    if (SearchBarDelegate* d = m_delegate.get())
        d->searchBarSearchButtonClicked(this);
    // The delegate may have deleted the bar, for example by closing its screen; emitting would
    // then use a dead object.
    if (self)
        emit searchButtonClicked();
    return true;
}

bool SearchBar::tapCancelButton()
{
    if (!m_showsCancel)
        return false;
    QPointer<SearchBar> self(this);
    // The signal goes first and the delegate second, as in beginEditing() and endEditing();
    // tapSearchButton() and userEdited() do it the other way round.
    emit cancelButtonClicked();
    if (self)
        if (SearchBarDelegate* d = m_delegate.get())
            d->searchBarCancelButtonClicked(this);
    return true;
}

void SearchBar::beginEditing()
{
    if (m_editing)
        return;
    // The delegate may refuse. Focus that has already arrived is then given back, and the FocusOut
    // this causes does nothing because m_editing is still false.
    if (SearchBarDelegate* d = m_delegate.get(); d && !d->searchBarShouldBeginEditing(this)) {
        if (m_field->hasFocus())
            m_field->clearFocus();
        return;
    }
    // Set before anyone is told, so a handler that calls becomeFirstResponder() gets true instead
    // of starting again.
    m_editing = true;
    QPointer<SearchBar> self(this);
    emit editingBegan();
    if (self)
        if (SearchBarDelegate* d = m_delegate.get())
            d->searchBarTextDidBeginEditing(this);
}

void SearchBar::endEditing()
{
    if (!m_editing)
        return;
    // Cleared before the notifications, so a handler that calls resignFirstResponder() does not
    // end the editing twice.
    m_editing = false;
    QPointer<SearchBar> self(this);
    emit editingEnded();
    if (self)
        if (SearchBarDelegate* d = m_delegate.get())
            d->searchBarTextDidEndEditing(this);
}

void SearchBar::userEdited(const QString& text)
{
    QPointer<SearchBar> self(this);
    if (SearchBarDelegate* d = m_delegate.get())
        d->searchBarTextDidChange(this, text);
    if (self)
        emit textChangedByUser(text);
}

bool SearchBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field) {
        // Losing focus because another window became active or a popup such as the context menu
        // opened does not end editing, as the field can get the focus back afterwards.
        if (event->type() == QEvent::FocusIn)
            beginEditing();
        else if (event->type() == QEvent::FocusOut
                 && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
                 && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            endEditing();
    }
    return QWidget::eventFilter(watched, event);
}

QSize SearchBar::sizeHint() const { return QSize(320, barHeight); }

void SearchBar::resizeEvent(QResizeEvent*) { relayout(); }

void SearchBar::relayout()
{
    const int cancelWidth = m_showsCancel ? m_cancel->sizeHint().width() : 0;
    // With a width of 320 and a 60 px cancel button the field runs from 8 to 252 and the button
    // from 256 to 316. Without the button the field is 304 wide.
    m_field->setGeometry(kMargin, (height() - kFieldHeight) / 2, width() - 2 * kMargin - cancelWidth, kFieldHeight);
    if (m_showsCancel)
        m_cancel->setGeometry(width() - cancelWidth - kMargin / 2, 0, cancelWidth, height());
}

void SearchBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_barTint);
    // One device pixel in logical units: 0.5 at a ratio of 2. The lower bound of 1 keeps the line
    // from growing thicker than one logical pixel.
    const qreal hair = 1.0 / std::max<qreal>(1.0, devicePixelRatioF());
    p.fillRect(QRectF(0, height() - hair, width(), hair), m_barTint.darker(115));
}

} // namespace platform
