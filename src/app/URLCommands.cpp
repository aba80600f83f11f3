/*
 * Carries out the links of the program's scheme: each is split by hand into host, path and query,
 * and then either starts a database import or runs the short command its host names. An import
 * alternates between threads: decoding and checking on a background queue, the question on the
 * main thread, the swap in the background, and the closing message on the main thread again. The
 * running flag and the candidate's path span these steps, so the background blocks work on their
 * own copy of the path. The support mail follows the same pattern, reading the file in the
 * background and presenting the composer on the main thread.
 */
#include "app/URLCommands.h"

#include "app/Tolvane2AppDelegate.h"
#include "core/db/DBBatch.h"
#include "core/db/DBConnection.h"
#include "core/db/DatabaseFileCheck.h"
#include "core/db/DatabaseFileReplacement.h"
#include "core/db/DatabaseLock.h"
#include "core/startup/BodyTrackerStartup.h"
#include "core/startup/ImportedDatabaseCompletion.h"
#include "core/widgets/SharedStatusBarMessage.h"

#include "platform/foundation/Base64Url.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/services/ServiceSettings.h"

#include <QFile>
#include <QUrl>

#include <unistd.h>

using platform::ConsoleLog;
using platform::Dispatch;
using platform::uiText;

const QString URLCommands::kScheme = QStringLiteral("tolvanepro");
const QString URLCommands::kImportPath = QStringLiteral("/importDatabase");
const QString URLCommands::kMailSubject = QStringLiteral("Tolvane PRO Database");

namespace {

// Decodes to bytes first and reads them as UTF-8 afterwards, so a character spread over several
// escapes survives: %C3%A9 becomes one é.
QString percentDecoded(const QString& text) { return QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8())); }

void showTransferMessage(bool imported)
{
    SharedStatusBarMessage::show(imported ? uiText("TransferSuccess", "Data successfully imported.")
                                          : uiText("TransferError", "An error occurred during export. Please try again."));
}

// The hand-off's bytes beside the live file, on the disk. A file in WAL form is marked as a
// rollback-journal file, as it comes without its WAL.
bool writeCandidate(QByteArray bytes, const QString& path)
{
    // A journal left over from an earlier candidate must go too, or SQLite could apply it to the
    // new file.
    DatabaseFileReplacement::removeWithJournals(path);
    // Bytes 18 and 19 of an SQLite header are the write and read format versions: 2 stands for
    // WAL, 1 for a rollback journal. The size test keeps index 19 within the array.
    if (DatabaseFileCheck::hasSQLiteHeader(bytes) && bytes.size() >= 20 && bytes[18] == 2 && bytes[19] == 2) {
        bytes[18] = 1;
        bytes[19] = 1;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // The order matters: flush hands Qt's buffer to the system, and only then can fsync force it
    // to the disk. A short write, as on a full disk, stops the chain and counts as failure.
    const bool ok = file.write(bytes) == bytes.size() && file.flush() && ::fsync(file.handle()) == 0;
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

} // namespace

std::optional<URLCommands::Parts> URLCommands::parse(const QString& urlText)
{
    const qsizetype colon = urlText.indexOf(QLatin1Char(':'));
    // Rejects a missing colon (-1) and an empty scheme (0) before comparing. The scheme may be in
    // any case, unlike the hosts compared later.
    if (colon <= 0 || urlText.left(colon).compare(kScheme, Qt::CaseInsensitive) != 0)
        return std::nullopt;
    QString rest = urlText.mid(colon + 1);
    // The fragment is cut first, since a question mark behind the # belongs to it and must not
    // start a query.
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        rest.truncate(hash);
    Parts parts;
    const qsizetype question = rest.indexOf(QLatin1Char('?'));
    if (question >= 0) {
        parts.query = rest.mid(question + 1);
        rest.truncate(question);
    }
    if (rest.startsWith(QLatin1String("//"))) {
        rest.remove(0, 2);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // Decoding comes after the split, so an escaped slash (%2F) inside the host does not move
        // the border to the path.
        parts.host = percentDecoded(slash >= 0 ? rest.left(slash) : rest);
        rest = slash >= 0 ? rest.mid(slash) : QString();
    }
    parts.path = percentDecoded(rest);
    return parts;
}

// Cuts at the question mark, so the query never reaches the log. The limit of 200 characters
// applies before escaping.
QString URLCommands::loggable(const QString& urlText)
{
    QString text = urlText.left(urlText.indexOf(QLatin1Char('?')) >= 0 ? urlText.indexOf(QLatin1Char('?')) : urlText.size());
    text.truncate(200);
    return ConsoleLog::escaped(text);
}

URLCommands::URLCommands(Tolvane2AppDelegate& delegate)
    : m_delegate(delegate)
{
}

// Blocks still queued share this flag and test it on the main thread before they use members. The
// test takes no lock, so it holds only if destruction happens on the main thread as well.
URLCommands::~URLCommands() { m_alive->store(false); }

// True means that the link was a hand-off, not that the import succeeded: the outcome comes later,
// and even a hand-off turned away returns true. The other commands and unknown hosts give false.
bool URLCommands::handle(const QString& urlText)
{
    const std::optional<Parts> parts = parse(urlText);
    if (!parts) {
        ConsoleLog::log(QStringLiteral("Not a link of the program: %1").arg(loggable(urlText)));
        return false;
    }
    // The query may carry a whole database; it stays out of the log.
    ConsoleLog::log(QStringLiteral("URL command %1").arg(loggable(urlText)));
    if (parts->isHandOff()) {
        importDatabase(parts->query);
        return true;
    }
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (parts->host == QLatin1String("mailalldata")) {
        mailSQL();
    } else if (parts->host == QLatin1String("changetabfirst") || parts->host == QLatin1String("changetabsecond")) {
        // Only the setting is stored here, 0 for the first tab and 1 for the second; nothing in
        // this branch switches the tab.
        defaults.setInteger(QStringLiteral("kWhichTab"), parts->host == QLatin1String("changetabfirst") ? 0 : 1);
        defaults.synchronize();
    } else if (parts->host == QLatin1String("altertable5")) {
        // The repair of a column that an update left out: the same step, in a batch of its own.
        DBScope scope(m_delegate.connection());
        if (scope) {
            DBBatch batch(m_delegate.connection(), DBBatch::Mode::AllOrNothing);
            // The commit is reached only when the step itself succeeded; a failure of either one
            // is logged.
            if (!m_delegate.chain().alterTablesDBversion5(batch) || !batch.commit())
                ConsoleLog::log(QStringLiteral("The column repair did not succeed."));
        }
    }
    return false;
}

// --- The database hand-off -----------------------------------------------------------------------

void URLCommands::importDatabase(const QString& query)
{
    // Returns without endImport, which would clear the flag and the path that the running import
    // still needs. The flag also stays set while the question is on screen.
    if (m_importing) {
        ConsoleLog::log(QStringLiteral("A database hand-off arrived while another one runs; it was left out."));
        showTransferMessage(false);
        return;
    }
    m_importing = true;
    m_delegate.showProgressOverlay();
    // A link may carry the Base64 padding as %3D; it has to be "=" again before decoding.
    const QByteArray encoded = QByteArray::fromPercentEncoding(query.toUtf8());
    // Written beside the live file as it is now; the swap follows the file should it move.
    m_candidate = DatabaseFileReplacement::candidatePath();
    Dispatch::toBackgroundQueue([this, alive = m_alive, encoded, candidate = m_candidate] {
        DatabaseFileCheck::Result checked;
        const std::optional<QByteArray> bytes = platform::Base64Url::decode(encoded);
        if (!bytes || bytes->isEmpty())
            checked.detail = QStringLiteral("the query is not URL-safe Base64 of a file");
        else if (!writeCandidate(*bytes, candidate))
            checked.detail = QStringLiteral("the file could not be written beside the database");
        else
            checked = DatabaseFileCheck::check(candidate);
        // A refused file is deleted here, while an accepted one stays on the disk until the
        // question is answered.
        if (!checked.ok()) {
            ConsoleLog::log(QStringLiteral("The handed-over database was refused: %1").arg(checked.detail));
            DatabaseFileReplacement::removeWithJournals(candidate);
        }
        Dispatch::toMain([this, alive, checked] {
            if (!alive->load())
                return;
            m_delegate.hideProgressOverlay();
            if (!checked.ok())
                endImport(false);
            else
                askBeforeReplacing(checked.workouts, checked.sets);
        });
    });
}

// The counts come from the check of the candidate: 12 and 340 give "12 workouts and 340 sets
// replace your data."
void URLCommands::askBeforeReplacing(qint64 workouts, qint64 sets)
{
    const QString message =
        uiText("ImportDatabaseMessage",
               "%1 workouts and %2 sets replace your data. The current data is kept as a copy.")
            .arg(workouts)
            .arg(sets);
    m_delegate.showAlert(uiText("ImportDatabaseTitle", "Replace Your Data?"), message,
                         {uiText("Cancel", "Cancel"), uiText("ImportDatabaseReplace", "Replace")},
                         [this, alive = m_alive](int button) {
                             if (!alive->load())
                                 return;
                             // Index 1 is the second button, Replace; every other index counts as
                             // a refusal.
                             if (button == 1) {
                                 replace();
                                 return;
                             }
                             // Must come before endImport, which clears the path; the other way
                             // round the file would stay behind.
                             dropCandidate();
                             endImport(false);
                         });
}

void URLCommands::replace()
{
    m_delegate.showProgressOverlay();
    Dispatch::toBackgroundQueue([this, alive = m_alive, candidate = m_candidate] {
        QString error;
        // The candidate is completed before the swap, and a failure there skips the swap, so the
        // live file is not replaced by a half-prepared one.
        bool ok = ImportedDatabaseCompletion::complete(candidate, m_delegate, &error)
                  && DatabaseFileReplacement::replaceLiveFile(candidate, &error);
        if (ok) {
            // The body weight of calorie estimates is the new file's.
            DBConnection connection(DBConnection::OpenReport::None);
            // This connection is opened only after the swap, so it reads the new file. If it
            // cannot be opened, the weight is skipped and the import still counts as successful.
            BodyTrackerStartup tracker(connection, m_delegate);
            DBScope scope(connection);
            if (scope)
                tracker.getLastWeightFromTableTracker();
        } else {
            ConsoleLog::log(QStringLiteral("The handed-over database was not taken: %1").arg(error));
            DatabaseFileReplacement::removeWithJournals(candidate);
        }
        Dispatch::toMain([this, alive, ok] {
            if (!alive->load())
                return;
            m_delegate.hideProgressOverlay();
            // Posted on the main thread and only after a successful swap, while the import still
            // counts as running.
            if (ok)
                platform::NotificationCenter::defaultCenter().post(DatabaseFileReplacement::kDatabaseReplacedNotification);
            endImport(ok);
        });
    });
}

void URLCommands::dropCandidate()
{
    DatabaseFileReplacement::removeWithJournals(m_candidate);
    m_candidate.clear();
}

// The common end of an import that was let in: it frees the way for the next one. It forgets the
// path without deleting a file, so callers must have dealt with the candidate before.
void URLCommands::endImport(bool imported)
{
    m_importing = false;
    m_candidate.clear();
    showTransferMessage(imported);
}

// --- The support mail ----------------------------------------------------------------------------

void URLCommands::mailSQL()
{
    if (!platform::MailComposer::canSendMail()) {
        m_delegate.showAlert(uiText("NoMailAccountTitle", "No Mail Account"),
                             uiText("NoMailAccount", "There is no mail account set up, so the data cannot be sent."),
                             {uiText("Ok", "OK")}, [](int) {});
        return;
    }
    // The file is read under the database lock, off the main thread, so it is never caught mid-write.
    Dispatch::toBackgroundQueue([this, alive = m_alive] {
        std::optional<QByteArray> bytes;
        // The lock covers only the read into memory and is released before the main thread is
        // involved, so it is not held while the composer is open.
        DatabaseLock::instance().acquire();
        QFile file(DBConnection::filePath());
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray read = file.readAll();
            // After a read error the partial bytes are dropped, and the empty optional reports the
            // failure.
            if (file.error() == QFileDevice::NoError)
                bytes = read;
        }
        DatabaseLock::instance().release();
        Dispatch::toMain([this, alive, bytes] {
            if (!alive->load())
                return;
            platform::ViewController* presenter = m_delegate.tabController();
            // The tab shell is looked up only now, as it may be absent when the read ends. Either
            // lack ends the command with a log entry and no alert.
            if (!bytes || !presenter) {
                ConsoleLog::log(QStringLiteral("The database could not be read for the support mail."));
                return;
            }
            auto* composer = new platform::MailComposeViewController;
            composer->setMailComposeDelegate(this);
            composer->setSubject(kMailSubject);
            const QString support = platform::ServiceSettings::supportAddress();
            // Without a configured address the recipient is left for the user to fill in.
            if (!support.isEmpty())
                composer->setToRecipients({support});
            composer->setMessageBody(
                QStringLiteral("UUID: %1").arg(platform::UserDefaults::standard().stringForKey(QStringLiteral("UUID"))),
                false);
            composer->addAttachmentData(*bytes, QStringLiteral("application/octet-stream"), DBConnection::kFileName);
            presenter->presentViewController(composer, true);
        });
    });
}

void URLCommands::mailComposeControllerDidFinishWithResult(platform::MailComposer&, platform::MailComposeResult,
                                                           const std::optional<platform::ServiceError>&)
{
    // Closes the composer whatever the result, sent, cancelled or failed. The shell is asked for
    // again because it may have gone in the meantime.
    if (platform::ViewController* presenter = m_delegate.tabController())
        presenter->dismissViewController(true);
}
