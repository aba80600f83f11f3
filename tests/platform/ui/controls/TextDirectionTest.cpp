#include "ControlsTest.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextDirection.h"
#include "platform/ui/table/TableViewCellLabel.h"

#include <QImage>

#include <functional>

using namespace platform;

namespace {

// The runs of columns that hold ink (dark pixels), left to right, as [first, last] pairs.
QList<QPair<int, int>> inkRuns(const QImage& image)
{
    QList<QPair<int, int>> runs;
    int start = -1;
    for (int x = 0; x <= image.width(); ++x) {
        bool ink = false;
        for (int y = 0; x < image.width() && y < image.height() && !ink; ++y)
            ink = qGray(image.pixel(x, y)) < 110;
        if (ink && start < 0)
            start = x;
        if (!ink && start >= 0) {
            runs.append({start, x - 1});
            start = -1;
        }
    }
    return runs;
}

// Where a text's closing "." is drawn: the narrowest run of ink is the full stop.
enum class Side { Left, Right, Unknown };
Side fullStopSide(const QImage& image)
{
    const QList<QPair<int, int>> runs = inkRuns(image);
    if (runs.size() < 2)
        return Side::Unknown;
    int narrowest = 0;
    for (int i = 1; i < runs.size(); ++i)
        if (runs[i].second - runs[i].first < runs[narrowest].second - runs[narrowest].first)
            narrowest = i;
    return narrowest == 0 ? Side::Left : narrowest == runs.size() - 1 ? Side::Right : Side::Unknown;
}

const char* sideName(Side side) { return side == Side::Left ? "left" : side == Side::Right ? "right" : "unknown"; }

} // namespace

class TextDirectionTest : public ControlsTest
{
};

TEST_F(TextDirectionTest, ATextTakesItsOwnDirection)
{
    EXPECT_EQ(TextDirection::of(QStringLiteral("بيت.")), Qt::RightToLeft);
    EXPECT_EQ(TextDirection::of(QStringLiteral("בית.")), Qt::RightToLeft);
    EXPECT_EQ(TextDirection::of(QStringLiteral("12 بيت")), Qt::RightToLeft) << "the first letter decides, not a digit";
    EXPECT_EQ(TextDirection::of(QStringLiteral("Set 2")), Qt::LeftToRight);
    EXPECT_EQ(TextDirection::of(QStringLiteral("12")), Qt::LeftToRight);
    EXPECT_EQ(TextDirection::of(QString()), Qt::LeftToRight);
}

// An Arabic text ends at its left, so its full stop is drawn there, while the label keeps its
// alignment (the layout is not mirrored): a label aligned left shows the text at its left edge.
TEST_F(TextDirectionTest, AnArabicTextEndsAtItsLeftInALabelThatKeepsItsAlignment)
{
    // A word whose letters all join, so that its ink is one run beside the full stop's.
    const QString arabic = QStringLiteral("بيت.");
    const QString english = QStringLiteral("Hm.");
    struct Case
    {
        const char* widget;
        std::function<QWidget*(const QString&)> make;
    };
    const Case cases[] = {
        {"Label",
         [&](const QString& text) {
             auto* label = place(new Label(text), QRect(10, 100, 300, 40));
             label->setTextColor(Qt::black);
             label->setTextAlignment(Qt::AlignLeft);
             return label;
         }},
        {"TableViewCellLabel",
         [&](const QString& text) {
             auto* label = place(new TableViewCellLabel, QRect(10, 150, 300, 40));
             label->setTextColor(Qt::black);
             label->setText(text);
             return label;
         }},
        {"Button",
         [&](const QString& text) {
             auto* button = place(new Button, QRect(10, 200, 300, 40));
             button->setTitleColor(Qt::black);
             button->setTitle(text);
             return button;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        for (const auto& [text, side] : {std::pair {arabic, Side::Left}, std::pair {english, Side::Right}}) {
            QWidget* widget = c.make(text);
            QFont font = widget->font();
            font.setPixelSize(28);
            widget->setFont(font);
            const QImage image = widget->grab().toImage();
            EXPECT_STREQ(sideName(fullStopSide(image)), sideName(side)) << text.toStdString();
            if (std::string(c.widget) != "Button") {
                const auto runs = inkRuns(image);
                ASSERT_FALSE(runs.isEmpty());
                EXPECT_LT(runs.first().first, 20) << text.toStdString() << ": drawn at the label's left edge";
            }
            delete widget;
        }
    }
}
