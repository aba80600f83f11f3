/*
 * Checks how an exercise record's image column turns into a picture: a resource name for built-in
 * exercises and plain names, or a photo decoded from Base64 text. The samples are real JPEG images
 * made in memory, so one valid text can be spoilt in different ways, and each spoilt form has to
 * give a null image rather than a partial one.
 */
#include "support/TestEnvironment.h"

#include "core/widgets/ExercisePicture.h"

#include <QBuffer>
#include <QImage>

namespace {

// Saves a plain red image as JPEG into a byte array through a buffer, then encodes it in standard
// Base64 without line breaks, the form that the decoder accepts.
QString jpegText(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return QString::fromLatin1(bytes.toBase64());
}

ExerciseRecord withImage(const QString& id, const QString& image)
{
    // The values are given by position: the image is the sixth and the id the last. A field added
    // or moved in the record would shift them without a change here.
    return {"Row", "Back", "PMMMMM", "SMMMMM", "icon", image, "video", "", "skill", id};
}

} // namespace

class ExercisePictureTest : public tolvane::test::PlatformTest
{
};

TEST_F(ExercisePictureTest, EachFormOfTheImageColumnShowsItsPicture)
{
    const QString photo = jpegText(QSize(40, 30));
    // Without a record the name falls back to "image", the same as for a record that holds that
    // word.
    EXPECT_EQ(ExercisePicture::resourceName(std::nullopt), "image");
    EXPECT_EQ(ExercisePicture::resourceName(withImage("id", "image")), "image");
    // The id makes the difference here: with this one the name gets "-1" at its end.
    EXPECT_EQ(ExercisePicture::resourceName(withImage("100022", "bench-dips")), "bench-dips-1");
    // No name for a photo tells the caller to ask for the decoded picture instead.
    EXPECT_EQ(ExercisePicture::resourceName(withImage("id", photo)), std::nullopt);
    EXPECT_EQ(ExercisePicture::photo(withImage("id", photo)).size(), QSize(40, 30));
    // The text is the same valid photo as above. Only the id has changed, so the id decides before
    // the text is decoded.
    EXPECT_TRUE(ExercisePicture::photo(withImage("100022", photo)).isNull()) << "built-in pictures are resources";
}

TEST_F(ExercisePictureTest, ATextThatIsNotStrictBase64OrTooLargeShowsAnEmptyPicture)
{
    const QString photo = jpegText(QSize(8, 8));
    const QString cases[] = {
        QString(),
        photo.left(photo.size() - 1),                      // cut short
        photo.left(40) + "\n" + photo.mid(40),             // a line break
        photo.left(40) + "-_" + photo.mid(42),             // the URL-safe alphabet
        photo + "====",                                    // padding beyond the end
        QString::fromLatin1(QByteArray("not a picture").toBase64()),
        QString(ExercisePicture::kMaxTextLength + 4, QLatin1Char('A')), // beyond the length limit
        jpegText(QSize(ExercisePicture::kMaxSide + 1, 2)), // beyond the size limit, found in the header
    };
    for (const QString& text : cases)
        EXPECT_TRUE(ExercisePicture::decodePhoto(text).isNull()) << text.left(60).toStdString();
    // The unspoilt text has to decode, otherwise the cases above would pass with a decoder that
    // refuses everything.
    EXPECT_FALSE(ExercisePicture::decodePhoto(photo).isNull());
}
