/*
 * Checks that replacing a whole file either succeeds or leaves the old content readable. Failure
 * is produced in two ways: by a hook that makes the writes fail, and by a small mounted file
 * system that is filled up. Settings differ from the other writers in that a failed synchronize()
 * keeps the change in memory, so a later call can still write it. The last test covers how stored
 * numbers outside the integer range are read.
 */
#include "support/SmallFileSystem.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/UserDefaults.h"

#include <QDir>
#include <QFile>

#include <limits>

using namespace platform;

namespace {

// The marker keeps a file that cannot be opened distinct from an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

// Hidden files are listed too, since a leftover temporary file could have a name starting with a
// dot.
QStringList filesIn(const QString& dir) { return QDir(dir).entryList(QDir::Files | QDir::Hidden); }

} // namespace

class FullDiskWritesTest : public tolvane::test::PlatformTest
{
};

TEST_F(FullDiskWritesTest, AFailedWriteLeavesThePreviousFileAsItWasAndSaysSo)
{
    // Every writer of the platform that replaces a whole file, with what it reports.
    struct Writer
    {
        const char* what;
        std::function<bool(const QByteArray&)> write;
        std::function<QByteArray()> read;
        QString folder;
    };
    const QString plain = QDir(dataRoot()).filePath("plain.txt");
    // The settings are read back from their file and not through UserDefaults, because after a
    // failed write the object in memory already holds the new value.
    const Writer writers[] = {
        {"a plain file", [&](const QByteArray& b) { return AtomicFileWriter::writeFile(plain, b); },
         [&] { return contents(plain); }, dataRoot()},
        {"the settings",
         [](const QByteArray& b) {
             UserDefaults::standard().setString("value", QString::fromLatin1(b));
             return UserDefaults::standard().synchronize();
         },
         [] { return contents(UserDefaults::standard().filePath()); }, FileLocations::preferencesDirectory()},
        {"a keychain item", [](const QByteArray& b) { return Keychain::setData("item", b); },
         [] { return Keychain::data("item").value_or("<none>"); }, FileLocations::platformDirectory("keychain")},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.what);
        ASSERT_TRUE(w.write("first"));
        const QByteArray before = w.read();
        const QStringList filesBefore = filesIn(w.folder);

        // The hook stays in force until it is replaced by an empty one below, so the failing write
        // and the checks after it all run under it.
        AtomicFileWriter::setWriteFailureHookForTesting([](const QString&) { return true; });
        EXPECT_FALSE(w.write("second"));
        EXPECT_EQ(w.read(), before);
        EXPECT_EQ(filesIn(w.folder), filesBefore) << "no temporary file is left behind";
        if (w.what == QLatin1String("the settings")) {
            EXPECT_TRUE(UserDefaults::standard().hasUnsynchronizedChanges()); // written at the next chance
            // Dropping the object in memory forces a reload, which shows what the file really
            // holds: still "first".
            UserDefaults::resetForTesting();
            EXPECT_EQ(UserDefaults::standard().stringForKey("value"), "first");
        }

        AtomicFileWriter::setWriteFailureHookForTesting({});
        EXPECT_TRUE(w.write("third"));
        // The settings file wraps the value in its own format, so this looks for the text inside
        // and does not compare the whole.
        EXPECT_TRUE(w.read().contains("third"));
    }
}

TEST_F(FullDiskWritesTest, ASettingsWriteOnAFullFileSystemLeavesThePreviousFileIntact)
{
    tolvane::test::SmallFileSystem disk(256 * 1024);
    if (!disk.isMounted())
        GTEST_SKIP() << "no right to mount a small file system here";
    // The root has to move before the reset, so that the settings are next loaded from the small
    // disk and not from the fixture's folder.
    FileLocations::setDataRootForTesting(disk.path());
    UserDefaults::resetForTesting();

    UserDefaults& d = UserDefaults::standard();
    d.setInteger("DBversion", 28);
    d.setString("UnitWeight", "Kg");
    ASSERT_TRUE(d.synchronize());
    ASSERT_TRUE(Keychain::setData("item", "kept"));
    const QByteArray before = contents(d.filePath());

    ASSERT_TRUE(disk.fill(0));
    d.setString("notes", QString(64 * 1024, 'n')); // far more than the few bytes left
    EXPECT_FALSE(d.synchronize());
    EXPECT_EQ(contents(d.filePath()), before);
    // The keychain must behave like the settings here: the write reports failure and the older,
    // smaller item stays readable.
    EXPECT_FALSE(Keychain::setData("item", QByteArray(64 * 1024, 'k')));
    EXPECT_EQ(Keychain::data("item"), QByteArray("kept"));

    disk.free();
    // "notes" is not set again: the value kept from the failed attempt is what gets written. The
    // reset that follows makes the size check read the file, where all 65536 characters must be
    // present.
    EXPECT_TRUE(d.synchronize());
    UserDefaults::resetForTesting();
    EXPECT_EQ(UserDefaults::standard().stringForKey("notes").size(), 64 * 1024);
    EXPECT_EQ(UserDefaults::standard().integerForKey("DBversion"), 28);
    // Points the settings back at the fixture's folder before the small disk goes out of scope.
    FileLocations::setDataRootForTesting(dataRoot());
    UserDefaults::resetForTesting();
}

TEST_F(FullDiskWritesTest, AHugeStoredNumberReadsClampedNeverWrapped)
{
    UserDefaults& d = UserDefaults::standard();
    // 8589934620 is 2^33 + 28, so cutting it to 32 bits would give a believable 28. Converting
    // 1e300 to an integer without a range check is undefined in C++, so such values must be
    // clamped first, and text with too many digits follows the same rule.
    const struct
    {
        const char* key;
        QVariant stored;
        qint64 reads;
    } cases[] = {
        {"beyond 32 bits", QVariant::fromValue<qint64>(8589934620LL), 8589934620LL},
        {"a huge double", 1e300, std::numeric_limits<qint64>::max()},
        {"a huge negative double", -1e300, std::numeric_limits<qint64>::min()},
        {"digits beyond the range", QString("99999999999999999999999"), std::numeric_limits<qint64>::max()},
    };
    for (const auto& c : cases) {
        d.setObject(c.key, c.stored);
        EXPECT_EQ(d.integerForKey(c.key), c.reads) << c.key;
    }
}
