#include "support/TestEnvironment.h"

#include "platform/foundation/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

using namespace platform;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

mode_t modeOf(const QString& path)
{
    struct stat s {};
    return ::stat(QFile::encodeName(path).constData(), &s) == 0 ? (s.st_mode & 07777) : 0;
}

} // namespace

class AtomicFileWriterTest : public tolvane::test::PlatformTest
{
};

// What a replaced file keeps of the one before it, and where the new content lands.
TEST_F(AtomicFileWriterTest, AReplacedFileKeepsItsPermissionsAndItsLinkAndLeavesNoTemporaryFile)
{
    const QDir dir(dataRoot());
    const QString plain = dir.filePath("plain.txt");
    const mode_t umaskNow = ::umask(022);
    ::umask(umaskNow);

    ASSERT_TRUE(AtomicFileWriter::writeFile(plain, "one"));
    EXPECT_EQ(modeOf(plain), 0666 & ~umaskNow) << "a new file gets the usual permissions";
    ASSERT_EQ(::chmod(QFile::encodeName(plain).constData(), 0640), 0);
    ASSERT_TRUE(AtomicFileWriter::writeFile(plain, "two"));
    EXPECT_EQ(contents(plain), "two");
    EXPECT_EQ(modeOf(plain), mode_t(0640)) << "a replaced file keeps its own";

    const QString secret = dir.filePath("secret.bin");
    ASSERT_TRUE(AtomicFileWriter::writeFile(secret, "s", nullptr, QFile::ReadOwner | QFile::WriteOwner));
    EXPECT_EQ(modeOf(secret), mode_t(0600));

    // A link is followed: its target gets the content and the link stays a link.
    const QString link = dir.filePath("link.txt");
    ASSERT_TRUE(QFile::link(plain, link));
    ASSERT_TRUE(AtomicFileWriter::writeFile(link, "three"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(plain), "three");

    // A folder in the file's place is refused with a reason, and stays a folder.
    ASSERT_TRUE(dir.mkpath("folder"));
    QString error;
    EXPECT_FALSE(AtomicFileWriter::writeFile(dir.filePath("folder"), "x", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());

    // A write given up before its commit leaves the target and the folder as they were.
    {
        AtomicFileWriter writer(plain);
        ASSERT_TRUE(writer.open());
        ASSERT_TRUE(writer.write("never"));
    }
    EXPECT_EQ(contents(plain), "three");
    EXPECT_EQ(QDir(dataRoot()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"link.txt", "plain.txt", "secret.bin"}));
}
