/*
 * Keeps named suites of settings in memory and stores each as a JSON file. suite() creates a suite
 * once, reading its file, and the registry holds it from then on. The setters bring a value into
 * its stored form, change the map under m_mutex and mark it dirty; the readers convert what they
 * find. Nothing reaches the disk until synchronize() runs, directly, through synchronizeLater(),
 * or at the end of the process. Locks are taken in the order registry, m_writeMutex, m_mutex.
 */
#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/Scheduler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <map>

namespace platform {
namespace {

const QString kStandardSuite = QStringLiteral("org.tolvane.Tolvane");
const QString kDataTag = QStringLiteral("$data");
const QString kDateTag = QStringLiteral("$date");

struct Registry
{
    QMutex mutex;
    std::map<QString, std::shared_ptr<UserDefaults>> suites; // shared with writes on their way
    bool quitHookInstalled = false;

    ~Registry()
    {
        // Normal process end without aboutToQuit (tools, tests): still write what is pending.
        for (auto& [name, defaults] : suites)
            defaults->synchronize();
    }
};

Registry& registry()
{
    static Registry r;
    return r;
}

struct Observer
{
    QMutex mutex;
    UserDefaults::WriteObserver observer;
};

Observer& writeObserver()
{
    // Never deleted, because the registry's destructor still writes suites at process end and
    // tells the observer, when other static objects may be gone.
    static Observer* o = new Observer;
    return *o;
}

void tellWriteObserver(const QString& filePath, bool written)
{
    // Copied under the lock and called outside it, so an observer may replace itself without a
    // deadlock.
    UserDefaults::WriteObserver observer;
    {
        Observer& o = writeObserver();
        QMutexLocker lock(&o.mutex);
        observer = o.observer;
    }
    if (observer)
        observer(filePath, written);
}

// Gives the JSON form of a value, calling itself for the items of lists and maps. Bytes and dates,
// which JSON lacks, become an object with a single tag key that decode() recognises.
QJsonValue encode(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return QJsonValue(value.toLongLong());
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return QJsonValue(qint64(value.toULongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::QByteArray:
        // The two bytes of "ok" become {"$data": "b2s="}.
        return QJsonObject{{kDataTag, QString::fromLatin1(value.toByteArray().toBase64())}};
    case QMetaType::QDateTime:
        // Stored in UTC to the millisecond, so the moment does not depend on the time zone in
        // which the file is read.
        return QJsonObject{{kDateTag, value.toDateTime().toUTC().toString(Qt::ISODateWithMs)}};
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
        QJsonArray array;
        for (const QVariant& item : value.toList())
            array.append(encode(item));
        return array;
    }
    case QMetaType::QVariantMap: {
        QJsonObject object;
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), encode(it.value()));
        return object;
    }
    default:
        // Other types are kept as their text, so they come back as a string and not as the type
        // that was set.
        return value.toString();
    }
}

// The way back from encode(), but not to every original type: whole numbers come back as qint64
// and string lists as QVariantList. The typed readers allow for this.
QVariant decode(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        // The smallest qint64 serves as the mark for "not a whole number". If it comes back, the
        // second test tells a stored -2^63 from a fraction: 1.5 stays a double, while 3.0 becomes
        // the integer 3.
        const qint64 i = value.toInteger(std::numeric_limits<qint64>::min());
        if (i != std::numeric_limits<qint64>::min() || d == double(i))
            return QVariant::fromValue<qint64>(value.toInteger());
        return d;
    }
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& item : value.toArray())
            list.append(decode(item));
        return list;
    }
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // Only an object with the tag as its single key is taken for bytes; with another key
        // beside it, it stays a map. The same goes for dates below.
        if (object.size() == 1 && object.contains(kDataTag))
            return QByteArray::fromBase64(object.value(kDataTag).toString().toLatin1());
        if (object.size() == 1 && object.contains(kDateTag))
            return QDateTime::fromString(object.value(kDateTag).toString(), Qt::ISODateWithMs);
        QVariantMap map;
        for (auto it = object.begin(); it != object.end(); ++it)
            map.insert(it.key(), decode(it.value()));
        return map;
    }
    default:
        return {};
    }
}

// Bool counts as a number, so a stored true reads as 1 through integerForKey() and doubleForKey().
bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// The leading number of a text, as the platform's text-to-number reads it ("12abc" is 12).
double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    int end = 0;
    // Takes one sign, then digits with at most one dot. "-3.5kg" gives -3.5 and "1e5" gives 1, as
    // exponents are not read; a text with no number in front leaves nothing to convert and gives
    // 0.
    if (end < t.size() && (t[end] == '-' || t[end] == '+'))
        ++end;
    bool seenDot = false;
    while (end < t.size() && (t[end].isDigit() || (!seenDot && t[end] == '.'))) {
        seenDot = seenDot || t[end] == '.';
        ++end;
    }
    return t.left(end).toDouble();
}

// A stored number beyond the integer range reads as the nearest integer, never as a wrapped one.
qint64 clampedInteger(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double kMax = 9223372036854775807.0; // 2^63, the first double above the range
    // Converting a double outside the range to qint64 is undefined in C++, so both ends are caught
    // before the cast. -2^63 is itself the smallest qint64, so <= loses nothing.
    if (value >= kMax)
        return std::numeric_limits<qint64>::max();
    if (value <= -kMax)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

} // namespace

UserDefaults::UserDefaults(const QString& suiteName, const QString& filePath)
    : m_suiteName(suiteName)
    , m_filePath(filePath)
{
    // Runs without m_mutex, which is enough because suite() puts the object in the registry only
    // after it is built.
    load();
}

// Writes nothing: changes not yet synchronized are lost with the object.
UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard() { return suite(kStandardSuite); }

// Finding and creating happen under one lock, so two threads asking for a new suite get the same
// object. The reference stays good as long as the registry keeps the suite, which
// resetForTesting() ends.
UserDefaults& UserDefaults::suite(const QString& suiteName)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A call made before the application object exists cannot connect the hook; the first call
    // after that does it, once.
    if (!r.quitHookInstalled && QCoreApplication::instance()) {
        r.quitHookInstalled = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         [] { UserDefaults::synchronizeAll(); });
    }
    auto it = r.suites.find(suiteName);
    if (it == r.suites.end()) {
        QString fileName = suiteName;
        // A slash would lead into a subfolder, so the suite a/b is kept in a_b.json.
        fileName.replace('/', '_');
        const QString path = QDir(FileLocations::preferencesDirectory()).filePath(fileName + ".json");
        it = r.suites.emplace(suiteName, std::shared_ptr<UserDefaults>(new UserDefaults(suiteName, path)))
                 .first;
    }
    return *it->second;
}

void UserDefaults::load()
{
    QFile file(m_filePath);
    // A missing file is the normal first run: the suite starts empty and nothing is logged.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        ConsoleLog::log(QStringLiteral("User defaults %1 could not be read: %2").arg(m_filePath, file.errorString()));
        return;
    }
    QJsonParseError error {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // Keep the damaged file for inspection and start afresh; never fatal.
        const QString aside = m_filePath + ".damaged-" + QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmss");
        // With the damaged file moved away, the next write creates a new one and does not
        // overwrite it.
        QFile::rename(m_filePath, aside);
        ConsoleLog::log(QStringLiteral("User defaults %1 were damaged (%2); set aside as %3")
                            .arg(m_filePath, error.errorString(), aside));
        return;
    }
    m_values = decode(doc.object()).toMap();
}

QVariant UserDefaults::registeredDefault(const QString& key) const
{
    // Used when the key has no stored value, and only in the standard suite; in others the key is
    // simply absent.
    if (key == QLatin1String("AppleLanguages") && m_suiteName == kStandardSuite)
        return CurrentLocale::systemPreferredLanguages();
    return {};
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    auto it = m_values.constFind(key);
    if (it != m_values.constEnd())
        return it.value();
    // Released first, so m_mutex is not held while CurrentLocale is asked.
    lock.unlock();
    return registeredDefault(key);
}

bool UserDefaults::hasObjectForKey(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    // Looks at stored values alone: a key that has just a registered default gives false here,
    // though objectForKey() returns a value.
    return m_values.contains(key);
}

bool UserDefaults::boolForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (isNumber(v))
        return v.toDouble() != 0;
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed();
        if (t.isEmpty())
            return false;
        const QChar c = t[0].toLower();
        // "Yes", "true" and "5x" are true by their first character, "no" and "0" are false. The
        // number decides the rest, so "0.5" and "-1" are true as well.
        return c == 'y' || c == 't' || (c.isDigit() && c != '0') || leadingNumber(t) != 0;
    }
    return false;
}

qint64 UserDefaults::integerForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    // Fractions are cut toward zero, so 2.9 gives 2.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return clampedInteger(v.toDouble());
    if (isNumber(v))
        return v.toLongLong();
    if (v.typeId() == QMetaType::QString)
        return clampedInteger(leadingNumber(v.toString()));
    return 0;
}

double UserDefaults::doubleForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (isNumber(v))
        return v.toDouble();
    if (v.typeId() == QMetaType::QString)
        return leadingNumber(v.toString());
    return 0;
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    if (v.typeId() == QMetaType::QString)
        return v.toString();
    // Numbers are given as text, but a Bool gives an empty string.
    if (isNumber(v) && v.typeId() != QMetaType::Bool)
        return v.toString();
    return {};
}

QByteArray UserDefaults::dataForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    // No conversion here: a value stored as text gives empty bytes, not its characters.
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

QDateTime UserDefaults::dateForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime() : QDateTime();
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    // Stored lists come out of decode() as QVariantList; the other type allows for a registered
    // default, which does not pass through it.
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList)
        return v.toList();
    return {};
}

QStringList UserDefaults::stringArrayForKey(const QString& key) const
{
    QStringList result;
    for (const QVariant& item : arrayForKey(key)) {
        // One item that is not text makes the whole result empty, instead of a list with gaps.
        if (item.typeId() != QMetaType::QString)
            return {};
        result << item.toString();
    }
    return result;
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    const QVariant v = objectForKey(key);
    return v.typeId() == QMetaType::QVariantMap ? v.toMap() : QVariantMap();
}

void UserDefaults::setObject(const QString& key, const QVariant& value)
{
    // Setting an invalid value is the same as removing the key, so the map holds no invalid value
    // put in by a caller.
    if (!value.isValid()) {
        removeObject(key);
        return;
    }
    // Normalise through the stored form, so that what is read back before and after a relaunch is alike.
    const QVariant normalised = decode(encode(value));
    QMutexLocker lock(&m_mutex);
    // The same value again is no change: the next synchronize() need not rewrite the file for it.
    const auto it = m_values.constFind(key);
    // The types are compared as well, because QVariant finds true and 1 equal, and changing one to
    // the other has to be stored.
    if (it != m_values.constEnd() && it.value().typeId() == normalised.typeId() && it.value() == normalised)
        return;
    m_values.insert(key, normalised);
    m_dirty = true;
    // Goes up with each change, under the same lock as the dirty mark, so synchronize() can tell
    // whether its copy is still current.
    ++m_generation;
}

void UserDefaults::setBool(const QString& key, bool value) { setObject(key, value); }
void UserDefaults::setInteger(const QString& key, qint64 value) { setObject(key, QVariant::fromValue(value)); }
void UserDefaults::setDouble(const QString& key, double value) { setObject(key, value); }
void UserDefaults::setString(const QString& key, const QString& value) { setObject(key, value); }

void UserDefaults::removeObject(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    // Removing a key that is not there leaves the suite unchanged and causes no write.
    if (m_values.remove(key) > 0) {
        m_dirty = true;
        ++m_generation;
    }
}

QStringList UserDefaults::keys() const
{
    QMutexLocker lock(&m_mutex);
    return m_values.keys();
}

bool UserDefaults::synchronize()
{
    // The file is written outside the values' lock, so a read or a change on another thread never
    // waits for the disk; writes of the suite take turns, each from a copy taken in its turn.
    QMutexLocker writing(&m_writeMutex);
    if (m_dropped)
        return false; // dropped by a reset: its file belongs to the suite read in its place
    for (;;) {
        QVariantMap values;
        quint64 generation = 0;
        {
            QMutexLocker lock(&m_mutex);
            // Looked at only after the wait for the turn: if the writer before has already stored
            // everything, this call ends without touching the file.
            if (!m_dirty)
                return true;
            values = m_values;
            // Belongs to the copy above, so both are read under one lock. Copied at 7 and changed
            // to 8 during the write, the suite stays dirty and another round writes the newer
            // values.
            generation = m_generation;
        }
        // The previous file stays as it was when the new one cannot be written whole.
        QString error;
        const bool written = AtomicFileWriter::writeFile(
            m_filePath, QJsonDocument(encode(values).toObject()).toJson(QJsonDocument::Indented), &error);
        // The observer runs with m_writeMutex held, and with the registry's lock too when
        // synchronizeAll() is the caller. It must not call back into suite() or synchronize() this
        // suite, which would wait for ever.
        tellWriteObserver(m_filePath, written);
        if (!written) {
            ConsoleLog::log(QStringLiteral("User defaults %1 could not be written: %2").arg(m_filePath, error));
            // m_dirty stays set, so a later call tries again.
            return false;
        }
        QMutexLocker lock(&m_mutex);
        // A change made while the file was written goes in the next round.
        if (m_generation == generation) {
            m_dirty = false;
            return true;
        }
    }
}

std::shared_ptr<UserDefaults> UserDefaults::registered(const QString& suiteName)
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    const auto it = r.suites.find(suiteName);
    // The shared pointer keeps the suite alive through a write even if the registry is cleared
    // meanwhile. Unlike suite(), this does not create one.
    return it == r.suites.end() ? nullptr : it->second;
}

void UserDefaults::synchronizeLater()
{
    // At the clock's next turn, so that what this turn still changes goes in the same write; the
    // suite is looked up then, so one dropped by a reset meanwhile is not written.
    Scheduler::main().after(0, nullptr, [name = m_suiteName] {
        // The write moves to the background queue, so the clock's thread does not wait for the
        // disk. Only the name travels along, not a pointer to a suite that may be gone.
        Dispatch::toBackgroundQueue([name] {
            if (const std::shared_ptr<UserDefaults> suite = registered(name))
                suite->synchronize();
        });
    });
}

bool UserDefaults::hasUnsynchronizedChanges() const
{
    QMutexLocker lock(&m_mutex);
    return m_dirty;
}

void UserDefaults::synchronizeAll()
{
    Registry& r = registry();
    // Held over all the writes, so a call to suite() on another thread waits until they are done.
    QMutexLocker lock(&r.mutex);
    for (auto& [name, defaults] : r.suites)
        defaults->synchronize();
}

void UserDefaults::setWriteObserverForTesting(WriteObserver observer)
{
    Observer& o = writeObserver();
    QMutexLocker lock(&o.mutex);
    o.observer = std::move(observer);
}

void UserDefaults::resetForTesting()
{
    Registry& r = registry();
    QMutexLocker lock(&r.mutex);
    // A write on its way ends first; one still queued writes nothing.
    for (auto& [name, defaults] : r.suites) {
        QMutexLocker writing(&defaults->m_writeMutex);
        // m_dropped is set and read under m_writeMutex, so a writer that still holds the old suite
        // sees it as soon as its turn comes.
        defaults->m_dropped = true;
    }
    // Changes not yet written are given up here, and the next suite() call reads the file again.
    r.suites.clear();
}

} // namespace platform
