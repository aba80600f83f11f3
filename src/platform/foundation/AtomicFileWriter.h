#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

#include <functional>

namespace platform {

// Replaces a whole file only once every byte of the new content is on disk: the content goes to a
// temporary file beside the target, each write and the flush are checked, and only then is the
// temporary file renamed over the target. A write that fails (a full disk) leaves the previous file
// as it was and is reported.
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
    // Flushes, syncs and renames; false (and the target unchanged) when anything before failed.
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

    QString m_path;
    QSaveFile m_file;
    QString m_error;
    bool m_failed = false;
};

} // namespace platform
