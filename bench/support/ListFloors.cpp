/*
 * Draws the same plain list in two ways, so that a list under test has something to be compared
 * with. One way paints the visible rows straight through a painter and keeps nothing between
 * calls. The other builds a model and a QListView once, then moves the view by setting its
 * vertical scroll bar, whose value serves as the pixel offset throughout.
 */
#include "support/ListFloors.h"

#include <QCoreApplication>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>

#include <algorithm>

namespace tolvane::bench {

void paintRowsDirectly(QPainter& painter, QSize size, int offset, const QList<ListFloorRow>& rows,
                       const ListFloorLook& look)
{
    painter.fillRect(QRect(QPoint(0, 0), size), look.rowColor);
    // Only rows that touch the view are painted. With offset 100, height 110 and rows of 55, first
    // is 100 / 55 = 1 and last is 209 / 55 = 3; the -1 leaves out a row that would begin exactly
    // at the lower edge.
    const int first = std::max(0, offset / look.rowHeight);
    const int last = std::min(int(rows.size()) - 1, (offset + size.height() - 1) / look.rowHeight);
    const int width = size.width();
    for (int i = first; i <= last; ++i) {
        const ListFloorRow& row = rows[i];
        const QRect r(0, i * look.rowHeight - offset, width, look.rowHeight);
        painter.fillRect(r, look.rowColor);
        int x = 15;
        if (!row.icon.isNull()) {
            const QSize s = row.icon.deviceIndependentSize().toSize();
            painter.drawPixmap(QRect(QPoint(x, r.top() + (r.height() - s.height()) / 2), s), row.icon);
            x += s.width() + 15;
        }
        const QRect text(x, r.top(), width - x - 15 - look.accessory, r.height());
        painter.setPen(look.textColor);
        painter.setFont(look.font);
        if (row.detail.isEmpty()) {
            const int flags = Qt::AlignLeft | Qt::AlignVCenter | (look.wrap ? Qt::TextWordWrap : 0);
            painter.drawText(text, flags, look.wrap ? row.text
                                                    : painter.fontMetrics().elidedText(row.text, Qt::ElideRight,
                                                                                       text.width()));
        } else {
            const int th = painter.fontMetrics().lineSpacing();
            const int dh = QFontMetrics(look.detailFont).lineSpacing();
            const int top = r.top() + (r.height() - th - dh - 2) / 2;
            painter.drawText(QRect(text.left(), top, text.width(), th), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(row.text, Qt::ElideRight, text.width()));
            painter.setFont(look.detailFont);
            // The painter's metrics now follow the detail font set just above, so the text is cut
            // to its real width.
            painter.drawText(QRect(text.left(), top + th + 2, text.width(), dh), Qt::AlignLeft | Qt::AlignVCenter,
                             painter.fontMetrics().elidedText(row.detail, Qt::ElideRight, text.width()));
        }
        painter.fillRect(QRect(15, r.bottom(), width - 15, 1), look.separatorColor);
    }
}

ListViewFloor::ListViewFloor(const QList<ListFloorRow>& rows, const ListFloorLook& look, QSize size, bool shown)
    : model(std::make_unique<QStandardItemModel>())
    , view(std::make_unique<QListView>())
{
    QSize icon;
    for (const ListFloorRow& row : rows) {
        auto* item = new QStandardItem(row.detail.isEmpty() ? row.text : row.text + QLatin1Char('\n') + row.detail);
        if (!row.icon.isNull()) {
            item->setIcon(QIcon(row.icon));
            icon = row.icon.deviceIndependentSize().toSize();
        }
        item->setSizeHint(QSize(size.width(), look.rowHeight));
        item->setEditable(false);
        model->appendRow(item);
    }
    // The view does not own the model; it is declared after it in the struct and so is destroyed
    // first.
    view->setModel(model.get());
    view->setFont(look.font);
    view->setUniformItemSizes(true);
    view->setWordWrap(look.wrap);
    view->setTextElideMode(Qt::ElideRight);
    // Makes a scroll bar value a pixel offset instead of an item index, as setOffset and
    // scrollThrough need.
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setFrameShape(QFrame::NoFrame);
    if (icon.isValid())
        view->setIconSize(icon);
    view->resize(size);
    if (shown)
        view->show();
    QCoreApplication::processEvents(); // the view lays its items out once
}

// Defined here, where the Qt types behind the two unique_ptr members are complete.
ListViewFloor::~ListViewFloor() = default;

void ListViewFloor::setOffset(int y) { view->verticalScrollBar()->setValue(y); }

int ListViewFloor::offset() const { return view->verticalScrollBar()->value(); }

int ListViewFloor::maximum() const { return view->verticalScrollBar()->maximum(); }

// The step must be above zero. With a maximum of 100 and a step of 44 it stops at 0, 44 and 88 and
// returns 3; the last 12 pixels are not visited.
int ListViewFloor::scrollThrough(int step)
{
    const int end = maximum();
    int steps = 0;
    setOffset(0);
    for (int y = 0; y <= end; y += step) {
        setOffset(y);
        ++steps;
    }
    return steps;
}

} // namespace tolvane::bench
