/*
 * Mounts a tmpfs of a given size over a temporary folder and unmounts it at destruction. One
 * hidden filler file takes up the free space, and removing that file gives it back.
 */
#include "support/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>

#include <sys/mount.h>

namespace tolvane::test {

SmallFileSystem::SmallFileSystem(qint64 bytes)
{
    const QByteArray target = QFile::encodeName(m_dir.path());
    // For 1048576 bytes the options are "size=1048576,mode=0700".
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    m_mounted = m_dir.isValid() && ::mount("tmpfs", target.constData(), "tmpfs", 0, options.constData()) == 0;
    m_filler = QDir(m_dir.path()).filePath(QStringLiteral(".filler"));
}

SmallFileSystem::~SmallFileSystem()
{
    // Detached here because m_dir removes its folder only after this body; MNT_DETACH works even
    // while a file is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

bool SmallFileSystem::fill(qint64 bytesLeftFree)
{
    QStorageInfo storage(m_dir.path());
    storage.refresh();
    // With 10000 bytes free and 4096 to leave, 5904 are written: a block of 4096, then 1808.
    const qint64 toFill = storage.bytesAvailable() - bytesLeftFree;
    if (toFill < 0)
        return false;
    QFile filler(m_filler);
    // Append lets a second call add to the filler already there.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const QByteArray block(4096, 'x');
    for (qint64 written = 0; written < toFill;) {
        const qint64 n = filler.write(block.constData(), std::min<qint64>(block.size(), toFill - written));
        if (n <= 0)
            break;
        written += n;
    }
    filler.flush(); // the last block may not fit: full is what was asked
    return true;
}

void SmallFileSystem::free() { QFile::remove(m_filler); }

bool SmallFileSystem::setReadOnly(bool readOnly)
{
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return m_mounted && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", flags, nullptr) == 0;
}

} // namespace tolvane::test
