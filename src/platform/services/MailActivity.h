#pragma once

#include "platform/services/MailComposer.h"
#include "platform/ui/presentation/Activity.h"

#include <QPointer>

namespace platform {

class MailComposeViewController;

// The share sheet's Mail, offered only where mail can be sent (MailComposer::canSendMail): the
// compose sheet opens over the screen with the texts and links as the body, one to a paragraph in
// the items' order, and every picture attached as a PNG file. Completed once the message was sent;
// a message that could not be written is said in an alert. ApplicationServices adds it to the
// system's activities for the run.
class MailActivity : public Activity, public MailComposeDelegate
{
    Q_OBJECT
public:
    using Activity::Activity;

    QString activityType() const override { return typeMail(); }
    QString activityTitle() const override;
    void paintImage(QPainter& painter, const QRectF& box, const QColor& color) const override;
    bool canPerformWithActivityItems(const QList<ActivityItem>& items) const override;
    void perform(const QList<ActivityItem>& items, ViewController* presenter, Finished finished) override;

    void mailComposeControllerDidFinishWithResult(MailComposer& composer, MailComposeResult result,
                                                  const std::optional<ServiceError>& error) override;

    // The body a message gets from the items.
    static QString messageBody(const QList<ActivityItem>& items);

private:
    QPointer<ViewController> m_presenter;
    QPointer<MailComposeViewController> m_composer;
    Finished m_finished;
};

} // namespace platform
