#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"
#include "platform/ui/table/TableViewRowModel.h"
#include "platform/ui/table/TableViewTypes.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>

#include <functional>
#include <optional>

namespace platform {

class TableViewCell;
class TableViewHeaderFooterView;

// A list of rows in sections, plain or grouped. It shows only what is in view: row heights are
// asked once per reload and kept, the rows that reach into the visible area get cells from the data
// source, and a cell whose row scrolls away goes back into a pool by its reuse identifier for the
// next row (dequeueReusableCellWithIdentifier). So a table of thousands of rows has about one
// screenful of cell widgets.
//
// Geometry is in content coordinates: y from the top of the table header view; contentOffset() is
// the content point at the table's top left. The cells sit in one content widget that scrolls.
//
// The user's actions are plain methods (tapRow, swipeDelete, moveRow ...) that the mouse handlers
// call as well: a click selects, a vertical drag or the wheel scrolls, a drag to the left reveals
// the delete button, a drag at the reorder control moves the row.
class TableView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int automaticDimension = -1;

    explicit TableView(TableViewStyle style = TableViewStyle::Plain, QWidget* parent = nullptr);
    ~TableView() override;

    TableViewStyle style() const { return m_style; }
    TableViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(TableViewDelegate* delegate);

    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);
    // The standard height of a header or footer with a title (automaticDimension: the style's own).
    int sectionHeaderHeight() const;
    void setSectionHeaderHeight(int height);
    int sectionFooterHeight() const;
    void setSectionFooterHeight(int height);
    TableViewCellSeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(TableViewCellSeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    int separatorInset() const { return m_separatorInset; }
    void setSeparatorInset(int left);
    QBrush backgroundBrush() const { return m_background; }
    void setBackgroundBrush(const QBrush& brush); // a colour or a pattern picture
    void setBackgroundColor(const QColor& color) { setBackgroundBrush(color); }

    // Views above the first section and below the last; the table owns them (a replaced one is
    // deleted unless taken back first). Their height is their own (set, else their size hint).
    QWidget* tableHeaderView() const { return m_tableHeader; }
    void setTableHeaderView(QWidget* view);
    QWidget* takeTableHeaderView();
    QWidget* tableFooterView() const { return m_tableFooter; }
    void setTableFooterView(QWidget* view);

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows) { m_allowsSelection = allows; }
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows) { m_allowsMultipleSelection = allows; }

    // Data. Updates between beginUpdates() and endUpdates() are applied together; deletes and
    // reloads name rows as they were before, inserts as they will be. An update that does not
    // match the data source's counts afterwards is reported on the console and the table reloads.
    void reloadData();
    void beginUpdates();
    void endUpdates();
    void insertRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation animation);
    void deleteRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation animation);
    void reloadRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation animation);
    void moveRowAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to);
    void insertSections(const QList<int>& sections, TableViewRowAnimation animation);
    void deleteSections(const QList<int>& sections, TableViewRowAnimation animation);
    void reloadSections(const QList<int>& sections, TableViewRowAnimation animation);
    int numberOfSections();
    int numberOfRowsInSection(int section);

    // Cells.
    TableViewCell* dequeueReusableCellWithIdentifier(const QString& identifier);
    // With a registered maker, dequeueing an identifier always yields a cell.
    void registerCellFactory(const QString& identifier, std::function<TableViewCell*()> make);
    template <typename Cell>
    void registerCellClass(const QString& identifier)
    {
        registerCellFactory(identifier, [identifier] { return new Cell(TableViewCellStyle::Default, identifier); });
    }
    // The cell of a row in view, else none.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& path);
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The row whose cell holds a widget (a button in a cell), else none.
    std::optional<IndexPath> indexPathForWidget(const QWidget* widget) const;
    std::optional<IndexPath> indexPathForRowAtPoint(QPoint contentPoint);
    QList<TableViewCell*> visibleCells();
    QList<IndexPath> indexPathsForVisibleRows();
    // The header or footer view of a section in view (the delegate's view, else none).
    QWidget* headerViewForSection(int section);
    QWidget* footerViewForSection(int section);

    // Geometry.
    QRect rectForRowAtIndexPath(const IndexPath& path);
    QRect rectForSection(int section);
    QRect rectForHeaderInSection(int section);
    QRect rectForFooterInSection(int section);
    // A content rectangle in the table's own widget coordinates.
    QRect mapFromContent(const QRect& contentRect) const;
    QPoint contentOffset() const;
    void setContentOffset(QPoint offset, bool animated = false);
    QSize contentSize();
    void scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated);
    // The whole content in one picture, opaque, at scale pixels a point: the table is made as tall
    // as its content (and extraHeight below it) so that every row is laid out at once, drawn, and
    // put back as it was (size, scroll position, the cells in view). A null image when there is
    // nothing to draw or the picture would be larger than a picture may be (kMaxRenderBytes).
    QImage renderWholeContent(qreal scale, int extraHeight = 0);
    static constexpr qint64 kMaxRenderBytes = qint64(256) * 1024 * 1024;

    // Selection by the program (no delegate calls).
    std::optional<IndexPath> indexPathForSelectedRow() const;
    QList<IndexPath> indexPathsForSelectedRows() const;
    void selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position);
    void deselectRowAtIndexPath(const IndexPath& path, bool animated);

    bool isEditing() const { return m_editing; }
    void setEditing(bool editing, bool animated = false);

    // The user's actions. A row out of view is scrolled into view first, as the user would.
    bool tapRow(const IndexPath& path);
    // The detail button, or the button of a custom accessory view (a switch toggles).
    bool tapAccessory(const IndexPath& path);
    // A swipe to the left: reveals the row's delete button (rows that can be deleted, not editing).
    bool swipeRow(const IndexPath& path);
    bool tapDeleteConfirmation();
    bool swipeDelete(const IndexPath& path); // the swipe, then the delete button
    // Editing state: the delete control reveals the delete button; the insert control commits.
    bool tapDeleteControl(const IndexPath& path);
    bool tapInsertControl(const IndexPath& path);
    // A drag by the reorder control from a row to a place; the delegate may redirect it. Where the
    // row landed, or none when it could not be moved.
    std::optional<IndexPath> moveRow(const IndexPath& from, const IndexPath& to);
    // A drag of the content by a distance (positive: towards later rows).
    void scrollBy(int dy);

    // Reading what is shown.
    QStringList textsOfRow(const IndexPath& path);
    TableViewCellAccessoryType accessoryTypeOfRow(const IndexPath& path);
    QStringList visibleRowTexts(); // the first text of each row in view, top to bottom
    std::optional<IndexPath> deleteConfirmationRow() const;
    QString deleteConfirmationTitle() const;
    QString headerTitleForSection(int section);
    QString footerTitleForSection(int section);

    // For accessibility: what the table shows, in reading order (table header, each section's
    // header, rows and footer, table footer, then anything laid over the table).
    QList<QWidget*> itemsInReadingOrder();
    // Editing actions of a row for assistive tools: delete, insert, move up, move down.
    bool canDeleteRow(const IndexPath& path);
    bool commitDelete(const IndexPath& path);
    bool canMoveRow(const IndexPath& path);
    bool canInsertRow(const IndexPath& path);

signals:
    void didScroll();
    // After reloadData() and after each batch of updates.
    void reloaded();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    friend class TableViewCell;

    struct Drag
    {
        bool active = false;
        bool byPointer = false;
        qint64 row = 0;
        IndexPath source;
        IndexPath target;
        int grabOffset = 0;
        int pointerY = 0;
    };
    enum class Gesture { None, Pending, Scroll, Swiped, Reorder, Consumed };
    struct Press
    {
        Gesture gesture = Gesture::None;
        QPoint start;
        QPoint last;
        qint64 row = 0;
    };

    void ensureLoaded();
    void queryRows(int section);
    void querySection(int section);
    void queryAll();
    void applyUpdates();
    void record(const std::function<void(TableViewRowModel::Batch&)>& change);
    void layoutRows();
    void updateScrollRange();
    void placeContent(int y0, int w, int h);
    QRect cellRectInViewport(const TableViewCell* cell) const;
    void resizeNow(QSize size);
    TableViewCell* obtainCell(const IndexPath& path, qint64 id);
    void configure(TableViewCell* cell, const IndexPath& path);
    void reconfigureVisible();
    void recycle(TableViewCell* cell);
    void recycleAll();
    void hideRecycled();
    TableViewHeaderFooterView* obtainSupplementary(int section, bool header);
    void recycleSupplementary(TableViewHeaderFooterView* view);
    TableViewCell* placeholderCell();
    IndexPath dataSourcePath(const IndexPath& shown) const;
    TableViewCellEditingStyle editingStyleOf(const IndexPath& path);
    bool canEdit(const IndexPath& path);
    bool selectionAllowed() const;
    void revealRow(const IndexPath& path);
    void showDeleteConfirmation(const IndexPath& path, bool bySwipe, bool animated);
    void hideDeleteConfirmation(bool animated);
    void deselectAllExcept(qint64 keep, bool tellDelegate);
    void beginDrag(const IndexPath& path, bool byPointer, int pointerY);
    void proposeDrag(const IndexPath& proposed);
    IndexPath proposedPlaceAt(int contentY) const;
    std::optional<IndexPath> endDrag(bool commit);
    IndexPath clampToPlaces(const IndexPath& path) const;
    bool isPlace(const IndexPath& path) const;
    void setEditingProgress(double progress);
    void accessoryButtonTapped(TableViewCell* cell);
    void editingControlTapped(TableViewCell* cell);
    void showScrollIndicator();
    int keyboardOverlap() const;
    void notifyAccessibility();

    TableViewStyle m_style;
    WeakDelegate<TableViewDataSource> m_dataSource;
    WeakDelegate<TableViewDelegate> m_delegate;
    TableViewRowModel m_model;
    bool m_needsReload = true;
    int m_updateDepth = 0;
    TableViewRowModel::Batch m_batch;

    int m_rowHeight = 44;
    int m_sectionHeaderHeight = automaticDimension;
    int m_sectionFooterHeight = automaticDimension;
    TableViewCellSeparatorStyle m_separatorStyle = TableViewCellSeparatorStyle::SingleLine;
    QColor m_separatorColor;
    int m_separatorInset = 15;
    QBrush m_background;
    QPointer<QWidget> m_tableHeader;
    QPointer<QWidget> m_tableFooter;
    bool m_allowsSelection = true;
    bool m_allowsSelectionDuringEditing = false;
    bool m_allowsMultipleSelection = false;

    // Rows in view by row id, and the section views in view by section id: a screenful each,
    // walked at every scroll step, where an ordered map costs less than a hash's buckets.
    QMap<qint64, QPointer<TableViewCell>> m_cells;
    QHash<QString, QList<QPointer<TableViewCell>>> m_pool;
    QHash<QString, std::function<TableViewCell*()>> m_factories;
    QList<QPointer<TableViewCell>> m_recycled; // gone from their rows in this layout pass, not yet hidden
    int m_mostCellsShown = 8;
    QMap<qint64, QPointer<TableViewHeaderFooterView>> m_headers;
    QMap<qint64, QPointer<TableViewHeaderFooterView>> m_footers;
    QList<QPointer<TableViewHeaderFooterView>> m_supplementaryPool;
    QList<qint64> m_selected;
    qint64 m_confirmRow = 0;
    bool m_confirmBySwipe = false;
    QString m_confirmTitle;
    TableViewRowAnimation m_leaveAnimation = TableViewRowAnimation::Automatic;

    bool m_editing = false;
    double m_editingProgress = 0;
    Animation m_editingAnimation;
    Animation m_scrollAnimation;
    Animation m_updateAnimation;
    Drag m_drag;
    Press m_press;
    bool m_inLayout = false;
    bool m_layoutAgain = false;
    bool m_updatesPending = false;
    QWidget* m_content = nullptr; // holds the cells; its top is content point m_contentBase
    int m_contentBase = 0;
    QWidget* m_indicator = nullptr;
    QRect m_keyboardFrame;
    QMetaObject::Connection m_keyboardConnection;
};

} // namespace platform
