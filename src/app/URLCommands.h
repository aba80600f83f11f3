#pragma once

#include "platform/services/MailComposer.h"

#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class Tolvane2AppDelegate;

// The commands that links of the program's scheme carry, once start-up has finished (main
// thread): the database hand-off ("/importDatabase" with the whole file in URL-safe Base64 as the
// query), the support mail ("mailalldata"), the tab of the next start ("changetabfirst",
// "changetabsecond") and the repair of LOG.workout_time ("altertable5").
//
// A link is outside input: it never changes what a statement, a command or a path does. A
// hand-off is decoded strictly and checked in the background behind the progress overlay; the
// user is asked, with the workouts and sets the file holds, before anything is replaced, and the
// live file changes only by the swap of a completed file. The support mail goes only through the
// compose sheet's Send, which shows the attachment.
class URLCommands : public platform::MailComposeDelegate
{
public:
    static const QString kScheme;        // "tolvanepro"
    static const QString kImportPath;    // "/importDatabase"
    static const QString kMailSubject;   // "Tolvane PRO Database"

    // A link of the scheme as it is written: the host with percent escapes resolved as UTF-8 and
    // its case kept, the path likewise, the query as written.
    struct Parts
    {
        QString host;
        QString path;
        QString query;
        bool isHandOff() const { return path == kImportPath; }
    };
    static std::optional<Parts> parse(const QString& urlText);
    // The link without its query and with control characters escaped, for the console.
    static QString loggable(const QString& urlText);

    explicit URLCommands(Tolvane2AppDelegate& delegate);
    ~URLCommands() override;
    URLCommands(const URLCommands&) = delete;
    URLCommands& operator=(const URLCommands&) = delete;

    // Runs the link's command; true for the hand-off, false for everything else.
    bool handle(const QString& urlText);
    void mailSQL();
    bool isImporting() const { return m_importing; }

    void mailComposeControllerDidFinishWithResult(platform::MailComposer& composer, platform::MailComposeResult result,
                                                  const std::optional<platform::ServiceError>& error) override;

private:
    void importDatabase(const QString& query);
    void askBeforeReplacing(qint64 workouts, qint64 sets);
    void dropCandidate();
    void replace();
    void endImport(bool imported);

    Tolvane2AppDelegate& m_delegate;
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    bool m_importing = false;
    QString m_candidate; // where the handed-over file was written, until it is taken or dropped
};
