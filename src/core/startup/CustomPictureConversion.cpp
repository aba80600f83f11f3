/*
 * Moves pictures from PNG files into the database: the image names of matching rows are collected
 * first, then each readable file is re-encoded and its text replaces the name, all updates in one
 * batch.
 */
#include "core/startup/CustomPictureConversion.h"

#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"

#include "platform/foundation/FileLocations.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>

bool CustomPictureConversion::isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

std::optional<QString> CustomPictureConversion::pictureAsBase64Jpeg(const QString& name)
{
    // Checked before a path is built. An already converted text stops here too: JPEG bytes FF D8
    // FF encode as "/9j/", which contains a slash.
    if (!isPlainFileName(name))
        return std::nullopt;
    QImageReader reader(QDir(platform::FileLocations::documentsDirectory()).filePath(name + QStringLiteral(".png")));
    const QImage picture = reader.read();
    if (picture.isNull())
        return std::nullopt;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "JPEG", 30))
        return std::nullopt;
    return QString::fromLatin1(jpeg.toBase64());
}

bool CustomPictureConversion::convert(DBConnection& connection, QStringList* names)
{
    DBScope scope(connection);
    if (!scope)
        return false;
    QStringList found;
    // A NULL image is left out as well, since NOT NULL is not true in SQL.
    if (!connection.query(QStringLiteral("select image from EXERCISE where id='id' and NOT image='image'"), {},
                          [&](const DBRow& row) { found << row.text(0); }))
        return false;
    // Filled before converting, so it also holds names whose file is missing and texts converted
    // earlier.
    if (names)
        *names = found;
    DBBatch batch(connection);
    for (const QString& name : found) {
        // If two rows share a name, the first pass updates both and the second matches no row.
        const std::optional<QString> text = pictureAsBase64Jpeg(name);
        // Only the user's own rows: a catalogue row whose picture has the same name keeps its picture.
        if (text && !batch.exec(QStringLiteral("UPDATE EXERCISE SET image = ? WHERE image = ? AND id = 'id'"), {*text, name})) {
            batch.stop();
            return false;
        }
    }
    return batch.commit();
}
