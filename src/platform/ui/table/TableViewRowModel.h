#pragma once

#include "platform/ui/table/IndexPath.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace platform {

// The widget-free side of a table: its sections and rows as stable ids with their heights, the
// content positions derived from them, and batches of row and section changes. Cells follow a
// row's id, so a row that moves keeps its cell and a deleted row's cell is known to go.
class TableViewRowModel
{
public:
    struct Section
    {
        qint64 id = 0;
        QVector<qint64> rows;
        QVector<int> heights;
        int header = 0;
        int footer = 0;
        QString headerTitle;
        QString footerTitle;
        // Derived by relayout(): content y of the header, of each row, of the footer.
        int top = 0;
        QVector<int> rowTops;
        int footerTop = 0;
        int bottom() const { return footerTop + footer; }
    };

    // Changes to apply at once: deletes and reloads name the places before the change, inserts and
    // the targets of moves the places after it.
    struct Batch
    {
        QList<int> deletedSections, insertedSections, reloadedSections;
        QList<IndexPath> deletedRows, insertedRows, reloadedRows;
        QList<std::pair<IndexPath, IndexPath>> movedRows;
        bool isEmpty() const;
    };
    struct Outcome
    {
        QString problem;          // empty when the batch fitted the rows it was applied to
        QSet<qint64> goneRows;    // rows deleted or replaced
        QSet<qint64> goneSections;
        QSet<qint64> newRows;     // rows inserted (not reloaded ones)
    };

    // Replaces everything: one section per entry with that many rows (heights 0).
    void reset(const QVector<int>& rowCounts);
    // Applies a batch; rowCount tells how many rows an inserted or reloaded section has at its new
    // index. On a problem nothing is changed.
    Outcome apply(const Batch& batch, const std::function<int(int section)>& rowCount);
    // Moves one row (a drag in progress, or the program's move); false for a place it cannot take.
    bool moveRow(const IndexPath& from, const IndexPath& to);

    int sectionCount() const { return int(m_sections.size()); }
    int rowCount(int section) const;
    int totalRowCount() const;
    bool contains(const IndexPath& path) const;
    const Section& section(int index) const { return m_sections[index]; }
    Section& section(int index) { return m_sections[index]; }
    qint64 rowId(const IndexPath& path) const;
    std::optional<IndexPath> pathOfRow(qint64 id) const;
    int indexOfSection(qint64 id) const;

    // Geometry, after relayout(): the table header above the sections, the table footer below.
    void setTableHeaderHeight(int height) { m_tableHeader = height; }
    void setTableFooterHeight(int height) { m_tableFooter = height; }
    int tableHeaderHeight() const { return m_tableHeader; }
    int tableFooterHeight() const { return m_tableFooter; }
    void relayout();
    int contentHeight() const { return m_contentHeight; }
    int rowTop(const IndexPath& path) const { return m_sections[path.section].rowTops[path.row]; }
    int rowHeight(const IndexPath& path) const { return m_sections[path.section].heights[path.row]; }
    // The section whose area (header, rows, footer) holds y, or -1.
    int sectionAt(int y) const;
    // The row that holds y, or none (a header, a footer, outside).
    std::optional<IndexPath> rowAt(int y) const;
    // The sections and rows that reach into [top, bottom).
    void visibleRange(int top, int bottom, QList<int>& sections, QList<IndexPath>& rows) const;

private:
    qint64 nextId() { return ++m_lastId; }
    void reindex();

    QVector<Section> m_sections;
    QHash<qint64, IndexPath> m_index;
    qint64 m_lastId = 0;
    int m_tableHeader = 0;
    int m_tableFooter = 0;
    int m_contentHeight = 0;
};

} // namespace platform
