/*
 * Lists the pictures of one folder in a table and hands the tapped one to the enclosing picker.
 * reloadPhotos() fills m_paths, and a row number is an index into that list for the row count, the
 * cells and the selection alike, so the table has to be reloaded whenever the list changes. The
 * picker is looked up through navigationController() at the moment of a tap; under any other kind
 * of navigation controller, Cancel and row taps pick and cancel nothing.
 */
#include "platform/ui/presentation/PhotoLibraryViewController.h"

#include "platform/foundation/FileLocations.h"
#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PictureFileReader.h"
#include "platform/ui/presentation/ImagePickerController.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

const QString kPhotoCell = QStringLiteral("PhotoCell");
constexpr int kThumbnailSide = 56;

} // namespace

PhotoLibraryViewController::PhotoLibraryViewController(QObject* owner)
    : TableViewController(TableViewStyle::Plain, owner)
{
    setTitle(QStringLiteral("Photos"));
    auto* cancel = new BarButtonItem(SystemItem::Cancel, this);
    connect(cancel, &BarButtonItem::triggered, this, [this] {
        if (auto* picker = qobject_cast<ImagePickerController*>(navigationController()))
            picker->cancel();
    });
    navigationItem()->setRightBarButtonItem(cancel);
}

PhotoLibraryViewController::~PhotoLibraryViewController() = default;

void PhotoLibraryViewController::viewDidLoad()
{
    TableView* table = tableView();
    table->setBackgroundColor(Qt::white);
    table->registerCellFactory(kPhotoCell, [] { return new TableViewCell(TableViewCellStyle::Subtitle, kPhotoCell); });
    // Created before reloadPhotos() runs below, which sets its text and decides whether it shows.
    m_emptyLabel = new Label(view());
    m_emptyLabel->setNumberOfLines(0);
    m_emptyLabel->setTextAlignment(Qt::AlignHCenter);
    m_emptyLabel->setTextColor(Qt::darkGray);
    reloadPhotos();
}

void PhotoLibraryViewController::viewWillAppear(bool animated)
{
    TableViewController::viewWillAppear(animated);
    // Leaves 20 on each side, so a view 320 wide gives a label 280 wide; max() keeps the width
    // from going negative in a very narrow view.
    if (m_emptyLabel)
        m_emptyLabel->setGeometry(20, 40, std::max(0, view()->width() - 40), 80);
}

void PhotoLibraryViewController::reloadPhotos()
{
    const QString folder = FileLocations::photoLibraryDirectory();
    QStringList patterns;
    for (const QString& suffix : PictureFileReader::suffixes())
        patterns << "*." + suffix;
    // QDir::Time puts the newest first. A folder that does not exist gives an empty list, which
    // ends in the empty label and not in an error.
    const QFileInfoList files = QDir(folder).entryInfoList(patterns, QDir::Files | QDir::Readable,
                                                           QDir::Time | QDir::IgnoreCase);
    m_paths.clear();
    for (const QFileInfo& file : files)
        m_paths << file.absoluteFilePath();
    // The cache is keyed by path, so a file replaced under the same name would otherwise keep its
    // old picture.
    m_thumbnails.clear();
    if (m_emptyLabel) {
        m_emptyLabel->setText(QStringLiteral("No photos in %1").arg(QDir::toNativeSeparators(folder)));
        m_emptyLabel->setVisible(m_paths.isEmpty());
    }
    // Before the view is loaded only the lists are filled; viewDidLoad() calls this method again.
    if (isViewLoaded())
        tableView()->reloadData();
}

TableViewCell* PhotoLibraryViewController::tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& indexPath)
{
    TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kPhotoCell);
    const QString path = m_paths.value(indexPath.row);
    // Small copies of the rows in view only, each read once.
    auto found = m_thumbnails.find(path);
    // Asked for at 112 by 112 pixels, twice the side of 56. Whatever comes back is stored, even a
    // null picture, so a file that can't be read is not tried again until the next reload.
    if (found == m_thumbnails.end())
        found = m_thumbnails.insert(
            path, QPixmap::fromImage(PictureFileReader::thumbnail(path, QSize(kThumbnailSide, kThumbnailSide) * 2)));
    // A copy, so the ratio set on it leaves the cached pixmap as it is. With a ratio of 2, 112
    // pixels are drawn 56 wide.
    QPixmap thumbnail = *found;
    thumbnail.setDevicePixelRatio(2);
    cell->setImage(thumbnail);
    const QFileInfo info(path);
    cell->textLabel()->setText(info.fileName());
    cell->detailTextLabel()->setText(QLocale().formattedDataSize(info.size()));
    cell->setAccessoryType(TableViewCellAccessoryType::None);
    return cell;
}

void PhotoLibraryViewController::tableViewDidSelectRowAtIndexPath(TableView* table, const IndexPath& indexPath)
{
    table->deselectRowAtIndexPath(indexPath, true);
    if (auto* picker = qobject_cast<ImagePickerController*>(navigationController()))
        picker->pickFile(m_paths.value(indexPath.row));
}

} // namespace platform
