/*
 * Carries one export from the tap to the closed mail sheet. exportLogs takes the presenter and
 * path and starts a background job; the job hands its bytes to finishExport on the main thread,
 * which shows the sheet or an alert, and the delegate callback deletes the file. The running flag,
 * presenter and path are touched on the main thread only, since the job works on its own copies.
 */
#include "history/LogExport.h"

#include "history/LogExportFile.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Dispatch.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/presentation/AlertController.h"
#include "platform/ui/presentation/ProgressOverlay.h"

#include <QFile>

using platform::uiText;

LogExport::LogExport(QObject* parent)
    : QObject(parent)
    , m_db(std::make_shared<DBConnection>())
{
}

LogExport::~LogExport() = default;

void LogExport::exportLogs(platform::ViewController* presenter)
{
    if (m_running || !presenter)
        return;
    // Where the sheet cannot be offered, say so before anything is written.
    if (!platform::MailComposer::canSendMail()) {
        // showAlert presents over m_presenter, so it has to be set on this early way out too. The
        // running flag stays false and the next tap is accepted.
        m_presenter = presenter;
        showAlert(uiText("NoMailAccountTitle", "No Mail Account"),
                  uiText("NoMailAccount", "There is no mail account set up, so the data cannot be sent."));
        return;
    }
    m_running = true;
    m_presenter = presenter;
    m_path = LogExportFile::defaultPath();
    platform::ProgressOverlay::showOn(presenter->view(), true);

    // The job shares the connection, so a screen closed meanwhile never waits for it.
    platform::Dispatch::toBackgroundQueue([self = QPointer<LogExport>(this), db = m_db, path = m_path] {
        std::optional<QByteArray> bytes = LogExportFile::write(*db, path);
        // Whether this object still exists is tested here, on the main thread, and not in the job.
        // If it is gone, the captured path is what lets the file still be removed.
        platform::Dispatch::toMain([self, path, bytes = std::move(bytes)] {
            if (self)
                self->finishExport(bytes);
            else
                QFile::remove(path); // nobody left to mail it
        });
    });
}

void LogExport::finishExport(const std::optional<QByteArray>& bytes)
{
    // Cleared before the checks, so that each return below leaves the button usable again.
    m_running = false;
    // The screen may have been destroyed while the file was written. With nothing to present on,
    // the file goes at once, because no sheet will close later to remove it.
    if (!m_presenter) {
        QFile::remove(m_path);
        return;
    }
    if (!bytes) {
        platform::ProgressOverlay::hideFor(m_presenter->view(), true);
        showAlert(uiText("ExportFailedTitle", "Export Failed"),
                  uiText("ExportFailed", "The log could not be exported. Nothing was mailed."));
        return;
    }
    auto* composer = new platform::MailComposeViewController;
    composer->setMailComposeDelegate(this);
    composer->setSubject(uiText("ExportMailSubject", "Tolvane Logs"));
    composer->setMessageBody(uiText("ExportMailBody", "My logs are attached to this e-mail."), true);
    composer->addAttachmentData(*bytes, QStringLiteral("application/octet-stream"), LogExportFile::kFileName);
    m_presenter->presentViewController(composer, true);
    platform::ProgressOverlay::hideFor(m_presenter->view(), true);
}

void LogExport::mailComposeControllerDidFinishWithResult(platform::MailComposer& composer,
                                                         platform::MailComposeResult,
                                                         const std::optional<platform::ServiceError>&)
{
    // m_path is empty until an export has started; the default path is the one exportLogs would
    // have used.
    QFile::remove(m_path.isEmpty() ? LogExportFile::defaultPath() : m_path);
    if (auto* sheet = dynamic_cast<platform::MailComposeViewController*>(&composer))
        sheet->dismissViewController(true);
}

void LogExport::showAlert(const QString& title, const QString& message)
{
    auto* alert = new platform::AlertController(title, message, platform::AlertControllerStyle::Alert);
    alert->addAction(uiText("Ok", "OK"), platform::AlertActionStyle::Cancel);
    m_presenter->presentViewController(alert, true);
}
