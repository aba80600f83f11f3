#pragma once

#include "platform/ui/table/TableViewController.h"

#include <QHash>
#include <QPixmap>
#include <QStringList>

namespace platform {

class Label;

// The photo picker's library: the pictures of the photo library folder, newest first, each row
// a small copy and the file's name. A tap picks the row's file (ImagePickerController::pickFile);
// Cancel ends the picker.
class PhotoLibraryViewController : public TableViewController
{
    Q_OBJECT
public:
    explicit PhotoLibraryViewController(QObject* owner = nullptr);
    ~PhotoLibraryViewController() override;

    // The files listed, as full paths.
    QStringList photoPaths() const { return m_paths; }
    // Reads the folder again.
    void reloadPhotos();

    int tableViewNumberOfRowsInSection(TableView*, int) override { return int(m_paths.size()); }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
    int tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 64; }
    void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    QStringList m_paths;
    QHash<QString, QPixmap> m_thumbnails;
    Label* m_emptyLabel = nullptr;
};

} // namespace platform
