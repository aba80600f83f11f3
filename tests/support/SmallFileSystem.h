#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace tolvane::test {

// A small file system of its own (tmpfs) for tests of a full disk. Mounting needs the right to
// mount; where it is missing, isMounted() is false and the test skips. fill() takes the free space
// down to what is asked; free() gives it back.
class SmallFileSystem
{
public:
    explicit SmallFileSystem(qint64 bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    bool isMounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }

    // Leaves about this many bytes free; false when that much is not free now.
    bool fill(qint64 bytesLeftFree);
    void free();
    // Mounts it again read-only, or writable again; false when that is refused.
    bool setReadOnly(bool readOnly);

private:
    QTemporaryDir m_dir;
    QString m_filler;
    bool m_mounted = false;
};

} // namespace tolvane::test
