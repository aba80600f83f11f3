#pragma once

#include "core/db/ExerciseRecord.h"

#include <QImage>
#include <QString>

#include <optional>

// The picture a screen shows for an exercise, from the forms its image column takes: none yet or
// "image" (the resource picture "image"), a photo of the user's own (standard Base64 of JPEG bytes,
// for id "id"), or the base name of a built-in exercise's pictures (its first frame, "<name>-1").
//
// The column can come from an imported or restored file, so a photo's text is decoded strictly
// (the standard alphabet only, no line breaks, padding complete) and only within limits: the text's
// length is checked before anything is decoded and the picture's size before its pixels are. What
// does not decode within them shows as an empty picture.
class ExercisePicture
{
public:
    static constexpr qsizetype kMaxTextLength = 24 * 1024 * 1024; // Base64 characters
    static constexpr int kMaxSide = 8192;                         // pixels
    static constexpr qint64 kMaxPixels = 40'000'000;

    // The resource picture to show, or none when the record carries a photo.
    static std::optional<QString> resourceName(const std::optional<ExerciseRecord>& record);
    // The record's photo; a null image when it has none or its text does not decode.
    static QImage photo(const std::optional<ExerciseRecord>& record);

    // The bytes of a strict standard Base64 text; none for anything else or a text beyond the limit.
    static std::optional<QByteArray> decodeBase64(const QString& text);
    // The picture of a photo's text; a null image when it does not decode within the limits.
    static QImage decodePhoto(const QString& text);
};
