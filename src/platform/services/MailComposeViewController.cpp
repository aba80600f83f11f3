/*
 * Shows a mail message in editable fields and keeps the message and the fields in step. The caller
 * sets up the message through the composer; showMessage() copies it into the fields once, when the
 * sheet is about to appear or its fields are first used. From then on each edit runs through
 * fieldEdited() into the message, and refresh() updates the title and the Send button. Sending and
 * cancelling are left to the composer, whose delegate may delete the sheet during either call.
 */
#include "platform/services/MailComposeViewController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/Keyboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QTextEdit>
#include <QVBoxLayout>

namespace platform {
namespace {

const QColor kSeparator(200, 199, 204);
const QColor kLabelGrey(142, 142, 147);

QFont pixelFont(int size)
{
    QFont f;
    f.setPixelSize(size);
    return f;
}

// "a@example.com, b@example.org; c@example.net" as the list it stands for.
QStringList addressList(const QString& text)
{
    // Splitting "a; , b" gives "a", a blank and " b", and the list becomes a and b. Text with
    // separators and spaces alone gives an empty list, which keeps Send disabled.
    QStringList out;
    for (const QString& part : text.split(QRegularExpression(QStringLiteral("[,;]"))))
        if (!part.trimmed().isEmpty())
            out << part.trimmed();
    return out;
}

} // namespace

MailComposeViewController::MailComposeViewController(QObject* owner)
    : NavigationController(nullptr, owner)
{
    m_form = new ViewController;
    auto* cancel = new BarButtonItem(SystemItem::Cancel, m_form);
    connect(cancel, &BarButtonItem::triggered, this, [this] { tapCancel(); });
    // Made before buildForm() because an edit of any field ends in refresh(), which uses this
    // button.
    m_send = new BarButtonItem(uiText("MailSend", "Send"), BarButtonItemStyle::Done, m_form);
    connect(m_send, &BarButtonItem::triggered, this, [this] { tapSend(); });
    m_form->navigationItem()->setLeftBarButtonItem(cancel);
    m_form->navigationItem()->setRightBarButtonItem(m_send);
    buildForm();
    setViewControllers({m_form});
    // The message is still empty here, so the sheet starts with the default title and Send
    // disabled.
    refresh();
}

// Adds one labelled row to the layout and returns its input field; the row widget owns both label
// and field.
QLineEdit* MailComposeViewController::addLine(QVBoxLayout* layout, const QString& label)
{
    auto* row = new QWidget(m_form->view());
    row->setObjectName(QStringLiteral("MailComposeRow"));
    // A plain QWidget needs this attribute to paint the border from its style sheet. The selector
    // names the row, so the label and the field inside it get no line of their own.
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#MailComposeRow { border-bottom: 1px solid %1; }").arg(kSeparator.name()));
    row->setFixedHeight(44);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(15, 0, 15, 0);
    auto* name = new QLabel(label, row);
    name->setFont(pixelFont(17));
    QPalette palette = name->palette();
    palette.setColor(QPalette::WindowText, kLabelGrey);
    name->setPalette(palette);
    h->addWidget(name);
    auto* field = new QLineEdit(row);
    field->setFrame(false);
    field->setFont(pixelFont(17));
    // The visible label is a separate widget, so the field is given the same name for screen
    // readers.
    field->setAccessibleName(label);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    // The stretch gives the field all the width the label leaves.
    h->addWidget(field, 1);
    layout->addWidget(row);
    return field;
}

void MailComposeViewController::buildForm()
{
    QWidget* view = m_form->view();
    view->setAutoFillBackground(true);
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, Qt::white);
    view->setPalette(palette);
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_to = addLine(layout, uiText("MailTo", "To:"));
    m_cc = addLine(layout, uiText("MailCc", "Cc:"));
    m_bcc = addLine(layout, uiText("MailBcc", "Bcc:"));
    m_subject = addLine(layout, uiText("MailSubject", "Subject:"));
    for (QLineEdit* address : {m_to, m_cc, m_bcc})
        Keyboard::setKeyboardType(address, KeyboardType::EmailAddress);

    m_body = new QTextEdit(view);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setFont(pixelFont(17));
    m_body->setAccessibleName(uiText("MailBody", "Message"));
    // Lines the text up with the rows above, which have side margins of 15 as well.
    m_body->document()->setDocumentMargin(15);
    layout->addWidget(m_body, 1);

    m_attachments = new QWidget(view);
    m_attachments->setObjectName(QStringLiteral("MailComposeAttachments"));
    m_attachments->setAttribute(Qt::WA_StyledBackground);
    m_attachments->setStyleSheet(
        QStringLiteral("#MailComposeAttachments { border-top: 1px solid %1; }").arg(kSeparator.name()));
    auto* list = new QVBoxLayout(m_attachments);
    list->setContentsMargins(15, 8, 15, 10);
    list->setSpacing(4);
    layout->addWidget(m_attachments);

    const std::pair<QLineEdit*, MailComposeField> lines[] = {{m_to, MailComposeField::To},
                                                             {m_cc, MailComposeField::Cc},
                                                             {m_bcc, MailComposeField::Bcc},
                                                             {m_subject, MailComposeField::Subject}};
    // The field is copied under a new name because C++17 does not let a lambda capture a
    // structured binding directly.
    for (const auto& [line, field] : lines)
        connect(line, &QLineEdit::textChanged, this, [this, f = field] { fieldEdited(f); });
    connect(m_body, &QTextEdit::textChanged, this, [this] { fieldEdited(MailComposeField::Body); });
}

void MailComposeViewController::viewWillAppear(bool animated)
{
    // Filled before the base class goes on, so the sheet does not appear with empty fields.
    showMessage();
    NavigationController::viewWillAppear(animated);
}

// The message as the composer's caller set it, into the fields; once, before they are first used.
void MailComposeViewController::showMessage() const
{
    if (m_shown)
        return;
    m_shown = true;
    // Setting a field emits textChanged. Without this flag fieldEdited() would write each field
    // back into the message being read here, and an address entry containing a comma would come
    // back as two.
    m_filling = true;
    const MailMessage& m = message();
    m_to->setText(m.to.join(QLatin1String(", ")));
    m_cc->setText(m.cc.join(QLatin1String(", ")));
    m_bcc->setText(m.bcc.join(QLatin1String(", ")));
    m_subject->setText(m.subject);
    // A plain message stays plain: text pasted into it loses its formatting.
    m_body->setAcceptRichText(m.bodyIsHtml);
    if (m.bodyIsHtml)
        m_body->setHtml(m.body);
    else
        m_body->setPlainText(m.body);
    // Marks the text as untouched, which fieldEdited() relies on to tell the user's changes from
    // the filling.
    m_body->document()->setModified(false);
    for (const QString& title : attachmentTitles()) {
        auto* line = new QLabel(title, m_attachments);
        line->setFont(pixelFont(15));
        // Keeps a file name that looks like markup from being rendered as rich text.
        line->setTextFormat(Qt::PlainText);
        QPalette palette = line->palette();
        palette.setColor(QPalette::WindowText, QColor(58, 58, 60));
        line->setPalette(palette);
        m_attachments->layout()->addWidget(line);
        line->show();
    }
    // Hidden without attachments, so its border and margins take no room under the body.
    m_attachments->setVisible(!m.attachments.isEmpty());
    m_form->view()->layout()->activate();
    m_filling = false;
    // The edits made while filling were ignored, so the title and Send are brought up to date once
    // here.
    const_cast<MailComposeViewController*>(this)->refresh();
}

// Copies one field into the message. The address lines are split anew on each change, so a
// half-typed address is already in the list; whether it is usable is checked in tapSend().
void MailComposeViewController::fieldEdited(MailComposeField field)
{
    if (m_filling)
        return;
    MailMessage& m = editableMessage();
    switch (field) {
    case MailComposeField::To: m.to = addressList(m_to->text()); break;
    case MailComposeField::Cc: m.cc = addressList(m_cc->text()); break;
    case MailComposeField::Bcc: m.bcc = addressList(m_bcc->text()); break;
    case MailComposeField::Subject: m.subject = m_subject->text(); break;
    case MailComposeField::Body:
        // An HTML body is kept as given until the user changes it.
        if (m_body->document()->isModified())
            m.body = m.bodyIsHtml ? m_body->toHtml() : m_body->toPlainText();
        break;
    }
    refresh();
}

void MailComposeViewController::refresh()
{
    // A subject of spaces alone counts as empty for the title, but the message keeps it as typed.
    m_form->setTitle(message().subject.trimmed().isEmpty() ? uiText("MailNewMessage", "New Message") : message().subject);
    m_send->setEnabled(isSendEnabled());
}

// Null stands for the body, which is a text edit rather than a line; callers then use m_body.
QLineEdit* MailComposeViewController::lineFor(MailComposeField field) const
{
    switch (field) {
    case MailComposeField::To: return m_to;
    case MailComposeField::Cc: return m_cc;
    case MailComposeField::Bcc: return m_bcc;
    case MailComposeField::Subject: return m_subject;
    case MailComposeField::Body: break;
    }
    return nullptr;
}

void MailComposeViewController::enterText(MailComposeField field, const QString& text)
{
    showMessage();
    if (QLineEdit* line = lineFor(field)) {
        // When the text differs, textChanged carries it into the message as if it had been typed.
        line->setText(text);
        return;
    }
    m_body->setPlainText(text);
    // setPlainText() leaves the document marked as unmodified, and fieldEdited() would then skip
    // the body. So the mark is set and the edit reported by hand.
    m_body->document()->setModified(true);
    fieldEdited(MailComposeField::Body);
}

QString MailComposeViewController::fieldText(MailComposeField field) const
{
    showMessage();
    if (QLineEdit* line = lineFor(field))
        return line->text();
    return m_body->toPlainText();
}

QStringList MailComposeViewController::attachmentTitles() const
{
    QStringList titles;
    const QLocale locale;
    // The sizes count 1024 bytes to the kB, without decimals: 3072 bytes in photo.png give
    // "photo.png (3 kB)" in an English locale. Both values go in with one arg() call, so a "%2"
    // within a file name is not replaced.
    for (const MailAttachment& a : message().attachments)
        titles << QStringLiteral("%1 (%2)").arg(a.fileName, locale.formattedDataSize(a.data.size(), 0, QLocale::DataSizeTraditionalFormat));
    return titles;
}

// One entry in any of the three address lists is enough, so a mail with only blind copies can be
// sent. Once the composition has finished it stays false.
bool MailComposeViewController::isSendEnabled() const
{
    const MailMessage& m = message();
    return !isFinished() && !(m.to.isEmpty() && m.cc.isEmpty() && m.bcc.isEmpty());
}

QString MailComposeViewController::screenTitle() const { return m_form->title(); }

bool MailComposeViewController::tapSend()
{
    showMessage();
    if (!isSendEnabled())
        return false;
    // All refused addresses are named in one alert. The composition is not finished by it, so the
    // user can correct them and tap Send again.
    const QStringList bad = message().unusableAddresses();
    if (!bad.isEmpty()) {
        auto* alert = new AlertController(uiText("MailInvalidAddressTitle", "Invalid Address"),
                                          uiText("MailInvalidAddress", "“%@” is not a valid e-mail address.")
                                              .replace(QLatin1String("%@"), bad.join(QLatin1String(", "))),
                                          AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Cancel);
        m_form->presentViewController(alert, true);
        return false;
    }
    // Must come before send(): afterwards the sheet may be gone, and no member may be touched.
    m_send->setEnabled(false);
    send(); // the delegate may delete this sheet now
    return true;
}

void MailComposeViewController::tapCancel() { cancel(); }

} // namespace platform
