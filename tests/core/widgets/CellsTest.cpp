/*
 * Exercises three table cells and compares their geometry, stored values and console lines with
 * exact expectations. Tests of the segmented cell follow a pick from the control to the console
 * line, the delegate and the user defaults, first by direct calls and then by a tap in a real
 * table. UnitRows and OneSetRow are the data sources that feed those tables, and RecordingDelegate
 * notes what arrives and when. The console log and the defaults are shared state: SetUp empties
 * the log for each test, and a test that reads a stored value first writes its own starting point.
 */
#include "WidgetsTest.h"

#include "core/widgets/AddLogTableViewCell.h"
#include "core/widgets/ClearLabelsCellView.h"
#include "core/widgets/PTSegmentedControlCell.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/SegmentedControl.h"

#include <QCoreApplication>

using namespace platform;

namespace {

// Compared as a whole line, so a change in the cell's wording or spacing makes the counts below
// drop to 0.
const QString kChanged = "PTSegmentedControlCell | segmentedControlValueDidChange";

// Counts entries equal to the full line, not lines that contain it, so a longer message with the
// same beginning does not count.
int consoleCount(const QString& line) { return int(ConsoleLog::recentLines().count(line)); }

// Remembers each call and what the defaults held at that moment.
class RecordingDelegate : public PTSegmentedControlCellDelegate
{
public:
    void segmentedControlCellValueDidChange(PTSegmentedControlCell* cell) override
    {
        cells << cell;
        // Read inside the callback on purpose: after the tap the stored value is already the new
        // one and could no longer show which came first, the call or the write.
        storedWhenCalled << UserDefaults::standard().objectForKey("kUnitsIndex");
    }
    QList<PTSegmentedControlCell*> cells;
    QVariantList storedWhenCalled;
};

// The units screen's way with the cell: registered with the table, one row per unit.
class UnitRows : public TableViewDataSource
{
public:
    PTSegmentedControlCellDelegate* delegate = nullptr;
    int tableViewNumberOfRowsInSection(TableView*, int) override { return 2; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        // The cast has no null check because the table must know the class beforehand: the test
        // calls registerCellClass with the same identifier before it sets this source.
        auto* cell = static_cast<PTSegmentedControlCell*>(
            table->dequeueReusableCellWithIdentifier(PTSegmentedControlCell::kReuseIdentifier));
        // Delegate, text and segments are set on each request, since a dequeued cell may still
        // carry those of another row.
        cell->setDelegate(delegate);
        cell->textLabel()->setText(path.row == 0 ? "Weight" : "Distance");
        cell->setSegmentedControlItems(path.row == 0 ? QStringList {"Kg", "Lb", "st."} : QStringList {"Km.", "Mi."});
        return cell;
    }
};

// One set of the set list, with the texts of a case.
struct Case
{
    // Width of the table in points. The four texts end up in one cell, and an empty string stands
    // for a label with nothing to show.
    int width;
    const char* note;
    const char* time;
    const char* calories;
    bool editing;
};

class OneSetRow : public TableViewDataSource
{
public:
    // Keeps a copy of the case, so the row does not depend on the lifetime of the caller's table
    // of cases.
    explicit OneSetRow(const Case& c)
        : m_case(c)
    {
    }
    int tableViewNumberOfRowsInSection(TableView*, int) override { return 1; }
    // Follows the table's own state, so the answer turns from false to true once setEditing(true)
    // has been called.
    bool tableViewCanEditRowAtIndexPath(TableView* table, const IndexPath&) override { return table->isEditing(); }
    bool tableViewCanMoveRowAtIndexPath(TableView*, const IndexPath&) override { return true; }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath&) override
    {
        // No class is registered for "Cell" here, so a null result is expected and a new cell is
        // made. The new cell has to carry the identifier "Cell" itself to be found again later,
        // which the layout test checks.
        auto* cell = static_cast<AddLogTableViewCell*>(table->dequeueReusableCellWithIdentifier("Cell"));
        if (!cell)
            cell = new AddLogTableViewCell;
        cell->labelSets()->setText("#2: 60 Kg x 10 reps.");
        cell->labelNotes()->setText(m_case.note);
        cell->labelTime()->setText(m_case.time);
        cell->labelCalories()->setText(m_case.calories);
        return cell;
    }

private:
    Case m_case;
};

// Labels may sit inside a content view, so their own geometry is relative to that parent. Mapped
// to the cell, they can be compared with the accessory view, whose position counts from the cell's
// edge.
QRect inContent(QWidget* label, TableViewCell* cell) { return QRect(label->mapTo(cell, QPoint(0, 0)), label->size()); }

} // namespace

class CellsTest : public WidgetsTest
{
protected:
    void SetUp() override
    {
        WidgetsTest::SetUp();
        // Comes after the base set-up, so lines logged while the window is prepared are not
        // counted in a test.
        ConsoleLog::clearForTesting();
    }
};

TEST_F(CellsTest, TheSegmentCellStartsEmptyWithItsControlAtTheRightAndNoSelectionLook)
{
    auto* cell = place(new PTSegmentedControlCell, QRect(0, 100, 375, 44));
    EXPECT_EQ(cell->reuseIdentifier(), "PTSegmentedControlCellReuseIdentifier");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    ASSERT_NE(cell->segmentedControl(), nullptr);
    EXPECT_EQ(cell->accessoryView(), cell->segmentedControl());
    EXPECT_EQ(cell->segmentedControl()->numberOfSegments(), 0);
    // With no titles there is nothing to select, so the index has to be NoSegment and not 0.
    EXPECT_EQ(cell->segmentedControl()->selectedSegmentIndex(), SegmentedControl::NoSegment);
}

TEST_F(CellsTest, NewSegmentTitlesReplaceTheOldOnesInOrderAndTheControlFitsThem)
{
    auto* cell = place(new PTSegmentedControlCell, QRect(0, 100, 375, 44));
    cell->textLabel()->setText("Weight");
    SegmentedControl* control = cell->segmentedControl();
    cell->setSegmentedControlItems({"Km.", "Mi."});
    // Selects the last of two segments before three new ones arrive, so the replacement is tried
    // on a control in use and not only on a fresh one.
    control->setSelectedSegmentIndex(1);
    cell->setSegmentedControlItems({"Kg", "Lb", "st."});

    EXPECT_EQ(control->titles(), QStringList({"Kg", "Lb", "st."}));
    EXPECT_EQ(cell->segmentedControlItems(), QStringList({"Kg", "Lb", "st."}));
    EXPECT_EQ(control->width(), control->sizeHint().width());
    // QRect::right() is x + width - 1, hence the + 1. In a cell 375 wide the control has to end at
    // 360, so right() is 359.
    EXPECT_EQ(control->geometry().right() + 1, cell->width() - 15) << "at the right margin";
    EXPECT_LE(inContent(cell->textLabel(), cell).right(), control->x()) << "the row's text stays left of it";

    // The units screen gives the segments widths of their own: the control and the row follow.
    for (int i = 0; i < 3; ++i)
        control->setWidthForSegmentAtIndex(50, i);
    // The cell is laid out again through posted events. Without delivering them here the checks
    // could still see the old width.
    QCoreApplication::sendPostedEvents();
    // Three segments of 50 make 150, and the last one starts after two of them, at x = 100.
    EXPECT_EQ(control->width(), 150);
    EXPECT_EQ(control->geometry().right() + 1, cell->width() - 15);
    EXPECT_EQ(control->segmentRect(2), QRect(100, 0, 50, SegmentedControl::defaultHeight));
}

TEST_F(CellsTest, APickTellsTheDelegateFirstAndThenStoresUnderTheBoundKey)
{
    struct Binding
    {
        bool delegate;
        bool key;
    };
    // The four combinations show that the delegate and the key work independently: either may be
    // missing without stopping the other, and the console line appears in each case.
    for (const Binding c : {Binding {false, false}, Binding {true, false}, Binding {false, true}, Binding {true, true}}) {
        // Starts from a stored 0, so a 1 found after the tap can come only from the cell. It is
        // synchronised at once, so the later check for unsynchronised changes speaks about the
        // cell's write alone.
        UserDefaults::standard().setInteger("kUnitsIndex", 0);
        UserDefaults::standard().synchronize();
        ConsoleLog::clearForTesting();
        RecordingDelegate delegate;
        auto* cell = place(new PTSegmentedControlCell, QRect(0, 100, 375, 44));
        cell->setSegmentedControlItems({"kcal", "kJ"});
        // Set conditionally, so the passes without a delegate also show that a tap works when none
        // was ever given.
        if (c.delegate)
            cell->setDelegate(&delegate);
        if (c.key)
            cell->setUserDefaultsIntegerKey("kUnitsIndex");
        // Taken after the binding and before the tap. An unbound cell that stored its index under
        // some other name would show up as an added key.
        const QStringList keysBefore = UserDefaults::standard().keys();

        // Segment 1 is a real change in each pass: a bound cell starts on the stored 0, an unbound
        // one has made no choice yet.
        ASSERT_TRUE(cell->segmentedControl()->tapSegment(1));

        SCOPED_TRACE(testing::Message() << "delegate " << c.delegate << ", key " << c.key);
        EXPECT_EQ(consoleCount(kChanged), 1);
        EXPECT_EQ(delegate.cells, c.delegate ? QList<PTSegmentedControlCell*> {cell} : QList<PTSegmentedControlCell*> {});
        if (c.delegate) {
            // The tap moves the value from 0 to 1, yet the delegate still reads 0. A delegate that
            // needs the new index has to ask the control, not the defaults.
            EXPECT_EQ(delegate.storedWhenCalled, QVariantList {QVariant(qint64(0))}) << "told before the write";
        }
        EXPECT_EQ(UserDefaults::standard().integerForKey("kUnitsIndex"), c.key ? 1 : 0);
        EXPECT_EQ(UserDefaults::standard().keys(), keysBefore);
        // The cell's own write has to be synchronised by the time the tap returns, and a tap
        // without a key must leave nothing pending.
        EXPECT_FALSE(UserDefaults::standard().hasUnsynchronizedChanges());

        // The program's selection is not the user's: nothing is told or stored.
        cell->segmentedControl()->setSelectedSegmentIndex(0);
        EXPECT_EQ(consoleCount(kChanged), 1);
        EXPECT_EQ(delegate.cells.size(), c.delegate ? 1 : 0);
        // Deleted before the delegate leaves its scope at the end of the pass, so the cell never
        // holds a pointer to a dead one.
        delete cell;
    }
}

TEST_F(CellsTest, TheBoundKeySelectsItsStoredSegment)
{
    auto* cell = place(new PTSegmentedControlCell, QRect(0, 100, 375, 44));
    cell->setSegmentedControlItems({"Kg", "Lb", "st."});
    // A key without a stored value reads as 0, so the first segment is selected rather than none.
    cell->setUserDefaultsIntegerKey("kNothingStored");
    EXPECT_EQ(cell->segmentedControl()->selectedSegmentIndex(), 0);
    // The value is stored before the key is bound: the binding is the moment when the cell reads
    // it.
    UserDefaults::standard().setInteger("kUnitWeightIndex", 2);
    cell->setUserDefaultsIntegerKey("kUnitWeightIndex");
    EXPECT_EQ(cell->userDefaultsIntegerKey(), "kUnitWeightIndex");
    EXPECT_EQ(cell->segmentedControl()->selectedSegmentIndex(), 2);
    // Two bindings have moved the selection by now, and neither counts as a user's change.
    EXPECT_EQ(consoleCount(kChanged), 0);
}

TEST_F(CellsTest, ATableMakesTheRegisteredCellAndTheUsersTapReachesTheDelegate)
{
    RecordingDelegate delegate;
    UnitRows rows;
    rows.delegate = &delegate;
    auto* table = place(new TableView, QRect(0, 64, hostView()->width(), 300));
    // Has to come before the first request for cells, because UnitRows uses the dequeued cell
    // without checking it.
    table->registerCellClass<PTSegmentedControlCell>(PTSegmentedControlCell::kReuseIdentifier);
    table->setDataSource(&rows);
    table->reloadData();
    flush();

    // Row 1 is the second unit. The cast gives null both when the row has no cell and when the
    // cell is of another class, and the assertion stops the test in either case.
    auto* distance = qobject_cast<PTSegmentedControlCell*>(table->cellForRowAtIndexPath({0, 1}));
    ASSERT_NE(distance, nullptr);
    EXPECT_EQ(distance->segmentedControl()->titles(), QStringList({"Km.", "Mi."}));
    EXPECT_EQ(table->textsOfRow({0, 1}).first(), "Distance");
    SegmentedControl* control = distance->segmentedControl();
    // The tap point starts as the centre of segment 1 and is converted to the window's
    // coordinates, so the touch has to find its way through the table to the control.
    const QPoint mi = control->mapTo(window().view(), control->segmentRect(1).center());
    tapAt(mi);
    EXPECT_EQ(control->selectedSegmentIndex(), 1);
    EXPECT_EQ(delegate.cells, QList<PTSegmentedControlCell*> {distance});
    EXPECT_EQ(consoleCount(kChanged), 1);
    // A touch on the control must not also count as a touch on the row beneath it.
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value()) << "the row itself is not selected";
}

TEST_F(CellsTest, TheSetRowsLabelsSitApartInEveryWidthAndState)
{
    // The cases mix narrow and wide tables with missing, short and overlong texts. The long note
    // is the one that competes with the time and calories for width, and the last case adds edit
    // mode.
    const Case cases[] = {
        {320, "", "", "", false},
        {320, "slow on the way down", " 1 Min. 30 Sec", "12 kcal", false},
        {375, "", "  45 Sec", "", false},
        {375, "felt heavy today, next time less weight and more repetitions", "1 h 2 Min. 5 Sec", "250,80 kJ", false},
        {768, "", "", "8 kcal", false},
        {320, "Tap here to edit log", "", "", true}, // the set list in edit mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " '" << c.note << "' '" << c.time << "'");
        OneSetRow row(c);
        auto* table = place(new TableView, QRect(0, 64, c.width, 200));
        table->setRowHeight(45);
        table->setDataSource(&row);
        table->reloadData();
        // Set after the rows are loaded, so a cell that is already there has to adapt to edit
        // mode.
        table->setEditing(c.editing, false);
        flush();
        auto* cell = qobject_cast<AddLogTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), "Cell");

        QWidget* content = cell->contentView();
        const QRect sets = cell->labelSets()->geometry();
        const QRect notes = cell->labelNotes()->geometry();
        const QRect time = cell->labelTime()->geometry();
        const QRect calories = cell->labelCalories()->geometry();
        // An empty rectangle is skipped because such a label shows nothing, and QRect::contains
        // answers false for a null rectangle.
        for (const QRect& r : {sets, notes, time, calories})
            if (!r.isEmpty()) {
                EXPECT_TRUE(content->rect().contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
            }
        EXPECT_EQ(sets.x(), 15);
        // The label must be at least as wide as its text wants, so any shortage of room has to be
        // taken from the note.
        EXPECT_FALSE(cell->labelSets()->sizeHint().width() > sets.width()) << "the set line is never shortened";
        // Tests the first character, which is the terminating zero for an empty text. With a note
        // the two lines are stacked, without one the set line moves to the middle.
        if (*c.note) {
            EXPECT_GT(notes.top(), sets.bottom());
            EXPECT_EQ(notes.x(), 15);
        } else {
            // One point of tolerance covers integer rounding: half of a height of 45 is 22, and
            // the centre of a rectangle is rounded too.
            EXPECT_LE(std::abs(sets.center().y() - content->height() / 2), 1) << "a lone set line sits in the middle";
        }
        for (const auto& [label, r] : {std::pair {cell->labelTime(), time}, std::pair {cell->labelCalories(), calories}}) {
            if (label->text().isEmpty())
                continue;
            // Measured from the content view and not from the table, since edit mode may make the
            // content narrower. Content 320 wide puts the edge at 305.
            EXPECT_EQ(r.right() + 1, content->width() - 15) << "right-aligned at the margin";
            // The larger of the two right edges counts, because either the set line or the note
            // can be the longer one.
            EXPECT_GT(r.left(), std::max(sets.right(), notes.right())) << "apart from the set line and the note";
            EXPECT_FALSE(label->sizeHint().width() > r.width()) << "shown whole";
        }
        // The order of the two is checked only when both have text. A lone one may be placed
        // freely in height.
        if (*c.time && *c.calories) {
            EXPECT_GT(calories.top(), time.bottom());
        }
        EXPECT_EQ(table->textsOfRow({0, 0}).first(), "#2: 60 Kg x 10 reps.") << "read first";
        // The table goes before the data source it points to, which ends with the loop pass.
        delete table;
    }
}

TEST_F(CellsTest, TheClearLabelsRowGivesItsButtonAndTextFifteenPointsMoreRoomAndNoLabelBackground)
{
    for (TableViewCellStyle style : {TableViewCellStyle::Subtitle, TableViewCellStyle::Value1}) {
        SCOPED_TRACE(int(style));
        // Makes a new button on each call, because a widget has one parent and both cells need
        // their own.
        const auto pencil = [] {
            auto* button = new Button;
            button->resize(60, 45);
            return button;
        };
        const QString longName = "Barbell Bench Press with a Pause at the Chest and Slow Negatives";
        // The plain cell is the yardstick: same style, size, text and button, so each difference
        // measured below comes from the subclass.
        auto* plain = place(new TableViewCell(style, "Cell"), QRect(0, 100, 320, 45));
        auto* cell = place(new ClearLabelsCellView(style, "Cell"), QRect(0, 150, 320, 45));
        for (TableViewCell* c : {plain, static_cast<TableViewCell*>(cell)}) {
            c->textLabel()->setText(longName);
            c->setAccessoryView(pencil());
            // Called directly so that the geometry is final at once, without waiting for a layout
            // event.
            c->layoutSubviews();
        }
        // The custom cell's button ends at 320, the full width, so the plain cell's ends at 305.
        EXPECT_EQ(cell->accessoryView()->geometry(), plain->accessoryView()->geometry().translated(15, 0));
        EXPECT_EQ(cell->accessoryView()->geometry().right() + 1, cell->width()) << "the pencil reaches the edge";
        const QRect text = inContent(cell->textLabel(), cell);
        // The text gains what the button gave up by moving: the same 15 points.
        EXPECT_EQ(text.width(), inContent(plain->textLabel(), plain).width() + 15);
        // Qt clips a child widget to its parent, so a wider label is of use only if the content
        // view has grown with it.
        EXPECT_TRUE(QRect(cell->contentView()->pos(), cell->contentView()->size()).contains(text))
            << "the text is not cut at the old edge";
        EXPECT_LE(text.right(), cell->accessoryView()->x());

        // An opaque colour is set first, so the zero alpha found after selecting the row cannot be
        // just the label's initial state.
        cell->textLabel()->setBackgroundColor(Qt::red);
        // A style may come without a detail label, so it is looked at only where there is one.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setBackgroundColor(Qt::red);
        cell->setSelected(true, false);
        EXPECT_EQ(cell->textLabel()->backgroundColor().alpha(), 0);
        if (cell->detailTextLabel()) {
            EXPECT_EQ(cell->detailTextLabel()->backgroundColor().alpha(), 0);
        }
        delete plain;
        delete cell;
    }
}
