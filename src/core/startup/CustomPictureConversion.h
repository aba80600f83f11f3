#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class DBConnection;

// The pictures of the user's own exercises used to be PNG files in Documents, named by
// EXERCISE.image; they become Base64 JPEG texts in that column. Safe to run again: a converted
// text names no file, so it reads nothing and changes nothing.
class CustomPictureConversion
{
public:
    // Reads the picture names of the user's own exercises (into names, when given) and converts
    // each one whose file can be read. Opens and closes the connection; one transaction. False when
    // the database could not be read or a statement failed (a missing picture file is no failure).
    static bool convert(DBConnection& connection, QStringList* names = nullptr);

    // "<name>.png" in Documents as a JPEG of quality 0.3 in standard Base64 without line breaks.
    // Nothing for a missing or unreadable file, and for a name that is not one plain file name
    // (a path separator, ".", "..", empty): a text read from the database never becomes a path.
    static std::optional<QString> pictureAsBase64Jpeg(const QString& name);
    static bool isPlainFileName(const QString& name);
};
