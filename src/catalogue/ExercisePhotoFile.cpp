/*
 * Keeps a cropped photo as a small JPEG on disk and turns it into Base64 text on request. The
 * constructor sweeps old files from the folder first, then picks a path with a fresh UUID; nothing
 * is on disk until write succeeds. write shrinks and encodes the photo, imageText reads that file
 * back, and the destructor deletes it.
 */
#include "catalogue/ExercisePhotoFile.h"

#include "core/widgets/ExercisePicture.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/FileLocations.h"
#include "platform/ui/controls/PictureFileReader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QUuid>

#include <cmath>

namespace {

const QString kPrefix = QStringLiteral("tmp-image");

QByteArray jpeg(const QImage& image, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding gives empty bytes, which both callers test for before using them.
    if (!image.save(&buffer, "JPEG", quality))
        return {};
    return bytes;
}

// Within what the picture decoder shows again.
QImage withinShownLimits(const QImage& photo)
{
    QSize size = photo.size();
    const int side = ExercisePicture::kMaxSide;
    if (size.width() > side || size.height() > side)
        size = size.scaled(side, side, Qt::KeepAspectRatio);
    const qint64 pixels = qint64(size.width()) * size.height();
    if (pixels > ExercisePicture::kMaxPixels) {
        // Area grows with the square of the side: four times too many pixels give f = 0.5, so both
        // sides are halved. The casts round down, so the product does not climb back over the
        // limit.
        const double f = std::sqrt(double(ExercisePicture::kMaxPixels) / double(pixels));
        size = QSize(int(size.width() * f), int(size.height() * f));
    }
    return size == photo.size() ? photo : photo.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

ExercisePhotoFile::ExercisePhotoFile()
{
    const QString folder = platform::FileLocations::documentsDirectory();
    removeLeftovers(folder);
    m_path = QDir(folder).filePath(
        QStringLiteral("%1-%2.jpg").arg(kPrefix, QUuid::createUuid().toString(QUuid::WithoutBraces)));
}

ExercisePhotoFile::~ExercisePhotoFile() { remove(); }

void ExercisePhotoFile::removeLeftovers(const QString& folder)
{
    // Once a run for each folder: at the first editor no other editor has a file yet.
    static QSet<QString> cleared;
    if (cleared.contains(folder))
        return;
    cleared.insert(folder);
    QDir dir(folder);
    for (const QString& name : dir.entryList({kPrefix + "*.jpg"}, QDir::Files))
        QFile::remove(dir.filePath(name));
}

bool ExercisePhotoFile::exists() const { return QFile::exists(m_path); }

bool ExercisePhotoFile::write(const QImage& photo)
{
    if (photo.isNull())
        return false;
    const QByteArray bytes = jpeg(withinShownLimits(photo), kJpegQuality);
    // The size check comes first, so a failed encoding leaves an earlier file alone.
    return !bytes.isEmpty() && platform::AtomicFileWriter::writeFile(m_path, bytes);
}

std::optional<QString> ExercisePhotoFile::imageText() const
{
    if (!exists())
        return std::nullopt;
    const QImage photo = platform::PictureFileReader::read(m_path);
    if (photo.isNull())
        return std::nullopt;
    // Quality 100 here, as the stored file has already lost detail at kJpegQuality.
    const QByteArray bytes = jpeg(photo, 100);
    if (bytes.isEmpty())
        return std::nullopt;
    const QString text = QString::fromLatin1(bytes.toBase64());
    // The limit counts Base64 characters, four for each three bytes: 3000 bytes make 4000.
    if (text.size() > ExercisePicture::kMaxTextLength)
        return std::nullopt;
    return text;
}

void ExercisePhotoFile::remove()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}
