#pragma once

#include "logging/SetLogEntry.h"

#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewDataSource.h"
#include "platform/ui/table/TableViewDelegate.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

// The set list of the set-logging screen, its table's data source and delegate. Section 0 holds
// the log day's sets; section 1, under a header with the day, those of the previous training day.
// When the previous training day is the log day itself only section 0 is shown.
//
// A tap copies a set into the entry fields (onCopySet). In edit mode the log day's sets can be
// deleted and moved (in memory: the screen stores the list when edit mode ends), and a tap on one
// of them asks the screen to edit it (onEditSet, with its row).
class SetListModel : public platform::TableViewDataSource, public platform::TableViewDelegate
{
public:
    static constexpr int kRowHeight = 45;
    static constexpr int kHeaderHeight = 35;

    SetListModel() = default;
    SetListModel(const SetListModel&) = delete;
    SetListModel& operator=(const SetListModel&) = delete;

    std::function<void(const SetLogEntry&)> onCopySet;
    std::function<void(int row)> onEditSet;

    // exerciseLogArray: the log day's sets, in set order.
    const QList<SetLogEntry>& day() const { return m_day; }
    void setDay(const QList<SetLogEntry>& sets) { m_day = sets; }
    void appendSet(const SetLogEntry& set) { m_day << set; }
    // exerciseLogLastDateArray and lastDateString: the previous training day.
    const QList<SetLogEntry>& previousDay() const { return m_previousDay; }
    QString lastDateString() const { return m_lastDateString; }
    void setPreviousDay(const QList<SetLogEntry>& sets, const QString& lastDateString);
    // The log day ("yyyy-MM-dd"): the previous training day's section is left out when it is this day.
    void setLogDay(const QString& dayText) { m_logDay = dayText; }
    // "Cardio": distance and minutes in the set lines.
    void setCardio(bool cardio) { m_cardio = cardio; }

    // The cell configured last, which the second tip points at; none once it is gone.
    platform::TableViewCell* lastConfiguredCell() const { return m_lastCell; }

    // "#<row + 1>: <weight> <unit> x <reps> <reps word>", or without the weight when it is empty.
    static QString setLine(const SetLogEntry& set, int row, bool cardio);
    // "Workout - <weekday>, <medium date>" of a "yyyy-MM-dd" day (GMT); an odd day text as it stands.
    static QString headerText(const QString& lastDateString);

    // TableViewDataSource.
    int numberOfSectionsInTableView(platform::TableView* table) override;
    int tableViewNumberOfRowsInSection(platform::TableView* table, int section) override;
    platform::TableViewCell* tableViewCellForRowAtIndexPath(platform::TableView* table,
                                                            const platform::IndexPath& path) override;
    QString tableViewTitleForHeaderInSection(platform::TableView* table, int section) override;
    bool tableViewCanEditRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    bool tableViewCanMoveRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    void tableViewCommitEditingStyleForRowAtIndexPath(platform::TableView* table, platform::TableViewCellEditingStyle style,
                                                      const platform::IndexPath& path) override;
    void tableViewMoveRowAtIndexPathToIndexPath(platform::TableView* table, const platform::IndexPath& from,
                                                const platform::IndexPath& to) override;

    // TableViewDelegate.
    int tableViewHeightForRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    int tableViewHeightForHeaderInSection(platform::TableView* table, int section) override;
    QWidget* tableViewViewForHeaderInSection(platform::TableView* table, int section) override;
    void tableViewDidSelectRowAtIndexPath(platform::TableView* table, const platform::IndexPath& path) override;
    platform::IndexPath tableViewTargetIndexPathForMoveFromRowAtIndexPathToProposedIndexPath(
        platform::TableView* table, const platform::IndexPath& from, const platform::IndexPath& proposed) override;

private:
    const QList<SetLogEntry>& sectionList(int section) const { return section == 0 ? m_day : m_previousDay; }

    QList<SetLogEntry> m_day;
    QList<SetLogEntry> m_previousDay;
    QString m_lastDateString;
    QString m_logDay;
    bool m_cardio = false;
    QPointer<platform::TableViewCell> m_lastCell;
};
