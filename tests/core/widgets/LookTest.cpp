/*
 * Checks the look of shared widgets partly by their settings and partly by the pixels they draw.
 * The button, field and gradient tests draw a widget into an image and sample points chosen clear
 * of text and edges. The table test feeds rows to a scrolled table and compares its shadow
 * rectangles with positions worked out from header and row heights. The font test compares the
 * family lists with what is installed on the machine, so its expectations adapt to it.
 */
#include "WidgetsTest.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/GradientView.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/ShadowedTableView.h"

#include "platform/ui/controls/Button.h"
#include "platform/ui/table/TableViewCell.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace platform;

class LookTest : public WidgetsTest
{
};

namespace {

// Rows of plain texts; a header view of its own height when asked.
class Rows : public TableViewDataSource
{
public:
    explicit Rows(int count)
        : m_count(count)
    {
    }
    int tableViewNumberOfRowsInSection(TableView*, int) override { return m_count; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        TableViewCell* cell = table->dequeueReusableCellWithIdentifier("Row");
        // No class is registered for "Row", so the first requests come back null and make a cell,
        // while later ones may get a used cell whose text is replaced below.
        if (!cell)
            cell = new TableViewCell(TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText(QString("Row %1").arg(path.row + 1));
        return cell;
    }

private:
    int m_count;
};

} // namespace

TEST_F(LookTest, TheBorderedButtonIsOutlinedAndFillsWithTheAccentWhilePressed)
{
    auto* button = place(new Button, QRect(20, 100, 120, 37));
    button->setTitle("START");
    button->setTitleColor(AppLook::accentColor());
    LayerStyle own;
    // A background of the caller's own is set first, to show that the styling adds to the existing
    // layer style and does not start from an empty one.
    own.backgroundColor = AppLook::cellBackground();
    button->setLayerStyle(own);

    // Changes the given button in place. The style and title colours set above have to be there
    // before it runs.
    IOS7BorderedRevertColorButton(*button);

    const LayerStyle layer = button->layerStyle();
    EXPECT_EQ(layer.borderWidth, 1);
    EXPECT_EQ(layer.borderColor, AppLook::accentColor());
    EXPECT_EQ(layer.cornerRadius, 4);
    EXPECT_TRUE(layer.clipsToBounds);
    EXPECT_EQ(layer.backgroundColor, AppLook::cellBackground()) << "the caller's background stays";
    EXPECT_EQ(button->titleColor(ControlState::Normal), AppLook::accentColor()) << "the caller's title colour stays";
    EXPECT_EQ(button->titleColor(ControlState::Highlighted), QColor(Qt::white));

    // What the user sees: the grey with an accent outline, and while pressed the accent all over.
    const QPoint inside(8, 18); // left of the title
    QImage normal = drawn(button);
    EXPECT_EQ(normal.pixelColor(inside).rgb(), AppLook::cellBackground().rgb());
    // Column 60 is the middle of the top edge, well away from the round corners, and row 0 is the
    // one point that the outline covers.
    EXPECT_EQ(normal.pixelColor(60, 0).rgb(), AppLook::accentColor().rgb()) << "the outline";
    // Sets the pressed state without a click, so the highlighted look can be drawn while it lasts.
    button->setDown(true);
    QImage pressed = drawn(button);
    EXPECT_EQ(pressed.pixelColor(inside).rgb(), AppLook::accentColor().rgb());
    // With a radius of 4 the very corner lies outside the rounded shape. It stays transparent only
    // if the fill is clipped too.
    EXPECT_EQ(pressed.pixelColor(0, 0).alpha(), 0) << "the corners are cut round";
    button->setDown(false);
}

TEST_F(LookTest, TheCustomFieldInsetsItsTextByFivePointsOnTheCellGrey)
{
    auto* field = place(new CustomTextField, QRect(20, 100, 200, 31));
    const LayerStyle layer = field->layerStyle();
    EXPECT_EQ(layer.borderWidth, 1);
    EXPECT_EQ(layer.borderColor, AppLook::lightGray());
    EXPECT_EQ(layer.cornerRadius, 4);
    EXPECT_EQ(layer.backgroundColor, AppLook::cellBackground());

    // The text starts five points in from the left edge and ends within the five
    // before the right (where the field keeps room for the cursor after the last character).
    field->setText("WW");
    // Finds the first and last columns with dark pixels, or -1 for both when there are none. The
    // field is drawn again on each call, so a changed alignment is seen.
    const auto inkColumns = [field] {
        const QImage image = drawn(field);
        int first = -1;
        int last = -1;
        // Starts two columns and four rows inside the edges, so the outline and its round corners
        // are not taken for text.
        for (int x = 2; x < image.width() - 2; ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                if (greyOf(image.pixelColor(x, y)) < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                }
        return std::pair {first, last};
    };
    // One point of tolerance allows for the space a glyph keeps at its side and for smoothed
    // edges.
    EXPECT_NEAR(inkColumns().first, CustomTextField::kTextInset, 1);
    field->setAlignment(Qt::AlignRight);
    // The last column that text may touch: 200 - 1 - 5 = 194. The ink therefore has to end between
    // 190 and 194.
    const int right = field->width() - 1 - CustomTextField::kTextInset;
    EXPECT_LE(inkColumns().second, right);
    EXPECT_GE(inkColumns().second, right - 4);
    // The text is at the right by now, so the middle of the field shows bare background.
    EXPECT_EQ(drawn(field).pixelColor(100, 15).rgb(), AppLook::cellBackground().rgb());
}

TEST_F(LookTest, TheGradientRunsFromWhiteToLightGreyDownwards)
{
    auto* view = place(new GradientView, QRect(0, 100, 100, 200));
    const QImage image = drawn(view);
    EXPECT_EQ(image.pixelColor(50, 0).rgb(), QColor(Qt::white).rgb());
    // Halfway down the grey is the mean of both ends, (255 + 217) / 2 = 236, give or take 2 for
    // rounding.
    EXPECT_NEAR(greyOf(image.pixelColor(50, 100)), (255 + 217) / 2, 2);
    EXPECT_NEAR(greyOf(image.pixelColor(50, 199)), 217, 1);
}

TEST_F(LookTest, ShadowsFollowTheTopOfTheViewAndTheEndRows)
{
    struct Case
    {
        int rows;
        // Distance in points to scroll from the top. It may be larger than the content allows.
        int scrollBy;
        bool topShadow;
        bool bottomShadow;
    };
    const Case cases[] = {
        {3, 0, true, true},      // a short list: both end rows in view
        {30, 0, true, false},    // the last row out of view
        {30, 500, false, false}, // the middle of a long list
        {30, 5000, false, true}, // its end
    };
    // The header moves the first row down, which tells a shadow tied to the rows from one tied to
    // the top of the content.
    constexpr int kHeader = 60;
    for (const Case& c : cases) {
        Rows rows(c.rows);
        auto* table = place(new ShadowedTableView, QRect(0, 64, hostView()->width(), 400));
        auto* header = new QWidget;
        header->resize(table->width(), kHeader);
        table->setTableHeaderView(header);
        table->setDataSource(&rows);
        table->reloadData();
        // Scrolls after the reload, when the rows have given the content its height.
        table->scrollBy(c.scrollBy);
        flush();
        const int w = table->viewport()->width();
        // Read back from the table and not taken from the case: header and 30 rows make 60 + 44 *
        // 30 = 1380 points, so a scroll by 5000 cannot be carried out in full.
        const int y0 = table->contentOffset().y();

        // This shadow stays at the top of the viewport whatever the offset is, unlike the two that
        // move with the rows.
        EXPECT_EQ(table->originShadowRect(), QRect(0, 0, w, 20)) << c.rows << " " << c.scrollBy;
        const QRect top = table->topShadowRect();
        const QRect bottom = table->bottomShadowRect();
        EXPECT_EQ(!top.isEmpty(), c.topShadow) << c.rows << " " << c.scrollBy;
        EXPECT_EQ(!bottom.isEmpty(), c.bottomShadow) << c.rows << " " << c.scrollBy;
        if (c.topShadow) {
            // Ends where the first row begins: unscrolled it covers 50 to 60, the last ten points
            // of the header.
            EXPECT_EQ(top, QRect(0, kHeader - 10 - y0, w, 10));
        }
        if (c.bottomShadow) {
            // Starts where the last row ends. Three rows unscrolled give 60 + 132 = 192, so it
            // covers 192 to 212.
            EXPECT_EQ(bottom, QRect(0, kHeader + 44 * c.rows - y0, w, 20));
        }

        // Drawn over the rows: a row is darker under the top shadow than further down.
        const QImage image = table->viewport()->grab().toImage();
        // On a dense screen the grabbed image has more pixels than the view has points. Scaled to
        // the view's size, its pixels can be addressed in points.
        const QImage rowsOnly = image.scaled(table->viewport()->size());
        // Column w - 5 is at the right end, away from the row's text. Point 1 lies under the
        // 20-point shadow of the top and point 30 below it.
        EXPECT_LT(greyOf(rowsOnly.pixelColor(w - 5, 1)), greyOf(rowsOnly.pixelColor(w - 5, 30)))
            << c.rows << " " << c.scrollBy;
        // A table scrolled to its end can have the last row flush with the bottom edge. The shadow
        // then lies outside the image and there is no pixel to compare.
        if (c.bottomShadow && bottom.top() + 2 < table->viewport()->height()) {
            EXPECT_LT(greyOf(rowsOnly.pixelColor(w - 5, bottom.top() + 1)),
                      greyOf(rowsOnly.pixelColor(w - 5, bottom.bottom() + 3)));
        }
        // Deleted in each pass while its data source is still alive.
        delete table;
    }
}

// The program's fonts name an installed family first, so Qt never searches the installed fonts for
// the missing ones, and end as the same font that the full list gave, with the same fallbacks after.
TEST_F(LookTest, TheProgramsFontsNameAnInstalledFamilyFirstAndAreTheFontTheFullListGave)
{
    const QStringList installed = QFontDatabase::families();
    // The order matters: it is the order in which a missing font is replaced by the next.
    const QStringList tail {"Helvetica Neue", "Helvetica", "Liberation Sans",
                            "Arimo",          "Arial",     "DejaVu Sans"};
    struct Case
    {
        QFont font;
        QString preferred;
        QFont::Weight weight;
    };
    const Case cases[] = {
        {AppLook::helveticaNeue(17), "HelveticaNeue", QFont::Normal},
        {AppLook::helveticaNeueLight(12), "HelveticaNeue-Light", QFont::Light},
        {AppLook::helveticaNeueBold(20), "HelveticaNeue-Bold", QFont::Bold},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.preferred.toStdString());
        const QStringList families = c.font.families();
        ASSERT_FALSE(families.isEmpty());
        EXPECT_TRUE(installed.contains(families.first(), Qt::CaseInsensitive))
            << families.first().toStdString();
        // Every other name of the list follows in its order.
        QStringList others = QStringList {c.preferred} + tail;
        // The installed name has moved to the front, so it is taken out of its old place and must
        // not appear twice.
        others.removeAll(families.first());
        // A preferred name that is not installed is dropped altogether. If Arial came first, the
        // rest would be Helvetica Neue, Helvetica, Liberation Sans, Arimo and DejaVu Sans.
        if (!installed.contains(c.preferred, Qt::CaseInsensitive))
            others.removeAll(c.preferred);
        EXPECT_EQ(families.mid(1), others);

        // Copied from the tested font so that size and weight agree and the order of families is
        // the one difference. QFontInfo then tells which font Qt really picks for each.
        QFont full = c.font;
        full.setFamilies(QStringList {c.preferred} + tail);
        EXPECT_EQ(QFontInfo(c.font).family(), QFontInfo(full).family());
        EXPECT_EQ(QFontInfo(c.font).weight(), QFontInfo(full).weight());
    }
}
