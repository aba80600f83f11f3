/*
 * Composes messages through MailComposer and checks the result given to the delegate, the files in
 * the outbox and the hand-off to the desktop's mail client. The fixture replaces that hand-off
 * with a function that collects the items in handedOff. The message file is judged by Python's
 * mail parser rather than by code of this program, so a writer and reader with the same mistake
 * cannot agree with each other. Further tests check header encoding, refused addresses, the mail
 * settings and the arguments for the desktop client.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/PlatformSettings.h"
#include "platform/services/MailComposer.h"
#include "platform/services/MailOutbox.h"
#include "platform/services/MimeWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

using namespace platform;

namespace {

// Parses a message file with Python's standard mail parser and describes what it found.
const char* const kParser = R"(
import base64, email, json, sys
from email import policy
with open(sys.argv[1], 'rb') as f:
    msg = email.message_from_binary_file(f, policy=policy.default)
parts = list(msg.iter_parts())
body = parts[0]
out = {
    'defects': [type(d).__name__ for d in msg.defects] + [type(d).__name__ for p in parts for d in p.defects],
    'subject': str(msg['subject']), 'to': str(msg['to']), 'cc': str(msg['cc'] or ''),
    'type': msg.get_content_type(), 'bodyType': body.get_content_type(), 'body': body.get_content(),
    'attachments': [{'name': p.get_filename(), 'type': p.get_content_type(),
                     'data': base64.b64encode(p.get_payload(decode=True)).decode()} for p in parts[1:]],
}
print(json.dumps(out))
)";

// Tells two cases apart: nothing when python3 is not installed, so that the caller can skip, and
// an empty object with a recorded failure when the parser fails or takes over 30 seconds. With -c
// the file is sys.argv[1] in the script.
std::optional<QJsonObject> parseWithPython(const QString& file)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        return std::nullopt;
    QProcess process;
    process.start(python, {"-c", kParser, file});
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        ADD_FAILURE() << process.readAllStandardError().toStdString();
        return QJsonObject {};
    }
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

// Keeps each result instead of just the last, so a test can see a second, unwanted call. lastError
// is overwritten every time and is empty after a call without an error.
class Recorder : public MailComposeDelegate
{
public:
    void mailComposeControllerDidFinishWithResult(MailComposer&, MailComposeResult result,
                                                  const std::optional<ServiceError>& error) override
    {
        results.push_back(result);
        lastError = error;
    }
    std::vector<MailComposeResult> results;
    std::optional<ServiceError> lastError;
};

class MailTest : public tolvane::test::PlatformTest
{
protected:
    // The base fixture is set up first, then the hand-off is replaced. The function writes into
    // this fixture, so handedOff starts empty for each test.
    void SetUp() override
    {
        PlatformTest::SetUp();
        MailOutbox::setHandOffForTesting([this](const MailOutboxItem& item) { handedOff.push_back(item); });
    }
    std::vector<MailOutboxItem> handedOff;
};

TEST_F(MailTest, AMessageWithAttachmentsIsReadBackByAStandardParser)
{
    QByteArray database;
    // 7 and 256 share no factor, so 256 steps in a row give every byte value once, and 5000 steps
    // go round 19 times. In base64 that is 6668 characters, far more than one line holds.
    for (int i = 0; i < 5000; ++i)
        database += char(i * 7 % 256); // every byte value, across many base64 lines
    MailComposer composer;
    composer.setToRecipients({"support@example.com"});
    // The spaces around the address must be gone in the parsed message below.
    composer.setCcRecipients({" copy@example.org "});
    composer.setSubject("Tolvane Pro 2.1 (DE) – Größe, Übung und ein sehr langer Betreff, der umbrochen werden muss");
    // Each part is something a 7-bit encoding with short lines can spoil: leading blank lines, a
    // "=", a space at a line's end, a line of 120 characters, and characters outside ASCII, one of
    // them beyond 16 bits.
    const QString body = "\n\n\nLinux computer x86_64 6.1\nUUID: 1234\nA line with = and trailing space \n"
                         + QString(120, 'x') + "\nÄrger ✓ 💪";
    composer.setMessageBody(body, false);
    composer.addAttachmentData(database, "application/octet-stream", "database.sql");
    composer.addAttachmentData("Date,Name\n", "text/csv", "Übungen \"2026\".csv");
    // 4 times 23 characters plus ".csv" makes 96, so the name cannot fit on one header line and
    // has to be split and joined again by the parser.
    const QString longName = QString("Sehr lange Übungsliste ").repeated(4) + ".csv";
    composer.addAttachmentData("x", "text/csv", longName);
    Recorder delegate;
    composer.setMailComposeDelegate(&delegate);
    composer.send();
    composer.cancel(); // the sheet was already finished: no second result

    // An exact comparison, so a result from cancel() after send() would fail it. The assertions
    // here also guard the use of writtenItem() below.
    ASSERT_EQ(delegate.results, (std::vector {MailComposeResult::Sent}));
    ASSERT_TRUE(composer.writtenItem());
    const QString file = composer.writtenItem()->messageFile;
    EXPECT_EQ(MailOutbox::outboxMessages(), QStringList {file});
    ASSERT_EQ(handedOff.size(), 1u);

    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // Splitting at LF leaves the CR on each line, and it counts towards the size.
    for (const QByteArray& line : bytes.split('\n'))
        EXPECT_LE(line.size(), 78) << line.toStdString(); // CRLF included
    EXPECT_FALSE(bytes.contains("Größe")); // headers and body are 7-bit

    // The checks on the raw bytes come first, so they still run where Python is missing and the
    // rest is skipped.
    const std::optional<QJsonObject> parsed = parseWithPython(file);
    if (!parsed)
        GTEST_SKIP() << "python3 is not installed";
    EXPECT_TRUE(parsed->value("defects").toArray().isEmpty()) << QJsonDocument(*parsed).toJson().toStdString();
    EXPECT_EQ(parsed->value("subject").toString(), composer.message().subject);
    EXPECT_EQ(parsed->value("to").toString(), "support@example.com");
    EXPECT_EQ(parsed->value("cc").toString(), "copy@example.org");
    EXPECT_EQ(parsed->value("type").toString(), "multipart/mixed");
    EXPECT_EQ(parsed->value("bodyType").toString(), "text/plain");
    // The parsed text may have CRLF line ends, which are made equal first. The written body ends
    // with one more line break than was set.
    EXPECT_EQ(parsed->value("body").toString().replace("\r\n", "\n"), body + "\n");
    const QJsonArray attachments = parsed->value("attachments").toArray();
    // The parser script leaves out the body part, so these are the three attachments in the order
    // they were added. The count is asserted before they are indexed.
    ASSERT_EQ(attachments.size(), 3);
    EXPECT_EQ(attachments[2]["name"].toString(), longName);
    EXPECT_EQ(attachments[0]["name"].toString(), "database.sql");
    EXPECT_EQ(attachments[0]["type"].toString(), "application/octet-stream");
    EXPECT_EQ(QByteArray::fromBase64(attachments[0]["data"].toString().toLatin1()), database);
    EXPECT_EQ(attachments[1]["name"].toString(), "Übungen \"2026\".csv");
    EXPECT_EQ(attachments[1]["type"].toString(), "text/csv");
}

TEST_F(MailTest, HeaderTextsCannotAddHeaderLines)
{
    const QByteArray header = MimeWriter::header("Subject", "Hello\r\nBcc: victim@example.com");
    // The line break inside the value becomes a single space, so the text after it stays part of
    // the subject and the only CRLF is the one that ends the header.
    EXPECT_EQ(header, "Subject: Hello Bcc: victim@example.com\r\n");
    EXPECT_EQ(MimeWriter::parameter("filename", "a\"b\\c.txt"), "filename=\"a\\\"b\\\\c.txt\"");
    // Encoded words stay within 75 characters and never split a character.
    const QByteArray words = MimeWriter::encodedWords(QString(40, QChar(0x00e4)) + "💪💪💪");
    for (const QByteArray& w : words.split('\n'))
        EXPECT_LE(w.trimmed().size(), 75);
}

TEST_F(MailTest, ResultsOfTheSheetsButtonsAndRefusedAddresses)
{
    struct Case
    {
        const char* what;
        QStringList to;
        std::function<void(MailComposer&)> act;
        MailComposeResult expected;
        // The growth of the outbox caused by this case, not its total, since the messages of
        // earlier cases remain there.
        int outboxAfter;
    };
    // A send without recipients is accepted, and a saved draft does not count as an outbox
    // message. An address starting with "--" is refused because recipients end up as arguments of
    // the desktop client, where it would be read as an option. Each entry must hold a single
    // address.
    const Case cases[] = {
        {"send", {"a@example.com"}, [](MailComposer& c) { c.send(); }, MailComposeResult::Sent, 1},
        {"cancel", {"a@example.com"}, [](MailComposer& c) { c.cancel(); }, MailComposeResult::Cancelled, 0},
        {"save", {"a@example.com"}, [](MailComposer& c) { c.saveDraft(); }, MailComposeResult::Saved, 0},
        {"no recipients", {}, [](MailComposer& c) { c.send(); }, MailComposeResult::Sent, 1},
        {"an option as address", {"--attach=/etc/passwd"}, [](MailComposer& c) { c.send(); },
         MailComposeResult::Failed, 0},
        {"two addresses in one", {"a@example.com, b@example.com"}, [](MailComposer& c) { c.send(); },
         MailComposeResult::Failed, 0},
    };
    for (const Case& c : cases) {
        const qsizetype before = MailOutbox::outboxMessages().size();
        MailComposer composer;
        composer.setToRecipients(c.to);
        // The name tries to climb two folders up; the check at the end of the loop shows that the
        // file is still written directly in the message's folder.
        composer.addAttachmentData("x", "text/plain", "../../escape.txt");
        Recorder delegate;
        composer.setMailComposeDelegate(&delegate);
        c.act(composer);
        ASSERT_EQ(delegate.results.size(), 1u) << c.what;
        EXPECT_EQ(delegate.results[0], c.expected) << c.what;
        // An error accompanies Failed and no other result; cancelling is not an error.
        EXPECT_EQ(delegate.lastError.has_value(), c.expected == MailComposeResult::Failed) << c.what;
        EXPECT_EQ(MailOutbox::outboxMessages().size() - before, c.outboxAfter) << c.what;
        if (composer.writtenItem()) { // the attachment's file stays in the message's folder
            EXPECT_EQ(QFileInfo(composer.writtenItem()->attachmentFiles[0]).absolutePath(),
                      QFileInfo(composer.writtenItem()->folder).absoluteFilePath())
                << c.what;
        }
    }
}

TEST_F(MailTest, CanSendMailAndTheDesktopClientAreSettings)
{
    EXPECT_TRUE(MailComposer::canSendMail());
    PlatformSettings::setValueForTesting("mail/canSendMail", false);
    EXPECT_FALSE(MailComposer::canSendMail());

    // Switching the desktop client off stops only the hand-off: the composer still reports Sent.
    // No delegate is set here, so the result is read from the composer itself.
    PlatformSettings::setValueForTesting("mail/desktopClient", false);
    MailComposer composer;
    composer.setSubject("Kept");
    composer.send();
    EXPECT_EQ(composer.result(), MailComposeResult::Sent);
    EXPECT_TRUE(handedOff.empty());

    MailOutboxItem item;
    item.message.to = {"a@example.com"};
    item.message.subject = "S";
    item.message.body = "<p>Hello <b>you</b></p>";
    item.message.bodyIsHtml = true;
    item.attachmentFiles = {"/tmp/x/Tolvane.csv"};
    // The item is filled by hand, so the argument list is checked without composing a message. The
    // HTML body is passed as plain text, with "<p>Hello <b>you</b></p>" becoming "Hello you", and
    // the recipients come after all options.
    EXPECT_EQ(MailOutbox::desktopClientArguments(item),
              (QStringList {"--utf8", "--subject", "S", "--body", "Hello you", "--attach", "/tmp/x/Tolvane.csv",
                            "a@example.com"}));
}

} // namespace
