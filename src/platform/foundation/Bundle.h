#pragma once

#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

// The application's resources: catalogue tables, pictures, sounds and string tables.
// Resource folders, in order of precedence: $TOLVANE_RESOURCES (colon-separated), "resources" beside
// the program, the source tree's resources and the build's generated pictures. Files are found by
// name anywhere below a folder; string tables live in "<language>.lproj/<table>.strings".
class Bundle
{
public:
    static Bundle& main();

    QStringList resourceDirectories() const;

    // "Exercises70", "csv" or "Exercises70.csv", "": the file's path, or empty when there is none.
    QString pathForResource(const QString& name, const QString& type = {}) const;
    // A picture by the name the code uses ("bg-light", "separator icon"): .png, @2x.png, .svg or .jpg.
    QString pathForImage(const QString& name) const;

    // Languages that have at least one string table.
    QStringList localizations() const;
    // The best match of the preferred languages ("AppleLanguages") among the localizations; "en"
    // when none matches. Chosen at the first call of a run.
    QString interfaceLanguage() const;
    static QString bestLocalization(const QStringList& preferred, const QStringList& available,
                                    const QString& fallback = QStringLiteral("en"));

    // The text of a key in a table ("UI", or the default table when empty) of the interface language;
    // when the key is missing there, the English table's text; else the default text, or the key
    // itself when the default is empty.
    QString localizedString(const QString& key, const QString& defaultText, const QString& table = {}) const;
    // The same lookup in a given language.
    QString localizedString(const QString& key, const QString& defaultText, const QString& table,
                            const QString& language) const;
    bool hasLocalizedString(const QString& key, const QString& table, const QString& language) const;
    QStringList tableKeys(const QString& table, const QString& language) const;

    static const QString& defaultTable(); // "Localizable"

    void setResourceDirectoriesForTesting(const QStringList& directories);
    void reloadForTesting(); // forgets the index and the loaded tables

private:
    Bundle() = default;
    void ensureIndexLocked() const;
    const QHash<QString, QString>* tableLocked(const QString& language, const QString& table) const;

    mutable QMutex m_mutex;
    std::optional<QStringList> m_directoriesOverride;
    mutable bool m_indexed = false;
    mutable QStringList m_directories;
    mutable QHash<QString, QString> m_files;          // file name -> path
    mutable QHash<QString, QStringList> m_tableFiles; // "<lang>/<table>" -> paths, by precedence
    mutable QStringList m_localizations;
    mutable QHash<QString, std::optional<QHash<QString, QString>>> m_tables;
    mutable std::optional<QString> m_interfaceLanguage;
};

// The interface texts of the code: the "UI" table with an English default text. Every key the code
// uses is written as uiText("Key", "Default") so that a check can find it.
QString uiText(const char* key, const char* defaultText);
// Catalogue and extras texts: the default table, whose empty default yields the key.
QString defaultTableText(const QString& key);

} // namespace platform
