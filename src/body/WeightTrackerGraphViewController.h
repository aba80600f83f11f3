#pragma once

#include "body/GraphPoint2.h"
#include "core/db/TrackerEntryRow.h"
#include "core/graph/ZVGraphController.h"

#include <QList>
#include <QString>

#include <memory>

// The graph of one measurement's entries, opened from its list: every entry oldest to newest, the
// average as the goal line ("Ø 73,50"), and the callout on the entry the opener names. The points
// are built just after the view loads, behind the progress overlay; entries added later do not
// appear. The opener sets the entries, the index, the title and the unit before presenting.
class WeightTrackerGraphViewController : public ZVGraphController
{
    Q_OBJECT
public:
    static constexpr int kPointDistance = 60;
    static constexpr qint64 kBuildDelayMSecs = 10;
    static constexpr int kScrollFromIndex = 6; // a callout further right than this scrolls to it

    explicit WeightTrackerGraphViewController(QObject* owner = nullptr);

    // The entries newest first, as the list holds them.
    QList<TrackerEntryRow> logDataa() const { return m_logDataa; }
    void setLogDataa(const QList<TrackerEntryRow>& entries) { m_logDataa = entries; }
    // The point of the callout, 0 the oldest.
    int index() const { return m_index; }
    void setIndex(int index) { m_index = index; }
    QString unit2() const { return m_unit2; }
    void setUnit2(const QString& unit) { m_unit2 = unit; }

    // The points, oldest first, once built.
    QList<std::shared_ptr<GraphPoint2>> dataa() const { return m_dataa; }
    bool isBuilt() const { return m_built; }

    platform::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

protected:
    void viewDidLoad() override;

private:
    void buildGraph();

    QList<TrackerEntryRow> m_logDataa;
    int m_index = 0;
    QString m_unit2;
    QList<std::shared_ptr<GraphPoint2>> m_dataa;
    QChar m_separator = '.';
    bool m_built = false;
};
