#pragma once

#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"

// A row of the platform's styles (the workout rows) whose texts never show a background of their
// own, and whose accessory view sits 15 points further right with the text 15 points wider, so
// that the row's button reaches closer to the edge and the name gets the room.
class ClearLabelsCellView : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit ClearLabelsCellView(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                                 const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);

    void setSelected(bool selected, bool animated) override;
    void layoutSubviews() override;

    static constexpr int kAccessoryShift = 15;
};
