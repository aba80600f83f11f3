#pragma once

#include "platform/ui/table/TableViewController.h"

// The history of one measurement (a column of TRACKER); on a tablet the detail of the Body Stats
// split view, for "weight". For now the column it is given over an empty plain table (whatever
// style is asked for); the body tracker's list takes its place.
class WeightTrackerViewController : public platform::TableViewController
{
    Q_OBJECT
public:
    explicit WeightTrackerViewController(
        platform::TableViewStyle style = platform::TableViewStyle::Plain, QObject* owner = nullptr);

    QString databaseRow() const { return m_databaseRow; }
    void setDatabaseRow(const QString& column) { m_databaseRow = column; }

private:
    QString m_databaseRow;
};
