/*
 * Tests the two parts a cloud backup rests on: CloudDocuments, which maps names to items in a
 * synced folder named by a setting, and the copy and replace operations of FileManager. The synced
 * folder is an ordinary directory below dataRoot(). A pending download stands in for an item not
 * yet on this machine, and its arrival depends on the test clock. A full disk is played by the
 * failure hook of AtomicFileWriter.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/PlatformSettings.h"
#include "platform/services/CloudDocuments.h"
#include "platform/services/FileManager.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace {

class CloudDocumentsTest : public tolvane::test::PlatformTest
{
protected:
    // Builds the path only. A test creates the folder itself, because its absence is a case of its
    // own.
    QString cloud() const { return QDir(dataRoot()).filePath("Cloud"); }
    QString local(const QString& name) const { return QDir(dataRoot()).filePath(name); }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The marker text tells a file that cannot be opened from one that is empty.
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_F(CloudDocumentsTest, TheFolderIsASettingAndNoneMeansNoCloudAccount)
{
    EXPECT_FALSE(CloudDocuments::containerPath());
    EXPECT_FALSE(CloudDocuments::itemPath("database.sql"));
    PlatformSettings::setValueForTesting("cloud/documentsPath", cloud());
    EXPECT_FALSE(CloudDocuments::containerPath()); // the synced folder is not there
    QDir().mkpath(cloud());
    EXPECT_EQ(CloudDocuments::containerPath(), QDir(cloud()).absolutePath());
    EXPECT_EQ(CloudDocuments::itemPath("database.sql"), QDir(cloud()).filePath("database.sql"));
    // A name that leads out of the synced folder has no item path, even though the folder is
    // there.
    EXPECT_FALSE(CloudDocuments::itemPath("../outside.sql"));
}

TEST_F(CloudDocumentsTest, ItemStatesAndADownloadThatArrivesLater)
{
    QDir().mkpath(cloud());
    PlatformSettings::setValueForTesting("cloud/documentsPath", cloud());
    // Can be dereferenced because the setting and the folder were both put in place above.
    const QString inCloud = *CloudDocuments::itemPath("database.sql");
    write(inCloud, "synced");
    write(local("database.sql"), "live");

    struct Case
    {
        QString path;
        // Empty means there is no such item to describe, which is not the same as false.
        std::optional<bool> ubiquitous;
        // True for the local file as well: its content is on this machine, though it is no cloud
        // item.
        std::optional<bool> downloaded;
    };
    const Case cases[] = {
        {inCloud, true, true},
        {local("database.sql"), false, true},
        {*CloudDocuments::itemPath("missing.sql"), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CloudDocuments::isUbiquitousItem(c.path), c.ubiquitous) << c.path.toStdString();
        EXPECT_EQ(CloudDocuments::isDownloaded(c.path), c.downloaded) << c.path.toStdString();
    }
    EXPECT_FALSE(CloudDocuments::startDownloadingUbiquitousItem(inCloud)); // nothing to download

    // The file leaves the disk, yet the item is still known to the cloud as not downloaded. The
    // 3000 ms count from the request for the download, not from this call.
    CloudDocuments::setPendingDownloadForTesting("database.sql", "from the cloud", 3000);
    EXPECT_FALSE(QFile::exists(inCloud));
    EXPECT_EQ(CloudDocuments::isUbiquitousItem(inCloud), true);
    EXPECT_EQ(CloudDocuments::isDownloaded(inCloud), false);
    clock().advance(10000); // nothing arrives before it is asked for
    EXPECT_FALSE(QFile::exists(inCloud));
    ServiceError error;
    EXPECT_TRUE(CloudDocuments::startDownloadingUbiquitousItem(inCloud, &error));
    // One millisecond short of the delay; the next step reaches 3000 and the file appears.
    clock().advance(2999);
    EXPECT_EQ(CloudDocuments::isDownloaded(inCloud), false);
    clock().advance(1);
    EXPECT_EQ(CloudDocuments::isDownloaded(inCloud), true);
    EXPECT_EQ(read(inCloud), "from the cloud");
}

TEST_F(CloudDocumentsTest, CopiesAndReplacementsAreWholeOrNothing)
{
    QDir().mkpath(cloud());
    const QString live = local("database.sql");
    const QString temp = local("tmp-database.sql");
    const QString copy = QDir(cloud()).filePath("database.sql");
    write(live, "version 1");

    ServiceError error;
    // A backup takes two steps: copy the live file to a temporary one, then put that in the place
    // of the old copy.
    EXPECT_TRUE(FileManager::copyItem(live, temp, &error));
    EXPECT_TRUE(FileManager::replaceItem(copy, temp, &error)); // the first backup: no copy there yet
    EXPECT_EQ(read(copy), "version 1");
    EXPECT_FALSE(QFile::exists(temp)); // consumed

    write(temp, "leftover");
    // copyItem() does not overwrite; the caller has to remove an old target first.
    EXPECT_FALSE(FileManager::copyItem(live, temp, &error)); // the target exists
    EXPECT_FALSE(error.failureReason.isEmpty());
    EXPECT_EQ(read(temp), "leftover");
    EXPECT_FALSE(FileManager::copyItem(local("missing.sql"), local("other.sql"), &error));
    EXPECT_FALSE(QFile::exists(local("other.sql")));
    // A missing source must leave the existing copy as it is.
    EXPECT_FALSE(FileManager::replaceItem(copy, local("missing.sql"), &error));
    EXPECT_EQ(read(copy), "version 1");

    write(temp, "version 2");
    EXPECT_TRUE(FileManager::replaceItem(copy, temp, &error));
    EXPECT_EQ(read(copy), "version 2");
    // Hidden files are listed too, so that a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(cloud()).entryList(QDir::Files | QDir::Hidden), QStringList {"database.sql"}); // no temporaries
    EXPECT_TRUE(FileManager::modificationDate(copy));

    // A full disk: the copy is not made, the replaced file stays as it was, the source is kept.
    AtomicFileWriter::setWriteFailureHookForTesting([](const QString&) { return true; });
    // The helper writes through QFile directly, so the hook does not affect it.
    write(temp, "version 3");
    EXPECT_FALSE(FileManager::replaceItem(copy, temp, &error));
    EXPECT_FALSE(error.failureReason.isEmpty());
    EXPECT_EQ(read(copy), "version 2");
    EXPECT_EQ(read(temp), "version 3");
    EXPECT_FALSE(FileManager::copyItem(live, local("other.sql"), &error));
    EXPECT_FALSE(QFile::exists(local("other.sql")));
    EXPECT_EQ(QDir(cloud()).entryList(QDir::Files | QDir::Hidden), QStringList {"database.sql"});
    // The hook is static and would go on failing writes in later tests.
    AtomicFileWriter::setWriteFailureHookForTesting({});
    EXPECT_FALSE(FileManager::modificationDate(local("missing.sql")));
}

} // namespace
