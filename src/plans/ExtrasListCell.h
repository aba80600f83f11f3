#pragma once

#include "platform/ui/table/TableViewCell.h"

class QLabel;

// A row of the Extras list: the extra's picture and short name, and for the newer extras a "New"
// band along the bottom of the picture.
class ExtrasListCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    static constexpr int kBadgeHeight = 15;

    ExtrasListCell(bool newBadge, const QString& reuseIdentifier);

    // None on a row without the badge.
    QLabel* newBadge() const { return m_badge; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeBadge();

    QLabel* m_badge = nullptr;
};
