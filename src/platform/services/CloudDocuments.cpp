/*
 * Treats a configured folder as cloud storage and simulates items that have not arrived yet. A
 * table keyed by absolute path holds those pending items, and a path in it counts as a cloud item
 * though no file exists. Starting a download schedules a task that writes the contents and then
 * drops the entry, after which the file on disk decides. One mutex guards the table, and the file
 * write happens outside it.
 */
#include "platform/services/CloudDocuments.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Scheduler.h"
#include "platform/services/ServiceSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <map>

namespace platform {
namespace {

struct Pending
{
    QByteArray contents;
    qint64 arrivalMSecs = 0;
    bool downloading = false;
};

struct CloudState
{
    QMutex mutex;
    std::map<QString, Pending> pending; // by absolute path
};

CloudState& state()
{
    static CloudState* s = new CloudState;
    return *s;
}

// The added slash keeps a sibling out: with folder /a/docs, /a/docs/x is inside and /a/docs2/x is
// not.
bool isInside(const QString& path, const QString& folder)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    return file.startsWith(QDir(folder).absolutePath() + QLatin1Char('/'));
}

} // namespace

std::optional<QString> CloudDocuments::containerPath()
{
    const QString configured = ServiceSettings::cloudDocumentsPath();
    if (configured.isEmpty())
        return std::nullopt;
    const QFileInfo folder(QDir::cleanPath(QDir::fromNativeSeparators(configured)));
    if (!folder.isDir() || !folder.isWritable())
        return std::nullopt;
    return folder.absoluteFilePath();
}

// Accepts a bare file name only, so the result cannot name a subfolder's file, the folder itself
// or its parent.
std::optional<QString> CloudDocuments::itemPath(const QString& fileName)
{
    const std::optional<QString> folder = containerPath();
    if (!folder || fileName.isEmpty() || fileName.contains(QLatin1Char('/')) || fileName == QLatin1String("..")
        || fileName == QLatin1String("."))
        return std::nullopt;
    return QDir(*folder).filePath(fileName);
}

std::optional<bool> CloudDocuments::isUbiquitousItem(const QString& path)
{
    const std::optional<QString> folder = containerPath();
    const QString file = QFileInfo(path).absoluteFilePath();
    {
        // Pending items are checked before the disk, where they have no file and would read as
        // nothing.
        QMutexLocker lock(&state().mutex);
        if (folder && state().pending.count(file))
            return true;
    }
    if (!QFileInfo::exists(file))
        return std::nullopt;
    return folder && isInside(file, *folder);
}

std::optional<bool> CloudDocuments::isDownloaded(const QString& path)
{
    const std::optional<bool> ubiquitous = isUbiquitousItem(path);
    if (!ubiquitous)
        return std::nullopt;
    // Locked only now, since isUbiquitousItem takes the same non-recursive mutex.
    QMutexLocker lock(&state().mutex);
    return !state().pending.count(QFileInfo(path).absoluteFilePath());
}

bool CloudDocuments::startDownloadingUbiquitousItem(const QString& path, ServiceError* error)
{
    const QString file = QFileInfo(path).absoluteFilePath();
    QMutexLocker lock(&state().mutex);
    auto it = state().pending.find(file);
    if (it == state().pending.end() || !containerPath()) {
        if (error)
            *error = {QStringLiteral("The item cannot be downloaded."), QStringLiteral("%1 is not a cloud item waiting for download.").arg(path)};
        return false;
    }
    // A repeated request succeeds without scheduling a second write.
    if (it->second.downloading)
        return true;
    it->second.downloading = true;
    // The task captures the path and looks the entry up again, because a reset may have removed it
    // meanwhile; then nothing is written.
    Scheduler::main().after(it->second.arrivalMSecs, nullptr, [file] {
        QByteArray contents;
        {
            QMutexLocker lock(&state().mutex);
            auto arrived = state().pending.find(file);
            if (arrived == state().pending.end())
                return;
            contents = arrived->second.contents;
        }
        if (!AtomicFileWriter::writeFile(file, contents)) {
            ConsoleLog::log(QStringLiteral("A cloud download could not be written to %1").arg(file));
            return;
        }
        // Erased only after a successful write, so the item does not read as downloaded before its
        // file is complete.
        QMutexLocker lock(&state().mutex);
        state().pending.erase(file);
    }, Scheduler::WhileHeld::Run);
    return true;
}

void CloudDocuments::setPendingDownloadForTesting(const QString& fileName, const QByteArray& contents, qint64 arrivalMSecs)
{
    const std::optional<QString> path = itemPath(fileName);
    if (!path)
        return;
    // A copy left on disk would contradict the pending state.
    QFile::remove(*path);
    QMutexLocker lock(&state().mutex);
    state().pending[QFileInfo(*path).absoluteFilePath()] = {contents, arrivalMSecs, false};
}

void CloudDocuments::resetForTesting()
{
    QMutexLocker lock(&state().mutex);
    state().pending.clear();
}

} // namespace platform
