/*
 * Lays out a set row by measuring its four labels and then placing them. The constructor makes the
 * labels once, and each layout pass measures their current texts again, so a changed text takes
 * effect only at the next pass. The right column's width is settled first, because the left block
 * gets what remains.
 */
#include "core/widgets/AddLogTableViewCell.h"

#include "core/widgets/AppLook.h"

#include <algorithm>

namespace {

constexpr int kMargin = 15;    // left and right, as the platform's cells
constexpr int kColumnGap = 8;  // between the set line and the right column
constexpr int kLineGap = 1;    // between two lines of a block

platform::TableViewCellLabel* makeLabel(QWidget* parent, const QString& name, const QFont& font)
{
    auto* label = new platform::TableViewCellLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setTextColor(AppLook::darkGrayText());
    return label;
}

// Places the labels that hold text one below the other, centred as a block in the height; empty
// labels get no room.
void stack(const QList<platform::TableViewCellLabel*>& labels, int x, int width, int height)
{
    QList<int> heights;
    int total = 0;
    for (platform::TableViewCellLabel* label : labels) {
        heights << label->textHeight(width);
        total += heights.last();
    }
    // Gaps count only between labels with text; the max keeps an all-empty block at 0 instead of
    // -1.
    const qsizetype shown = std::count_if(heights.cbegin(), heights.cend(), [](int h) { return h > 0; });
    total += int(std::max<qsizetype>(0, shown - 1)) * kLineGap;
    // Heights 20 and 14 in a row of 45 make 35 with the gap, so the labels start at 5 and 26. A
    // block taller than the row starts at 0 and its overflow is cut below.
    int y = std::max(0, (height - total) / 2);
    for (int i = 0; i < labels.size(); ++i) {
        labels[i]->setGeometry(x, y, width, std::min(heights[i], std::max(0, height - y)));
        if (heights[i] > 0)
            y += heights[i] + kLineGap;
    }
}

} // namespace

const QString AddLogTableViewCell::kReuseIdentifier = QStringLiteral("Cell");

AddLogTableViewCell::AddLogTableViewCell(platform::TableViewCellStyle style, const QString& reuseIdentifier,
                                         QWidget* parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
    , m_labelSets(makeLabel(contentView(), QStringLiteral("labelSets"), AppLook::helveticaNeue(16)))
    , m_labelNotes(makeLabel(contentView(), QStringLiteral("labelNotes"), AppLook::helveticaNeueLight(12)))
    , m_labelTime(makeLabel(contentView(), QStringLiteral("labelTime"), AppLook::helveticaNeueLight(10)))
    , m_labelCalories(makeLabel(contentView(), QStringLiteral("labelCalories"), AppLook::helveticaNeueLight(10)))
{
    m_labelTime->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelCalories->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(320, 45);
}

void AddLogTableViewCell::layoutSubviews()
{
    // The base layout runs first, since the content view's size is read right after it.
    platform::TableViewCell::layoutSubviews();
    const int w = contentView()->width();
    const int h = contentView()->height();
    const int room = std::max(0, w - 2 * kMargin);
    const auto needed = [](const platform::TableViewCellLabel* label) {
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    };
    // With a content width of 320 the room is 290 and the column at most 96. A needed width of 40
    // leaves 242 for the left block, which ends at 257, 8 before the column at 265.
    const int column = std::min(std::max(needed(m_labelTime), needed(m_labelCalories)), room / 3);
    const int left = std::max(0, room - (column > 0 ? column + kColumnGap : 0));
    stack({m_labelSets, m_labelNotes}, kMargin, left, h);
    stack({m_labelTime, m_labelCalories}, w - kMargin - column, column, h);
}
