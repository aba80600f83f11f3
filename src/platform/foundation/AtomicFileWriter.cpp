#include "platform/foundation/AtomicFileWriter.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace platform {
namespace {

struct Hook
{
    QMutex mutex;
    AtomicFileWriter::WriteFailureHook fails;
};

Hook& hook()
{
    static Hook* h = new Hook;
    return *h;
}

bool hookFails(const QString& path)
{
    AtomicFileWriter::WriteFailureHook fails;
    {
        Hook& h = hook();
        QMutexLocker lock(&h.mutex);
        fails = h.fails;
    }
    return fails && fails(path);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path)
    : m_path(path)
    , m_file(path)
{
}

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

bool AtomicFileWriter::failed(const QString& reason)
{
    m_failed = true;
    if (m_error.isEmpty())
        m_error = reason;
    cancel();
    return false;
}

bool AtomicFileWriter::open(QFileDevice::Permissions permissions)
{
    m_failed = false;
    m_error.clear();
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Unbuffered: a write that does not reach the file is seen at that write, not lost in a buffer.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(m_file.errorString());
    if (permissions && !m_file.setPermissions(permissions))
        return failed(m_file.errorString());
    return true;
}

bool AtomicFileWriter::write(const QByteArray& bytes)
{
    if (m_failed || !m_file.isOpen())
        return failed(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (hookFails(m_path))
        return failed(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return failed(m_file.errorString());
        done += n;
    }
    return true;
}

bool AtomicFileWriter::commit()
{
    if (m_failed || !m_file.isOpen())
        return failed(QStringLiteral("%1 is not open for writing").arg(m_path));
    if (hookFails(m_path))
        return failed(QString::fromLocal8Bit(std::strerror(ENOSPC)));
    if (!m_file.flush())
        return failed(m_file.errorString());
    // Some file systems report a full disk only when the data is forced out.
    if (::fsync(m_file.handle()) != 0 && errno != EINVAL && errno != EROFS)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    if (!m_file.commit())
        return failed(m_file.errorString());
    return true;
}

void AtomicFileWriter::cancel()
{
    if (m_file.isOpen()) {
        m_file.cancelWriting();
        m_file.commit(); // with writing cancelled, this only removes the temporary file
    }
}

bool AtomicFileWriter::writeFile(const QString& path, const QByteArray& bytes, QString* error,
                                 QFileDevice::Permissions permissions)
{
    AtomicFileWriter writer(path);
    const bool ok = writer.open(permissions) && writer.write(bytes) && writer.commit();
    if (!ok && error)
        *error = writer.errorString();
    return ok;
}

void AtomicFileWriter::setWriteFailureHookForTesting(WriteFailureHook hook_)
{
    Hook& h = hook();
    QMutexLocker lock(&h.mutex);
    h.fails = std::move(hook_);
}

} // namespace platform
