/*
 * Lets one process per data folder hold a lock file and listen on a Unix socket, while a process
 * that finds the lock held sends its messages there instead. start() settles the lock first, then
 * goes to listen() or handOver(). On the listening side a notifier leads to accept(), which keeps
 * a Peer per descriptor; readFrom() cuts its bytes into lines, answers them and emits the signals,
 * and drop() ends the connection. The lock's outcome may come from another thread and is passed on
 * under m_lockMutex.
 */
#include "platform/foundation/SingleInstance.h"

#include "platform/foundation/ConsoleLog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>

#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace platform {

namespace {

// Linux gives sun_path 108 bytes, so 107 leave one for the closing zero.
constexpr qsizetype kMaxSocketPathBytes = 107;
// readFrom() sends this for a line it took and handOver() counts lines equal to it, so both ends
// must keep the same text.
const QByteArray kAnswer("ok\n");

// The kernel records the peer's user id for the connection, so the sender cannot simply claim one.
// When it cannot be read, the peer counts as another user.
bool peerIsThisUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

bool addressOf(const QString& path, sockaddr_un& address)
{
    const QByteArray encoded = QFile::encodeName(path);
    // A path that fills sun_path to the last byte is refused too, as no closing zero would fit:
    // 107 bytes pass, 108 do not.
    if (encoded.size() >= qsizetype(sizeof address.sun_path))
        return false;
    // The zeroing supplies the terminator, since the copy below takes the path's bytes alone.
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    return true;
}

// Reads errno, so it has to be called before another system call can overwrite it.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

int remainingMSecs(const QDeadlineTimer& deadline) { return int(qMax<qint64>(0, deadline.remainingTime())); }

// Waits for `events` on `fd` until the deadline; false when it passed first or the peer is gone.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd p {fd, events, 0};
        // The remaining time is worked out anew in each round, so a wait interrupted by signals
        // does not grow longer than the deadline.
        const int n = ::poll(&p, 1, remainingMSecs(deadline));
        if (n < 0 && errno == EINTR)
            continue;
        // poll() may report a hang-up or an error that was not asked for; without the wanted event
        // that gives false, as does n == 0 for a time-out.
        return n > 0 && (p.revents & events);
    }
}

} // namespace

// A connection of a later start: its descriptor's notifier and what it sent so far.
struct SingleInstance::Peer
{
    // Only the notifier is owned here. The descriptor is closed separately, by drop() or by the
    // destructor of SingleInstance.
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray received;
};

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent)
    , m_root(QDir(dataRoot).absolutePath())
{
}

SingleInstance::~SingleInstance()
{
    waitForLock(); // a lock still being taken on another thread, then given back below
    for (const auto& [fd, peer] : m_peers)
        ::close(fd);
    m_peers.clear();
    delete m_listener;
    // The socket file goes while the lock is still held. After the unlock a new instance could
    // already have put its own socket at this path, and the unlink would remove that one.
    if (m_listenFd >= 0) {
        ::close(m_listenFd);
        ::unlink(QFile::encodeName(m_socketPath).constData());
    }
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::lockFilePath() const { return QDir(m_root).filePath(QStringLiteral("tolvane.lock")); }

QString SingleInstance::socketPathFor(const QString& dataRoot)
{
    // Resolves links, so two spellings of one folder give the same socket. It is empty for a
    // folder that does not exist, and then the absolute path is hashed; takeLock() creates the
    // folder before listen() or handOver() asks for the path.
    const QString canonical = QFileInfo(dataRoot).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir(dataRoot).absolutePath() : canonical).toUtf8();
    // Of the 64 hex digits 32 are kept, which makes the name 8 + 32 + 7 = 47 characters long
    // whatever the length of the root.
    const QString name = QStringLiteral("tolvane-%1.socket")
                             .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)));
    // The user's runtime folder when there is one (only the user may enter it), else the
    // temporary folder with the user's id in the name.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // In a runtime folder such as /run/user/1000 the whole path has 15 + 47 = 62 bytes. A folder
    // too long for the limit is passed over like a missing one.
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString path = QDir(runtime).filePath(name);
        if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
            return path;
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("u%1-%2").arg(::getuid()).arg(name));
}

void SingleInstance::takeLock()
{
    {
        // The mutex covers the change of state but not the disk work below. A second caller
        // therefore returns at once and gets the result through waitForLock(). The attempt is made
        // once per object; a failed one is not repeated.
        std::lock_guard lock(m_lockMutex);
        if (m_lockState != LockState::NotTried)
            return;
        m_lockState = LockState::Trying;
    }
    LockState state = LockState::Failed;
    QString error;
    std::unique_ptr<QLockFile> file;
    if (!QDir().mkpath(m_root)) {
        error = QStringLiteral("The data folder %1 cannot be created.").arg(m_root);
    } else {
        file = std::make_unique<QLockFile>(lockFilePath());
        file->setStaleLockTime(0); // stale only when its process is gone, then at once
        if (file->tryLock(0)) {
            state = LockState::Taken;
        } else if (file->error() == QLockFile::LockFailedError) {
            // Another process has the lock. Without the QLockFile object the destructor has
            // nothing to unlock.
            state = LockState::HeldElsewhere;
            file.reset();
        } else {
            error = QStringLiteral("The lock file %1 cannot be written.").arg(lockFilePath());
            file.reset();
        }
    }
    // The lock, the error and the state are set under one lock, so a thread that sees the final
    // state also sees the error and the file that belong to it.
    std::lock_guard lock(m_lockMutex);
    m_lock = std::move(file);
    m_error = error;
    m_lockState = state;
    m_lockTaken.notify_all();
}

SingleInstance::LockState SingleInstance::waitForLock()
{
    std::unique_lock lock(m_lockMutex);
    // NotTried passes as well, so destroying an object that was never started does not hang.
    m_lockTaken.wait(lock, [this] { return m_lockState != LockState::Trying; });
    return m_lockState;
}

SingleInstance::Outcome SingleInstance::start(const QStringList& messages, int answerTimeoutMSecs)
{
    takeLock(); // here, unless a thread took it already or is taking it now
    switch (waitForLock()) {
    case LockState::Taken:
        return listen() ? Outcome::First : Outcome::Failed;
    case LockState::HeldElsewhere:
        return handOver(messages, answerTimeoutMSecs);
    default:
        return Outcome::Failed;
    }
}

bool SingleInstance::listen()
{
    const QString path = socketPathFor(m_root);
    const auto failed = [&](const QString& reason) {
        m_error = QStringLiteral("The socket %1 cannot be opened: %2").arg(path, reason);
        return false;
    };
    // The socket is made in a folder of its own that only the user may enter, made the user's
    // alone, then moved into place, so it is never reachable by others in between. We hold the
    // lock: a socket file at the path was left by a run that is gone, and is replaced.
    QTemporaryDir folder(QFileInfo(path).absolutePath() + QStringLiteral("/.tvXXXXXX"));
    if (!folder.isValid())
        return failed(folder.errorString());
    // The folder lies beside the final path, so the rename() below stays within one file system,
    // which it needs.
    const QString made = folder.filePath(QStringLiteral("s"));
    sockaddr_un address;
    sockaddr_un finalAddress;
    if (!addressOf(path, finalAddress) || !addressOf(made, address))
        return failed(QStringLiteral("the path is too long"));
    // Non-blocking, so that the loop in accept() ends when no connection is left instead of
    // holding up the event loop.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return failed(systemError());
    const QByteArray madeName = QFile::encodeName(made);
    // The order matters: bind() creates the file, chmod() narrows it before listen() lets anyone
    // connect, and rename() comes last, replacing an old file in one step. Whoever finds the
    // socket at its final path finds it listening.
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0
        || ::chmod(madeName.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(fd, SOMAXCONN) != 0
        || ::rename(madeName.constData(), QFile::encodeName(path).constData()) != 0) {
        // Taken before close(), which may change errno.
        const QString reason = systemError();
        ::close(fd);
        return failed(reason);
    }
    // Set only after everything worked, so the destructor unlinks no socket that this object did
    // not put in place.
    m_listenFd = fd;
    m_socketPath = path;
    m_listener = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    // One activation may stand for several waiting connections, so all of them are taken.
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return; // none left (or one that went away before it was taken)
        if (!peerIsThisUser(fd)) {
            ConsoleLog::log(QStringLiteral("A connection of another user to the instance socket was refused."));
            ::close(fd);
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        connect(peer->notifier.get(), &QSocketNotifier::activated, this, [this, fd] { readFrom(fd); });
        // The peer has to be in the map before readFrom() is called, which looks it up by
        // descriptor.
        m_peers.emplace(fd, std::move(peer));
        readFrom(fd);
    }
}

void SingleInstance::readFrom(int fd)
{
    const auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    // Refers into the Peer, which drop() destroys; after drop() the method must return without
    // touching it.
    QByteArray& buffer = it->second->received;
    bool gone = false;
    for (;;) {
        char chunk[16384];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer.append(chunk, n);
            // The longest valid message takes 131072 bytes and its newline, 131073 in all. More
            // than that without a newline cannot become valid, and stopping here bounds the memory
            // a sender can take up.
            if (buffer.size() > kMaxMessageBytes + 1 && !buffer.contains('\n'))
                break; // too long already; said below
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the sender closed its end. EAGAIN only means that everything sent so far has
        // been read, and the peer stays.
        gone = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    qsizetype end;
    // Runs also when the sender has gone, so complete lines that arrived before it closed are
    // still delivered.
    while ((end = buffer.indexOf('\n')) >= 0) {
        if (end > kMaxMessageBytes) {
            ConsoleLog::log(QStringLiteral("A message longer than %1 bytes on the instance socket was dropped.").arg(kMaxMessageBytes));
            drop(fd);
            return;
        }
        const QByteArray line = buffer.left(end);
        // The line leaves the buffer before it is handled; what follows it stays, and an
        // unfinished rest waits for the next read.
        buffer.remove(0, end + 1);
        // Answered before the signal is emitted, so slow work in a slot does not use up the
        // sender's time-out. MSG_NOSIGNAL keeps a sender that has already left from ending this
        // process with SIGPIPE.
        [[maybe_unused]] const ssize_t sent = ::send(fd, kAnswer.constData(), size_t(kAnswer.size()), MSG_NOSIGNAL);
        const QString text = QString::fromUtf8(line);
        // Bytes that are not UTF-8 decode to a replacement character, which encodes to other
        // bytes, so the comparison finds them.
        if (text.toUtf8() != line) {
            ConsoleLog::log(QStringLiteral("A message on the instance socket that is not UTF-8 was dropped."));
            continue;
        }
        if (text.isEmpty())
            emit activationRequested();
        else
            emit messageReceived(text);
    }
    if (buffer.size() > kMaxMessageBytes) {
        ConsoleLog::log(QStringLiteral("A message longer than %1 bytes on the instance socket was dropped.").arg(kMaxMessageBytes));
        drop(fd);
        return;
    }
    if (gone)
        drop(fd);
}

void SingleInstance::drop(int fd)
{
    const auto it = m_peers.find(fd);
    if (it == m_peers.end())
        return;
    // Called from the notifier's own signal: it goes once that has returned.
    QSocketNotifier* notifier = it->second->notifier.release();
    // No further activation may come for a descriptor that is closed below, while the notifier
    // itself lives on until the event loop deletes it.
    notifier->setEnabled(false);
    notifier->deleteLater();
    m_peers.erase(it);
    ::close(fd);
}

SingleInstance::Outcome SingleInstance::handOver(const QStringList& messages, int answerTimeoutMSecs)
{
    const QString path = socketPathFor(m_root);
    // No messages become one empty line, so the holder still gets something to act on and to
    // answer.
    const QStringList lines = messages.isEmpty() ? QStringList {QString()} : messages;
    const auto noAnswer = [&] {
        m_error = QStringLiteral("Tolvane is already running on %1 but does not answer. Close it, or end its "
                                 "process, and start again.")
                      .arg(m_root);
        return Outcome::NoAnswer;
    };
    QByteArray bytes;
    // All messages are checked before the first byte is sent, so a refused one leaves nothing half
    // handed over. A newline inside a message would split it in two for the receiver.
    for (const QString& line : lines) {
        const QByteArray encoded = line.toUtf8();
        if (encoded.size() > kMaxMessageBytes || encoded.contains('\n')) {
            m_error = QStringLiteral("A message longer than %1 bytes cannot be handed over.").arg(kMaxMessageBytes);
            return Outcome::Failed;
        }
        bytes += encoded + '\n';
    }
    sockaddr_un address;
    if (!addressOf(path, address))
        return noAnswer();
    // One deadline covers connecting, sending and waiting for the answers together.
    QDeadlineTimer deadline(answerTimeoutMSecs);
    int fd = -1;
    // The first instance may be between taking the lock and listening: try again until the deadline.
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            break;
        if (fd >= 0)
            ::close(fd);
        fd = -1;
        // Checked after the attempt, so even a time-out of 0 tries once. With 4000 ms and pauses
        // of 50 ms there are at most about 80 attempts.
        if (deadline.hasExpired())
            return noAnswer();
        QThread::msleep(50);
    }
    const auto closed = [fd](Outcome outcome) {
        ::close(fd);
        return outcome;
    };
    // send() may take only part of the bytes, so the next round goes on from where it stopped.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t n = ::send(fd, bytes.constData() + written, size_t(bytes.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        return closed(noAnswer());
    }
    qsizetype answered = 0;
    QByteArray received;
    // Two messages need two answers. They may arrive together as "ok\nok\n" or cut anywhere; an
    // unfinished piece stays in received until its newline comes.
    while (answered < lines.size()) {
        char chunk[256];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            received.append(chunk, n);
            qsizetype end;
            while ((end = received.indexOf('\n')) >= 0) {
                if (received.left(end + 1) == kAnswer)
                    ++answered;
                received.remove(0, end + 1);
            }
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLIN, deadline))
            continue;
        // Reached when the time is up, on an error, or when the holder closes the connection
        // before all answers came.
        return closed(noAnswer());
    }
    return closed(Outcome::HandedOver);
}

} // namespace platform
