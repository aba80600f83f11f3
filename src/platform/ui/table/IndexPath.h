#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>

namespace platform {

// A row of a table: its section and its row within the section. Ordered by section, then row.
struct IndexPath
{
    int section = 0;
    int row = 0;

    static constexpr IndexPath forRow(int row, int section) { return IndexPath {section, row}; }

    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
    friend constexpr bool operator==(const IndexPath&, const IndexPath&) = default;

    // "section.row", for console lines and test messages.
    QString toString() const { return QStringLiteral("%1.%2").arg(section).arg(row); }
};

inline size_t qHash(const IndexPath& path, size_t seed = 0) { return qHashMulti(seed, path.section, path.row); }

} // namespace platform
