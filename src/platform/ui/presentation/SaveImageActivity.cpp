/*
 * Saves the pictures among shared items as PNG files and draws the activity's icon. perform()
 * hands each usable picture to saveIntoLibrary(), which makes the folder, encodes, picks a free
 * name and writes. The reason for a failure travels back through the error string and goes to the
 * console log, while the user sees one general alert. The checks for a usable picture in
 * canPerformWithActivityItems() and perform() must stay the same, or the activity is offered for
 * items it then skips.
 */
#include "platform/ui/presentation/SaveImageActivity.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/presentation/AlertController.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>

namespace platform {
namespace {

// The base of a saved file's name: the item's own name without folders or extension.
QString baseName(const QString& fileName)
{
    // "shots/my cat.v2.jpg" becomes "my cat.v2" here, since only the last extension is cut, and
    // "mycat.v2" after the next step.
    QString base = QFileInfo(QFileInfo(fileName).fileName()).completeBaseName();
    // Without Qt's Unicode option \w matches ASCII only, so accented letters are dropped as well
    // as spaces and separators.
    base.remove(QRegularExpression(QStringLiteral("[^\\w.-]")));
    // Done after the filter, which can bring a dot to the front: "é.a" has become ".a" by now. A
    // leading dot would make a hidden file on Unix systems.
    while (base.startsWith(QLatin1Char('.')))
        base.remove(0, 1);
    return base.isEmpty() ? QStringLiteral("Image") : base;
}

} // namespace

QString SaveImageActivity::activityTitle() const { return uiText("SaveImage", "Save Image"); }

void SaveImageActivity::paintImage(QPainter& painter, const QRectF& box, const QColor& color) const
{
    // A picture frame with a downward arrow into it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // One unit is a tenth of the shorter side, so the icon scales with the box and stays centred:
    // a 60 by 40 box gives u = 4 and a frame of 28.8 by 19.2. No point lies more than 4.2 units
    // above or below the centre, which keeps the strokes inside the box.
    const qreal u = std::min(box.width(), box.height()) / 10.0;
    const QRectF frame(box.center().x() - 3.6 * u, box.center().y() - 1.2 * u, 7.2 * u, 4.8 * u);
    painter.setPen(QPen(color, 0.55 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 0.6 * u, 0.6 * u);
    QPainterPath hills;
    hills.moveTo(frame.left() + 0.6 * u, frame.bottom() - 0.6 * u);
    hills.lineTo(frame.left() + 2.6 * u, frame.top() + 1.9 * u);
    hills.lineTo(frame.left() + 4.2 * u, frame.bottom() - 1.5 * u);
    hills.lineTo(frame.left() + 5.1 * u, frame.top() + 2.7 * u);
    hills.lineTo(frame.right() - 0.6 * u, frame.bottom() - 0.6 * u);
    painter.drawPath(hills);
    const qreal x = box.center().x();
    painter.drawLine(QPointF(x, box.center().y() - 4.2 * u), QPointF(x, box.center().y() - 1.9 * u));
    painter.drawLine(QPointF(x - 0.9 * u, box.center().y() - 2.8 * u), QPointF(x, box.center().y() - 1.9 * u));
    painter.drawLine(QPointF(x + 0.9 * u, box.center().y() - 2.8 * u), QPointF(x, box.center().y() - 1.9 * u));
    painter.restore();
}

bool SaveImageActivity::canPerformWithActivityItems(const QList<ActivityItem>& items) const
{
    for (const ActivityItem& item : items)
        if (item.kind == ActivityItem::Kind::Image && !item.image.isNull())
            return true;
    return false;
}

std::optional<QString> SaveImageActivity::saveIntoLibrary(const QImage& image, const QString& fileName, QString* error)
{
    const QString folder = FileLocations::photoLibraryDirectory();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder %1 cannot be made.").arg(folder);
        return std::nullopt;
    }
    // Encoded before a name is chosen, so a picture that fails here leaves no file behind.
    const QByteArray png = Image::pngRepresentation(image);
    if (png.isEmpty()) {
        if (error)
            *error = QStringLiteral("The picture cannot be encoded.");
        return std::nullopt;
    }
    const QString stem = baseName(fileName) + QLatin1Char('-')
        + Clock::current().now().toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QDir dir(folder);
    QString path = dir.filePath(stem + QStringLiteral(".png"));
    // A second save of the same name within one second finds "cat-20260302-090000.png" taken and
    // gets "cat-20260302-090000-2.png", then "-3" and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(stem + QStringLiteral("-%1.png").arg(n));
    if (!AtomicFileWriter::writeFile(path, png, error))
        return std::nullopt;
    return path;
}

void SaveImageActivity::perform(const QList<ActivityItem>& items, ViewController* presenter, Finished finished)
{
    QString error;
    bool saved = false;
    bool failed = false;
    // A failure does not stop the loop: the remaining pictures are still tried, and files already
    // written stay.
    for (const ActivityItem& item : items) {
        if (item.kind != ActivityItem::Kind::Image || item.image.isNull())
            continue;
        if (const auto path = saveIntoLibrary(item.image, item.imageFileName, &error)) {
            ConsoleLog::log(QStringLiteral("Picture saved: %1").arg(ConsoleLog::escaped(*path)));
            saved = true;
        } else {
            ConsoleLog::log(QStringLiteral("The picture was not saved: %1").arg(ConsoleLog::escaped(error)));
            failed = true;
        }
    }
    // One alert stands for all failures. Without a presenter the failure is only logged and
    // reported through finished.
    if (failed && presenter) {
        auto* alert = new AlertController(uiText("ImageNotSavedTitle", "Picture Not Saved"),
                                          uiText("ImageNotSaved", "The picture could not be saved in your photos folder."),
                                          AlertControllerStyle::Alert);
        alert->addAction(uiText("Ok", "OK"), AlertActionStyle::Cancel);
        presenter->presentViewController(alert, true);
    }
    // Success needs at least one saved picture and no failure: two saved out of three reports
    // false, and so does a list without pictures. It is called without waiting for the alert to be
    // closed.
    finished(saved && !failed);
}

} // namespace platform
