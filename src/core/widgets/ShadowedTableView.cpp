/*
 * Draws soft shadows over a table from a transparent widget laid on its viewport. The layer keeps
 * no positions of its own: at each paint it asks the table for three rectangles, which are worked
 * out from the rows and the current scroll offset. Scrolling and reloading therefore need only a
 * repaint, while an event filter on the viewport keeps the layer at full size and on top.
 */
#include "core/widgets/ShadowedTableView.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace {

// Paints the table's shadows over its rows; lets every touch through to them.
class ShadowLayer : public QWidget
{
public:
    explicit ShadowLayer(ShadowedTableView* table)
        : QWidget(table->viewport())
        , m_table(table)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        shade(painter, m_table->originShadowRect(), 0.5, true);
        shade(painter, m_table->topShadowRect(), 0.25, false);
        shade(painter, m_table->bottomShadowRect(), 0.5, true);
    }

private:
    // A black gradient over a rectangle, darkest at its top edge or at its bottom edge.
    static void shade(QPainter& painter, const QRect& area, qreal alpha, bool darkestAtTop)
    {
        // A row out of view yields an empty rectangle, which ends here with nothing drawn.
        if (area.isEmpty())
            return;
        // QRect::bottom() is top + height - 1, so the 1 brings the gradient to the true edge: an
        // area 20 high at y 0 runs from 0 to 20.
        QLinearGradient gradient(0, area.top(), 0, area.bottom() + 1);
        const QColor dark = QColor::fromRgbF(0, 0, 0, alpha);
        const QColor clear = QColor::fromRgbF(0, 0, 0, 0);
        gradient.setColorAt(0, darkestAtTop ? dark : clear);
        gradient.setColorAt(1, darkestAtTop ? clear : dark);
        painter.fillRect(area, gradient);
    }

    ShadowedTableView* m_table;
};

} // namespace

ShadowedTableView::ShadowedTableView(platform::TableViewStyle style, QWidget* parent)
    : platform::TableView(style, parent)
{
    m_shadows = new ShadowLayer(this);
    m_shadows->setGeometry(viewport()->rect());
    // The filter uses m_shadows, so it is installed only once the layer exists.
    viewport()->installEventFilter(this);
    connect(this, &platform::TableView::didScroll, this, &ShadowedTableView::refreshShadows);
    connect(this, &platform::TableView::reloaded, this, &ShadowedTableView::refreshShadows);
}

QRect ShadowedTableView::originShadowRect() const { return QRect(0, 0, viewport()->width(), kOriginShadowHeight); }

QRect ShadowedTableView::topShadowRect()
{
    const auto first = endRow(true);
    const QRect row = first ? visibleRowRect(*first) : QRect();
    return row.isEmpty() ? QRect() : QRect(0, row.top() - kTopShadowHeight, row.width(), kTopShadowHeight);
}

// A last row 44 high that starts at y 400 of the visible area ends at 443, so its shadow covers
// 444 to 463.
QRect ShadowedTableView::bottomShadowRect()
{
    const auto last = endRow(false);
    const QRect row = last ? visibleRowRect(*last) : QRect();
    return row.isEmpty() ? QRect() : QRect(0, row.bottom() + 1, row.width(), kBottomShadowHeight);
}

// Walks the sections from the front or the back and skips empty ones. With 0, 3 and 0 rows in
// three sections, the first row is {1, 0} and the last {1, 2}.
std::optional<platform::IndexPath> ShadowedTableView::endRow(bool first)
{
    const int sections = numberOfSections();
    for (int i = 0; i < sections; ++i) {
        const int section = first ? i : sections - 1 - i;
        const int rows = numberOfRowsInSection(section);
        if (rows > 0)
            return platform::IndexPath {section, first ? 0 : rows - 1};
    }
    return std::nullopt;
}

QRect ShadowedTableView::visibleRowRect(const platform::IndexPath& path)
{
    // Takes the row from content to viewport coordinates: a row at y 100 with the table scrolled
    // by 60 lies at 40. A row partly in view is returned whole, so the shadows start from its real
    // edges.
    const QRect row = rectForRowAtIndexPath(path).translated(0, -contentOffset().y());
    return row.intersects(viewport()->rect()) ? row : QRect();
}

void ShadowedTableView::refreshShadows()
{
    m_shadows->raise();
    m_shadows->update();
}

bool ShadowedTableView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == viewport()) {
        if (event->type() == QEvent::ChildAdded)
            m_shadows->raise(); // rows put into the table later stay below the shadows
        else if (event->type() == QEvent::Resize)
            m_shadows->setGeometry(viewport()->rect());
    }
    return platform::TableView::eventFilter(watched, event);
}
