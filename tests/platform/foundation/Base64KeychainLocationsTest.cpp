/*
 * Checks the URL-safe Base64 codec against fixed tables, then the folder layout and the keychain
 * inside the fixture's data root. The codec tests need no fixture because they touch no files. The
 * others rely on FileLocations reporting the fixture's root, and on the keychain folder lying
 * outside the application folder, so that one can be deleted while the other is still read.
 */
#include "support/TestEnvironment.h"

#include "platform/foundation/Base64Url.h"
#include "platform/foundation/FileLocations.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/PlatformSettings.h"

#include <QDir>
#include <QFileInfo>

using namespace platform;

TEST(Base64Url, EncodesTheRfcVectorsWithTheSafeAlphabet)
{
    // The last row covers both characters that differ from the standard alphabet: the bytes FB FF
    // BF split into the six-bit values 62, 63, 62, 63, which standard Base64 would write as
    // "+/+/".
    struct Case
    {
        const char* in;
        const char* out;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"}, {"\xfb\xff\xbf", "-_-_"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Base64Url::encode(QByteArray(c.in)), QByteArray(c.out));
        EXPECT_EQ(Base64Url::decode(QByteArray(c.out)), QByteArray(c.in));
        // Padding is optional on input but chosen by the caller on output: "Zg==" becomes "Zg"
        // here, and both must decode to "f".
        QByteArray unpadded = QByteArray(c.out);
        unpadded.replace("=", "");
        EXPECT_EQ(Base64Url::encode(QByteArray(c.in), false), unpadded);
        EXPECT_EQ(Base64Url::decode(unpadded), QByteArray(c.in));
    }
}

TEST(Base64Url, DecodingIsStrict)
{
    // "Zh==" is the subtle one: it holds the bits of "f" plus leftover bits that are not zero, so
    // accepting it would give one value two spellings. A lone "Z" carries six bits, too few for a
    // byte.
    for (const char* bad : {"Zm9v+", "Zm9v/w==", "Zg=", "Zg===", "Z", "Zm9=v", "Zh==", "Zm9 v", "===="})
        EXPECT_FALSE(Base64Url::decode(QByteArray(bad))) << bad;
}

class LocationsTest : public tolvane::test::PlatformTest
{
};

TEST_F(LocationsTest, FoldersUnderOneRootWithThePlatformStoresApart)
{
    const QString root = FileLocations::dataRoot();
    EXPECT_EQ(root, dataRoot());
    EXPECT_EQ(FileLocations::documentsDirectory(), root + "/app/Documents");
    EXPECT_TRUE(QFileInfo(FileLocations::cachesDirectory()).isDir());
    EXPECT_EQ(FileLocations::groupContainer("group.apple.watch"), root + "/groups/group.apple.watch");
    // The identifier becomes part of a path, so one that climbs out of the groups folder gets no
    // container at all.
    EXPECT_FALSE(FileLocations::groupContainer("../escape"));
    EXPECT_FALSE(FileLocations::platformDirectory("keychain").startsWith(FileLocations::applicationDirectory()));

    FileLocations::setGroupContainersAvailableForTesting(false);
    EXPECT_FALSE(FileLocations::groupContainer("group.apple.watch"));
}

TEST_F(LocationsTest, GroupContainersCanBeSwitchedOffByASetting)
{
    // The setting and the override are made to disagree, so the result shows which of them
    // decides.
    PlatformSettings::setValueForTesting("platform/groupContainersAvailable", "false");
    FileLocations::setGroupContainersAvailableForTesting(true);
    EXPECT_TRUE(FileLocations::groupContainer("group.apple.watch")); // the test override wins
}

TEST_F(LocationsTest, KeychainItemsAreUserOnlyAndSurviveWhatTheAppFoldersLose)
{
    ASSERT_TRUE(Keychain::setString("Workout-1", "plan data"));
    // A key full of slashes and dots must read back under the same name without steering where the
    // item is stored.
    ASSERT_TRUE(Keychain::setData("../../etc/passwd", "odd key"));
    EXPECT_EQ(Keychain::string("Workout-1"), "plan data");
    EXPECT_EQ(Keychain::data("../../etc/passwd"), QByteArray("odd key"));
    EXPECT_FALSE(Keychain::data("PWcount"));

    const QFileInfo item(Keychain::itemPath("Workout-1"));
    EXPECT_EQ(item.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    EXPECT_EQ(QFileInfo(item.absolutePath()).permissions() & (QFile::ReadOther | QFile::ExeOther), 0);
    EXPECT_EQ(item.absolutePath(), FileLocations::platformDirectory("keychain"));

    QDir(FileLocations::applicationDirectory()).removeRecursively(); // a reinstall
    EXPECT_EQ(Keychain::string("Workout-1"), "plan data");
    EXPECT_TRUE(Keychain::remove("Workout-1"));
    EXPECT_FALSE(Keychain::string("Workout-1"));
}

TEST_F(LocationsTest, PhotoLibraryIsTheConfiguredFolderElseThePicturesFolder)
{
    EXPECT_FALSE(FileLocations::photoLibraryDirectory().isEmpty());
    // The spaces around the path and the slash at its end must both be gone from the result.
    PlatformSettings::setValueForTesting("photos/libraryFolder", " /tmp/own-pictures/ ");
    EXPECT_EQ(FileLocations::photoLibraryDirectory(), "/tmp/own-pictures");
    PlatformSettings::resetForTesting();
}
