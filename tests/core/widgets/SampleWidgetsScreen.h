/*
 * Builds one screen out of fixed, in-memory data: an entry panel with a list of sets, two further
 * lists, or all of these side by side. When its view loads, the screen measures the room below its
 * bars, gives each builder a rectangle, and the builders create their widgets inside it. The
 * tables get pointers to three models held by the screen and pull counts, heights and cells from
 * them when reloaded, so a model and any cell class have to be set before the reload. Since no
 * text or selection is computed, the same device draws the same contents.
 */
#pragma once

#include "core/widgets/AddLogTableViewCell.h"
#include "core/widgets/AppLook.h"
#include "core/widgets/ClearLabelsCellView.h"
#include "core/widgets/CustomTextField.h"
#include "core/widgets/GradientView.h"
#include "core/widgets/IOS7BorderedRevertColorButton.h"
#include "core/widgets/PTSegmentedControlCell.h"
#include "core/widgets/PatternBackground.h"
#include "core/widgets/ShadowedTableView.h"
#include "core/widgets/ZVScale.h"

#include "platform/ui/app/Device.h"
#include "platform/ui/containers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/presentation/Keyboard.h"

// A screen made of the shared widgets as the set-logging screen, the units screen and the workout
// rows use them. A phone shows either the set logging or the two lists; a tablet shows all.
namespace sample {

using namespace platform;

// Four finished texts for one cell. Nothing formats them later, so the leading blanks of some
// times are part of what is shown, and an empty string leaves its label blank.
struct SetRow
{
    QString line;
    QString note;
    QString time;
    QString calories;
};

// Today's sets and, under its header, those of the previous training day.
class SetList : public TableViewDataSource, public TableViewDelegate
{
public:
    // Between them the rows have a note or none and calories or none, so the cell is drawn in both
    // states.
    QList<SetRow> today {
        {"#1: 80 Kg x 10 reps.", "slow on the way down", " 1 Min. 30 Sec", "12 kcal"},
        {"#2: 80 Kg x 8 reps.", "", "  55 Sec", "9 kcal"},
        {"#3: 85 Kg x 6 reps.", "last one heavy, keep the elbows in", "  48 Sec", ""},
    };
    QList<SetRow> previous {
        {"#1: 75 Kg x 10 reps.", "", "", ""},
        {"#2: 80 Kg x 8 reps.", "good form", "  50 Sec", "8 kcal"},
        {"#3: 80 Kg x 7 reps.", "", "", ""},
    };

    int numberOfSectionsInTableView(TableView*) override { return 2; }
    int tableViewNumberOfRowsInSection(TableView*, int section) override
    {
        // A section other than 0 counts as the previous day, here and in the cell method; both
        // rely on there being exactly two sections.
        return int(section == 0 ? today.size() : previous.size());
    }
    int tableViewHeightForRowAtIndexPath(TableView*, const IndexPath&) override { return 45; }
    // Height 0 goes with the null view that the next method returns for section 0; the 35 is also
    // the height of the label in the other header.
    int tableViewHeightForHeaderInSection(TableView*, int section) override { return section == 0 ? 0 : 35; }
    QWidget* tableViewViewForHeaderInSection(TableView* table, int section) override
    {
        if (section == 0)
            return nullptr;
        auto* header = new QWidget;
        PatternBackground::apply(header);
        auto* label = new Label("Workout - Tue, May 12, 2026", header);
        label->setTextColor(AppLook::accentColor());
        label->setFont(AppLook::helveticaNeue(14 * ZVScale::factor()));
        // The label runs from 15 to the table's right edge as it is at this call: a width of 375
        // gives 360.
        label->setGeometry(15, 0, table->width() - 15, 35);
        return header;
    }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        // The cast holds because this method puts no other kind of cell into its table.
        auto* cell = static_cast<AddLogTableViewCell*>(table->dequeueReusableCellWithIdentifier("Cell"));
        if (!cell) {
            cell = new AddLogTableViewCell;
            cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
            cell->setBackgroundColor(AppLook::cellBackground());
        }
        // Both branches are lists of the same type, so this refers to the row in the member list
        // without copying a list. The path has to lie within the counts given above.
        const SetRow& row = (path.section == 0 ? today : previous)[path.row];
        // Each text and colour is written for every row, empty texts included, because a reused
        // cell still carries those of the row it showed before.
        cell->labelSets()->setText(row.line);
        cell->labelNotes()->setText(row.note);
        cell->labelTime()->setText(row.time);
        cell->labelCalories()->setText(row.calories);
        const QColor main = path.section == 0 ? AppLook::darkGrayText() : AppLook::lightGray();
        cell->labelSets()->setTextColor(main);
        cell->labelNotes()->setTextColor(main);
        return cell;
    }
};

// The units: one segment cell per measure.
class UnitList : public TableViewDataSource, public PTSegmentedControlCellDelegate
{
public:
    struct Unit
    {
        QString name;
        QStringList segments;
        // The width of one segment, not of the whole control.
        int width;
        int selected;
    };
    // Three segments of 50 and two of 75 both make 150, so the controls line up. The selections
    // cover a first segment, a later one and none at all.
    QList<Unit> units {
        {"Weight", {"Kg", "Lb", "st."}, 50, 0},
        {"Distance", {"Km.", "Mi."}, 75, 0},
        {"Calories", {"kcal", "kJ"}, 75, 1},
        {"Height", {"Centimeter", "Inch"}, 75, SegmentedControl::NoSegment},
    };

    int tableViewNumberOfRowsInSection(TableView*, int) override { return int(units.size()); }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        // The result is used without a null check, which relies on buildLists registering the
        // class under this identifier before it reloads the table.
        auto* cell = static_cast<PTSegmentedControlCell*>(
            table->dequeueReusableCellWithIdentifier(PTSegmentedControlCell::kReuseIdentifier));
        const Unit& unit = units[path.row];
        cell->setDelegate(this);
        cell->textLabel()->setText(unit.name);
        cell->textLabel()->setFont(AppLook::helveticaNeue(17));
        cell->textLabel()->setTextColor(AppLook::darkGrayText());
        cell->setBackgroundColor(AppLook::cellBackground());
        // The segments come first, as the widths and the selection below refer to them by index.
        cell->setSegmentedControlItems(unit.segments);
        for (int i = 0; i < unit.segments.size(); ++i)
            cell->segmentedControl()->setWidthForSegmentAtIndex(unit.width, i);
        cell->segmentedControl()->setTintColor(AppLook::accentColor());
        cell->segmentedControl()->setSelectedSegmentIndex(unit.selected);
        return cell;
    }
};

// A workout's rows: exercises with the pencil, and a separator.
class WorkoutRows : public TableViewDataSource
{
public:
    struct Row
    {
        QString name;
        QString detail;
        // Decides the cell's identifier, its style and its whole look; loggedToday is read only
        // where this is false.
        bool separator;
        bool loggedToday;
    };
    QList<Row> rows {
        {"Warm-up", "", true, false},
        {"Barbell Bench Press", "3 x 10 · 80 Kg", false, true},
        {"Incline Dumbbell Press with a Pause at the Bottom", "3 x 12 · 26 Kg", false, false},
        {"Finish", "", true, false},
        {"Cable Crossover", "4 x 15", false, false},
    };

    int tableViewNumberOfRowsInSection(TableView*, int) override { return int(rows.size()); }
    TableViewCell* tableViewCellForRowAtIndexPath(TableView* table, const IndexPath& path) override
    {
        const Row& row = rows[path.row];
        // Separate identifiers keep the two kinds apart on reuse. The style is fixed when a cell
        // is created, and neither branch below undoes what the other sets: a separator's image
        // would otherwise stay on an exercise row.
        const QString id = row.separator ? "HeaderCell" : "Cell";
        auto* cell = static_cast<ClearLabelsCellView*>(table->dequeueReusableCellWithIdentifier(id));
        if (!cell) {
            cell = new ClearLabelsCellView(row.separator ? TableViewCellStyle::Value1 : TableViewCellStyle::Subtitle, id);
            cell->setSelectionStyle(TableViewCellSelectionStyle::Gray);
        }
        cell->textLabel()->setText(row.name);
        if (row.separator) {
            cell->textLabel()->setTextColor(AppLook::accentColor());
            cell->setBackgroundColor(Qt::transparent);
            cell->setImageName("separator icon");
            cell->setAccessoryView(new QWidget);
        } else {
            cell->setBackgroundColor(AppLook::cellBackground());
            cell->detailTextLabel()->setText(row.detail);
            cell->detailTextLabel()->setFont(AppLook::helveticaNeueLight(13));
            cell->detailTextLabel()->setTextColor(AppLook::darkGrayText());
            // A new pencil is made each time a cell is filled, reused or not, so its image follows
            // the row. Nothing is connected to it.
            auto* pencil = new Button;
            pencil->resize(60, 45);
            pencil->setBackgroundImage(row.loggedToday ? "pencil_filled" : "pencil");
            pencil->setImageContentMode(ContentMode::ScaleAspectFit);
            pencil->setAccessibilityLabel("Log");
            cell->setAccessoryView(pencil);
        }
        return cell;
    }
};

class SampleWidgetsScreen : public ViewController
{
public:
    // SetLogging and Lists give the full width to one builder; All runs both.
    enum class Part { SetLogging, Lists, All };
    explicit SampleWidgetsScreen(Part part)
        : m_part(part)
    {
    }
    QString className() const override { return QStringLiteral("SampleWidgetsScreen"); }

    // These three stay null until the view has loaded, and with Part::Lists after that too, since
    // only buildSetLogging fills them.
    CustomTextField* weight = nullptr;
    Button* dateButton = nullptr;
    QWidget* setLogging = nullptr; // the entry panel and the set list

protected:
    void viewDidLoad() override
    {
        setTitle("Bench Press");
        PatternBackground::apply(view());
        // The screen below the status and navigation bars (the view is sized after it loads).
        const QSize size = Device::current().screenSize() - QSize(0, Device::statusBarHeight + 44);
        const bool both = m_part == Part::All;
        // With both parts the left one takes a fixed 400 and the lists the rest: a width of 1024
        // leaves them 624. A single part starts at 0 and takes everything.
        const int left = both ? 400 : size.width();
        // Each test excludes the one part that does without the builder, so All passes both.
        if (m_part != Part::Lists)
            buildSetLogging(QRect(0, 0, left, size.height()));
        if (m_part != Part::SetLogging)
            buildLists(QRect(both ? left : 0, 0, size.width() - (both ? left : 0), size.height()));
    }

private:
    void buildSetLogging(const QRect& area)
    {
        setLogging = new QWidget(view());
        setLogging->setGeometry(area);
        // Beside the lists the pane is always 400 wide and its 320 units fit unscaled; alone, the
        // layout grows with the device.
        const double f = both() ? 1.0 : ZVScale::factor();
        // Turns a frame in the 320-unit layout into widget coordinates, rounding each number by
        // itself. At a factor of 1.17, (115, 10, 90, 37) becomes (135, 12, 105, 43).
        const auto at = [f](int x, int y, int w, int h) {
            return QRect(qRound(x * f), qRound(y * f), qRound(w * f), qRound(h * f));
        };
        // Centres the 320-unit column: 400 at factor 1 gives 40, while 375 at 1.17 gives (375 -
        // 374) / 2, which is 0 in integers.
        const int offset = (area.width() - qRound(320 * f)) / 2;
        // The panel spans the whole area and the fields only the column. The panel is created
        // first, so as an earlier sibling it lies behind them.
        auto* panel = new GradientView(setLogging);
        panel->setGeometry(0, 0, area.width(), qRound(185 * f));
        auto* fields = new QWidget(setLogging);
        fields->setGeometry(offset, 0, qRound(320 * f), qRound(185 * f));

        const auto field = [&](const QRect& frame, const QString& placeholder, const QString& text) {
            auto* field = new CustomTextField(fields);
            field->setGeometry(frame);
            field->setPlaceholderText(placeholder);
            field->setText(text);
            field->setFont(AppLook::helveticaNeue(18 * f));
            // The default for all three fields; the notes field replaces it through the returned
            // pointer.
            field->setAlignment(Qt::AlignCenter);
            return field;
        };
        weight = field(at(15, 10, 90, 37), "Kg", "80");
        weight->setKeyboardType(KeyboardType::DecimalPad);
        field(at(115, 10, 90, 37), "reps.", "10")->setKeyboardType(KeyboardType::DecimalPad);
        field(at(15, 55, 290, 37), "your notes...", "")->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

        const auto bordered = [&](const QRect& frame, const QString& title) {
            auto* button = new Button(fields);
            button->setGeometry(frame);
            button->setTitle(title);
            button->setTitleFont(AppLook::helveticaNeue(18 * f));
            button->setTitleColor(AppLook::accentColor());
            LayerStyle grey;
            grey.backgroundColor = AppLook::cellBackground();
            button->setLayerStyle(grey);
            IOS7BorderedRevertColorButton(*button);
            return button;
        };
        // Buttons with an empty title show only an image, so each gets an accessibility label as
        // its name.
        Button* add = bordered(at(215, 10, 90, 37), QString());
        add->setImage("709-plus_orange");
        add->setImage("709-plus-white", ControlState::Highlighted);
        add->setAccessibilityLabel("Add");
        bordered(at(15, 100, 90, 37), "START");
        // A fixed text that does not follow the clock; whoever sets the clock has to choose the
        // same day for the two to agree.
        dateButton = bordered(at(115, 100, 130, 37), "Thu, May 14");
        Button* timer = bordered(at(255, 100, 50, 37), QString());
        timer->setImage("timer-orange");
        timer->setAccessibilityLabel("Timer");
        auto* hint = new Label("Pressed: white on the accent", fields);
        hint->setGeometry(at(15, 145, 290, 30));
        hint->setTextColor(AppLook::darkGrayText());
        hint->setFont(AppLook::helveticaNeueLight(12 * f));
        hint->setTextAlignment(Qt::AlignCenter);

        auto* table = new ShadowedTableView(TableViewStyle::Plain, setLogging);
        // The top and the height use the same rounded value as the panel's height, so no gap or
        // overlap can appear: 185 at 1.17 gives 216 in all three places.
        table->setGeometry(0, qRound(185 * f), area.width(), area.height() - qRound(185 * f));
        table->setBackgroundBrush(AppLook::listBackground());
        table->setDataSource(&m_sets);
        table->setDelegate(&m_sets);
        table->setTableFooterView(new QWidget);
        table->reloadData();
    }

    void buildLists(const QRect& area)
    {
        auto* units = new TableView(TableViewStyle::Plain, view());
        // The 4 goes with the four entries of UnitList; the height is 206 and does not follow the
        // model's size.
        units->setGeometry(area.x(), area.y(), area.width(), 4 * 44 + 30);
        units->setBackgroundBrush(AppLook::listBackground());
        units->registerCellClass<PTSegmentedControlCell>(PTSegmentedControlCell::kReuseIdentifier);
        units->setDataSource(&m_units);
        units->setTableFooterView(new QWidget);
        units->reloadData();

        auto* rows = new TableView(TableViewStyle::Plain, view());
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: with the units at 0
        // to 205, this table starts at 206 and takes the remaining height.
        rows->setGeometry(area.x(), units->geometry().bottom() + 1, area.width(), area.height() - units->height());
        rows->setBackgroundBrush(AppLook::listBackground());
        rows->setRowHeight(60);
        rows->setDataSource(&m_rows);
        rows->setTableFooterView(new QWidget);
        rows->reloadData();
    }

    bool both() const { return m_part == Part::All; }

    Part m_part;
    // The tables keep using these through the pointers given to them, so the models have to stay
    // in place while a table can still ask for rows.
    SetList m_sets;
    UnitList m_units;
    WorkoutRows m_rows;
};

} // namespace sample
