#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace platform {

// A short sound from the application's resources ("beepbeep3" of type "m4a"), played through Qt
// Multimedia (the media module, loaded at the first audible sound) when the machine has an audio
// output. Every play is recorded, audible or not; a machine without audio output, a missing
// resource or a media module that cannot be loaded is not an error (the last is said once).
class SystemSound
{
public:
    struct Play
    {
        QString name;    // as asked for: "beepbeep3.m4a"
        QString path;    // the resource file, empty when there is none
        bool alert;      // played as an alert sound
        bool audible;    // handed to an audio output
        QDateTime at;
    };

    SystemSound(const QString& name, const QString& type = {});

    QString name() const { return m_name; }
    QString path() const { return m_path; }

    void play() const;
    void playAlert() const;

    // A sound by its file name, as a notification names it ("beepbeep3.m4a").
    static void playNamed(const QString& fileName, bool alert);

    static bool hasAudioOutput();
    static QList<Play> recordedPlays();
    // Tests: plays are recorded but never sent to an audio output unless enabled.
    static void setAudibleForTesting(bool audible);
    static void resetForTesting();

private:
    static void record(const QString& name, const QString& path, bool alert);

    QString m_name;
    QString m_path;
};

} // namespace platform
