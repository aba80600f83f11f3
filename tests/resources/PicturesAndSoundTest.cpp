/*
 * Checks that the pictures named by a list file and by the exercise catalogue can be found through
 * the bundle and read, that sample pictures have the right size in points, and that the
 * end-of-rest sound has the expected format. The picture tests build names and pass them to
 * expectPicture() with a note of where each name came from. That note is what leads from a failure
 * back to the line to correct.
 */
#include "CatalogueTable.h"
#include "support/TestEnvironment.h"

#include "platform/foundation/Bundle.h"

#include <QFile>
#include <QImageReader>

#include <set>

using namespace tolvane::test;
using platform::Bundle;

namespace {

class PicturesTest : public PlatformTest
{
protected:
    // A picture that resolves and loads; its file's name tells the pixel ratio.
    static void expectPicture(const QString& name, const std::string& from)
    {
        const QString path = Bundle::main().pathForImage(name);
        // ASSERT leaves only this helper, so the calling test goes on and reports further missing
        // pictures in the same run.
        ASSERT_FALSE(path.isEmpty()) << "no picture \"" << name.toStdString() << "\" (" << from << ")";
        QImageReader reader(path);
        EXPECT_TRUE(reader.canRead()) << path.toStdString();
    }
};

} // namespace

TEST_F(PicturesTest, EveryListedPictureResolves)
{
    QFile list(Bundle::main().pathForResource("picture-names", "txt"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << "resources/picture-names.txt";
    int names = 0;
    const QList<QByteArray> lines = list.readAll().split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = QString::fromUtf8(lines[i]).trimmed();
        // Blank lines and "#" comments are not counted as names, but they still advance i, so the
        // reported line number matches the file.
        if (name.isEmpty() || name.startsWith('#'))
            continue;
        ++names;
        expectPicture(name, "picture-names.txt:" + std::to_string(i + 1));
    }
    // An empty or cut-off list would otherwise pass without checking anything.
    EXPECT_GT(names, 100);
}

TEST_F(PicturesTest, EveryExerciseHasItsIconFramesAndMuscleMaps)
{
    // Gathered in a set, so a muscle shared by many exercises is looked up once per kind of map
    // after the loop.
    std::set<QString> muscles;
    for (const QString& file : catalogueFileNames()) {
        auto table = CatalogueTable::load(file);
        ASSERT_TRUE(table) << file.toStdString();
        for (const CatalogueLine& l : table->lines) {
            const std::string at = file.toStdString() + ":" + std::to_string(l.line);
            expectPicture(l.icon(), at);
            // The frame number is appended to the image name: "Barbell-Squat" with "-2" gives
            // "Barbell-Squat-2".
            for (const char* frame : {"-1", "-2", "-3"})
                expectPicture(l.image() + frame, at);
            muscles.insert(l.primary());
            muscles.insert(l.secondary());
        }
    }
    // Any muscle can be primary in one exercise and secondary in another, or in one of the user's own.
    for (const QString& m : muscles)
        for (const char* kind : {" PM", " SM"})
            expectPicture(m + kind, "muscle term of the catalogue");
    for (const char* outline : {"muscleman-front-cut", "muscleman-back-cut"})
        expectPicture(outline, "exercise detail");
}

TEST_F(PicturesTest, PicturesAreDrawnForTwoPixelsAPoint)
{
    struct Case
    {
        const char* name;
        QSize points;
    } cases[] = {
        {"Barbell-Squat-2", {300, 225}}, {"Barbell-Squat", {55, 55}}, {"000-dumbbell-selected", {30, 30}},
        {"Biceps Brachii PM", {150, 300}}, {"legs_back_n", {300, 300}}, {"separator icon", {55, 55}},
    };
    for (const Case& c : cases) {
        const QString path = Bundle::main().pathForImage(c.name);
        // Qt takes the pixel ratio from the "@2x" in the file name, so the checks below depend on
        // this ending.
        ASSERT_TRUE(path.endsWith("@2x.png")) << path.toStdString();
        const QImage image(path);
        EXPECT_EQ(image.devicePixelRatio(), 2.0) << c.name;
        // The size in points is the pixel size divided by the ratio: 300 by 225 points needs a
        // picture of 600 by 450 pixels.
        EXPECT_EQ(image.deviceIndependentSize().toSize(), c.points) << c.name;
    }
}

TEST_F(PicturesTest, TheEndOfRestSoundIsAShortAacFile)
{
    QFile sound(Bundle::main().pathForResource("beepbeep3", "m4a"));
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly)) << "beepbeep3.m4a";
    const QByteArray bytes = sound.readAll();
    // An MP4 file starts with a four-byte box size, followed by the box type "ftyp".
    EXPECT_EQ(bytes.mid(4, 4), QByteArray("ftyp"));
    EXPECT_TRUE(bytes.contains("mp4a")) << "not AAC";
    EXPECT_LT(bytes.size(), 32 * 1024);
}
