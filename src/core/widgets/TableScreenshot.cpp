/*
 * Renders a table into an image, encodes it as PNG and writes it to one fixed path, so a new
 * picture replaces the previous one. write() stops at the first step that fails and returns false;
 * true means the file was written.
 */
#include "core/widgets/TableScreenshot.h"

#include "platform/foundation/AtomicFileWriter.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/FileLocations.h"
#include "platform/ui/app/Device.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/table/TableView.h"

#include <QDir>

using platform::ConsoleLog;

QString TableScreenshot::path()
{
    return QDir(platform::FileLocations::documentsDirectory()).filePath(QStringLiteral("screenshot.png"));
}

bool TableScreenshot::write(platform::TableView* table, const QString& what, int extraHeight)
{
    const QImage image = table->renderWholeContent(platform::Device::current().screenScale(), extraHeight);
    if (image.isNull())
        return false;
    const QByteArray png = platform::Image::pngRepresentation(image);
    if (png.isEmpty()) {
        ConsoleLog::log(QStringLiteral("The picture of %1 could not be encoded.").arg(what));
        return false;
    }
    QString error;
    if (!platform::AtomicFileWriter::writeFile(path(), png, &error)) {
        // Both texts go into one arg() call, so a percent sign and digit inside `what` are not
        // taken for a placeholder.
        ConsoleLog::log(QStringLiteral("The picture of %1 was not written: %2").arg(what, ConsoleLog::escaped(error)));
        return false;
    }
    return true;
}
