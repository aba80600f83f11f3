#pragma once

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/table/TableViewCellLabel.h"

// A row of a set list (the set-logging screen's list, the day log): the set line with the note
// below it on the left, the set's duration and calories small at the right. The users fill and
// style the four labels; the cell only places them. The left block and the right column are each
// centred vertically, so a set without a note reads on the row's middle; the right column is as
// wide as its longer text needs (at most a third of the row) and the set line gets the rest.
class AddLogTableViewCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static const QString kReuseIdentifier; // "Cell", the identifier the set lists dequeue

    explicit AddLogTableViewCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                 const QString& reuseIdentifier = kReuseIdentifier, QWidget* parent = nullptr);

    // The set number with weight or distance and repetitions or time ("HelveticaNeue" 16).
    platform::TableViewCellLabel* labelSets() const { return m_labelSets; }
    // The set's note ("HelveticaNeue-Light" 12).
    platform::TableViewCellLabel* labelNotes() const { return m_labelNotes; }
    // The set's duration and its calories ("HelveticaNeue-Light" 10 each).
    platform::TableViewCellLabel* labelTime() const { return m_labelTime; }
    platform::TableViewCellLabel* labelCalories() const { return m_labelCalories; }

    void layoutSubviews() override;

private:
    platform::TableViewCellLabel* m_labelSets;
    platform::TableViewCellLabel* m_labelNotes;
    platform::TableViewCellLabel* m_labelTime;
    platform::TableViewCellLabel* m_labelCalories;
};
