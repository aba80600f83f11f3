#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

namespace platform {

// Typed key-value settings, one JSON file per suite under Library/Preferences.
// Values: bool, integer, double, text, data, date, list, dictionary (lists and dictionaries of the same).
// Reads are lenient as the phone platform's are: a missing value reads as NO, 0 or empty; a number
// reads as a bool, a text as a number. synchronize() writes the file atomically (temporary file and
// rename); what is not yet synchronized is written when the application quits.
// Safe to use from several threads.
class UserDefaults
{
public:
    static UserDefaults& standard();
    static UserDefaults& suite(const QString& suiteName);

    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    QString suiteName() const { return m_suiteName; }
    QString filePath() const { return m_filePath; }

    // Invalid QVariant when nothing is stored. "AppleLanguages" reads as the system's preferred
    // languages until the program stores its own.
    QVariant objectForKey(const QString& key) const;
    bool hasObjectForKey(const QString& key) const;

    bool boolForKey(const QString& key) const;
    qint64 integerForKey(const QString& key) const;
    double doubleForKey(const QString& key) const;
    QString stringForKey(const QString& key) const;
    QByteArray dataForKey(const QString& key) const;
    QDateTime dateForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    QStringList stringArrayForKey(const QString& key) const;
    QVariantMap dictionaryForKey(const QString& key) const;

    void setObject(const QString& key, const QVariant& value); // an invalid value removes the key
    void setBool(const QString& key, bool value);
    void setInteger(const QString& key, qint64 value);
    void setDouble(const QString& key, double value);
    void setString(const QString& key, const QString& value);
    void removeObject(const QString& key);

    QStringList keys() const;

    // Writes pending changes; true when the file on disk holds every value.
    bool synchronize();
    // The same on the background queue from the clock's next turn, for a value whose write need
    // not hold up the caller (the quit still writes whatever is pending).
    void synchronizeLater();
    bool hasUnsynchronizedChanges() const;

    // Writes every suite's pending changes (at quit).
    static void synchronizeAll();
    // Drops every loaded suite without writing, so that the next access reads the files of the
    // current data root again. References handed out before are invalid afterwards.
    static void resetForTesting();
    // Test hook: told of each write of a suite's file, whether it was written whole. It runs while
    // the suite's writes wait their turn, so it may read the file (and the suite).
    using WriteObserver = std::function<void(const QString& filePath, bool written)>;
    static void setWriteObserverForTesting(WriteObserver observer);

private:
    UserDefaults(const QString& suiteName, const QString& filePath);
    void load();
    static std::shared_ptr<UserDefaults> registered(const QString& suiteName);
    QVariant registeredDefault(const QString& key) const;

    const QString m_suiteName;
    const QString m_filePath;
    mutable QMutex m_mutex; // the values
    QMutex m_writeMutex;    // the file: one write at a time
    bool m_dropped = false; // by resetForTesting, under m_writeMutex
    QVariantMap m_values;
    bool m_dirty = false;
    quint64 m_generation = 0; // counts changes, so a write knows whether it wrote the latest
};

} // namespace platform
