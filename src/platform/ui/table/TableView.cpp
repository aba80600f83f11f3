/*
 * Shows sections of rows as a scrolling list, with cells only for the rows in view. The data
 * source's counts and the delegate's heights go into m_model, which turns them into positions;
 * layoutRows compares the visible range with m_cells, recycles what left and asks for what came.
 * Cells, selection and the delete button are tied to row ids rather than index paths, so they stay
 * with their rows through inserts, deletes and moves. Changes are gathered in m_batch, checked
 * against the data source and animated, and a reload is the fallback. Callbacks may change the
 * table again, so layout and reload put off nested requests.
 */
#include "platform/ui/table/TableView.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/presentation/Keyboard.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewHeaderFooterView.h"
#include "platform/ui/table/TableViewOwnedView.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVarLengthArray>
#include <QtMath>

#include <algorithm>
#include <climits>

namespace platform {
namespace {

// Room above the first section of a grouped table when it has neither a header title nor a height
// from the delegate.
constexpr int kGroupedFirstHeader = 35;
constexpr int kGroupedSpacing = 17; // below a grouped section and above the next: twice that between
// Upper limit for one row, header or footer; kContentSlack counts on it.
constexpr int kMaxHeight = 100000;
// How far the pointer must go before a press is no longer a tap: over 8 pixels, mainly vertical,
// scrolls, and over 16 to the left swipes.
constexpr int kScrollThreshold = 8;
constexpr int kSwipeThreshold = 16;
// During a reorder by the pointer, this close to the upper or lower edge the table scrolls by a
// third of this, 10 pixels, with each mouse move.
constexpr int kAutoScrollEdge = 30;
constexpr int kIndicatorMSecs = 700;
constexpr int kMoveMSecs = 300;
// The cells sit in one content widget that a scroll moves as a whole. It spans this much of the
// content around the visible part (rows in view may reach a whole row height beyond it) and is
// placed anew only when the visible part comes near its ends.
constexpr int kContentSpan = 1 << 22;
// The distance to an end of the content widget at which it is placed anew: 200000 pixels, twice
// the tallest row, so a row that begins in view still fits.
constexpr int kContentSlack = 2 * kMaxHeight;

const QString& placeholderIdentifier()
{
    static const QString id = QStringLiteral("platform.TableView.placeholder");
    return id;
}

// A view that was given a size keeps its height, one that never was is asked for its size hint,
// and no view takes no room.
int heightOf(const QWidget* view)
{
    if (!view)
        return 0;
    return view->testAttribute(Qt::WA_Resized) ? view->height() : view->sizeHint().height();
}

int clampHeight(int h) { return std::clamp(h, 0, kMaxHeight); }

// The ids of the rows or sections in view, a few dozen at most: looked through rather than hashed.
using SmallIdSet = QVarLengthArray<qint64, 64>;

// Most views stay where they are in the content while it scrolls; setting the same geometry again
// still costs Qt's region bookkeeping. (A view never placed is placed, so that it counts as sized.)
void place(QWidget* view, const QRect& geometry)
{
    if (view->geometry() != geometry || !view->testAttribute(Qt::WA_Resized))
        view->setGeometry(geometry);
}

// The thin bar at the right edge that tells where the view is while it scrolls; it goes a moment
// after the last scroll. The widget is the whole strip and the bar is painted in it: a scroll step
// repaints two short pieces of the strip instead of moving a widget.
class ScrollIndicator : public QWidget
{
public:
    explicit ScrollIndicator(QWidget* parent)
        : QWidget(parent)
    {
        // Presses on the strip go to the table below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // The pending timer calls back into this object, so it goes with it.
    ~ScrollIndicator() override { Scheduler::main().cancel(m_timer); }

    void setBar(int y, int length)
    {
        if (y == m_barY && length == m_barLength)
            return;
        // Both the old and the new place need painting, so update is called before and after the
        // change.
        update(barRect());
        m_barY = y;
        m_barLength = length;
        update(barRect());
    }

    // Shown until msecs from now. A scroll step only moves the time on: the one timer, when it
    // comes early, waits for the rest.
    void showFor(qint64 msecs)
    {
        show();
        raise();
        // With 700 ms asked for at time 0 and again at 500, the hiding time moves to 1200; the
        // timer fires at 700, finds 500 left and is armed for those.
        m_hideAt = Clock::current().nowMSecs() + msecs;
        if (!Scheduler::main().isPending(m_timer))
            arm(msecs);
    }

private:
    void arm(qint64 msecs)
    {
        m_timer = Scheduler::main().after(msecs, this, [this] {
            const qint64 left = m_hideAt - Clock::current().nowMSecs();
            if (left > 0)
                arm(left);
            else
                hide();
        });
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 90));
        p.drawRoundedRect(QRectF(barRect()), width() / 2.0, width() / 2.0);
    }

private:
    QRect barRect() const { return QRect(0, m_barY, width(), m_barLength); }

    int m_barY = 0;
    int m_barLength = 0;
    Scheduler::TimerId m_timer = 0;
    qint64 m_hideAt = 0;
};

} // namespace

TableView::TableView(TableViewStyle style, QWidget* parent)
    : QAbstractScrollArea(parent)
    , m_style(style)
    , m_background(style == TableViewStyle::Grouped ? QColor(239, 239, 244) : QColor(Qt::white))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bars are never seen, but the vertical one still holds the scroll offset and its range.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(20);
    // Cells live in this widget, while headers, footers and the indicator are children of the
    // viewport above it, so that they can keep their place while the content moves.
    m_content = new QWidget(viewport());
    m_content->setObjectName(QStringLiteral("platform.TableView.content"));
    m_indicator = new ScrollIndicator(viewport());
    // Rows under the on-screen keyboard can be scrolled up above it.
    if (Window* window = Window::main()) {
        m_keyboardFrame = window->keyboard().visibleFrame();
        // The connection is kept because the destructor has to cut it before the animations and
        // child widgets go.
        m_keyboardConnection = connect(&window->keyboard(), &Keyboard::frameChanged, this, [this](QRect frame) {
            m_keyboardFrame = frame;
            // Later, not now: the keyboard may go because a screen is being deleted, whose data
            // source must not be asked any more.
            QMetaObject::invokeMethod(this, [this] { updateScrollRange(); }, Qt::QueuedConnection);
        });
    }
}

// Height of the part of the viewport that the keyboard covers, compared in the window's
// coordinates. A viewport from y 64 to 480 under a keyboard from 264 to 480 gives 216. It is 0 for
// a table that is not visible or not inside the main window.
int TableView::keyboardOverlap() const
{
    Window* window = Window::main();
    if (m_keyboardFrame.isEmpty() || !window || !isVisible() || !window->view()->isAncestorOf(viewport()))
        return 0;
    const QRect mine(viewport()->mapTo(window->view(), QPoint(0, 0)), viewport()->size());
    return mine.intersected(m_keyboardFrame).height();
}

TableView::~TableView()
{
    // Widgets inside still change the focus on their way out, and with it the keyboard.
    disconnect(m_keyboardConnection);
    // The callbacks of the animations use this table, so they are ended while its members still
    // exist.
    m_editingAnimation.finish();
    m_scrollAnimation.finish();
    m_updateAnimation.finish();
}

// The new data source is not asked anything here: the flag makes the next layout or the next
// reading method reload.
void TableView::setDataSource(TableViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    m_needsReload = true;
}

void TableView::setDelegate(TableViewDelegate* delegate)
{
    m_delegate = delegate;
    m_needsReload = true;
}

void TableView::setRowHeight(int height)
{
    m_rowHeight = clampHeight(height);
    m_needsReload = true;
}

// A nominal height for the automatic case, measured with a one-letter title at width 320. The
// layout does not use it: querySection measures the real title at the real width.
int TableView::sectionHeaderHeight() const
{
    if (m_sectionHeaderHeight >= 0)
        return m_sectionHeaderHeight;
    return TableViewHeaderFooterView::titleHeight(TableViewHeaderFooterView::Kind::Header, m_style,
                                                  QStringLiteral("A"), 320);
}

void TableView::setSectionHeaderHeight(int height)
{
    // Every negative height means automatic and is stored as the one constant.
    m_sectionHeaderHeight = height < 0 ? automaticDimension : clampHeight(height);
    m_needsReload = true;
}

int TableView::sectionFooterHeight() const
{
    if (m_sectionFooterHeight >= 0)
        return m_sectionFooterHeight;
    return TableViewHeaderFooterView::titleHeight(TableViewHeaderFooterView::Kind::Footer, m_style,
                                                  QStringLiteral("A"), 320);
}

void TableView::setSectionFooterHeight(int height)
{
    m_sectionFooterHeight = height < 0 ? automaticDimension : clampHeight(height);
    m_needsReload = true;
}

void TableView::setSeparatorStyle(TableViewCellSeparatorStyle style)
{
    m_separatorStyle = style;
    // Separators are pushed into the cells by configure, so the cells now shown need it again;
    // cells obtained later get the new style on their way in.
    reconfigureVisible();
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    // Goes through the style setter for its refresh of the visible cells.
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setSeparatorInset(int left)
{
    m_separatorInset = std::max(0, left);
    setSeparatorStyle(m_separatorStyle);
}

void TableView::setBackgroundBrush(const QBrush& brush)
{
    m_background = brush;
    viewport()->update();
}

void TableView::setTableHeaderView(QWidget* view)
{
    if (!replaceOwnedView(m_tableHeader, view, m_content))
        return;
    // The height is read here and again by queryAll; a view resized in between keeps its old room
    // until a reload or an update.
    m_model.setTableHeaderHeight(heightOf(view));
    m_model.relayout();
    layoutRows();
}

QWidget* TableView::takeTableHeaderView()
{
    QWidget* view = m_tableHeader;
    // Forgotten before the layout runs, so that the layout does not place a view that now belongs
    // to the caller. Without a parent, the caller must delete it.
    m_tableHeader = nullptr;
    if (view) {
        view->hide();
        view->setParent(nullptr);
    }
    m_model.setTableHeaderHeight(0);
    m_model.relayout();
    layoutRows();
    return view;
}

void TableView::setTableFooterView(QWidget* view)
{
    if (!replaceOwnedView(m_tableFooter, view, m_content))
        return;
    m_model.setTableFooterHeight(heightOf(view));
    m_model.relayout();
    layoutRows();
}

// ---- data ----

void TableView::ensureLoaded()
{
    // Reading methods call this first, so several setters in a row cost one reload, made when an
    // answer is needed.
    if (m_needsReload)
        reloadData();
}

// Throws away the cells, the selection, a drag and unapplied changes, then reads counts, titles
// and heights from scratch. Only the layout at the end asks for cells, and only for the rows in
// view.
void TableView::reloadData()
{
    if (m_inLayout) {
        // Asked from inside a cell's making: done once the layout pass has ended.
        m_needsReload = true;
        m_layoutAgain = true;
        return;
    }
    // Cleared before the data source is asked: should it call a reading method of the table, no
    // second reload starts inside this one.
    m_needsReload = false;
    m_updateAnimation.finish();
    // The drag is dropped without telling the data source of a move. If the button is still down,
    // Consumed makes the rest of that gesture do nothing.
    m_drag = {};
    if (m_press.gesture == Gesture::Reorder)
        m_press.gesture = Gesture::Consumed;
    m_confirmRow = 0;
    // The counts read below already hold these changes; applying them later would count them
    // twice.
    m_batch = {};
    m_updatesPending = false;
    // Before the model is reset, because the cells are stored under the ids of the old rows.
    recycleAll();
    QVector<int> counts;
    if (TableViewDataSource* ds = dataSource()) {
        const int sections = ds->numberOfSectionsInTableView(this);
        if (sections < 0)
            ConsoleLog::log(QStringLiteral("TableView: the data source gave %1 sections; none are shown.").arg(sections));
        for (int s = 0; s < sections; ++s) {
            const int rows = ds->tableViewNumberOfRowsInSection(this, s);
            if (rows < 0)
                ConsoleLog::log(QStringLiteral("TableView: the data source gave %1 rows for section %2; none are shown.")
                                    .arg(rows)
                                    .arg(s));
            // A negative count would spoil the model; the section stays, without rows.
            counts << std::max(0, rows);
        }
    }
    m_model.reset(counts);
    queryAll();
    m_selected.clear();
    layoutRows();
    notifyAccessibility();
    // Sent when rows and cells are in place, so that a listener can read the table.
    emit reloaded();
}

// Asks for the height of each row of the section, in view or not, since a row's position is the
// sum of what lies above it. A negative answer means the table's row height; others are kept
// within 0 to kMaxHeight.
void TableView::queryRows(int section)
{
    TableViewDelegate* d = delegate();
    TableViewRowModel::Section& s = m_model.section(section);
    for (int r = 0; r < s.heights.size(); ++r) {
        const int h = d ? d->tableViewHeightForRowAtIndexPath(this, IndexPath {section, r}) : automaticDimension;
        s.heights[r] = h < 0 ? m_rowHeight : clampHeight(h);
    }
}

// Settles a section's titles and the heights of its header and footer. The delegate's height comes
// first, 0 included; then, if there is a title, the height set on the table or else the measured
// title; without a title, only the spacing of a grouped table.
void TableView::querySection(int section)
{
    TableViewDataSource* ds = dataSource();
    TableViewDelegate* d = delegate();
    TableViewRowModel::Section& s = m_model.section(section);
    s.headerTitle = ds ? ds->tableViewTitleForHeaderInSection(this, section) : QString();
    s.footerTitle = ds ? ds->tableViewTitleForFooterInSection(this, section) : QString();
    // Titles are measured at the present width, which is why resizeEvent calls this again when the
    // width changes.
    const int width = viewport()->width();
    const bool grouped = m_style == TableViewStyle::Grouped;
    int header = d ? d->tableViewHeightForHeaderInSection(this, section) : automaticDimension;
    // Untitled, a grouped table gives 35 above section 0 and 17 above the others; with the 17 of
    // the footer before it, two sections stand 34 apart. An untitled plain section gets 0, and
    // then layoutRows never asks for its header view.
    if (header < 0) {
        if (!s.headerTitle.isEmpty())
            header = m_sectionHeaderHeight >= 0
                ? m_sectionHeaderHeight
                : TableViewHeaderFooterView::titleHeight(TableViewHeaderFooterView::Kind::Header, m_style,
                                                         s.headerTitle, width);
        else
            header = grouped ? (section == 0 ? kGroupedFirstHeader : kGroupedSpacing) : 0;
    }
    int footer = d ? d->tableViewHeightForFooterInSection(this, section) : automaticDimension;
    if (footer < 0) {
        if (!s.footerTitle.isEmpty())
            footer = m_sectionFooterHeight >= 0
                ? m_sectionFooterHeight
                : TableViewHeaderFooterView::titleHeight(TableViewHeaderFooterView::Kind::Footer, m_style,
                                                         s.footerTitle, width);
        else
            footer = grouped ? kGroupedSpacing : 0;
    }
    s.header = clampHeight(header);
    s.footer = clampHeight(footer);
}

void TableView::queryAll()
{
    for (int s = 0; s < m_model.sectionCount(); ++s) {
        querySection(s);
        queryRows(s);
    }
    m_model.setTableHeaderHeight(heightOf(m_tableHeader));
    m_model.setTableFooterHeight(heightOf(m_tableFooter));
    // Positions are added up from the heights, so this comes after all of them are known.
    m_model.relayout();
}

// Pairs may be nested: only the endUpdates that brings the depth back to 0 applies what was
// gathered.
void TableView::beginUpdates() { ++m_updateDepth; }

void TableView::endUpdates()
{
    // An unpaired call is ignored, so the depth cannot become negative and hold back later
    // updates.
    if (m_updateDepth == 0) {
        ConsoleLog::log(QStringLiteral("TableView: endUpdates without beginUpdates."));
        return;
    }
    if (--m_updateDepth == 0)
        applyUpdates();
}

// The way in for each kind of change. Outside a beginUpdates pair the change is a batch of its own
// and is applied at once, so the data source must already have it.
void TableView::record(const std::function<void(TableViewRowModel::Batch&)>& change)
{
    change(m_batch);
    if (m_updateDepth == 0)
        applyUpdates();
}

void TableView::insertRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation)
{
    // The animation argument is not used for insertions: rows that arrive fade in.
    record([&](TableViewRowModel::Batch& b) { b.insertedRows << paths; });
}

void TableView::deleteRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation animation)
{
    // One value for the whole batch: with several deletions the last one's animation holds for
    // every row that leaves.
    m_leaveAnimation = animation;
    record([&](TableViewRowModel::Batch& b) { b.deletedRows << paths; });
}

void TableView::reloadRowsAtIndexPaths(const QList<IndexPath>& paths, TableViewRowAnimation)
{
    record([&](TableViewRowModel::Batch& b) { b.reloadedRows << paths; });
}

void TableView::moveRowAtIndexPathToIndexPath(const IndexPath& from, const IndexPath& to)
{
    record([&](TableViewRowModel::Batch& b) { b.movedRows << std::make_pair(from, to); });
}

void TableView::insertSections(const QList<int>& sections, TableViewRowAnimation)
{
    record([&](TableViewRowModel::Batch& b) { b.insertedSections << sections; });
}

void TableView::deleteSections(const QList<int>& sections, TableViewRowAnimation animation)
{
    m_leaveAnimation = animation;
    record([&](TableViewRowModel::Batch& b) { b.deletedSections << sections; });
}

void TableView::reloadSections(const QList<int>& sections, TableViewRowAnimation)
{
    record([&](TableViewRowModel::Batch& b) { b.reloadedSections << sections; });
}

// Brings the model in step with a data source that has already changed. Old cell positions are
// noted, the batch is applied and checked against the counts, the rows are laid out at their final
// places, and an animation then leads the cells there from the old ones.
void TableView::applyUpdates()
{
    if (m_inLayout) {
        // Asked from inside a cell's making: the table reloads once the layout pass has ended.
        m_updatesPending = true;
        return;
    }
    // Taken out first, so that changes recorded while callbacks run gather in a fresh batch.
    const TableViewRowModel::Batch batch = std::exchange(m_batch, {});
    // A reload reads the new state as a whole, so the single changes no longer matter.
    if (m_needsReload) {
        reloadData();
        return;
    }
    // An earlier update is ended first; otherwise the positions noted below would be those of
    // cells on their way.
    m_updateAnimation.finish();
    // A drag has already moved its row in the model; that move is undone so that the batch's paths
    // fit the data source's order before the update.
    if (m_drag.active)
        endDrag(false);
    TableViewDataSource* ds = dataSource();
    auto rowsIn = [this, ds](int s) { return ds ? std::max(0, ds->tableViewNumberOfRowsInSection(this, s)) : 0; };

    // Positions in the content, not in the content widget: the layout below may change
    // m_contentBase, and old and new places must stay comparable.
    QHash<qint64, int> oldY;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (*it)
            oldY.insert(it.key(), (*it)->y() + m_contentBase);
    TableViewRowModel::Outcome outcome;
    if (!batch.isEmpty()) {
        outcome = m_model.apply(batch, rowsIn);
        if (!outcome.problem.isEmpty()) {
            ConsoleLog::log(
                QStringLiteral("TableView: an update was refused (%1); the table reloads.").arg(outcome.problem));
            // The old cells and heights are of no use after a refused batch, so everything is read
            // again, without animation.
            reloadData();
            return;
        }
    }
    // Cells are asked for by path, so the counts must agree before the layout. With 5 rows, 2
    // deleted and none inserted, the data source must now answer 3, or the table reloads.
    const int sections = ds ? std::max(0, ds->numberOfSectionsInTableView(this)) : 0;
    QString mismatch;
    if (sections != m_model.sectionCount())
        mismatch = QStringLiteral("%1 sections, the table %2").arg(sections).arg(m_model.sectionCount());
    for (int s = 0; mismatch.isEmpty() && s < sections; ++s)
        if (rowsIn(s) != m_model.rowCount(s))
            mismatch = QStringLiteral("%1 rows in section %2, the table %3").arg(rowsIn(s)).arg(s).arg(m_model.rowCount(s));
    if (!mismatch.isEmpty()) {
        ConsoleLog::log(
            QStringLiteral("TableView: after an update the data source has %1; the table reloads.").arg(mismatch));
        reloadData();
        return;
    }
    // Heights and titles are asked again for the whole table, as an update may change those of
    // rows that stay too.
    queryAll();
    // Ids of deleted rows leave the selection; rows that merely moved stay selected under their
    // ids.
    m_selected.removeIf([&](qint64 id) { return outcome.goneRows.contains(id); });
    if (outcome.goneRows.contains(m_confirmRow))
        m_confirmRow = 0;

    // Taken out of m_cells before the layout, which would otherwise recycle and hide them; they
    // have to stay visible until the animation has led them out.
    QList<QPointer<TableViewCell>> leaving;
    for (qint64 id : outcome.goneRows)
        if (QPointer<TableViewCell> cell = m_cells.take(id))
            leaving << cell;
    // Section titles and views may have changed with the update: they are made again.
    for (auto* views : {&m_headers, &m_footers}) {
        for (const QPointer<TableViewHeaderFooterView>& view : std::as_const(*views))
            recycleSupplementary(view);
        views->clear();
    }
    // Cells that stay may have a new index, which matters for what configure sets, such as the
    // lines at the ends of a grouped section.
    reconfigureVisible();
    layoutRows();
    notifyAccessibility();
    emit reloaded();

    // Rows that stay slide to their new places, deleted ones leave, inserted ones fade in.
    QList<std::pair<QPointer<TableViewCell>, std::pair<int, int>>> moving;
    // Rows already in the table that only now came into view have no old position; they are in
    // neither list and stand at their place at once.
    QList<QPointer<TableViewCell>> arriving;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (!*it)
            continue;
        const int y = (*it)->y() + m_contentBase;
        if (oldY.contains(it.key()) && oldY[it.key()] != y)
            moving << std::make_pair(*it, std::make_pair(oldY[it.key()], y));
        else if (outcome.newRows.contains(it.key()))
            arriving << *it;
    }
    const TableViewRowAnimation leave = m_leaveAnimation;
    const int width = viewport()->width();
    auto fade = [](QWidget* w, double opacity) {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
        // At full opacity the effect is removed, so that the cell paints directly again; the
        // widget owns its effect and deletes it.
        if (opacity >= 1.0) {
            if (effect)
                w->setGraphicsEffect(nullptr);
            return;
        }
        if (!effect) {
            effect = new QGraphicsOpacityEffect(w);
            w->setGraphicsEffect(effect);
        }
        effect->setOpacity(opacity);
    };
    // The starting x of each leaving cell, from which a slide to the left or right is measured.
    QList<std::pair<QPointer<TableViewCell>, int>> leavingX;
    for (const QPointer<TableViewCell>& cell : leaving)
        leavingX << std::make_pair(cell, cell ? cell->x() : 0);
    // With nothing to animate the duration is 0. Weak pointers are captured, because cells may be
    // deleted while this runs.
    m_updateAnimation = Animation::start(
        this, leaving.isEmpty() && moving.isEmpty() && arriving.isEmpty() ? 0 : kMoveMSecs,
        [this, moving, arriving, leavingX, leave, width, fade](double t) {
            // From the old place to the new: a row going from 88 to 44 is at 66 halfway. The
            // content base is subtracted at each step, since a scroll in between may have changed
            // it.
            for (const auto& [cell, ys] : moving)
                if (cell)
                    cell->move(cell->x(), ys.first + qRound((ys.second - ys.first) * t) - m_contentBase);
            for (const QPointer<TableViewCell>& cell : arriving)
                if (cell)
                    fade(cell, t);
            for (const auto& [cell, x] : leavingX) {
                if (!cell)
                    continue;
                if (leave == TableViewRowAnimation::Right || leave == TableViewRowAnimation::Left)
                    cell->move(x + qRound((leave == TableViewRowAnimation::Right ? width : -width) * t), cell->y());
                else if (leave != TableViewRowAnimation::None)
                    fade(cell, 1.0 - t);
            }
        },
        [this, leaving, fade] {
            for (const QPointer<TableViewCell>& cell : leaving) {
                if (!cell)
                    continue;
                // Made opaque before it goes to the pool; a row that takes this cell later would
                // otherwise be invisible.
                fade(cell, 1.0);
                recycle(cell);
            }
        });
}

int TableView::numberOfSections()
{
    ensureLoaded();
    return m_model.sectionCount();
}

int TableView::numberOfRowsInSection(int section)
{
    ensureLoaded();
    return m_model.rowCount(section);
}

// ---- cells ----

TableViewCell* TableView::dequeueReusableCellWithIdentifier(const QString& identifier)
{
    // Cells of the pool come first, then the registered factory; null tells the data source to
    // make a cell itself. A cell handed out is no longer in the pool.
    QList<QPointer<TableViewCell>>& pool = m_pool[identifier];
    while (!pool.isEmpty()) {
        QPointer<TableViewCell> cell = pool.takeLast();
        // The pool does not own its cells, so some may have been deleted since.
        if (!cell)
            continue;
        cell->prepareForReuse();
        return cell;
    }
    const auto make = m_factories.constFind(identifier);
    return make == m_factories.cend() ? nullptr : (*make)();
}

void TableView::registerCellFactory(const QString& identifier, std::function<TableViewCell*()> make)
{
    m_factories.insert(identifier, std::move(make));
}

TableViewCell* TableView::placeholderCell()
{
    TableViewCell* cell = dequeueReusableCellWithIdentifier(placeholderIdentifier());
    return cell ? cell : new TableViewCell(TableViewCellStyle::Default, placeholderIdentifier());
}

// Gets the cell of a row that comes into view and makes it ready: asked from the data source,
// replaced by an empty one when it cannot be used, put into the content, configured and shown to
// the delegate.
TableViewCell* TableView::obtainCell(const IndexPath& path, qint64 id)
{
    // While a row is dragged the table shows an order that the data source does not know yet, so
    // the path is translated first.
    const IndexPath asked = dataSourcePath(path);
    TableViewDataSource* ds = dataSource();
    TableViewCell* cell = ds ? ds->tableViewCellForRowAtIndexPath(this, asked) : nullptr;
    if (!cell) {
        ConsoleLog::log(QStringLiteral("TableView: the data source gave no cell for row %1; the row stays empty.")
                            .arg(asked.toString()));
        cell = placeholderCell();
    } else {
        // One widget cannot stand in two places: if it already shows another row, this row gets an
        // empty cell and the other keeps its own.
        for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
            if (it.value() == cell && it.key() != id) {
                ConsoleLog::log(QStringLiteral("TableView: the data source gave row %1 a cell that another row shows; "
                                               "the row stays empty.")
                                    .arg(asked.toString()));
                cell = placeholderCell();
                break;
            }
        }
    }
    // The data source may return a cell that it kept itself and that lies in a pool; left there,
    // it could be dequeued for a second row.
    for (QList<QPointer<TableViewCell>>& pool : m_pool)
        pool.removeAll(cell);
    if (cell->parentWidget() != m_content)
        cell->setParent(m_content);
    cell->attach(this);
    // Entered before configure and the delegate hook, so that lookups by path or by cell made from
    // inside them find it.
    m_cells.insert(id, cell);
    configure(cell, path);
    // After configure, so that changes the delegate makes to the cell are not overwritten here.
    if (TableViewDelegate* d = delegate())
        d->tableViewWillDisplayCellForRowAtIndexPath(this, cell, asked);
    // A recycled cell may have been hidden, and setParent hides a widget as well.
    cell->show();
    return cell;
}

// Pushes the table's state into a cell: editing, separators, selection, delete button. It runs for
// new cells and for visible ones after a change, so it must set each of these both ways; a reused
// cell still carries what its last row had.
void TableView::configure(TableViewCell* cell, const IndexPath& path)
{
    const bool editable = canEdit(path);
    const TableViewCellEditingStyle style = editable ? editingStyleOf(path) : TableViewCellEditingStyle::None;
    TableViewDataSource* ds = dataSource();
    const bool reorder = editable && ds && ds->tableViewCanMoveRowAtIndexPath(this, dataSourcePath(path));
    cell->setEditingState(m_editing, style, reorder, m_editingProgress);
    TableViewCell::Separator separator;
    separator.style = m_separatorStyle;
    separator.color = m_separatorColor;
    separator.inset = m_separatorInset;
    // In a grouped section of three rows, row 0 gets the top line and row 2 the full bottom line;
    // a single row gets both.
    if (m_style == TableViewStyle::Grouped) {
        separator.topLine = path.row == 0;
        separator.fullBottom = path.row == m_model.rowCount(path.section) - 1;
    }
    cell->setSeparator(separator);
    const qint64 id = m_model.rowId(path);
    const bool selected = m_selected.contains(id);
    if (cell->isSelected() != selected)
        cell->setSelected(selected, false);
    // True only for the row that is being asked about, so a cell taken over from it loses the
    // button.
    cell->setDeleteConfirmation(id == m_confirmRow, m_confirmTitle, false);
}

void TableView::reconfigureVisible()
{
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (*it)
            if (const auto path = m_model.pathOfRow(it.key()))
                configure(*it, *path);
}

// Takes a cell out of use: it goes to the pool of its identifier, is deleted, or, when it is kept
// by others, is merely put out of sight. The caller removes it from m_cells.
void TableView::recycle(TableViewCell* cell)
{
    if (!cell)
        return;
    // While rows are laid out, a cell that goes is hidden only if no new row took it: a row that
    // scrolls away mostly hands its cell to the row that scrolls in.
    if (m_inLayout)
        m_recycled << cell;
    else
        cell->hide();
    cell->setDeleteConfirmation(false, QString(), false);
    if (cell->isKept())
        return;
    const QString identifier = cell->reuseIdentifier();
    if (!identifier.isEmpty()) {
        QList<QPointer<TableViewCell>>& pool = m_pool[identifier];
        // Deleted cells are cleared out first, so that they do not count against the limit.
        pool.removeAll(nullptr);
        // Enough for a screenful; a data source that makes new cells instead of dequeueing them
        // must not grow the pool.
        if (pool.size() < m_mostCellsShown + 2) {
            if (!pool.contains(cell))
                pool << cell;
            return;
        }
    }
    // Deferred, because this may run inside an event handler of the cell itself.
    cell->deleteLater();
}

void TableView::hideRecycled()
{
    if (m_recycled.isEmpty())
        return;
    // A handful of cells each way: a look through the rows' cells costs less than a set.
    const auto isShown = [this](const TableViewCell* cell) {
        return std::any_of(m_cells.cbegin(), m_cells.cend(),
                           [cell](const QPointer<TableViewCell>& shown) { return shown.data() == cell; });
    };
    // The list is taken out first, so that each pass starts with an empty one.
    for (const QPointer<TableViewCell>& cell : std::exchange(m_recycled, {}))
        if (cell && !isShown(cell.data()))
            cell->hide();
}

void TableView::recycleAll()
{
    // A copy, with the map emptied before anything is recycled, so that no row is still tied to a
    // cell already in the pool.
    const QList<QPointer<TableViewCell>> cells = m_cells.values();
    m_cells.clear();
    for (const QPointer<TableViewCell>& cell : cells)
        recycle(cell);
    for (auto* views : {&m_headers, &m_footers}) {
        for (const QPointer<TableViewHeaderFooterView>& view : std::as_const(*views))
            recycleSupplementary(view);
        views->clear();
    }
}

// Headers and footers come from one pool, hence the kind is set each time. They are stored by
// section id, not index, so inserted sections do not mix them up.
TableViewHeaderFooterView* TableView::obtainSupplementary(int section, bool header)
{
    const auto kind = header ? TableViewHeaderFooterView::Kind::Header : TableViewHeaderFooterView::Kind::Footer;
    TableViewHeaderFooterView* view = nullptr;
    while (!view && !m_supplementaryPool.isEmpty())
        view = m_supplementaryPool.takeLast();
    if (!view)
        view = new TableViewHeaderFooterView(kind, m_style, viewport());
    view->setKind(kind);
    const TableViewRowModel::Section& s = m_model.section(section);
    view->setTitle(header ? s.headerTitle : s.footerTitle);
    // The delegate is asked only now, when the header or footer comes into view, and again after
    // each recycling.
    if (TableViewDelegate* d = delegate())
        view->setContentView(header ? d->tableViewViewForHeaderInSection(this, section)
                                    : d->tableViewViewForFooterInSection(this, section));
    (header ? m_headers : m_footers).insert(s.id, view);
    view->show();
    return view;
}

void TableView::recycleSupplementary(TableViewHeaderFooterView* view)
{
    if (!view)
        return;
    view->hide();
    // Emptied before it waits in the pool, so that it does not bring the old section's content to
    // the next.
    view->clear();
    if (m_supplementaryPool.size() < 16)
        m_supplementaryPool << view;
    else
        view->deleteLater();
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& path)
{
    ensureLoaded();
    // Null for a row out of view; no cell is made for the question.
    return m_cells.value(m_model.rowId(path));
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const
{
    if (!cell)
        return std::nullopt;
    // Each cell belongs to one row, so the first match is the answer; the id gives the row's
    // present path, even after moves.
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (it.value() == cell)
            return m_model.pathOfRow(it.key());
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForWidget(const QWidget* widget) const
{
    // Climbs from a control inside a cell to the cell, so that a button's handler can learn its
    // row. It stops at the table and gives nothing for a widget outside the rows.
    for (const QWidget* w = widget; w && w != this; w = w->parentWidget())
        if (auto* cell = qobject_cast<const TableViewCell*>(w))
            return indexPathForCell(cell);
    return std::nullopt;
}

std::optional<IndexPath> TableView::indexPathForRowAtPoint(QPoint contentPoint)
{
    ensureLoaded();
    return m_model.rowAt(contentPoint.y());
}

QList<TableViewCell*> TableView::visibleCells()
{
    QList<TableViewCell*> out;
    for (const IndexPath& path : indexPathsForVisibleRows())
        out << m_cells.value(m_model.rowId(path));
    return out;
}

QList<IndexPath> TableView::indexPathsForVisibleRows()
{
    ensureLoaded();
    QList<IndexPath> out;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (*it)
            if (const auto path = m_model.pathOfRow(it.key()))
                out << *path;
    // The map knows ids, not order. A dragged row is in the list too, even when its slot has
    // scrolled out of view.
    std::sort(out.begin(), out.end());
    return out;
}

QWidget* TableView::headerViewForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_model.sectionCount())
        return nullptr;
    TableViewHeaderFooterView* view = m_headers.value(m_model.section(section).id);
    return view ? view->contentView() : nullptr;
}

QWidget* TableView::footerViewForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_model.sectionCount())
        return nullptr;
    TableViewHeaderFooterView* view = m_footers.value(m_model.section(section).id);
    return view ? view->contentView() : nullptr;
}

// ---- geometry and layout ----

QRect TableView::rectForRowAtIndexPath(const IndexPath& path)
{
    ensureLoaded();
    if (!m_model.contains(path))
        return {};
    // In content coordinates, so the answer does not change with scrolling; it works for rows
    // without a cell as well.
    return QRect(0, m_model.rowTop(path), viewport()->width(), m_model.rowHeight(path));
}

QRect TableView::rectForSection(int section)
{
    ensureLoaded();
    if (section < 0 || section >= m_model.sectionCount())
        return {};
    const TableViewRowModel::Section& s = m_model.section(section);
    return QRect(0, s.top, viewport()->width(), s.bottom() - s.top);
}

QRect TableView::rectForHeaderInSection(int section)
{
    const QRect all = rectForSection(section);
    return all.isNull() ? all : QRect(0, all.top(), all.width(), m_model.section(section).header);
}

QRect TableView::rectForFooterInSection(int section)
{
    const QRect all = rectForSection(section);
    if (all.isNull())
        return all;
    const TableViewRowModel::Section& s = m_model.section(section);
    return QRect(0, s.footerTop, all.width(), s.footer);
}

QRect TableView::mapFromContent(const QRect& contentRect) const
{
    // From content to the table's own coordinates: at an offset of 440, content y 500 is 60 below
    // the viewport's top.
    return contentRect.translated(viewport()->pos() - QPoint(0, verticalScrollBar()->value()));
}

QPoint TableView::contentOffset() const { return QPoint(0, verticalScrollBar()->value()); }

QSize TableView::contentSize()
{
    ensureLoaded();
    return QSize(viewport()->width(), m_model.contentHeight());
}

void TableView::setContentOffset(QPoint offset, bool animated)
{
    ensureLoaded();
    // The range is renewed first, so that the clamp below uses the present content height and
    // keyboard.
    updateScrollRange();
    QScrollBar* bar = verticalScrollBar();
    const int target = std::clamp(offset.y(), 0, bar->maximum());
    // A running scroll is ended before the start value is read; otherwise both would set the bar
    // in turn.
    m_scrollAnimation.finish();
    if (!animated || target == bar->value()) {
        bar->setValue(target);
        return;
    }
    const int from = bar->value();
    QPointer<QScrollBar> guard(bar);
    m_scrollAnimation = Animation::start(this, kMoveMSecs, [guard, from, target](double t) {
        // Each step changes the bar's value, which leads through scrollContentsBy to a new layout.
        if (guard)
            guard->setValue(from + qRound((target - from) * t));
    });
}

// Scrolls so that the row stands at the asked place within the part of the viewport that the
// keyboard leaves free. The target may lie beyond the content's ends; setContentOffset clamps it.
void TableView::scrollToRowAtIndexPath(const IndexPath& path, TableViewScrollPosition position, bool animated)
{
    ensureLoaded();
    if (!m_model.contains(path)) {
        ConsoleLog::log(
            QStringLiteral("TableView: cannot scroll to row %1, the table has no such row.").arg(path.toString()));
        return;
    }
    const QRect r = rectForRowAtIndexPath(path);
    const int h = viewport()->height() - keyboardOverlap();
    const int y0 = contentOffset().y();
    int y = y0;
    switch (position) {
    case TableViewScrollPosition::Top: y = r.top(); break;
    case TableViewScrollPosition::Middle: y = r.center().y() - h / 2; break;
    case TableViewScrollPosition::Bottom: y = r.bottom() + 1 - h; break;
    // The least movement: none for a row in full view. From offset 0 with 400 free pixels, a 44
    // high row at 500 ends at 544 and gives the offset 144. QRect's bottom is one less than the
    // edge, hence the + 1.
    case TableViewScrollPosition::None:
        if (r.top() < y0)
            y = r.top();
        else if (r.bottom() + 1 > y0 + h)
            y = r.bottom() + 1 - h;
        break;
    }
    setContentOffset(QPoint(0, y), animated);
}

void TableView::scrollBy(int dy) { setContentOffset(contentOffset() + QPoint(0, dy)); }

// Draws the content as one picture, also the part out of view, by making the table as tall as its
// content for a moment, so that the layout gets cells for each row. Size, offset and indicator are
// put back afterwards; an empty or too large picture gives a null image.
QImage TableView::renderWholeContent(qreal scale, int extraHeight)
{
    ensureLoaded();
    m_scrollAnimation.finish();
    const QSize whole(width(), m_model.contentHeight() + std::max(0, extraHeight));
    const QSize pixels(qCeil(whole.width() * scale), qCeil(whole.height() * scale));
    if (scale <= 0 || pixels.isEmpty()) {
        ConsoleLog::log(QStringLiteral("TableView: there is no content to draw."));
        return {};
    }
    // Four bytes for each pixel, multiplied in 64 bits: 30000 by 30000 pixels would need 3.6
    // billion bytes, more than an int holds.
    if (qint64(pixels.width()) * pixels.height() * 4 > kMaxRenderBytes) {
        ConsoleLog::log(QStringLiteral("TableView: the whole content (%1 x %2 points) is too large for one picture.")
                            .arg(whole.width())
                            .arg(whole.height()));
        return {};
    }
    const QPoint offset = contentOffset();
    const QSize shown = size();
    // The tall layout raises this number far above a screenful; it is restored before the table
    // shrinks, since recycle sizes the pools by it.
    const int mostShown = m_mostCellsShown;
    const bool indicatorShown = m_indicator->isVisible();
    verticalScrollBar()->setValue(0);
    resizeNow(whole);
    m_indicator->hide();

    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        render(&painter, QPoint(), QRegion(QRect(QPoint(0, 0), whole)),
               QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    // The cells made for the picture go (the pool keeps no more than a screenful).
    m_mostCellsShown = mostShown;
    resizeNow(shown);
    setContentOffset(offset);
    // Comes last, because setting the offset can show the indicator again.
    m_indicator->setVisible(indicatorShown);
    return image;
}

void TableView::resizeNow(QSize size)
{
    const QSize old = this->size();
    resize(size);
    // A table not on screen gets its resize only when shown; the rows are wanted now.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        // Cleared so that the table does not get the same resize once more when it is shown.
        setAttribute(Qt::WA_PendingResizeEvent, false);
        QResizeEvent event(size, old);
        QCoreApplication::sendEvent(this, &event);
    }
    layoutRows();
}

// The keyboard's overlap is added to the content's height so that the last row can be scrolled
// clear of it: content 1000, viewport 416 and overlap 216 give a maximum of 800, where the content
// ends at 200, the keyboard's edge.
void TableView::updateScrollRange()
{
    QScrollBar* bar = verticalScrollBar();
    const int h = viewport()->height();
    bar->setPageStep(std::max(1, h));
    // A smaller range can pull the value down and so start a scroll, whose layoutRows call inside
    // a running pass only asks for another pass.
    bar->setRange(0, std::max(0, m_model.contentHeight() + keyboardOverlap() - h));
}

// The one place where cells, headers and footers are matched to the scroll position. Callbacks
// made from here may ask for a layout, a reload or an update; none of these runs inside the pass,
// they set flags that are looked at between passes or at the end.
void TableView::layoutRows()
{
    if (m_inLayout) {
        m_layoutAgain = true;
        return;
    }
    m_inLayout = true;
    bool changed = false;
    // Repeated while something changed during the pass, but four times at most, so that cells
    // which ask for a layout whenever they are made cannot keep it going forever.
    for (int pass = 0; pass < 4; ++pass) {
        m_layoutAgain = false;
        // Also the way a table not loaded yet gets its rows. The layout flag must be down, or
        // reloadData would only put itself off; it does its own layout, so this one ends.
        if (m_needsReload) {
            m_inLayout = false;
            reloadData();
            return;
        }
        updateScrollRange();
        const int w = viewport()->width();
        const int h = viewport()->height();
        // Read after the range was set, which may have changed it.
        const int y0 = verticalScrollBar()->value();
        // Before anything is placed, since each position below is relative to the content base
        // chosen here.
        placeContent(y0, w, h);
        if (m_tableHeader)
            place(m_tableHeader, QRect(0, -m_contentBase, w, m_model.tableHeaderHeight()));
        if (m_tableFooter)
            place(m_tableFooter, QRect(0, m_model.contentHeight() - m_model.tableFooterHeight() - m_contentBase, w,
                                       m_model.tableFooterHeight()));

        QList<int> sections;
        QList<IndexPath> rows;
        m_model.visibleRange(y0, y0 + h, sections, rows);
        SmallIdSet wanted; // the rows in view
        for (const IndexPath& p : rows)
            wanted.append(m_model.rowId(p));
        // The dragged row keeps its cell even when its slot is out of view, because the cell
        // follows the pointer.
        if (m_drag.active)
            wanted.append(m_drag.row);
        // Rows that left give up their cells before new ones are asked for, so that the data
        // source can dequeue these at once.
        for (auto it = m_cells.begin(); it != m_cells.end();) {
            if (!wanted.contains(it.key()) || !*it) {
                recycle(*it);
                it = m_cells.erase(it);
                changed = true;
            } else {
                ++it;
            }
        }
        for (const IndexPath& p : rows) {
            const qint64 id = m_model.rowId(p);
            TableViewCell* cell = m_cells.value(id);
            if (!cell) {
                cell = obtainCell(p, id);
                changed = true;
                // Making the cell changed the table, so the remaining paths may be out of date;
                // the next pass works them out afresh.
                if (m_layoutAgain)
                    break;
            }
            if (m_drag.active && id == m_drag.row)
                continue; // placed below
            // A cell that was dragged is still a child of the viewport; it returns to the content,
            // and must be shown again because setParent hides it.
            if (cell->parentWidget() != m_content) {
                cell->setParent(m_content);
                cell->show();
            }
            place(cell, QRect(0, m_model.rowTop(p) - m_contentBase, w, m_model.rowHeight(p)));
        }
        hideRecycled();
        if (m_layoutAgain)
            continue;

        SmallIdSet headersShown;
        SmallIdSet footersShown;
        for (int s : sections) {
            const TableViewRowModel::Section& sec = m_model.section(s);
            if (sec.header > 0) {
                int y = sec.top;
                // Section from 300 to 700, header 28: at offset 500 the header is at 500, the
                // viewport's top. At offset 690 the section's end holds it at 672, so it is pushed
                // 18 pixels out of view.
                if (m_style == TableViewStyle::Plain) // plain headers stay at the top while their section is in view
                    y = std::min(std::max(sec.top, y0), sec.bottom() - sec.header);
                if (y < y0 + h && y + sec.header > y0) {
                    TableViewHeaderFooterView* view = m_headers.value(sec.id);
                    if (!view)
                        view = obtainSupplementary(s, true);
                    // In viewport coordinates, so unlike the cells it is moved at each scroll
                    // step.
                    view->setGeometry(0, y - y0, w, sec.header);
                    view->raise();
                    headersShown.append(sec.id);
                }
            }
            if (sec.footer > 0 && sec.footerTop < y0 + h && sec.bottom() > y0) {
                TableViewHeaderFooterView* view = m_footers.value(sec.id);
                if (!view)
                    view = obtainSupplementary(s, false);
                view->setGeometry(0, sec.footerTop - y0, w, sec.footer);
                footersShown.append(sec.id);
            }
        }
        // Headers and footers that are no longer in view go back to the pool, so that the next
        // scroll can use them.
        for (auto [views, shown] : {std::make_pair(&m_headers, &headersShown), std::make_pair(&m_footers, &footersShown)}) {
            for (auto it = views->begin(); it != views->end();) {
                if (!shown->contains(it.key())) {
                    recycleSupplementary(*it);
                    it = views->erase(it);
                    changed = true;
                } else {
                    ++it;
                }
            }
        }
        if (m_drag.active) {
            if (TableViewCell* cell = m_cells.value(m_drag.row)) {
                // The dragged row goes over everything, section headers too, while it follows the pointer.
                if (cell->parentWidget() != viewport()) {
                    cell->setParent(viewport());
                    cell->show();
                }
                if (const auto p = m_model.pathOfRow(m_drag.row)) {
                    const int slot = m_model.rowTop(*p) - y0;
                    // The cell stays under the pointer where it was gripped: taken 10 pixels below
                    // its top, with the pointer at 150, its top is at 140. A move made by the
                    // program has no pointer and uses the row's slot.
                    const int y = m_drag.byPointer ? m_drag.pointerY - m_drag.grabOffset : slot;
                    cell->setGeometry(0, y, w, m_model.rowHeight(*p));
                }
                cell->raise();
            }
        }
        m_indicator->raise();
        // The largest number of cells in use so far; it sets how many each pool keeps.
        m_mostCellsShown = std::max(m_mostCellsShown, int(m_cells.size()));
        if (!m_layoutAgain)
            break;
    }
    hideRecycled();
    m_inLayout = false;
    if (changed)
        notifyAccessibility();
    if (std::exchange(m_updatesPending, false)) {
        // The data source changed while the pass made cells from it: everything is asked again.
        m_batch = {};
        reloadData();
    }
}

// Moves the content widget for the offset y0 and shifts its base when the view nears one of its
// ends. A Qt widget can be at most 16777215 pixels high, less than a long table may need, so the
// widget covers only a section of the content.
void TableView::placeContent(int y0, int w, int h)
{
    const bool nearTop = m_contentBase > 0 && y0 - m_contentBase < kContentSlack;
    const bool nearBottom = y0 + h + kContentSlack > m_contentBase + kContentSpan;
    // Centred on the view again: with a height of 400 at offset 4000000 the lower end, 4194304, is
    // within the slack, and the base becomes 1903048. The caller then places every cell against
    // the new base.
    if (nearTop || nearBottom)
        m_contentBase = std::max(0, y0 + h / 2 - kContentSpan / 2);
    place(m_content, QRect(0, m_contentBase - y0, w, kContentSpan));
}

QRect TableView::cellRectInViewport(const TableViewCell* cell) const
{
    // Cells normally sit in the content widget, so its position is added; a dragged one is in the
    // viewport already.
    return cell->parentWidget() == m_content ? cell->geometry().translated(m_content->pos()) : cell->geometry();
}

void TableView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // Only a new width changes how titles wrap; row heights are not asked again here. A pending
    // reload measures everything itself, in the layout below.
    if (!m_needsReload && event->oldSize().width() != event->size().width()) {
        // Wrapped footer titles depend on the width.
        for (int s = 0; s < m_model.sectionCount(); ++s)
            querySection(s);
        m_model.relayout();
    }
    layoutRows();
}

// Called for each change of the scroll bar's value, by the user or the program. The base version,
// which repaints the whole viewport, is left out: moving the content widget is enough. Listeners
// are told after the layout, so they find the rows of the new offset.
void TableView::scrollContentsBy(int, int)
{
    layoutRows();
    showScrollIndicator();
    emit didScroll();
    if (TableViewDelegate* d = delegate())
        d->scrollViewDidScroll(this);
}

void TableView::paintEvent(QPaintEvent* event)
{
    // Rows whose cells paint an opaque background hide the table's own (a pattern is costly to fill).
    QRegion shown = event->region();
    for (const QPointer<TableViewCell>& cell : std::as_const(m_cells))
        if (cell && cell->isVisible() && cell->paintsOpaqueBackground())
            shown -= cellRectInViewport(cell);
    QPainter p(viewport());
    for (const QRect& r : shown)
        p.fillRect(r, m_background);
}

void TableView::showScrollIndicator()
{
    const int h = viewport()->height();
    const int content = m_model.contentHeight();
    // Content that fits needs no indicator.
    if (content <= h || h <= 0) {
        m_indicator->hide();
        return;
    }
    // The bar is to the strip as the view is to the content: a 400 high view of 2000 gives 80, and
    // at offset 800 of 1600 it stands at 160. Never shorter than 36, so that it stays visible in
    // long tables.
    const int length = std::max(36, h * h / content);
    const int max = std::max(1, content - h);
    const int y = (h - length) * verticalScrollBar()->value() / max;
    auto* indicator = static_cast<ScrollIndicator*>(m_indicator);
    place(indicator, QRect(viewport()->width() - 5, 0, 3, h));
    indicator->setBar(y, length);
    indicator->showFor(kIndicatorMSecs);
}

void TableView::notifyAccessibility()
{
    // Without an assistive tool running, the event would be work for nobody.
    if (!QAccessible::isActive())
        return;
    // Tells assistive tools that the table's children are not the same any more.
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
}

// ---- selection ----

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    const QList<IndexPath> all = indexPathsForSelectedRows();
    if (all.isEmpty())
        return std::nullopt;
    return all.first();
}

QList<IndexPath> TableView::indexPathsForSelectedRows() const
{
    QList<IndexPath> out;
    for (qint64 id : m_selected)
        if (const auto path = m_model.pathOfRow(id))
            out << *path;
    // The ids are kept in the order of selecting; callers get the paths from top to bottom.
    std::sort(out.begin(), out.end());
    return out;
}

// The program's selection: the delegate is not told, neither of this row nor of those deselected
// for it. A row out of view is selected too, and configure marks its cell when it comes.
void TableView::selectRowAtIndexPath(const IndexPath& path, bool animated, TableViewScrollPosition position)
{
    ensureLoaded();
    if (!m_model.contains(path))
        return;
    const qint64 id = m_model.rowId(path);
    if (!m_allowsMultipleSelection)
        deselectAllExcept(id, false);
    if (!m_selected.contains(id))
        m_selected << id;
    if (TableViewCell* cell = m_cells.value(id))
        cell->setSelected(true, animated);
    if (position != TableViewScrollPosition::None)
        scrollToRowAtIndexPath(path, position, animated);
}

void TableView::deselectRowAtIndexPath(const IndexPath& path, bool animated)
{
    ensureLoaded();
    const qint64 id = m_model.rowId(path);
    // A row that was not selected ends the call here, and its cell is left alone.
    if (!m_selected.removeOne(id))
        return;
    if (TableViewCell* cell = m_cells.value(id))
        cell->setSelected(false, animated);
}

// Deselects the other rows; 0 as the row to keep clears the whole selection. Only a user's tap
// passes true and so tells the delegate.
void TableView::deselectAllExcept(qint64 keep, bool tellDelegate)
{
    // A copy is walked through, because the delegate may change the selection; the weak pointer
    // covers a delegate that deletes the table.
    const QList<qint64> before = m_selected;
    QPointer<TableView> self(this);
    for (qint64 id : before) {
        if (id == keep || !self)
            continue;
        m_selected.removeOne(id);
        if (TableViewCell* cell = m_cells.value(id))
            cell->setSelected(false, false);
        const auto path = m_model.pathOfRow(id);
        if (tellDelegate && path)
            if (TableViewDelegate* d = delegate())
                d->tableViewDidDeselectRowAtIndexPath(this, *path);
    }
}

// ---- editing ----

void TableView::setEditing(bool editing, bool animated)
{
    if (editing == m_editing)
        return;
    if (m_drag.active)
        endDrag(false);
    // Hidden while the old mode still holds, so that a row opened by a swipe gets its
    // end-of-editing call.
    hideDeleteConfirmation(false);
    m_editing = editing;
    if (editing && !m_allowsSelectionDuringEditing)
        deselectAllExcept(0, false);
    // Gives the cells their new controls, still at the old progress; the animation below then
    // leads them to the new one.
    reconfigureVisible();
    m_editingAnimation.finish();
    // Starts from the present progress, so that a change of mode in quick succession goes on from
    // there.
    const double from = m_editingProgress;
    const double to = editing ? 1.0 : 0.0;
    m_editingAnimation = Animation::start(this, animated ? kMoveMSecs : 0,
                                          [this, from, to](double t) { setEditingProgress(from + (to - from) * t); });
    notifyAccessibility();
}

void TableView::setEditingProgress(double progress)
{
    // Kept as well as passed on: a cell that scrolls in during the animation gets the value from
    // configure.
    m_editingProgress = progress;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it)
        if (*it)
            (*it)->setEditingProgress(progress);
}

// Without a data source, or for a path outside the model, the answer is no, and the data source is
// never asked about a row the table does not have.
bool TableView::canEdit(const IndexPath& path)
{
    TableViewDataSource* ds = dataSource();
    return ds && m_model.contains(path) && ds->tableViewCanEditRowAtIndexPath(this, dataSourcePath(path));
}

TableViewCellEditingStyle TableView::editingStyleOf(const IndexPath& path)
{
    TableViewDelegate* d = delegate();
    // Without a delegate, editable rows can be deleted.
    return d ? d->tableViewEditingStyleForRowAtIndexPath(this, dataSourcePath(path)) : TableViewCellEditingStyle::Delete;
}

// Does not ask for editing mode, since a swipe deletes outside of it; inserting and moving do
// require it.
bool TableView::canDeleteRow(const IndexPath& path)
{
    ensureLoaded();
    return canEdit(path) && editingStyleOf(path) == TableViewCellEditingStyle::Delete;
}

bool TableView::canInsertRow(const IndexPath& path)
{
    ensureLoaded();
    return m_editing && canEdit(path) && editingStyleOf(path) == TableViewCellEditingStyle::Insert;
}

bool TableView::canMoveRow(const IndexPath& path)
{
    ensureLoaded();
    TableViewDataSource* ds = dataSource();
    // ds is not tested here, because canEdit has already answered no without a data source.
    return m_editing && canEdit(path) && ds->tableViewCanMoveRowAtIndexPath(this, dataSourcePath(path));
}

bool TableView::selectionAllowed() const
{
    return m_allowsSelection && (!m_editing || m_allowsSelectionDuringEditing);
}

// User actions and the reading methods need the row's cell, so a row without one is scrolled into
// view by the shortest way, without animation.
void TableView::revealRow(const IndexPath& path)
{
    if (!m_cells.value(m_model.rowId(path)))
        scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
}

// Puts the delete button on a row. The title and the begin hook are asked first and the state is
// set after them; the swipe is remembered, so that hiding or committing can send the matching end
// hook.
void TableView::showDeleteConfirmation(const IndexPath& path, bool bySwipe, bool animated)
{
    const qint64 id = m_model.rowId(path);
    TableViewDataSource* ds = dataSource();
    QString title = ds ? ds->tableViewTitleForDeleteConfirmationButtonForRowAtIndexPath(this, path) : QString();
    if (title.isEmpty())
        title = uiText("Delete", "Delete");
    QPointer<TableView> self(this);
    if (bySwipe)
        if (TableViewDelegate* d = delegate())
            d->tableViewWillBeginEditingRowAtIndexPath(this, path);
    // The hook may have deleted the table or changed its rows; the button must not land on another
    // row that now has this path.
    if (!self || !m_model.contains(path) || m_model.rowId(path) != id)
        return;
    m_confirmRow = id;
    m_confirmBySwipe = bySwipe;
    m_confirmTitle = title;
    if (TableViewCell* cell = m_cells.value(id))
        cell->setDeleteConfirmation(true, title, animated);
}

void TableView::hideDeleteConfirmation(bool animated)
{
    if (!m_confirmRow)
        return;
    // Cleared before the calls below, so that a nested call finds nothing to hide.
    const qint64 id = std::exchange(m_confirmRow, 0);
    if (TableViewCell* cell = m_cells.value(id))
        cell->setDeleteConfirmation(false, QString(), animated);
    if (m_confirmBySwipe)
        if (const auto path = m_model.pathOfRow(id))
            if (TableViewDelegate* d = delegate())
                d->tableViewDidEndEditingRowAtIndexPath(this, *path);
}

// A user's tap on a row, from the mouse or the program. False means it did nothing for the
// selection: no such row, a delete button put away, a drag under way or selection switched off.
bool TableView::tapRow(const IndexPath& path)
{
    ensureLoaded();
    if (!m_model.contains(path))
        return false;
    if (m_confirmRow) {
        // A tap anywhere only puts the delete button away.
        hideDeleteConfirmation(true);
        return false;
    }
    if (m_drag.active || !selectionAllowed())
        return false;
    revealRow(path);
    const qint64 id = m_model.rowId(path);
    QPointer<TableView> self(this);
    // With multiple selection a second tap takes the row out again; with single selection it stays
    // selected and the delegate is told once more.
    if (m_allowsMultipleSelection && m_selected.contains(id)) {
        deselectRowAtIndexPath(path, false);
        if (TableViewDelegate* d = delegate())
            d->tableViewDidDeselectRowAtIndexPath(this, path);
        return true;
    }
    if (!m_allowsMultipleSelection)
        deselectAllExcept(id, true);
    // The deselect hook may have changed the rows. The tap still counts as taken, but a different
    // row at this path is not selected.
    if (!self || !m_model.contains(path) || m_model.rowId(path) != id)
        return true;
    if (!m_selected.contains(id))
        m_selected << id;
    if (TableViewCell* cell = m_cells.value(id))
        cell->setSelected(true, false);
    // Told last, with the selection and the cell up to date, since the hook may well leave this
    // screen or reload.
    if (TableViewDelegate* d = delegate())
        d->tableViewDidSelectRowAtIndexPath(this, path);
    return true;
}

bool TableView::tapAccessory(const IndexPath& path)
{
    ensureLoaded();
    if (!m_model.contains(path) || m_editing)
        return false;
    revealRow(path);
    TableViewCell* cell = m_cells.value(m_model.rowId(path));
    if (!cell)
        return false;
    // An accessory view of its own goes before the accessory type: the button is the view itself
    // or the first one found inside it. A view without an enabled button takes no tap.
    if (QWidget* view = cell->accessoryView()) {
        auto* button = qobject_cast<QAbstractButton*>(view);
        if (!button)
            button = view->findChild<QAbstractButton*>();
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    if (cell->accessoryType() == TableViewCellAccessoryType::DetailButton
        || cell->accessoryType() == TableViewCellAccessoryType::DetailDisclosureButton) {
        accessoryButtonTapped(cell);
        return true;
    }
    return false;
}

void TableView::accessoryButtonTapped(TableViewCell* cell)
{
    // Looked up at the time of the tap, as the cell may show another row than when it was made.
    const auto path = indexPathForCell(cell);
    if (!path || m_editing)
        return;
    if (TableViewDelegate* d = delegate())
        d->tableViewAccessoryButtonTappedForRowWithIndexPath(this, *path);
}

void TableView::editingControlTapped(TableViewCell* cell)
{
    const auto path = indexPathForCell(cell);
    if (!path)
        return;
    // The cell's control stands for the style it was configured with, so that style decides
    // between insert and delete.
    if (cell->editingStyle() == TableViewCellEditingStyle::Insert)
        tapInsertControl(*path);
    else
        tapDeleteControl(*path);
}

bool TableView::swipeRow(const IndexPath& path)
{
    ensureLoaded();
    if (m_editing || m_drag.active || !canDeleteRow(path))
        return false;
    revealRow(path);
    // The button is already there; asking again would repeat the delegate's begin hook.
    if (m_confirmRow == m_model.rowId(path))
        return true;
    // One row at a time can show the button, so another row's goes first.
    hideDeleteConfirmation(true);
    showDeleteConfirmation(path, true, true);
    // False when the delegate's hook changed the rows and the button was not put up.
    return m_confirmRow != 0;
}

bool TableView::tapDeleteConfirmation()
{
    if (!m_confirmRow)
        return false;
    // Cleared before the commit: the data source is likely to delete the row from inside that
    // call, and the table must not still show it as being asked about.
    const qint64 id = std::exchange(m_confirmRow, 0);
    const bool bySwipe = m_confirmBySwipe;
    const auto path = m_model.pathOfRow(id);
    if (TableViewCell* cell = m_cells.value(id))
        cell->setDeleteConfirmation(false, QString(), false);
    if (!path)
        return false;
    QPointer<TableView> self(this);
    if (TableViewDataSource* ds = dataSource())
        ds->tableViewCommitEditingStyleForRowAtIndexPath(this, TableViewCellEditingStyle::Delete, *path);
    // The path is the one from before the commit; the row itself may be gone by now.
    if (self && bySwipe)
        if (TableViewDelegate* d = delegate())
            d->tableViewDidEndEditingRowAtIndexPath(this, *path);
    return true;
}

bool TableView::swipeDelete(const IndexPath& path) { return swipeRow(path) && tapDeleteConfirmation(); }

bool TableView::tapDeleteControl(const IndexPath& path)
{
    ensureLoaded();
    if (!m_editing || !canDeleteRow(path))
        return false;
    revealRow(path);
    // Noted before the hiding clears it: a second tap on the same control then only closes the
    // button.
    const bool shown = m_confirmRow == m_model.rowId(path);
    hideDeleteConfirmation(true);
    if (!shown)
        showDeleteConfirmation(path, false, true);
    return true;
}

bool TableView::tapInsertControl(const IndexPath& path)
{
    if (!canInsertRow(path))
        return false;
    if (TableViewDataSource* ds = dataSource())
        ds->tableViewCommitEditingStyleForRowAtIndexPath(this, TableViewCellEditingStyle::Insert, path);
    return true;
}

bool TableView::commitDelete(const IndexPath& path)
{
    if (!canDeleteRow(path) || m_drag.active)
        return false;
    // Deletes without a confirmation button, so one that is open, on this row or another, is
    // closed first.
    hideDeleteConfirmation(false);
    if (TableViewDataSource* ds = dataSource())
        ds->tableViewCommitEditingStyleForRowAtIndexPath(this, TableViewCellEditingStyle::Delete, path);
    return true;
}

// ---- reordering ----

IndexPath TableView::dataSourcePath(const IndexPath& shown) const
{
    if (!m_drag.active)
        return shown;
    // While a drag is under way the data source still has the row at its source.
    if (shown == m_drag.target)
        return m_drag.source;
    // The dragged row is first taken out at its target, then put back at its source. Rows A B C D
    // with A dragged to 2 are shown as B C A D: shown row 0 becomes 1, where B is, and shown row 3
    // becomes 2 and then 3, where D is.
    IndexPath p = shown;
    if (p.section == m_drag.target.section && p.row > m_drag.target.row)
        --p.row;
    if (p.section == m_drag.source.section && p.row >= m_drag.source.row)
        ++p.row;
    return p;
}

// Whether the dragged row can go there. Its own section already counts it, so with 3 rows the
// places are 0 to 2; in another section of 3 rows it can also go after the last, 0 to 3.
bool TableView::isPlace(const IndexPath& path) const
{
    if (path.section < 0 || path.section >= m_model.sectionCount())
        return false;
    const int room = m_model.rowCount(path.section) - (path.section == m_drag.target.section ? 1 : 0);
    return path.row >= 0 && path.row <= room;
}

IndexPath TableView::clampToPlaces(const IndexPath& path) const
{
    // The inner max keeps the bounds in order when there are no sections, as std::clamp requires.
    const int s = std::clamp(path.section, 0, std::max(0, m_model.sectionCount() - 1));
    const int room = m_model.rowCount(s) - (s == m_drag.target.section ? 1 : 0);
    return IndexPath {s, std::clamp(path.row, 0, std::max(0, room))};
}

// From here to endDrag the row's place in the model, m_drag.target, can differ from its place in
// the data source, m_drag.source.
void TableView::beginDrag(const IndexPath& path, bool byPointer, int pointerY)
{
    m_drag = {};
    m_drag.active = true;
    m_drag.byPointer = byPointer;
    m_drag.row = m_model.rowId(path);
    m_drag.source = path;
    m_drag.target = path;
    m_drag.pointerY = pointerY;
    // Distance from the row's top to the pointer, both in viewport coordinates; layoutRows
    // subtracts it so that the row does not jump when gripped.
    m_drag.grabOffset = pointerY - (m_model.rowTop(path) - contentOffset().y());
    if (TableViewCell* cell = m_cells.value(m_drag.row))
        cell->raise();
}

// The place for a height in the content. Over a row it is that row's, over a section's header the
// section's first, below its rows the last. INT_MAX stands for the end and is cut down to the last
// place by clampToPlaces.
IndexPath TableView::proposedPlaceAt(int contentY) const
{
    if (const auto row = m_model.rowAt(contentY))
        return *row;
    const int s = m_model.sectionAt(contentY);
    // Outside the sections: above them is the very first place, below them the very last.
    if (s < 0)
        return contentY < m_model.tableHeaderHeight() ? IndexPath {0, 0}
                                                      : clampToPlaces(IndexPath {m_model.sectionCount() - 1, INT_MAX});
    const TableViewRowModel::Section& sec = m_model.section(s);
    if (contentY < sec.top + sec.header)
        return IndexPath {s, 0};
    return clampToPlaces(IndexPath {s, INT_MAX});
}

// Moves the dragged row to a new place in the model only, so that the other rows make room while
// the data source still waits. The delegate may name another place than the proposed one.
void TableView::proposeDrag(const IndexPath& proposed)
{
    if (!m_drag.active || m_model.sectionCount() == 0)
        return;
    const IndexPath place = clampToPlaces(proposed);
    IndexPath target = place;
    if (TableViewDelegate* d = delegate())
        target = d->tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(this, m_drag.source, place);
    // The delegate's answer may have come with a reload, which ends the drag.
    if (!m_drag.active)
        return;
    if (!isPlace(target)) {
        ConsoleLog::log(QStringLiteral("TableView: row %1 cannot go to %2; it stays where it was.")
                            .arg(m_drag.source.toString(), target.toString()));
        target = m_drag.source;
    }
    // The pointer moves far more often than the place changes, and an unchanged place needs no new
    // positions.
    if (target == m_drag.target)
        return;
    m_model.moveRow(m_drag.target, target);
    m_model.relayout();
    m_drag.target = target;
    layoutRows();
}

// Gives the target when the drag is committed, also if the row is where it began, and nothing when
// it is cancelled or none was under way.
std::optional<IndexPath> TableView::endDrag(bool commit)
{
    // Taken out before the layout, which then treats the row like the others and puts its cell
    // back into the content.
    const Drag drag = std::exchange(m_drag, {});
    if (!drag.active)
        return std::nullopt;
    // A cancelled drag moves the row back in the model, as the data source never heard of it.
    if (!commit && drag.target != drag.source) {
        m_model.moveRow(drag.target, drag.source);
        m_model.relayout();
    }
    layoutRows();
    if (!commit)
        return std::nullopt;
    // The data source is told once, of the whole way from source to target, however many places
    // lay between.
    if (drag.target != drag.source)
        if (TableViewDataSource* ds = dataSource())
            ds->tableViewMoveRowAtIndexPathToIndexPath(this, drag.source, drag.target);
    return drag.target;
}

std::optional<IndexPath> TableView::moveRow(const IndexPath& from, const IndexPath& to)
{
    ensureLoaded();
    if (m_drag.active || !m_model.contains(from) || !canMoveRow(from))
        return std::nullopt;
    hideDeleteConfirmation(false);
    // A program's move takes the same steps as the pointer's, so the delegate's target and the
    // place checks hold for it too.
    beginDrag(from, false, 0);
    proposeDrag(to);
    return endDrag(true);
}

// ---- the mouse ----

void TableView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        // Other buttons are left to the widgets behind.
        event->ignore();
        return;
    }
    event->accept();
    // A press stops a scroll that is still running, so that the row found below is the one under
    // the pointer.
    m_scrollAnimation.finish();
    m_updateAnimation.finish();
    ensureLoaded();
    const QPoint pos = event->position().toPoint();
    m_press = {};
    m_press.gesture = Gesture::Pending;
    m_press.start = pos;
    m_press.last = pos;
    if (m_confirmRow) {
        // This press only closes the delete button; Consumed keeps its move and release from doing
        // more.
        hideDeleteConfirmation(true);
        m_press.gesture = Gesture::Consumed;
        return;
    }
    const auto row = m_model.rowAt(pos.y() + contentOffset().y());
    if (!row)
        return;
    m_press.row = m_model.rowId(*row);
    TableViewCell* cell = m_cells.value(m_press.row);
    if (!cell)
        return;
    // A press on the reorder control starts the drag at once; elsewhere in the cell it stays
    // pending until movement or release decides.
    if (m_editing && cell->reorderControlRect().contains(cell->mapFrom(viewport(), pos)) && canMoveRow(*row)) {
        beginDrag(*row, true, pos.y());
        m_press.gesture = Gesture::Reorder;
        return;
    }
    if (selectionAllowed())
        cell->setHighlighted(true, false);
}

void TableView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = event->position().toPoint();
    auto unhighlight = [this] {
        if (TableViewCell* cell = m_cells.value(m_press.row))
            if (!cell->isSelected())
                cell->setHighlighted(false, false);
    };
    if (m_press.gesture == Gesture::Reorder) {
        // Scrolling near the edges comes with mouse moves only; a pointer held still does not
        // scroll on.
        const int h = viewport()->height();
        if (pos.y() < kAutoScrollEdge)
            scrollBy(-kAutoScrollEdge / 3);
        else if (pos.y() > h - kAutoScrollEdge)
            scrollBy(kAutoScrollEdge / 3);
        m_drag.pointerY = pos.y();
        int rowHeight = 0;
        if (const auto p = m_model.pathOfRow(m_drag.row))
            rowHeight = m_model.rowHeight(*p);
        // The middle of the dragged row decides, not the pointer. Pointer 150, grip 10, row height
        // 44, offset 100: 150 - 10 + 22 + 100 looks at content height 262.
        proposeDrag(proposedPlaceAt(pos.y() - m_drag.grabOffset + rowHeight / 2 + contentOffset().y()));
        // proposeDrag lays out only when the place changes, but the cell has to follow each move
        // of the pointer.
        layoutRows();
    } else if (m_press.gesture == Gesture::Pending) {
        const QPoint d = pos - m_press.start;
        // A movement as much across as down counts as a scroll; only a clearly sideways one can
        // become a swipe.
        if (std::abs(d.y()) > kScrollThreshold && std::abs(d.y()) >= std::abs(d.x())) {
            unhighlight();
            m_press.gesture = Gesture::Scroll;
        } else if (d.x() < -kSwipeThreshold && std::abs(d.x()) > std::abs(d.y())) {
            unhighlight();
            const auto path = m_model.pathOfRow(m_press.row);
            m_press.gesture = path && swipeRow(*path) ? Gesture::Swiped : Gesture::Consumed;
        }
    }
    // Not an else branch: the move that passes the threshold scrolls already. The content follows
    // the pointer, so going up from 200 to 190 raises the offset by 10.
    if (m_press.gesture == Gesture::Scroll)
        scrollBy(m_press.last.y() - pos.y());
    m_press.last = pos;
}

void TableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Taken out before acting on it, since a tap may run code that reloads the table or leaves the
    // screen.
    const Press press = std::exchange(m_press, {});
    if (press.gesture == Gesture::Reorder) {
        endDrag(true);
    } else if (press.gesture == Gesture::Pending) {
        if (TableViewCell* cell = m_cells.value(press.row))
            if (!cell->isSelected())
                cell->setHighlighted(false, false);
        // Looked up by id: if rows changed between press and release, the tap goes to the row that
        // was pressed.
        if (const auto path = m_model.pathOfRow(press.row))
            tapRow(*path);
    }
}

// ---- reading ----

QStringList TableView::textsOfRow(const IndexPath& path)
{
    ensureLoaded();
    if (!m_model.contains(path))
        return {};
    // Reading may scroll the table, because the texts come from the cell and a row out of view has
    // none.
    revealRow(path);
    TableViewCell* cell = m_cells.value(m_model.rowId(path));
    return cell ? cell->texts() : QStringList();
}

TableViewCellAccessoryType TableView::accessoryTypeOfRow(const IndexPath& path)
{
    ensureLoaded();
    if (!m_model.contains(path))
        return TableViewCellAccessoryType::None;
    revealRow(path);
    TableViewCell* cell = m_cells.value(m_model.rowId(path));
    return cell ? cell->accessoryType() : TableViewCellAccessoryType::None;
}

QStringList TableView::visibleRowTexts()
{
    QStringList out;
    // The first text of each cell; one without texts adds an empty string, so the list still
    // matches the visible rows one to one.
    for (TableViewCell* cell : visibleCells())
        out << cell->texts().value(0);
    return out;
}

std::optional<IndexPath> TableView::deleteConfirmationRow() const
{
    return m_confirmRow ? m_model.pathOfRow(m_confirmRow) : std::nullopt;
}

QString TableView::deleteConfirmationTitle() const { return m_confirmRow ? m_confirmTitle : QString(); }

QString TableView::headerTitleForSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_model.sectionCount() ? m_model.section(section).headerTitle : QString();
}

QString TableView::footerTitleForSection(int section)
{
    ensureLoaded();
    return section >= 0 && section < m_model.sectionCount() ? m_model.section(section).footerTitle : QString();
}

// The widgets in view from top to bottom, whatever order they were made in: table header, each
// section's header, rows and footer, table footer, and at the end other widgets placed directly on
// the table.
QList<QWidget*> TableView::itemsInReadingOrder()
{
    ensureLoaded();
    QList<QWidget*> out;
    // isVisibleTo asks whether the view would be seen if the table were, so the list also works
    // for a table not on screen.
    if (m_tableHeader && m_tableHeader->isVisibleTo(this))
        out << m_tableHeader;
    QList<int> sections;
    QList<IndexPath> rows;
    const int y0 = contentOffset().y();
    m_model.visibleRange(y0, y0 + viewport()->height(), sections, rows);
    const QList<IndexPath> shown = indexPathsForVisibleRows();
    for (int s : sections) {
        const qint64 id = m_model.section(s).id;
        if (TableViewHeaderFooterView* header = m_headers.value(id))
            out << header;
        for (const IndexPath& p : shown)
            if (p.section == s)
                out << m_cells.value(m_model.rowId(p));
        if (TableViewHeaderFooterView* footer = m_footers.value(id))
            out << footer;
    }
    if (m_tableFooter && m_tableFooter->isVisibleTo(this))
        out << m_tableFooter;
    for (QObject* child : children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (w && w != viewport() && !w->isHidden())
            out << w;
    }
    return out;
}

} // namespace platform
