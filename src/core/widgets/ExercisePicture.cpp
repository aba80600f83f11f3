/*
 * Sorts an exercise's image column into a resource name or an embedded photo, and decodes the
 * photo in stages. resourceName makes the choice and photo relies on it; decodePhoto takes its
 * bytes from decodeBase64, and each stage gives up with an empty result.
 */
#include "core/widgets/ExercisePicture.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool isOwnExercise(const ExerciseRecord& record) { return record.id == QLatin1String("id"); }

bool isBase64Letter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::optional<QString> ExercisePicture::resourceName(const std::optional<ExerciseRecord>& record)
{
    // Tested before the id, so a user's own exercise without a photo still gets the resource
    // picture.
    if (!record || record->image == QLatin1String("image"))
        return QStringLiteral("image");
    if (isOwnExercise(*record))
        return std::nullopt;
    return record->image + QStringLiteral("-1");
}

QImage ExercisePicture::photo(const std::optional<ExerciseRecord>& record)
{
    if (resourceName(record))
        return {};
    // No resource name means a record is present, so the dereference holds.
    return decodePhoto(record->image);
}

std::optional<QByteArray> ExercisePicture::decodeBase64(const QString& text)
{
    const qsizetype length = text.size();
    if (length == 0 || length > kMaxTextLength || length % 4 != 0)
        return std::nullopt;
    qsizetype padding = 0;
    while (padding < 2 && text[length - 1 - padding] == QLatin1Char('='))
        ++padding;
    // An equals sign before the padding or a character outside the alphabet ends here, before
    // toLatin1 could replace it.
    for (qsizetype i = 0; i < length - padding; ++i)
        if (!isBase64Letter(text[i].unicode()))
            return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return decoded.decoded;
}

QImage ExercisePicture::decodePhoto(const QString& text)
{
    const std::optional<QByteArray> bytes = decodeBase64(text);
    if (!bytes)
        return {};
    QBuffer buffer;
    buffer.setData(*bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    // The size is read from the header, before any pixel is decoded.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide
        || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    // Four bytes a pixel: 160,000,000 bytes round down to 152 MB, and the added one makes 153, so
    // a picture at the pixel limit still fits.
    reader.setAllocationLimit(int(kMaxPixels * 4 / (1024 * 1024)) + 1);
    return reader.read();
}
