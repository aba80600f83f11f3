#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

class QListView;
class QPainter;
class QStandardItemModel;

namespace tolvane::bench {

// The floors that a list of the program's own is measured against, in the same run: its rows'
// pictures and texts painted straight onto a picture (no widgets), and a QListView of the same
// rows.
struct ListFloorRow
{
    QPixmap icon;   // none: no picture
    QString text;
    QString detail; // none: one text
};

struct ListFloorLook
{
    int rowHeight = 44;
    QFont font;
    QFont detailFont;
    QColor textColor = Qt::black;
    QColor rowColor = Qt::white;
    QColor separatorColor = QColor(200, 199, 204);
    bool wrap = false;   // the text wraps onto the lines the row holds
    int accessory = 0;   // the width kept free at the right (a chevron)
};

// Paints the rows in view at a content offset: each row's background, picture, text (wrapped or
// cut with "…"), detail and separator, measuring every text anew as a plain paint would.
void paintRowsDirectly(QPainter& painter, QSize size, int offset, const QList<ListFloorRow>& rows,
                       const ListFloorLook& look);

// A QListView of the same rows at the same size: pictures, wrapped texts, uniform rows. Shown, a
// step moves its pixels as any view on screen does; not shown, a step only changes its offset.
struct ListViewFloor
{
    ListViewFloor(const QList<ListFloorRow>& rows, const ListFloorLook& look, QSize size, bool shown = true);
    ~ListViewFloor();
    void setOffset(int y);
    int offset() const;
    int maximum() const;
    // From the first row to the last in steps of a distance, as a steady drag does; the steps taken.
    int scrollThrough(int step);

    std::unique_ptr<QStandardItemModel> model;
    std::unique_ptr<QListView> view;
};

} // namespace tolvane::bench
