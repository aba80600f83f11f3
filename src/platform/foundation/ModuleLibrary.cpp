/*
 * Finds a shared library by name, resolves its entry function and keeps the pointer that function
 * returns. entry() and errorText() both trigger the one attempt under m_mutex, and later calls
 * return its stored result, success or failure, until resetForTesting() clears it. load() takes
 * the directories mutex while m_mutex is held, so the two must not be locked in the opposite
 * order.
 */
#include "platform/foundation/ModuleLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace platform {

namespace {

QMutex g_directoriesMutex;
std::optional<QStringList> g_directoriesOverride;

} // namespace

ModuleLibrary::ModuleLibrary(QString name, const char* entryPoint)
    : m_name(std::move(name))
    , m_entryPoint(entryPoint)
{
}

QStringList ModuleLibrary::searchDirectories()
{
    {
        QMutexLocker lock(&g_directoriesMutex);
        // An override replaces the whole list, and an empty one means no folder is searched.
        if (g_directoriesOverride)
            return *g_directoriesOverride;
    }
    QStringList directories = qEnvironmentVariable("TOLVANE_MODULES").split(':', Qt::SkipEmptyParts);
    // applicationDirPath() needs the application object, so before that exists only the
    // environment's folders count.
    if (QCoreApplication::instance())
        directories << QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../lib/tolvane"));
    return directories;
}

void ModuleLibrary::setSearchDirectoriesForTesting(std::optional<QStringList> directories)
{
    QMutexLocker lock(&g_directoriesMutex);
    g_directoriesOverride = std::move(directories);
}

void* ModuleLibrary::entry()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tried)
        load();
    return m_entry;
}

bool ModuleLibrary::isLoaded() { return entry() != nullptr; }

QString ModuleLibrary::errorText()
{
    QMutexLocker lock(&m_mutex);
    if (!m_tried)
        load();
    return m_error;
}

void ModuleLibrary::resetForTesting()
{
    QMutexLocker lock(&m_mutex);
    m_tried = false;
    m_entry = nullptr;
    m_error.clear();
}

void ModuleLibrary::load()
{
    m_tried = true;
    const QString file = QStringLiteral("lib%1.so").arg(m_name);
    const QStringList directories = searchDirectories();
    for (const QString& directory : directories) {
        const QString path = QDir(directory).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        // Destroying a QLibrary does not unload the module, so the function and its result outlive
        // this local object.
        QLibrary library(path);
        using Entry = void* (*)();
        auto function = reinterpret_cast<Entry>(library.resolve(m_entryPoint)); // loads it
        // The first folder that has the file decides; after a failure there, later folders are not
        // tried.
        if (!function) {
            m_error = library.errorString();
            return;
        }
        m_entry = function();
        if (!m_entry)
            m_error = QStringLiteral("%1 did not start.").arg(path);
        return;
    }
    m_error = QStringLiteral("%1 is not in %2.")
                  .arg(file, directories.isEmpty() ? QStringLiteral("any folder") : directories.join(QStringLiteral(", ")));
}

} // namespace platform
