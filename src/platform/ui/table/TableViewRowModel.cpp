/*
 * Keeps sections and rows as ids in parallel arrays with their heights, and an index from row id
 * back to place. reset(), apply() and moveRow() change the structure and bring that index up to
 * date, but leave the positions alone. Once the heights are set, relayout() turns them into
 * content positions, which sectionAt(), rowAt() and visibleRange() search by bisection. Those
 * searches rely on positions that never decrease, hence on heights that are not negative.
 */
#include "platform/ui/table/TableViewRowModel.h"

#include <algorithm>

namespace platform {

bool TableViewRowModel::Batch::isEmpty() const
{
    return deletedSections.isEmpty() && insertedSections.isEmpty() && reloadedSections.isEmpty()
        && deletedRows.isEmpty() && insertedRows.isEmpty() && reloadedRows.isEmpty() && movedRows.isEmpty();
}

void TableViewRowModel::reset(const QVector<int>& rowCounts)
{
    m_sections.clear();
    m_sections.reserve(rowCounts.size());
    for (int count : rowCounts) {
        Section s;
        s.id = nextId();
        // A negative count gives an empty section.
        s.rows.resize(std::max(0, count));
        for (qint64& id : s.rows)
            id = nextId();
        // The heights always have as many entries as the rows; relayout() and the lookups index
        // both with the same row number.
        s.heights.fill(0, s.rows.size());
        m_sections << s;
    }
    reindex();
}

// Checks the old places first, then edits a copy in a fixed order: reloaded rows, departing rows,
// reloaded sections, deleted sections, inserted sections, refills, arriving rows. Steps that use
// old indexes must come before sections shift, and those that use new indexes after. A refusal at
// any point drops the copy, leaving sections and index as they were; only the ids already drawn
// are skipped.
TableViewRowModel::Outcome TableViewRowModel::apply(const Batch& batch, const std::function<int(int)>& rowCount)
{
    Outcome out;
    auto refuse = [](const QString& problem) {
        Outcome o;
        o.problem = problem;
        return o;
    };
    const int oldSections = sectionCount();
    QSet<int> deletedSections;
    QSet<int> reloadedSections;
    for (int s : batch.deletedSections) {
        if (s < 0 || s >= oldSections || deletedSections.contains(s))
            return refuse(QStringLiteral("section %1 cannot be deleted").arg(s));
        deletedSections << s;
    }
    for (int s : batch.reloadedSections) {
        if (s < 0 || s >= oldSections || deletedSections.contains(s) || reloadedSections.contains(s))
            return refuse(QStringLiteral("section %1 cannot be reloaded").arg(s));
        reloadedSections << s;
    }
    // A row may be named once among deletes, reloads and moves, and not at all when its whole
    // section is deleted or reloaded.
    auto rowIsFree = [&](const IndexPath& p, const QSet<IndexPath>& taken) {
        return contains(p) && !taken.contains(p) && !deletedSections.contains(p.section)
            && !reloadedSections.contains(p.section);
    };
    QSet<IndexPath> taken;
    for (const IndexPath& p : batch.deletedRows) {
        if (!rowIsFree(p, taken))
            return refuse(QStringLiteral("row %1 cannot be deleted").arg(p.toString()));
        taken << p;
    }
    for (const IndexPath& p : batch.reloadedRows) {
        if (!rowIsFree(p, taken))
            return refuse(QStringLiteral("row %1 cannot be reloaded").arg(p.toString()));
        taken << p;
    }
    for (const auto& [from, to] : batch.movedRows) {
        Q_UNUSED(to)
        if (!rowIsFree(from, taken))
            return refuse(QStringLiteral("row %1 cannot be moved").arg(from.toString()));
        taken << from;
    }

    QVector<Section> work = m_sections;
    // Runs parallel to work and marks the sections whose rows are to be asked from rowCount. Each
    // insert or removal of a section must be made in both.
    QVector<bool> refill(work.size(), false);
    for (const IndexPath& p : batch.reloadedRows) {
        out.goneRows << work[p.section].rows[p.row];
        // The new id makes the row count as another one, while its place and height stay.
        work[p.section].rows[p.row] = nextId();
    }
    // Rows leave their sections from the bottom up, so that the places named stay right.
    QHash<int, QList<int>> leaving;
    for (const IndexPath& p : batch.deletedRows) {
        leaving[p.section] << p.row;
        out.goneRows << work[p.section].rows[p.row];
    }
    // Rows to put in, with their target places: a moved row brings its id along, an inserted one
    // carries 0 until it gets its own.
    QList<std::pair<IndexPath, qint64>> arriving;
    for (const auto& [from, to] : batch.movedRows) {
        leaving[from.section] << from.row;
        arriving << std::make_pair(to, work[from.section].rows[from.row]);
    }
    for (auto it = leaving.begin(); it != leaving.end(); ++it) {
        QList<int> rows = it.value();
        // Removing rows 1 and 3 of A B C D takes D first, then B, and leaves A C. In ascending
        // order, removing B would shift D to place 2.
        std::sort(rows.begin(), rows.end(), std::greater<int>());
        Section& s = work[it.key()];
        for (int r : rows) {
            s.rows.removeAt(r);
            s.heights.removeAt(r);
        }
    }
    // Runs before sections are deleted, while the old indexes still fit. Rows already deleted or
    // moved away have left the section, so a moved row is not reported gone.
    for (int s : reloadedSections) {
        out.goneSections << work[s].id;
        for (qint64 id : work[s].rows)
            out.goneRows << id;
        work[s].id = nextId();
        refill[s] = true;
    }
    QList<int> deleted = deletedSections.values();
    std::sort(deleted.begin(), deleted.end(), std::greater<int>());
    for (int s : deleted) {
        out.goneSections << work[s].id;
        for (qint64 id : work[s].rows)
            out.goneRows << id;
        work.removeAt(s);
        refill.removeAt(s);
    }
    QList<int> inserted = batch.insertedSections;
    // Ascending order makes each index final once used. With one section left, inserting 1 and 2
    // works: 1 fits a size of 1, then 2 fits the grown size of 2. Equal indexes end up next to
    // each other, where the check finds them.
    std::sort(inserted.begin(), inserted.end());
    for (int i = 0; i < inserted.size(); ++i) {
        const int s = inserted[i];
        if (s < 0 || s > work.size() || (i > 0 && inserted[i - 1] == s))
            return refuse(QStringLiteral("section %1 cannot be inserted").arg(s));
        Section section;
        section.id = nextId();
        work.insert(s, section);
        refill.insert(s, true);
    }
    for (int s = 0; s < work.size(); ++s) {
        if (!refill[s])
            continue;
        // Asked only now, when every section stands at its new index.
        const int count = std::max(0, rowCount(s));
        work[s].rows.resize(count);
        for (qint64& id : work[s].rows)
            id = nextId();
        work[s].heights.fill(0, count);
    }
    for (const IndexPath& p : batch.insertedRows)
        arriving << std::make_pair(p, qint64(0));
    // Arrivals go in by ascending target, so later ones do not push earlier ones off their places.
    // Into A B, targets 0 and 2 give X A B, then X A Y B. Two arrivals for one place are refused.
    std::sort(arriving.begin(), arriving.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int i = 0; i < arriving.size(); ++i) {
        const IndexPath p = arriving[i].first;
        if (p.section < 0 || p.section >= work.size() || p.row < 0 || p.row > work[p.section].rows.size()
            || (i > 0 && arriving[i - 1].first == p))
            return refuse(QStringLiteral("row %1 cannot be inserted").arg(p.toString()));
        qint64 id = arriving[i].second;
        // Ids start at 1, so 0 can stand for a row that has none yet.
        if (id == 0) {
            id = nextId();
            out.newRows << id;
        }
        work[p.section].rows.insert(p.row, id);
        // Moved rows arrive with height 0 as well; their heights have to be set again before
        // relayout().
        work[p.section].heights.insert(p.row, 0);
    }
    m_sections = std::move(work);
    reindex();
    return out;
}

bool TableViewRowModel::moveRow(const IndexPath& from, const IndexPath& to)
{
    if (!contains(from) || to.section < 0 || to.section >= sectionCount())
        return false;
    // The target is counted after the row has left its place. In a section of three rows, a move
    // within it may end at 0 to 2, while a row from another section may also go to 3, the end.
    const int room = rowCount(to.section) - (to.section == from.section ? 1 : 0);
    if (to.row < 0 || to.row > room)
        return false;
    if (from == to)
        return true;
    Section& source = m_sections[from.section];
    const qint64 id = source.rows.takeAt(from.row);
    // Unlike a move in a batch, this one carries the height along. The row tops stay as they were
    // until the next relayout().
    const int height = source.heights.takeAt(from.row);
    Section& target = m_sections[to.section];
    target.rows.insert(to.row, id);
    target.heights.insert(to.row, height);
    // Only these two sections changed, so the index is rewritten for them alone; the same section
    // twice does no harm.
    for (int s : {from.section, to.section})
        for (int r = 0; r < m_sections[s].rows.size(); ++r)
            m_index.insert(m_sections[s].rows[r], IndexPath {s, r});
    return true;
}

int TableViewRowModel::rowCount(int section) const
{
    return section >= 0 && section < sectionCount() ? int(m_sections[section].rows.size()) : 0;
}

// Each row has its own id, so the index holds exactly one entry per row.
int TableViewRowModel::totalRowCount() const { return int(m_index.size()); }

bool TableViewRowModel::contains(const IndexPath& path) const
{
    return path.section >= 0 && path.section < sectionCount() && path.row >= 0 && path.row < rowCount(path.section);
}

qint64 TableViewRowModel::rowId(const IndexPath& path) const
{
    // 0 means no such row, as no row ever has that id.
    return contains(path) ? m_sections[path.section].rows[path.row] : 0;
}

std::optional<IndexPath> TableViewRowModel::pathOfRow(qint64 id) const
{
    const auto it = m_index.constFind(id);
    if (it == m_index.constEnd())
        return std::nullopt;
    return *it;
}

int TableViewRowModel::indexOfSection(qint64 id) const
{
    for (int s = 0; s < sectionCount(); ++s)
        if (m_sections[s].id == id)
            return s;
    return -1;
}

void TableViewRowModel::reindex()
{
    m_index.clear();
    qsizetype total = 0;
    for (const Section& s : m_sections)
        total += s.rows.size();
    m_index.reserve(total);
    for (int s = 0; s < sectionCount(); ++s)
        for (int r = 0; r < m_sections[s].rows.size(); ++r)
            m_index.insert(m_sections[s].rows[r], IndexPath {s, r});
}

// Stacks everything from the top. With a table header of 10, a section header of 28 and two rows
// of 44, the section starts at 10, its rows at 38 and 82, and its footer at 126.
void TableViewRowModel::relayout()
{
    int y = m_tableHeader;
    for (Section& s : m_sections) {
        s.top = y;
        y += s.header;
        s.rowTops.resize(s.heights.size());
        for (int r = 0; r < s.heights.size(); ++r) {
            s.rowTops[r] = y;
            y += s.heights[r];
        }
        s.footerTop = y;
        y += s.footer;
    }
    m_contentHeight = y + m_tableFooter;
}

int TableViewRowModel::sectionAt(int y) const
{
    // Finds the first section that starts below y and steps back one. Where empty sections share a
    // top with the next one, this picks the last of them, the one that can have an area.
    const auto it = std::upper_bound(m_sections.cbegin(), m_sections.cend(), y,
                                     [](int value, const Section& s) { return value < s.top; });
    if (it == m_sections.cbegin())
        return -1;
    const int index = int(it - m_sections.cbegin()) - 1;
    return y < m_sections[index].bottom() ? index : -1;
}

std::optional<IndexPath> TableViewRowModel::rowAt(int y) const
{
    const int s = sectionAt(y);
    if (s < 0)
        return std::nullopt;
    const Section& section = m_sections[s];
    const auto it = std::upper_bound(section.rowTops.cbegin(), section.rowTops.cend(), y);
    // Above the first row's top, y lies in the section header; past the end of the row found, it
    // lies in the footer.
    if (it == section.rowTops.cbegin())
        return std::nullopt;
    const int row = int(it - section.rowTops.cbegin()) - 1;
    if (y >= section.rowTops[row] + section.heights[row])
        return std::nullopt;
    return IndexPath {s, row};
}

void TableViewRowModel::visibleRange(int top, int bottom, QList<int>& sections, QList<IndexPath>& rows) const
{
    // Starts at the first section that ends below top. Results are appended; the lists are not
    // cleared here.
    auto first = std::upper_bound(m_sections.cbegin(), m_sections.cend(), top,
                                  [](int value, const Section& s) { return value < s.bottom(); });
    for (auto it = first; it != m_sections.cend() && it->top < bottom; ++it) {
        if (it->bottom() <= it->top)
            continue;
        const int s = int(it - m_sections.cbegin());
        sections << s;
        auto row = std::upper_bound(it->rowTops.cbegin(), it->rowTops.cend(), top);
        // The row before the first one starting below top may still reach into the range. With
        // tops 0, 44, 88 and the range 50 to 100, the search stops at 88 and steps back to 44, so
        // rows 1 and 2 are listed.
        if (row != it->rowTops.cbegin())
            --row;
        for (; row != it->rowTops.cend() && *row < bottom; ++row) {
            const int r = int(row - it->rowTops.cbegin());
            // Leaves out rows without height, and the row stepped back to when it ends at or above
            // top, as when only the footer is in range.
            if (it->heights[r] > 0 && *row + it->heights[r] > top)
                rows << IndexPath {s, r};
        }
    }
}

} // namespace platform
