/*
 * Copies the live database to the cloud container or back, away from the main thread, and reports
 * the result in a progress overlay. The work runs in start on the background queue, where backup
 * or restore fills an Outcome without touching the interface; finish then takes that Outcome on
 * the main thread, stores the date, announces a replaced database, calls the reload function and
 * shows the message. When the cloud file has yet to arrive, finish schedules start again with a
 * higher `beginning`, so the methods form a loop with a limit. Each restore attempt also brings
 * the live database's schema up to date.
 */
#include "settings/CloudBackupTask.h"

#include "core/db/DBConnection.h"
#include "core/db/DatabaseBackup.h"
#include "core/db/DatabaseFileReplacement.h"
#include "core/db/TrackerStore.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Scheduler.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/CloudDocuments.h"
#include "platform/services/NetworkReachability.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QFileInfo>
#include <QStringList>

const QString CloudBackupTask::kBackupDateKey = QStringLiteral("icloudBackupDate");

using platform::uiText;

namespace {

const QString kCloudFileName = QStringLiteral("database.sql");

// The checks both tasks begin with; an outcome when the task ends there.
bool cloudReachable(QString* label, QString* detail)
{
    if (!platform::NetworkReachability::isInternetReachable()) {
        *label = uiText("NoInternetConnection", "No internet connection");
        return false;
    }
    // Both texts are set here, while a missing network sets the label alone and leaves the detail
    // empty.
    if (!platform::CloudDocuments::containerPath()) {
        *label = uiText("NoIcloudAccessLabel", "iCloud data backup disabled");
        *detail = uiText("NoIcloudAccessDetailLabel", "Please enable it in your settings");
        return false;
    }
    return true;
}

} // namespace

void CloudBackupTask::start(Kind kind, QObject* context, std::function<void()> reload, int beginning)
{
    platform::Window* window = platform::Window::main();
    // Without a main window there is no overlay; the task still runs, and finish leaves out the
    // message.
    QPointer<platform::ProgressOverlay> overlay = window ? platform::ProgressOverlay::showOn(window->view(), true) : nullptr;
    // The overlay and the context may be destroyed while the task runs. Their QPointers then turn
    // null, and they are turned into plain pointers only on the main thread, when finish is
    // called.
    QPointer<QObject> owner(context);
    platform::Dispatch::toBackgroundQueue([kind, overlay, owner, reload = std::move(reload), beginning] {
        const Outcome outcome = kind == Kind::Backup ? backup() : restore();
        platform::Dispatch::toMain([kind, outcome, overlay, owner, reload, beginning] {
            finish(kind, outcome, overlay, owner, reload, beginning);
        });
    });
}

CloudBackupTask::Outcome CloudBackupTask::backup()
{
    Outcome outcome;
    if (!cloudReachable(&outcome.label, &outcome.detail))
        return outcome;
    // Dereferenced without a test of its own, relying on cloudReachable having found the
    // container; keep that call first.
    const QString target = *platform::CloudDocuments::itemPath(kCloudFileName);
    // The moment the backup began, stored only once the backup is in place.
    const QDateTime began = platform::Clock::current().now();
    QString error;
    const DatabaseBackup::Outcome done = DatabaseBackup::backupLiveDatabaseTo(target, &error);
    // A written file is not enough: it must also be known as a cloud item, and an unknown state
    // counts as a failure. In that case the error text can be empty, which errorDetail allows for.
    if (done == DatabaseBackup::Outcome::Done && platform::CloudDocuments::isUbiquitousItem(target).value_or(false)) {
        outcome.success = true;
        outcome.label = uiText("BackupSuccess", "Backup success");
        // Set on success alone, so a failed backup leaves the date of the last good one standing.
        outcome.storeDate = true;
        outcome.date = began;
        return outcome;
    }
    platform::ConsoleLog::log(QStringLiteral("The backup failed: %1").arg(error));
    outcome.label = uiText("BackupErrorLabel", "Error during backup");
    outcome.detail = errorDetail(uiText("BackupErrorDetailLabel", "Please try again"),
                                 uiText("BackupNotWritten", "The backup could not be written."), error);
    return outcome;
}

CloudBackupTask::Outcome CloudBackupTask::restore()
{
    Outcome outcome;
    if (cloudReachable(&outcome.label, &outcome.detail)) {
        const QString source = *platform::CloudDocuments::itemPath(kCloudFileName);
        const QFileInfo info(source);
        // Set before the restore is tried, so the stored date follows the cloud file whatever
        // comes next. If the file does not exist the date stays invalid, and finish removes the
        // stored one.
        outcome.storeDate = true;
        if (info.exists())
            outcome.date = info.lastModified().toUTC();
        if (!downloadFileIfNotAvailable(source)) {
            // No label is set here; finish either tries again or puts in its own text.
            outcome.notYetHere = true;
        } else {
            QString error;
            const DatabaseBackup::Outcome done = DatabaseBackup::restoreLiveDatabaseFrom(source, &error);
            if (done == DatabaseBackup::Outcome::Done) {
                outcome.success = true;
                outcome.label = uiText("RestoreSuccess", "Restore success");
            } else {
                platform::ConsoleLog::log(QStringLiteral("The restore failed: %1").arg(platform::ConsoleLog::escaped(error)));
                outcome.label = uiText("RestoreErrorLabel", "Error restoring backup");
                const QString description =
                    done == DatabaseBackup::Outcome::Damaged
                        ? uiText("RestoreBackupDamaged", "The backup is damaged. Your data was not changed.")
                        : uiText("RestoreNotRead", "The backup could not be restored. Your data was not changed.");
                // The reason is left empty on purpose of the message's shape: the technical text
                // goes to the console only, while a failed backup shows it.
                outcome.detail = errorDetail(uiText("RestoreErrorDetailLabel", "Please try again"), description, QString());
            }
        }
    }
    // Reached on every path, even without a network, so the live database is checked after a
    // failed restore too. The connection is opened only now, after the replacement, so that it
    // works on the restored file.
    DBConnection connection(DBConnection::OpenReport::None);
    repairSchema(connection);
    if (outcome.success) {
        // Calorie estimates weigh with the restored file's newest weight.
        DBScope scope(connection);
        if (scope)
            TrackerStore(connection).getLastWeightFromTableTracker();
    }
    return outcome;
}

void CloudBackupTask::finish(Kind kind, const Outcome& outcome, platform::ProgressOverlay* overlay, QObject* context,
                             const std::function<void()>& reload, int beginning)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (outcome.storeDate) {
        // An invalid date means that no backup file was found, and the old date must not stay on
        // display.
        if (outcome.date.isValid())
            defaults.setObject(kBackupDateKey, outcome.date);
        else
            defaults.removeObject(kBackupDateKey);
        if (!defaults.synchronize())
            platform::ConsoleLog::log(QStringLiteral("The backup date could not be stored."));
    }
    // Posted before the reload, and for a restore only, since a backup leaves the live data as it
    // is.
    if (outcome.success && kind == Kind::Restore)
        platform::NotificationCenter::defaultCenter().post(DatabaseFileReplacement::kDatabaseReplacedNotification);
    // The backup row shows the stored date, also the one a failed restore leaves.
    if ((outcome.success || outcome.storeDate) && reload)
        reload();

    QString label = outcome.label;
    QString detail = outcome.detail;
    if (outcome.notYetHere) {
        // With a maximum of 3, a task begun with 1 runs as 1, 2 and 3, and the third shows the
        // error below. The context must still exist, as the new attempt is tied to it.
        if (beginning < kMaxBeginnings && context) {
            // The next start puts up an overlay of its own, so this one has to go first or two
            // would lie over each other.
            if (overlay)
                overlay->hide(true);
            platform::Scheduler::main().after(kRetryMSecs, context, [kind, context, reload, beginning] {
                start(kind, context, reload, beginning + 1);
            }, platform::Scheduler::WhileHeld::Run);
            return;
        }
        label = uiText("RestoreErrorLabel", "Error restoring backup");
        detail = errorDetail(uiText("RestoreErrorDetailLabel", "Please try again"),
                             uiText("RestoreNotDownloaded", "The backup has not arrived on this computer yet."), QString());
    }
    // Only the message is lost without an overlay; the date, the notification and the reload are
    // done by now.
    if (!overlay)
        return;
    overlay->setMode(platform::ProgressOverlayMode::Text);
    overlay->setLabelText(label);
    overlay->setDetailsLabelText(detail);
    overlay->hideAfterDelay(true, kMessageMSecs);
}

QString CloudBackupTask::errorDetail(const QString& detailText, const QString& description, const QString& reason)
{
    QStringList lines {detailText, description};
    // An empty reason is left out so that the text does not end in a blank line: two lines without
    // it, three with it.
    if (!reason.isEmpty())
        lines << reason;
    return lines.join(QLatin1Char('\n'));
}

void CloudBackupTask::repairSchema(DBConnection& connection)
{
    DBScope scope(connection);
    if (!scope)
        return;
    // Stops at the first step that fails. Every step passes when its table or column is already
    // there, so running the repair again changes nothing.
    if (createTableWeightTracker(connection) && alterTableLogAddWorkoutTime(connection))
        alterTableLogAddCalories(connection);
}

bool CloudBackupTask::createTableWeightTracker(DBConnection& connection)
{
    // IF NOT EXISTS leaves a present table untouched, and also adds no columns to it: a column
    // added to this text reaches new tables only and needs an ALTER step like those below.
    return connection.exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS 'TRACKER' ('tracker_id' INTEGER PRIMARY KEY,'date' TEXT, 'weight' TEXT, "
        "'height' TEXT, 'body_fat' TEXT, 'bmi' TEXT, 'lbm' TEXT, 'neck' TEXT, 'chest' TEXT, 'biceps_left' TEXT, "
        "'biceps_right' TEXT, 'waist' TEXT, 'hips' TEXT, 'tighs_left' TEXT, 'tighs_right' TEXT, 'calves_left' TEXT, "
        "'calves_right' TEXT);"));
}

bool CloudBackupTask::alterTableLogAddWorkoutTime(DBConnection& connection)
{
    // SQLite's ADD COLUMN has no IF NOT EXISTS and fails on a duplicate, so a query that names the
    // column serves as the test: it cannot be prepared when the column is missing. A missing log
    // table fails here too, and then the ALTER fails and ends the repair.
    if (connection.prepares(QStringLiteral("select workout_time from log")))
        return true;
    return connection.exec(QStringLiteral("ALTER TABLE LOG ADD 'workout_time' TEXT"));
}

bool CloudBackupTask::alterTableLogAddCalories(DBConnection& connection)
{
    // The same test as for workout_time. This is the last step, and repairSchema does not look at
    // its result.
    if (connection.prepares(QStringLiteral("select calories from log")))
        return true;
    return connection.exec(QStringLiteral("ALTER TABLE LOG ADD 'calories' TEXT"));
}

bool CloudBackupTask::downloadFileIfNotAvailable(const QString& path)
{
    // True means that the file can be read now. A file that is not a cloud item, or whose state is
    // unknown, counts as local and needs no download.
    if (!platform::CloudDocuments::isUbiquitousItem(path).value_or(false))
        return true;
    // An unknown download state counts as downloaded, so the restore is tried and reports its own
    // error instead of waiting for a file that may be here.
    if (platform::CloudDocuments::isDownloaded(path).value_or(true))
        return true;
    platform::ServiceError error;
    if (!platform::CloudDocuments::startDownloadingUbiquitousItem(path, &error))
        platform::ConsoleLog::log(QStringLiteral("Error occurred starting download: %1").arg(error.description));
    // False even if the download could not be started; the next attempt asks for it again.
    return false;
}
