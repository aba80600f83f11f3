#pragma once

#include "platform/ui/table/TableView.h"

// A table with soft shadows that follow the scrolling: one along the top of the visible area,
// one just above the first row and one just below the last row while those rows are in view, so
// the list looks set into the screen.
class ShadowedTableView : public platform::TableView
{
    Q_OBJECT
public:
    explicit ShadowedTableView(platform::TableViewStyle style = platform::TableViewStyle::Plain,
                               QWidget* parent = nullptr);

    static constexpr int kOriginShadowHeight = 20;
    static constexpr int kTopShadowHeight = 10;
    static constexpr int kBottomShadowHeight = 20;

    // Where the shadows lie now, in the coordinates of the visible area; empty while not shown.
    QRect originShadowRect() const;
    QRect topShadowRect();
    QRect bottomShadowRect();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The first or the last row of the table, when there is one.
    std::optional<platform::IndexPath> endRow(bool first);
    // A row's rectangle in the visible area's coordinates, empty when it is not in view.
    QRect visibleRowRect(const platform::IndexPath& path);
    void refreshShadows();

    QWidget* m_shadows;
};
