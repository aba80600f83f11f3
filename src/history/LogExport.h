#pragma once

#include "core/db/DBConnection.h"

#include "platform/services/MailComposer.h"

#include <QObject>
#include <QPointer>

#include <memory>

namespace platform {
class ViewController;
}

// The Export button of the log calendar: the whole log as "Tolvane.csv", attached to a new mail.
// The file is written on the background queue while the progress overlay covers the screen; the
// compose sheet, or an alert when there is no mail account or the export failed, is shown on the
// main thread. The file is removed when the sheet closes, whatever the result: the composer holds
// the attachment's bytes.
class LogExport : public QObject, public platform::MailComposeDelegate
{
    Q_OBJECT
public:
    explicit LogExport(QObject* parent = nullptr);
    ~LogExport() override;

    // The button's action; the presenter is the screen the overlay covers and the sheet opens over.
    // A tap while an export runs does nothing.
    void exportLogs(platform::ViewController* presenter);
    bool isRunning() const { return m_running; }

    void mailComposeControllerDidFinishWithResult(platform::MailComposer& composer, platform::MailComposeResult result,
                                                  const std::optional<platform::ServiceError>& error) override;

private:
    void finishExport(const std::optional<QByteArray>& bytes);
    void showAlert(const QString& title, const QString& message);

    // Used only by the background job; shared with it.
    std::shared_ptr<DBConnection> m_db;
    QPointer<platform::ViewController> m_presenter;
    QString m_path;
    bool m_running = false;
};
