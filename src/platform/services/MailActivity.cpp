/*
 * Turns shared items into a mail and follows the compose sheet to its end. perform() keeps the
 * presenter and the completion, fills a new composer with text, links and pictures, and presents
 * it. The composer later reports back to this object as its delegate, which closes the sheet,
 * reports a failure and calls the completion. The activity must therefore outlive the sheet it
 * presented.
 */
#include "platform/services/MailActivity.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/services/MailComposeViewController.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/presentation/AlertController.h"

#include <QPainter>

namespace platform {

QString MailActivity::activityTitle() const { return uiText("Mail", "Mail"); }

void MailActivity::paintImage(QPainter& painter, const QRectF& box, const QColor& color) const
{
    // An envelope.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // One tenth of the shorter side is the unit for every measure, so the drawing scales with the
    // box. In a 20 by 20 box u is 2 and the envelope is 16 wide and 10.8 high.
    const qreal u = std::min(box.width(), box.height()) / 10.0;
    const QRectF envelope(box.center().x() - 4 * u, box.center().y() - 2.7 * u, 8 * u, 5.4 * u);
    painter.setPen(QPen(color, 0.55 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(envelope, 0.5 * u, 0.5 * u);
    // The flap's tip lies slightly below the centre; both lines start just inside the rounded
    // corners.
    const QPointF fold(envelope.center().x(), envelope.center().y() + 0.4 * u);
    painter.drawLine(envelope.topLeft() + QPointF(0.3 * u, 0.3 * u), fold);
    painter.drawLine(envelope.topRight() + QPointF(-0.3 * u, 0.3 * u), fold);
    painter.restore();
}

bool MailActivity::canPerformWithActivityItems(const QList<ActivityItem>& items) const
{
    return MailComposer::canSendMail() && !items.isEmpty();
}

// Pictures, empty texts and invalid links add no paragraph, so a list of pictures alone gives an
// empty body.
QString MailActivity::messageBody(const QList<ActivityItem>& items)
{
    QStringList paragraphs;
    for (const ActivityItem& item : items) {
        if (item.kind == ActivityItem::Kind::Text && !item.text.isEmpty())
            paragraphs << item.text;
        else if (item.kind == ActivityItem::Kind::Url && item.url.isValid())
            paragraphs << item.url.toString(QUrl::FullyEncoded);
    }
    return paragraphs.join(QStringLiteral("\n\n"));
}

void MailActivity::perform(const QList<ActivityItem>& items, ViewController* presenter, Finished finished)
{
    m_presenter = presenter;
    m_finished = std::move(finished);
    auto* composer = new MailComposeViewController;
    composer->setMailComposeDelegate(this);
    composer->setMessageBody(messageBody(items), false);
    for (const ActivityItem& item : items) {
        if (item.kind != ActivityItem::Kind::Image || item.image.isNull())
            continue;
        const QByteArray png = Image::pngRepresentation(item.image);
        // One picture that cannot be encoded does not stop the mail; the others are still
        // attached.
        if (png.isEmpty()) {
            ConsoleLog::log(QStringLiteral("A picture could not be encoded for the mail; it is left out."));
            continue;
        }
        const QString name = item.imageFileName.isEmpty() ? QStringLiteral("Image.png") : item.imageFileName;
        composer->addAttachmentData(png, QStringLiteral("image/png"), name);
    }
    // Kept before presenting, so the finish callback can tell whether there is still a sheet to
    // dismiss.
    m_composer = composer;
    presenter->presentViewController(composer, true);
}

void MailActivity::mailComposeControllerDidFinishWithResult(MailComposer&, MailComposeResult result,
                                                             const std::optional<ServiceError>& error)
{
    // Either pointer may have become null if the screen or the sheet was destroyed meanwhile; the
    // completion below is called all the same.
    ViewController* presenter = m_presenter;
    if (presenter && m_composer)
        presenter->dismissViewController(true);
    if (result == MailComposeResult::Failed && presenter) {
        ConsoleLog::log(QStringLiteral("The mail was not sent: %1")
                            .arg(ConsoleLog::escaped(error ? error->description : QString())));
        // Presented by the screen underneath, after the compose sheet was told to go.
        auto* alert = new AlertController(uiText("MailNotSentTitle", "Mail Not Sent"),
                                          uiText("MailNotSent", "The message could not be written. Please try again."),
                                          AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Cancel);
        presenter->presentViewController(alert, true);
    }
    // Taken out of the member first, so it runs at most once and is not destroyed while running if
    // it deletes this object. Cancelled, saved and failed mails all report false.
    if (Finished finished = std::exchange(m_finished, {}))
        finished(result == MailComposeResult::Sent); // may delete this later
}

} // namespace platform
