#include "platform/foundation/SingleInstance.h"

#include "platform/foundation/ConsoleLog.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qsizetype kMaxSocketPathBytes = 107;
const QByteArray kAnswer("ok\n");

bool peerIsThisUser(QLocalSocket* socket)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}

} // namespace

SingleInstance::SingleInstance(const QString& dataRoot, QObject* parent)
    : QObject(parent)
    , m_root(QDir(dataRoot).absolutePath())
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close(); // removes the socket file
    if (m_lock)
        m_lock->unlock();
}

QString SingleInstance::lockFilePath() const { return QDir(m_root).filePath(QStringLiteral("tolvane.lock")); }

QString SingleInstance::socketPathFor(const QString& dataRoot)
{
    const QString canonical = QFileInfo(dataRoot).canonicalFilePath();
    const QByteArray key = (canonical.isEmpty() ? QDir(dataRoot).absolutePath() : canonical).toUtf8();
    const QString name = QStringLiteral("tolvane-%1.socket")
                             .arg(QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(32)));
    // The user's runtime folder when there is one (only the user may enter it), else the
    // temporary folder with the user's id in the name.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        const QString path = QDir(runtime).filePath(name);
        if (QFile::encodeName(path).size() <= kMaxSocketPathBytes)
            return path;
    }
    return QDir(QDir::tempPath()).filePath(QStringLiteral("u%1-%2").arg(::getuid()).arg(name));
}

SingleInstance::Outcome SingleInstance::start(const QStringList& messages, int answerTimeoutMSecs)
{
    if (!QDir().mkpath(m_root)) {
        m_error = QStringLiteral("The data folder %1 cannot be created.").arg(m_root);
        return Outcome::Failed;
    }
    m_lock = std::make_unique<QLockFile>(lockFilePath());
    m_lock->setStaleLockTime(0); // stale only when its process is gone, then at once
    if (m_lock->tryLock(0))
        return listen() ? Outcome::First : Outcome::Failed;
    if (m_lock->error() != QLockFile::LockFailedError) {
        m_error = QStringLiteral("The lock file %1 cannot be written.").arg(lockFilePath());
        m_lock.reset();
        return Outcome::Failed;
    }
    m_lock.reset();
    return handOver(messages, answerTimeoutMSecs);
}

bool SingleInstance::listen()
{
    const QString path = socketPathFor(m_root);
    // We hold the lock: a socket file there was left by a run that is gone.
    QLocalServer::removeServer(path);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(path)) {
        m_error = QStringLiteral("The socket %1 cannot be opened: %2").arg(path, m_server->errorString());
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return true;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!peerIsThisUser(socket)) {
            ConsoleLog::log(QStringLiteral("A connection of another user to the instance socket was refused."));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        readFrom(socket);
    }
}

void SingleInstance::readFrom(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(kMaxMessageBytes + 2);
        if (!line.endsWith('\n')) {
            ConsoleLog::log(QStringLiteral("A message longer than %1 bytes on the instance socket was dropped.").arg(kMaxMessageBytes));
            socket->abort();
            return;
        }
        line.chop(1);
        socket->write(kAnswer);
        const QString text = QString::fromUtf8(line);
        if (text.toUtf8() != line) {
            ConsoleLog::log(QStringLiteral("A message on the instance socket that is not UTF-8 was dropped."));
            continue;
        }
        if (text.isEmpty())
            emit activationRequested();
        else
            emit messageReceived(text);
    }
    if (socket->bytesAvailable() > kMaxMessageBytes) {
        ConsoleLog::log(QStringLiteral("A message longer than %1 bytes on the instance socket was dropped.").arg(kMaxMessageBytes));
        socket->abort();
    }
}

SingleInstance::Outcome SingleInstance::handOver(const QStringList& messages, int answerTimeoutMSecs)
{
    const QString path = socketPathFor(m_root);
    const QStringList lines = messages.isEmpty() ? QStringList {QString()} : messages;
    const auto noAnswer = [&] {
        m_error = QStringLiteral("Tolvane is already running on %1 but does not answer. Close it, or end its "
                                 "process, and start again.")
                      .arg(m_root);
        return Outcome::NoAnswer;
    };
    QDeadlineTimer deadline(answerTimeoutMSecs);
    QLocalSocket socket;
    // The first instance may be between taking the lock and listening: try again until the deadline.
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(int(qMax<qint64>(0, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return noAnswer();
        QThread::msleep(50);
    }
    for (const QString& line : lines) {
        const QByteArray bytes = line.toUtf8();
        if (bytes.size() > kMaxMessageBytes || bytes.contains('\n')) {
            m_error = QStringLiteral("A message longer than %1 bytes cannot be handed over.").arg(kMaxMessageBytes);
            return Outcome::Failed;
        }
        socket.write(bytes + '\n');
    }
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime()))))
            return noAnswer();
    int answered = 0;
    while (answered < lines.size()) {
        while (socket.canReadLine())
            if (socket.readLine() == kAnswer)
                ++answered;
        if (answered >= lines.size())
            break;
        if (deadline.hasExpired() || !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            return noAnswer();
    }
    socket.disconnectFromServer();
    return Outcome::HandedOver;
}

} // namespace platform
