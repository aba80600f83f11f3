/*
 * Builds a sample workout-logging screen out of the platform's controls, along with what it needs:
 * rows for a rest-time wheel, a common look for text fields and plain colours for the pictures it
 * names. SampleLogScreen creates its controls in viewDidLoad and keeps pointers to some of them,
 * which stay null until the view has loaded. The layout is written in numbers for a width of 320
 * and scaled once, during loading, to the width the view has then.
 */
#pragma once

#include "platform/ui/containers/BarButtonItem.h"
#include "platform/ui/containers/NavigationItem.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/SegmentedControl.h"
#include "platform/ui/controls/Switch.h"
#include "platform/ui/controls/TextField.h"

#include "ControlsTest.h"

namespace sample {

using namespace platform;

// Shared by the name, the button borders and titles, the switch and the orange sample pictures, so
// a change here changes them together.
const QColor kAccent(239, 90, 40);

// The rest timer's wheel.
class RestRows : public PickerViewDataSource, public PickerViewDelegate
{
public:
    int numberOfComponentsInPickerView(PickerView*) override { return 1; }
    int pickerViewNumberOfRowsInComponent(PickerView*, int) override { return 20; }
    QString pickerViewTitleForRowForComponent(PickerView*, int row, int) override
    {
        // Rows go up in steps of 15 seconds, from 15 at row 0 to 300 at row 19. Every fourth row
        // is a whole number of minutes, so s / 60 loses nothing there: row 3 gives "60 Sec. - 1
        // Min.", while row 4 gives just "75 Sec.".
        const int s = (row + 1) * 15;
        return row % 4 == 3 ? QString("%1 Sec. - %2 Min.").arg(s).arg(s / 60) : QString("%1 Sec.").arg(s);
    }
};

// Returns a fresh value on each call, so a caller can alter its own copy without touching the
// other fields.
inline LayerStyle fieldLook()
{
    LayerStyle look;
    look.backgroundColor = QColor(242, 242, 242);
    look.borderWidth = 1;
    look.borderColor = QColor(211, 211, 211);
    look.cornerRadius = 4;
    return look;
}

// A set-logging screen made of the controls: name, fields, buttons, a segmented control and a
// switch, laid out for the screen's width.
class SampleLogScreen : public ControlsScreen
{
public:
    // Set in viewDidLoad and null before it, so the view has to be loaded before these are used.
    TextField* weight = nullptr;
    TextField* reps = nullptr;
    TextField* notes = nullptr;
    Button* add = nullptr;
    BarButtonItem* action = nullptr;
    SegmentedControl* segments = nullptr;
    Switch* calories = nullptr;
    PageControl* dots = nullptr;

protected:
    void viewDidLoad() override
    {
        ControlsScreen::viewDidLoad();
        setTitle("LOGS");
        action = BarButtonItem::withImage("ActionButton", BarButtonItemStyle::Bordered, this);
        navigationItem()->setRightBarButtonItem(action);
        // A view without a width yet counts as 375 wide, and a wider one is laid out as if it were
        // 375. The factor f is therefore above 0 and at most 375 / 320 = 1.171875.
        const int w = std::min(view()->width() > 0 ? view()->width() : 375, 375);
        const double f = w / 320.0;
        // Scales a rectangle from the 320-wide plan, and int() cuts off the fractions: at a width
        // of 375, (215, 48, 90, 37) becomes (251, 56, 105, 43). In the plan the columns start at
        // 15, 115 and 215, each 90 wide, which leaves a margin of 15 on the right too.
        auto at = [f](int x, int y, int width, int height) {
            return QRect(int(x * f), int(y * f), int(width * f), int(height * f));
        };
        auto* name = new Label("Bench Press", view());
        name->setGeometry(at(15, 10, 290, 30));
        name->setTextColor(kAccent);
        name->setTextAlignment(Qt::AlignCenter);
        LayerStyle nameLook;
        nameLook.backgroundColor = QColor(242, 242, 242);
        nameLook.cornerRadius = 4;
        name->setLayerStyle(nameLook);

        weight = new TextField(view());
        weight->setGeometry(at(15, 48, 90, 37));
        weight->setPlaceholderText("kg");
        weight->setKeyboardType(KeyboardType::DecimalPad);
        weight->setLayerStyle(fieldLook());
        weight->setTextInsets(5, 5);
        weight->setClearButtonMode(TextFieldViewMode::WhileEditing);
        reps = new TextField(view());
        reps->setGeometry(at(115, 48, 90, 37));
        reps->setPlaceholderText("reps.");
        reps->setKeyboardType(KeyboardType::DecimalPad);
        reps->setLayerStyle(fieldLook());
        reps->setTextInsets(5, 5);
        reps->setText("12");

        add = new Button(view());
        add->setGeometry(at(215, 48, 90, 37));
        add->setImage("709-plus_orange");
        add->setImage("709-plus-white", ControlState::Highlighted);
        // The button shows a picture and no title, so this label is what names it to a screen
        // reader.
        add->setAccessibilityLabel("Add");
        LayerStyle bordered;
        bordered.borderWidth = 1;
        bordered.borderColor = kAccent;
        bordered.cornerRadius = 4;
        bordered.clipsToBounds = true;
        add->setLayerStyle(bordered);

        auto* start = new Button(view());
        start->setGeometry(at(215, 93, 90, 37));
        start->setTitle("START");
        start->setTitleColor(kAccent);
        start->setTitleColor(Qt::white, ControlState::Highlighted);
        start->setLayerStyle(bordered);
        auto* date = new Button(view());
        // 190 wide, which is the first two columns and the gap of 10 between them.
        date->setGeometry(at(15, 93, 190, 37));
        date->setTitle("Mon, Mar 2, 2026");
        date->setTitleColor(kAccent);
        date->setLayerStyle(bordered);

        notes = new TextField(view());
        notes->setGeometry(at(15, 138, 290, 37));
        notes->setPlaceholderText("your notes...");
        notes->setLayerStyle(fieldLook());
        notes->setTextInsets(5, 5);

        segments = new SegmentedControl({"Image", "Muscle", "Description"}, view());
        segments->setTintColor(QColor(80, 80, 80));
        segments->setGeometry(at(15, 185, 290, 29));
        segments->setSelectedSegmentIndex(0);

        auto* caloriesLabel = new Label("Calories", view());
        caloriesLabel->setGeometry(at(15, 224, 200, 31));
        calories = new Switch(view());
        // The visible word belongs to a separate label, so the switch needs the same name itself.
        calories->setAccessibleName("Calories");
        // Just the top left corner of the scaled rectangle is used; the switch keeps its own size.
        calories->move(at(254, 224, 51, 31).topLeft());
        calories->setOnTintColor(kAccent);
        calories->setOn(true);

        auto* picture = new ImageView(view());
        picture->setGeometry(at(100, 265, 120, 90));
        picture->setImageName("frame-1");
        picture->setContentMode(ContentMode::ScaleAspectFit);
        picture->setAccessibilityLabel("Exercise picture");
        dots = new PageControl(view());
        dots->setGeometry(at(100, 355, 120, 20));
        // Pages count from 0, so current page 1 is the second of the three dots. The count goes
        // first so that this page exists when it is chosen.
        dots->setNumberOfPages(3);
        dots->setCurrentPage(1);
    }
};

// The pictures the sample names: squares of their colours.
inline QList<QPair<QString, QColor>> samplePictures()
{
    // viewDidLoad uses ActionButton, 709-plus_orange, 709-plus-white and frame-1 from this list,
    // so a picture renamed there has to be renamed here too.
    return {{"ActionButton", QColor(90, 90, 90)}, {"709-plus_orange", kAccent}, {"709-plus-white", Qt::white},
            {"closex", QColor(60, 60, 60)}, {"704-compose_orange", kAccent}, {"830-pencil_orange", kAccent},
            {"809-clipboard_orange", kAccent}, {"858-line-chart_orange", kAccent}, {"frame-1", QColor(120, 160, 200)}};
}

} // namespace sample
