#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class DBConnection;
namespace platform {
class ProgressOverlay;
}

// One backup or restore of the database with the cloud folder, from the tap on Ok to the hiding of
// its overlay: the overlay over the whole window (no screen writes while a restore runs), the file
// work on the background queue, the outcome for 2 s. A restore whose cloud copy is not on this
// machine yet begins again after kRetryMSecs, at most kMaxBeginnings times in all.
class CloudBackupTask
{
public:
    enum class Kind { Backup, Restore };

    static constexpr qint64 kMessageMSecs = 2000;
    static constexpr qint64 kRetryMSecs = 5000;
    static constexpr int kMaxBeginnings = 10;
    static const QString kBackupDateKey; // "icloudBackupDate"

    // `context` (the settings screen) cancels later beginnings when it goes; `reload` runs on the
    // main thread after a success.
    static void start(Kind kind, QObject* context, std::function<void()> reload, int beginning = 1);

    // The restore's schema repair of the live file: TRACKER, then LOG's workout_time and calories.
    static void repairSchema(DBConnection& connection);
    static bool createTableWeightTracker(DBConnection& connection);
    static bool alterTableLogAddWorkoutTime(DBConnection& connection);
    static bool alterTableLogAddCalories(DBConnection& connection);
    // True when the file can be read here now; else its download is started.
    static bool downloadFileIfNotAvailable(const QString& path);

private:
    struct Outcome
    {
        QString label;
        QString detail;
        bool success = false;
        bool notYetHere = false;
        bool storeDate = false; // the date below (invalid: remove the key)
        QDateTime date;
    };
    static Outcome backup();
    static Outcome restore();
    static QString errorDetail(const QString& detailText, const QString& description, const QString& reason);
    static void finish(Kind kind, const Outcome& outcome, platform::ProgressOverlay* overlay, QObject* context, const std::function<void()>& reload,
                       int beginning);
};
