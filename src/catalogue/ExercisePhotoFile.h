#pragma once

#include <QImage>
#include <QString>

#include <optional>

// The working file of one exercise editor's photo: the last finished crop, as JPEG, until the
// editor saves or goes. Every editor has a file of its own (two can be open at once, one in each
// catalogue tab), so a save takes only the photo cropped in that editor. The file goes with its
// editor; what a run that ended with an editor open left behind is removed when the next run
// opens its first editor, and is never read.
class ExercisePhotoFile
{
public:
    static constexpr int kJpegQuality = 30;

    ExercisePhotoFile();
    ~ExercisePhotoFile();
    ExercisePhotoFile(const ExercisePhotoFile&) = delete;
    ExercisePhotoFile& operator=(const ExercisePhotoFile&) = delete;

    QString path() const { return m_path; }
    bool exists() const;
    // Replaces the file atomically; false (the earlier file as it was) when it cannot be written.
    bool write(const QImage& photo);
    // The image column's text of the photo: its picture as JPEG at full quality in standard
    // Base64 without line breaks; none without a file or when it does not read back.
    std::optional<QString> imageText() const;
    void remove();

private:
    static void removeLeftovers(const QString& folder);

    QString m_path;
};
