#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include <functional>

namespace platform {

// Replaces a whole file only once every byte of the new content is on disk: the content goes to a
// temporary file beside the target, each write and the one sync are checked, and only then is the
// temporary file renamed over the target and the folder synced so the rename lasts. A write that
// fails (a full disk) leaves the previous file as it was and is reported.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(const QString& path);
    ~AtomicFileWriter(); // an uncommitted write is thrown away
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Permissions other than the default are set on the temporary file, so the target never has
    // wider ones for a moment.
    bool open(QFileDevice::Permissions permissions = {});
    bool write(const QByteArray& bytes);
    // Syncs, renames and syncs the folder; false when anything failed (the target is unchanged
    // unless only the folder's sync failed).
    bool commit();
    void cancel();
    QString errorString() const { return m_error; }

    // The whole file in one call; the reason of a failure in error.
    static bool writeFile(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                          QFileDevice::Permissions permissions = {});

    // Test hook: true for a path makes its writes fail as on a full disk.
    using WriteFailureHook = std::function<bool(const QString& path)>;
    static void setWriteFailureHookForTesting(WriteFailureHook hook);

private:
    bool failed(const QString& reason);
    bool failedWithErrno();

    QString m_path;
    QString m_target;    // the path with its symbolic links followed: what the rename replaces
    QString m_temporary; // beside the target, removed unless renamed
    int m_fd = -1;
    QString m_error;
    bool m_failed = false;
};

} // namespace platform
