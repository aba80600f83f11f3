/*
 * Finds resource files and translated texts in a list of folders. The first request lists the
 * folders and fills an index of paths; string tables are read later, when a text from them is
 * first asked for, and then kept. One mutex guards the index, the tables and the chosen language,
 * and the methods ending in Locked expect the caller to hold it. Earlier folders win over later
 * ones, for files as well as for single texts.
 */
#include "platform/foundation/Bundle.h"

#include "platform/foundation/StringsFile.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

#include <dirent.h>
#include <sys/stat.h>

namespace platform {
namespace {

// Every file below a folder (not hidden, links to files too; hidden folders and links to folders
// not entered), with the name of the folder it is in: one listing per folder, and a look at an
// entry only where the listing does not say what it is. The resources are some thousand pictures,
// indexed at every start.
void forEachFile(const QByteArray& dir, const QByteArray& folderName,
                 const std::function<void(const QByteArray& path, const char* name, const QByteArray& folder)>& visit)
{
    DIR* listing = ::opendir(dir.constData());
    if (!listing)
        return;
    // Subfolders are collected and entered after the listing is closed, so the depth of the tree
    // does not add open directory handles.
    QList<QByteArray> folders;
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] == '.')
            continue;
        const QByteArray path = dir + '/' + entry->d_name;
        struct stat info {};
        unsigned char type = entry->d_type;
        // Some file systems do not report the type in the listing, and lstat then supplies it. It
        // does not follow links, so a link is still recognised as one below.
        if (type == DT_UNKNOWN && ::lstat(path.constData(), &info) == 0)
            type = S_ISDIR(info.st_mode)   ? DT_DIR
                   : S_ISLNK(info.st_mode) ? DT_LNK
                   : S_ISREG(info.st_mode) ? DT_REG
                                           : DT_UNKNOWN;
        // A link counts as a file if it leads to a regular one. Links to folders and broken links
        // become DT_UNKNOWN and are skipped, so a link back to a parent folder cannot cause an
        // endless walk.
        if (type == DT_LNK)
            type = ::stat(path.constData(), &info) == 0 && S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        if (type == DT_DIR)
            folders << QByteArray(entry->d_name);
        else if (type == DT_REG)
            visit(path, entry->d_name, folderName);
    }
    ::closedir(listing);
    for (const QByteArray& folder : folders)
        forEachFile(dir + '/' + folder, folder, visit);
}

} // namespace

const QString& Bundle::defaultTable()
{
    static const QString name = QStringLiteral("Localizable");
    return name;
}

// Created at the first call and never deleted, so texts remain available while other static
// objects are destroyed.
Bundle& Bundle::main()
{
    static Bundle* bundle = new Bundle;
    return *bundle;
}

QStringList Bundle::resourceDirectories() const
{
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    return m_directories;
}

// Runs once until a reset clears m_indexed, so files added to the folders later are not noticed.
// The caller holds m_mutex.
void Bundle::ensureIndexLocked() const
{
    if (m_indexed)
        return;
    m_indexed = true;
    QStringList candidates;
    // An override replaces all the usual folders, and an empty one leaves no folders at all.
    if (m_directoriesOverride) {
        candidates = *m_directoriesOverride;
    } else {
        // The variable may name several folders separated by ":"; they come first and so take
        // precedence over the others.
        const QString env = qEnvironmentVariable("TOLVANE_RESOURCES");
        if (!env.isEmpty())
            candidates << env.split(':', Qt::SkipEmptyParts);
        // The program's folder is known once the application object exists. If the index is built
        // earlier, this folder is left out of it.
        if (QCoreApplication::instance())
            candidates << QDir(QCoreApplication::applicationDirPath()).filePath("resources");
#ifdef TOLVANE_RESOURCE_DIR
        candidates << QStringLiteral(TOLVANE_RESOURCE_DIR);
#endif
#ifdef TOLVANE_GENERATED_RESOURCE_DIR
        candidates << QStringLiteral(TOLVANE_GENERATED_RESOURCE_DIR);
#endif
    }
    m_directories.clear();
    // Missing folders are dropped, and a folder named twice keeps its first place. Cleaning the
    // paths first makes "/a/b" and "/a/c/../b" count as the same.
    for (const QString& dir : candidates) {
        const QString clean = QDir::cleanPath(QDir(dir).absolutePath());
        if (QFileInfo(clean).isDir() && !m_directories.contains(clean))
            m_directories << clean;
    }
    for (const QString& root : m_directories) {
        const auto index = [this](const QByteArray& path, const char* name, const QByteArray& folder) {
            const QString fileName = QFile::decodeName(name);
            // Files in a language folder are filed by language and never enter m_files, where the
            // same name in two languages would collide. pathForResource therefore does not find
            // them.
            if (folder.endsWith(".lproj")) {
                struct stat info {};
                // An empty table is left out, so it does not make its language count as available.
                if (fileName.endsWith(QLatin1String(".strings")) && ::stat(path.constData(), &info) == 0
                    && info.st_size > 0) {
                    // ".lproj" has 6 characters: "de.lproj" gives "de", and its "UI.strings" is
                    // filed as "de/UI". The paths under one key are in the order of the folders,
                    // which tableLocked relies on.
                    const QString language = QFile::decodeName(folder.chopped(6));
                    m_tableFiles[language + '/' + fileName.left(fileName.lastIndexOf('.'))] << QFile::decodeName(path);
                    if (!m_localizations.contains(language))
                        m_localizations << language;
                }
                return;
            }
            // The index knows files by name alone, whatever subfolder they are in, and the first
            // one found stays. Between equal names under the same root, the order of the listing
            // decides.
            if (!m_files.contains(fileName))
                m_files.insert(fileName, QFile::decodeName(path));
        };
        forEachFile(QFile::encodeName(root), QFile::encodeName(QFileInfo(root).fileName()), index);
    }
    // The order in which folders are listed is not fixed; sorting makes the result the same on
    // each run.
    m_localizations.sort();
}

// A name with "/" is refused because the index holds bare file names. An unknown name gives an
// empty string, and upper and lower case count as different.
QString Bundle::pathForResource(const QString& name, const QString& type) const
{
    if (name.isEmpty() || name.contains('/'))
        return {};
    const QString fileName = type.isEmpty() ? name : name + '.' + type;
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    return m_files.value(fileName);
}

// Tries the endings in a fixed order, so "icon" prefers "icon.png" to "icon.svg". The bare name
// comes last and serves names that already have their ending. No lock is taken here, as
// pathForResource takes it for each try.
QString Bundle::pathForImage(const QString& name) const
{
    if (name.isEmpty() || name.contains('/'))
        return {};
    for (const QString& candidate : {name + ".png", name + "@2x.png", name + ".svg", name + ".jpg", name}) {
        const QString path = pathForResource(candidate);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

QStringList Bundle::localizations() const
{
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    return m_localizations;
}

// Goes through the preferences in order and returns the first match, spelled as in available.
// "de_AT" is tried as "de-AT" and then as "de", and the next preference is looked at only if both
// are missing.
QString Bundle::bestLocalization(const QStringList& preferred, const QStringList& available, const QString& fallback)
{
    auto find = [&](const QString& tag) -> QString {
        for (const QString& a : available)
            if (a.compare(tag, Qt::CaseInsensitive) == 0)
                return a;
        return {};
    };
    for (const QString& raw : preferred) {
        QString tag = raw;
        tag.replace('_', '-');
        QStringList parts = tag.split('-', Qt::SkipEmptyParts);
        if (parts.isEmpty())
            continue;
        // Exact, then language and script, then the language alone.
        if (QString hit = find(tag); !hit.isEmpty())
            return hit;
        // A second part of four letters is a script, as in "sr-Latn-RS", which is tried as
        // "sr-Latn" before "sr".
        if (parts.size() > 1 && parts[1].size() == 4)
            if (QString hit = find(parts[0] + '-' + parts[1]); !hit.isEmpty())
                return hit;
        if (parts[0].compare("zh", Qt::CaseInsensitive) == 0) {
            // Without a script the region decides: "zh-TW" looks for "zh-Hant", while "zh-CN" and
            // plain "zh" look for "zh-Hans".
            const bool traditional = tag.contains("Hant", Qt::CaseInsensitive) || tag.endsWith("-TW")
                || tag.endsWith("-HK") || tag.endsWith("-MO");
            if (QString hit = find(traditional ? "zh-Hant" : "zh-Hans"); !hit.isEmpty())
                return hit;
            continue; // Chinese never falls back to the bare language code
        }
        if (QString hit = find(parts[0]); !hit.isEmpty())
            return hit;
    }
    return fallback;
}

QString Bundle::interfaceLanguage() const
{
    // Chosen once per run, as the platform does: a language stored by the program applies at the
    // next launch.
    {
        QMutexLocker lock(&m_mutex);
        if (m_interfaceLanguage)
            return *m_interfaceLanguage;
    }
    // The lock is not held here because localizations() takes it itself. Two threads may both
    // arrive at this point, in which case each works out the language and stores it.
    const QStringList preferred = UserDefaults::standard().stringArrayForKey(QStringLiteral("AppleLanguages"));
    const QString language = bestLocalization(preferred, localizations());
    QMutexLocker lock(&m_mutex);
    m_interfaceLanguage = language;
    return language;
}

// Returns the merged table, or null if no file for it could be loaded. The pointer leads into
// m_tables, so it is valid just while the lock is held and no other table is loaded.
const QHash<QString, QString>* Bundle::tableLocked(const QString& language, const QString& table) const
{
    const QString id = language + '/' + table;
    auto it = m_tables.find(id);
    if (it == m_tables.end()) {
        // Stays without a value if nothing loads, and is stored that way too, so a missing table
        // is not searched for again at each request.
        std::optional<QHash<QString, QString>> merged;
        // Earlier folders take precedence: load the later ones first and let earlier entries win.
        const QStringList files = m_tableFiles.value(id);
        // With a key in the files of two folders, the later folder's text is inserted first and
        // then overwritten by the earlier one's. Keys found in one file alone are kept from
        // either.
        for (auto file = files.crbegin(); file != files.crend(); ++file) {
            if (auto entries = StringsFile::load(*file)) {
                if (!merged)
                    merged.emplace();
                for (auto e = entries->cbegin(); e != entries->cend(); ++e)
                    merged->insert(e.key(), e.value());
            }
        }
        it = m_tables.insert(id, merged);
    }
    return it->has_value() ? &**it : nullptr;
}

QString Bundle::localizedString(const QString& key, const QString& defaultText, const QString& table) const
{
    // The language is worked out before the other overload takes the lock, since
    // interfaceLanguage() takes it as well.
    return localizedString(key, defaultText, table, interfaceLanguage());
}

QString Bundle::localizedString(const QString& key, const QString& defaultText, const QString& table,
                                const QString& language) const
{
    const QString tableName = table.isEmpty() ? defaultTable() : table;
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    // English fills the gaps key by key, so a partly translated table still shows its own texts
    // where it has them.
    for (const QString& lang : {language, QStringLiteral("en")}) {
        if (const auto* entries = tableLocked(lang, tableName)) {
            auto it = entries->constFind(key);
            if (it != entries->constEnd())
                return it.value();
        }
    }
    // With no default given, the key itself is shown, which makes a missing text visible.
    return defaultText.isEmpty() ? key : defaultText;
}

// Looks in the given language alone, without turning to English, so it tells whether a text is
// really translated.
bool Bundle::hasLocalizedString(const QString& key, const QString& table, const QString& language) const
{
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    const auto* entries = tableLocked(language, table.isEmpty() ? defaultTable() : table);
    return entries && entries->contains(key);
}

// The keys come from a hash and have no fixed order; sort them before comparing.
QStringList Bundle::tableKeys(const QString& table, const QString& language) const
{
    QMutexLocker lock(&m_mutex);
    ensureIndexLocked();
    const auto* entries = tableLocked(language, table.isEmpty() ? defaultTable() : table);
    return entries ? entries->keys() : QStringList();
}

// Everything derived from the folders is dropped along with the index, including the chosen
// language, which depends on the localizations found. The new folders are read at the next
// request.
void Bundle::setResourceDirectoriesForTesting(const QStringList& directories)
{
    QMutexLocker lock(&m_mutex);
    m_directoriesOverride = directories;
    m_indexed = false;
    m_files.clear();
    m_tableFiles.clear();
    m_localizations.clear();
    m_tables.clear();
    m_interfaceLanguage.reset();
}

// Also removes an override, so the next request goes back to the usual folders and reads the
// environment variable again.
void Bundle::reloadForTesting()
{
    QMutexLocker lock(&m_mutex);
    m_directoriesOverride.reset();
    m_indexed = false;
    m_files.clear();
    m_tableFiles.clear();
    m_localizations.clear();
    m_tables.clear();
    m_interfaceLanguage.reset();
}

// Looks in the table "UI" and takes both arguments as UTF-8, so a default text may contain any
// character.
QString uiText(const char* key, const char* defaultText)
{
    return Bundle::main().localizedString(QString::fromUtf8(key), QString::fromUtf8(defaultText), QStringLiteral("UI"));
}

QString defaultTableText(const QString& key) { return Bundle::main().localizedString(key, QString()); }

} // namespace platform
