/*
 * Stores a composed message as files in a folder of its own and, when it is being sent, passes it
 * on to the desktop's mail client. send() and saveDraft() share write(), which checks the
 * recipients, makes the folder, stores the attachments and then the message file. Once the files
 * are stored, trouble with the mail client is only logged. The one shared state is the hand-off
 * that tests can install, kept under a mutex; outboxMessages() reads the folders afresh on each
 * call.
 */
#include "platform/services/MailOutbox.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/services/ServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>

#include <QStandardPaths>
#include <QTextDocument>
#include <QUuid>

namespace platform {
namespace {

struct OutboxState
{
    QMutex mutex;
    std::optional<MailOutbox::HandOff> handOff;
};

// Created on first use and deliberately not deleted, so the mutex stays valid for code that still
// runs while static objects are destroyed at exit.
OutboxState& state()
{
    static OutboxState* s = new OutboxState;
    return *s;
}

// A file name that stays inside its folder: no separators, no leading dots, something left.
QString safeFileName(const QString& name, int index)
{
    QString safe;
    // "../a.txt" becomes ".._a.txt" here and "_a.txt" once the leading dots are gone.
    for (QChar c : name)
        safe += (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20) ? QLatin1Char('_') : c;
    while (safe.startsWith(QLatin1Char('.')))
        safe.remove(0, 1);
    // A name such as "..." ends up empty; the first attachment (index 0) is then called
    // "attachment-1".
    if (safe.trimmed().isEmpty())
        safe = QStringLiteral("attachment-%1").arg(index + 1);
    return safe.left(200);
}

// The file gets read and write permission for its owner only. The caller may pass a null `error`,
// in which case the reason for a failure is dropped.
bool writeAtomically(const QString& path, const QByteArray& bytes, ServiceError* error)
{
    QString reason;
    if (AtomicFileWriter::writeFile(path, bytes, &reason, QFile::ReadOwner | QFile::WriteOwner))
        return true;
    if (error)
        *error = {QStringLiteral("The message could not be written."), reason};
    return false;
}

std::optional<MailOutboxItem> write(const QString& directory, const MailMessage& message, ServiceError* error)
{
    // Checked before anything touches the disk, so a refused message leaves no folder.
    // desktopClientArguments() relies on this check when it puts addresses on a command line.
    const QStringList bad = message.unusableAddresses();
    if (!bad.isEmpty()) {
        if (error)
            *error = {QStringLiteral("These addresses cannot be used: %1").arg(bad.join(QLatin1String(", "))), {}};
        return std::nullopt;
    }
    // One reading of the clock serves both the folder name and the message's date.
    const QDateTime now = Clock::current().now();
    // Id128 gives 32 hex digits without braces or hyphens; the first 8 go into the folder name,
    // all of them into the boundary and the message id.
    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    MailOutboxItem item;
    item.message = message;
    // Fixed-width date and time come first, as in "20260302-090000-000-1a2b3c4d", so sorting by
    // name sorts by time; outboxMessages() depends on that. The id part separates messages of the
    // same millisecond.
    item.folder = QDir(directory).filePath(now.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz-")) + id.left(8));
    if (!QDir().mkpath(item.folder)) {
        if (error)
            *error = {QStringLiteral("The outbox folder could not be created."), item.folder};
        return std::nullopt;
    }
    // mkpath() creates the folder with default permissions, so they are narrowed before any
    // content goes in. The owner needs the execute bit to open files inside.
    QFile::setPermissions(item.folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    for (int i = 0; i < message.attachments.size(); ++i) {
        QString path = QDir(item.folder).filePath(safeFileName(message.attachments[i].fileName, i));
        // A repeated name gets its position in front: a second "a.pdf" at index 1 is stored as
        // "2-a.pdf".
        if (item.attachmentFiles.contains(path))
            path = QDir(item.folder).filePath(QStringLiteral("%1-%2").arg(i + 1).arg(QFileInfo(path).fileName()));
        if (!writeAtomically(path, message.attachments[i].data, error))
            return std::nullopt;
        item.attachmentFiles << path;
    }
    // Reached only after every attachment has been stored; a failed one ends write() earlier.
    item.messageFile = QDir(item.folder).filePath(QStringLiteral("message.eml"));
    const QByteArray mime = message.toMime(now, "=_tolvane_" + id.toLatin1(), id.toLatin1() + "@tolvane.localhost");
    if (!writeAtomically(item.messageFile, mime, error))
        return std::nullopt;
    return item;
}

// Whether the desktop names a program for mailto: links (else xdg-email would fall back to a browser).
bool desktopHasMailClient()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    process.start(query, {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("x-scheme-handler/mailto")});
    // Blocks for up to 5 seconds, which is why send() runs this on a background queue. After a
    // time-out the process is killed and waited for, so that it is not still running when QProcess
    // is destroyed.
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    // With no handler set the query can succeed and print nothing, so the exit code alone does not
    // answer the question.
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

void handToDesktop(const QString& messageFile, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (program.isEmpty() || !desktopHasMailClient()) {
        ConsoleLog::log(QStringLiteral("No desktop mail client is set up; the message stays in %1").arg(messageFile));
        return;
    }
    // Started detached, so the mail client can outlive this process.
    if (!QProcess::startDetached(program, arguments))
        ConsoleLog::log(QStringLiteral("The desktop mail client could not be started; the message stays in %1")
                            .arg(messageFile));
}

} // namespace

QString MailOutbox::outboxDirectory() { return FileLocations::platformDirectory(QStringLiteral("outbox")); }
QString MailOutbox::draftsDirectory() { return FileLocations::platformDirectory(QStringLiteral("drafts")); }

// The result says whether the files were written, not whether a mail client took them. With the
// desktop client switched off in the settings, the stored item is returned without a hand-off.
std::optional<MailOutboxItem> MailOutbox::send(const MailMessage& message, ServiceError* error)
{
    std::optional<MailOutboxItem> item = write(outboxDirectory(), message, error);
    if (!item || !ServiceSettings::mailDesktopClientEnabled())
        return item;
    std::optional<HandOff> handOff;
    {
        // The function is copied under the lock and called outside it; a hand-off that calls
        // setHandOffForTesting() would otherwise deadlock on the mutex, which is not recursive.
        QMutexLocker lock(&state().mutex);
        handOff = state().handOff;
    }
    // An installed hand-off runs right here on the calling thread. Otherwise the arguments are
    // built on this thread, and the background job gets its own copies of the strings.
    if (handOff)
        (*handOff)(*item);
    else
        Dispatch::toBackgroundQueue(
            [file = item->messageFile, arguments = desktopClientArguments(*item)] { handToDesktop(file, arguments); });
    return item;
}

// Drafts pass the same address check as sent messages, so one with an unusable recipient is not
// saved.
std::optional<MailOutboxItem> MailOutbox::saveDraft(const MailMessage& message, ServiceError* error)
{
    return write(draftsDirectory(), message, error);
}

QStringList MailOutbox::outboxMessages()
{
    QStringList files;
    const QDir outbox(outboxDirectory());
    // Name order is time order because of how write() names the folders. A missing outbox gives an
    // empty list.
    for (const QString& folder : outbox.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QString file = QDir(outbox.filePath(folder)).filePath(QStringLiteral("message.eml"));
        if (QFile::exists(file))
            files << file;
    }
    return files;
}

// Options come first and the "to" addresses last, as plain arguments: "--utf8 --cc B --subject Hi
// A". An empty subject or body is left out altogether.
QStringList MailOutbox::desktopClientArguments(const MailOutboxItem& item)
{
    const MailMessage& m = item.message;
    QStringList args {QStringLiteral("--utf8")};
    for (const QString& a : m.cc)
        args << QStringLiteral("--cc") << a.trimmed();
    for (const QString& a : m.bcc)
        args << QStringLiteral("--bcc") << a.trimmed();
    if (!m.subject.isEmpty())
        args << QStringLiteral("--subject") << m.subject;
    if (!m.body.isEmpty()) {
        QString body = m.body;
        // The body option carries plain text, so HTML is laid out by QTextDocument and its text
        // taken.
        if (m.bodyIsHtml) {
            QTextDocument html;
            html.setHtml(m.body);
            body = html.toPlainText();
        }
        args << QStringLiteral("--body") << body;
    }
    for (const QString& file : item.attachmentFiles)
        args << QStringLiteral("--attach") << file;
    for (const QString& a : m.to)
        args << a.trimmed(); // checked addresses: none starts with "-"
    return args;
}

// An empty function still counts as installed and send() would call it, so pass one that can be
// called.
void MailOutbox::setHandOffForTesting(HandOff handOff)
{
    QMutexLocker lock(&state().mutex);
    state().handOff = std::move(handOff);
}

// Installs a hand-off that does nothing instead of clearing it; with none installed, send() would
// go to the real mail client.
void MailOutbox::resetForTesting()
{
    QMutexLocker lock(&state().mutex);
    state().handOff = HandOff([](const MailOutboxItem&) {});
}

} // namespace platform
