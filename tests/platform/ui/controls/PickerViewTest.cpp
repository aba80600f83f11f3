/*
 * Tests the picker's wheels with a data source and delegate that serves rows from lists and
 * records what it is told. Selections made by the program must leave that record empty, while
 * mouse, wheel, key, pickRow and accessible picks must each add an entry when the row changes.
 * Other cases cover the reuse of row views, the layout of several components and the clamping
 * after a reload. A test may change the lists at any time but must then call reloadAllComponents.
 */
#include "ControlsTest.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace platform;

namespace {

// A picker's data and delegate: rows per component as texts, optionally shown as label views;
// records the picks and the views it made.
class Wheels : public PickerViewDataSource, public PickerViewDelegate
{
public:
    QList<QStringList> rows;
    // A component without an entry reports 0, and the picker then gives the components equal
    // shares of its width.
    QList<int> widths;
    // Left at 0, the picker uses its default row height.
    int rowHeight = 0;
    // While false, no row views are supplied and the picker works from the row titles.
    bool views = false;
    QList<QPair<int, int>> picks; // (row, component)
    int viewsMade = 0;
    int viewsReused = 0;

    int numberOfComponentsInPickerView(PickerView*) override { return int(rows.size()); }
    int pickerViewNumberOfRowsInComponent(PickerView*, int c) override { return int(rows[c].size()); }
    int pickerViewWidthForComponent(PickerView*, int c) override { return widths.value(c); }
    int pickerViewRowHeightForComponent(PickerView*, int) override { return rowHeight; }
    QString pickerViewTitleForRowForComponent(PickerView*, int row, int c) override { return rows[c].value(row); }
    // The cast holds because Label is the only kind of view this delegate hands out. A null view
    // to reuse means a new label must be made; in both cases the text is set afresh, as a reused
    // label still carries that of its former row.
    QWidget* pickerViewViewForRowForComponentReusingView(PickerView*, int row, int c, QWidget* reusing) override
    {
        if (!views)
            return nullptr;
        auto* label = static_cast<Label*>(reusing);
        if (label) {
            ++viewsReused;
        } else {
            label = new Label;
            label->resize(300, 44);
            label->setTextAlignment(Qt::AlignCenter);
            // The plain red background is what the pixel check of the rest-timer case looks for.
            label->setLayerStyle({QColor(255, 0, 0)});
            ++viewsMade;
        }
        label->setText(rows[c].value(row));
        return label;
    }
    void pickerViewDidSelectRowInComponent(PickerView*, int row, int c) override { picks << qMakePair(row, c); }
};

// The rest timer's rows: 15 to 300 seconds; whole minutes also say the minutes.
QStringList restRows()
{
    QStringList out;
    for (int r = 0; r < 20; ++r) {
        const int s = (r + 1) * 15;
        // Every fourth row is a whole minute: row 3 is 60 seconds and reads "60 Sec. - 1 Min.",
        // row 19 is 300 seconds and 5 minutes.
        out << (r % 4 == 3 ? QString("%1 Sec. - %2 Min.").arg(s).arg(s / 60) : QString("%1 Sec.").arg(s));
    }
    return out;
}

QStringList numbers(int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(i);
    return out;
}

} // namespace

class PickerViewTest : public ControlsTest
{
protected:
    // The picker is given the address of the test's own object, so later changes to its fields
    // reach it.
    PickerView* picker(Wheels& wheels)
    {
        auto* p = place(new PickerView, QRect(0, 300, 375, PickerView::defaultHeight));
        p->setDataSource(&wheels);
        p->setDelegate(&wheels);
        return p;
    }
    // A release reports no buttons still held, as a real one does; press and move report the left
    // button. The position is in the widget's own coordinates.
    static void mouse(QWidget* w, QEvent::Type type, QPointF at)
    {
        QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Finds the child widget that draws a component by looking at the middle of its rectangle. The
    // result is null if nothing lies there, so check it before sending events.
    static QWidget* wheel(PickerView* p, int component) { return p->childAt(p->componentRect(component).center()); }
};

TEST_F(PickerViewTest, TheRestTimerWheelPicksByEveryMeansAndTellsOnlyTheUsersPicks)
{
    Wheels wheels;
    wheels.rows = {restRows()};
    wheels.views = true;
    PickerView* p = picker(wheels);
    ASSERT_EQ(p->numberOfComponents(), 1);
    EXPECT_EQ(p->numberOfRowsInComponent(0), 20);
    EXPECT_EQ(p->rowSizeForComponent(0).height(), PickerView::defaultRowHeight);
    EXPECT_EQ(p->selectedRowInComponent(0), 0);

    p->selectRow(1, 0, true); // "TimerRow" after the first start
    EXPECT_EQ(p->selectedRowInComponent(0), 1);
    EXPECT_TRUE(wheels.picks.isEmpty()) << "the program's selection is not told";
    EXPECT_EQ(p->textForRow(3, 0), "60 Sec. - 1 Min.");

    QWidget* w = wheel(p, 0);
    ASSERT_NE(w, nullptr);
    const double middle = w->height() / 2.0;
    // A drag up by two rows and a bit rests on the nearest row.
    mouse(w, QEvent::MouseButtonPress, QPointF(100, middle));
    mouse(w, QEvent::MouseMove, QPointF(100, middle - 40));
    // From row 1, going up by 2.2 rows reaches 3.2, which settles on row 3. The shorter move
    // before it makes this a drag in steps.
    mouse(w, QEvent::MouseMove, QPointF(100, middle - 2.2 * PickerView::defaultRowHeight));
    mouse(w, QEvent::MouseButtonRelease, QPointF(100, middle - 2.2 * PickerView::defaultRowHeight));
    EXPECT_EQ(p->selectedRowInComponent(0), 3);
    // A click on the row below the band turns it in; the wheel and the keys go row by row.
    mouse(w, QEvent::MouseButtonPress, QPointF(100, middle + PickerView::defaultRowHeight));
    mouse(w, QEvent::MouseButtonRelease, QPointF(100, middle + PickerView::defaultRowHeight));
    EXPECT_EQ(p->selectedRowInComponent(0), 4);
    // An angle of -240 is two notches of 120, and each notch turns one row: 4 becomes 6.
    QWheelEvent down(QPointF(100, middle), w->mapToGlobal(QPointF(100, middle)), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &down);
    EXPECT_EQ(p->selectedRowInComponent(0), 6);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
    EXPECT_TRUE(p->pickRow(19, 0));
    EXPECT_TRUE(p->pickRow(19, 0)) << "picking the row it rests on tells nothing";
    EXPECT_FALSE(p->pickRow(20, 0));
    // One entry for each real change: drag, click, wheel, key and the first pickRow. The repeated
    // row 19 returns true without an entry, and row 20 is refused because the rows end at 19.
    EXPECT_EQ(wheels.picks, (QList<QPair<int, int>> {{3, 0}, {4, 0}, {6, 0}, {5, 0}, {19, 0}}));

    // Dragging past the end rests on the last row.
    mouse(w, QEvent::MouseButtonPress, QPointF(100, middle));
    // The wheel already rests on row 19, so this drag ends where it began and must not add a sixth
    // pick.
    mouse(w, QEvent::MouseMove, QPointF(100, middle - 400));
    mouse(w, QEvent::MouseButtonRelease, QPointF(100, middle - 400));
    EXPECT_EQ(p->selectedRowInComponent(0), 19);
    EXPECT_EQ(wheels.picks.size(), 5);

    // The row in the band is drawn from its view.
    const QImage shown = p->grab().toImage();
    // A point near the left edge misses the centred text and hits the label's background.
    EXPECT_EQ(shown.pixelColor(20, int(middle)), QColor(255, 0, 0));
    EXPECT_EQ(static_cast<Label*>(p->viewForRow(19, 0))->text(), "300 Sec. - 5 Min.");
}

TEST_F(PickerViewTest, RowViewsAreReusedWhileTheWheelTurns)
{
    Wheels wheels;
    wheels.rows = {numbers(501)};
    wheels.views = true;
    PickerView* p = picker(wheels);
    // Visits 167 rows, from 0 to 498. The grab forces the picker to paint and so to ask for its
    // row views at each stop; without it nothing might be requested.
    for (int row = 0; row < 501; row += 3) {
        p->selectRow(row, 0, false);
        p->grab();
    }
    EXPECT_LT(wheels.viewsMade, 30) << "a wheel of 501 rows keeps a few views";
    EXPECT_GT(wheels.viewsReused, 400);
    // Counts the labels still held by the picker, so replaced views must not pile up as its
    // children.
    EXPECT_LT(p->findChildren<Label*>().size(), 30);
}

TEST_F(PickerViewTest, ComponentsTakeTheirWidthsAndRowHeightsAndKeepTheirOwnSelection)
{
    // The measurement sheet's two wheels of 80 points, centred; the duration sheet's rows of 30.
    Wheels wheels;
    wheels.rows = {numbers(501), numbers(10)};
    wheels.widths = {80, 80};
    PickerView* p = picker(wheels);
    EXPECT_EQ(p->componentRect(0).width(), 80);
    EXPECT_EQ(p->componentRect(1).width(), 80);
    // QRect::right() is the last column inside the rectangle. In a picker 375 wide, an equal gap g
    // on both sides gives g + (374 - g) = 374.
    EXPECT_EQ(p->componentRect(0).left() + p->componentRect(1).right(), 374) << "centred";
    p->selectRow(72, 0, false);
    p->selectRow(5, 1, false);
    EXPECT_TRUE(p->pickRow(3, 1));
    EXPECT_EQ(p->selectedRowInComponent(0), 72);
    EXPECT_EQ(p->selectedRowInComponent(1), 3);
    EXPECT_EQ(wheels.picks, (QList<QPair<int, int>> {{3, 1}}));

    // The lists change under a picker that has row 72 selected. After the reload the first wheel
    // has 24 rows, so the selection falls back to row 23.
    wheels.rows = {numbers(24), numbers(60), numbers(60)};
    wheels.widths = {};
    wheels.rowHeight = 30;
    p->reloadAllComponents();
    EXPECT_EQ(p->numberOfComponents(), 3);
    EXPECT_EQ(p->selectedRowInComponent(0), 23) << "clamped to the rows there are now";
    EXPECT_EQ(p->rowSizeForComponent(2).height(), 30);
    EXPECT_EQ(p->componentRect(0).width(), p->componentRect(2).width()) << "equal shares";
    // Component 3 doesn't exist: reading its selection gives -1 and picking in it is refused.
    EXPECT_EQ(p->selectedRowInComponent(3), -1);
    EXPECT_FALSE(p->pickRow(0, 3));

    // Without a data source there is nothing to pick.
    p->setDataSource(nullptr);
    EXPECT_EQ(p->numberOfComponents(), 0);
}

TEST_F(PickerViewTest, WheelsAreAccessibleSpinBoxesThatPickTheirNeighbours)
{
    Wheels wheels;
    wheels.rows = {numbers(24), numbers(60)};
    PickerView* p = picker(wheels);
    p->setAccessibleName("Duration");
    p->setAccessibleNameForComponent(0, "Hours");
    p->selectRow(2, 0, false);

    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(p);
    ASSERT_EQ(group->childCount(), 2);
    QAccessibleInterface* hours = group->child(0);
    EXPECT_EQ(hours->role(), QAccessible::SpinBox);
    EXPECT_EQ(hours->text(QAccessible::Name), "Hours");
    // Only the first wheel was given a name. The second is called by the picker's own name and its
    // number counted from one.
    EXPECT_EQ(group->child(1)->text(QAccessible::Name), "Duration 2");
    EXPECT_EQ(hours->text(QAccessible::Value), "2");
    hours->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(hours->text(QAccessible::Value), "3");
    hours->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    hours->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(wheels.picks, (QList<QPair<int, int>> {{3, 0}, {2, 0}, {1, 0}}));
    // Set by the program, so it isn't recorded. The decrease that follows has no row to go to, and
    // the count stays at 3.
    p->selectRow(0, 0, false);
    hours->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(wheels.picks.size(), 3) << "nothing before the first row";
}
