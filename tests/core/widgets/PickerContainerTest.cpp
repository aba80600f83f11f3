/*
 * Follows a picker sheet from its construction below the host, through the slide in over a dimming
 * view, to its removal after a button or Escape. The first tests use the sheet directly and step a
 * controlled clock through its animation. The later ones open it through the sample pickers, which
 * act as callers and keep the chosen day or seconds. Time zone and current time are set before a
 * day picker opens, because the sheet takes its starting day from them. After a close, flush has
 * to run before the sheet is expected to be gone.
 */
#include "WidgetsTest.h"

#include "SamplePickers.h"

#include "core/widgets/AppLook.h"

#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/containers/Toolbar.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DatePickerCalendar.h"
#include "support/AccessibleTree.h"

#include <QAccessible>
#include <QKeyEvent>

#include <QCoreApplication>
#include <QTimeZone>
#include <QMouseEvent>
#include <QWheelEvent>

using namespace platform;

namespace {

// Builds a moment with the given clock reading in UTC, whatever zone the machine or the test is
// set to.
QDateTime utc(int y, int m, int d, int h, int min) { return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc()); }

// A host that acts on the touches and wheel turns that reach it (a scrolled view, say).
class TouchedHost : public QWidget
{
public:
    // One counter for presses, releases and wheel turns, so a single zero proves that none of them
    // came through.
    int touches = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++touches; }
    void mouseReleaseEvent(QMouseEvent*) override { ++touches; }
    void wheelEvent(QWheelEvent*) override { ++touches; }
};

} // namespace

class PickerContainerTest : public WidgetsTest
{
protected:
    // A host of a size inside the screen (a tab bar controller's view, a popover's content view).
    QWidget* host(QSize size) { return place(new QWidget, QRect(QPoint(0, 0), size)); }

    // The widgets that the host holds now, bottom to top.
    static QList<QWidget*> stacked(QWidget* host)
    {
        // Qt keeps child widgets in stacking order, the topmost last. Hidden ones are left out, so
        // a sheet that is built but not yet shown does not count.
        QList<QWidget*> out;
        for (QObject* child : host->children())
            if (auto* w = qobject_cast<QWidget*>(child); w && !w->isHidden())
                out << w;
        return out;
    }
};

TEST_F(PickerContainerTest, TheSheetIsBuiltBelowItsHostForEitherPicker)
{
    // The last size is exactly as high as the sheet, so the sheet on screen starts at y = 0 and
    // covers its host.
    for (const QSize size : {QSize(375, 667), QSize(1024, 768), QSize(320, 260)}) {
        for (bool isDate : {true, false}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (isDate ? " date" : " list"));
            QWidget* parent = host(size);
            const int w = size.width();
            const int h = size.height();
            auto* sheet = new PKHPickerContainerView(parent, isDate);
            EXPECT_EQ(sheet->parentView(), parent);
            EXPECT_EQ(sheet->parentWidget(), parent);
            // For a host 667 high the sheet waits at y = 668 and comes to rest at 407. Its 260
            // points are the 44 of the toolbar and 216 of the picker.
            EXPECT_EQ(sheet->OffScreen(), QRect(0, h + 1, w, 260)) << "one point below the host";
            EXPECT_EQ(sheet->OnScreen(), QRect(0, h - 260, w, 260));
            EXPECT_EQ(sheet->geometry(), sheet->OffScreen());
            EXPECT_TRUE(sheet->isHidden());
            EXPECT_EQ(sheet->dimView(), nullptr);
            EXPECT_EQ(sheet->toolbar()->geometry(), QRect(0, 0, w, 44));
            if (isDate) {
                ASSERT_NE(sheet->datePicker(), nullptr);
                EXPECT_EQ(sheet->pickerView(), nullptr);
                EXPECT_EQ(sheet->datePicker()->geometry(), QRect(0, 44, w, 216));
                EXPECT_EQ(sheet->datePicker()->datePickerMode(), DatePickerMode::Date);
                // The picker works in UTC because it is given wall-clock times that are written as
                // if they were UTC. In any other zone it would shift them and could show a
                // neighbouring day.
                EXPECT_EQ(sheet->datePicker()->timeZone().offsetFromUtc(QDateTime::currentDateTimeUtc()), 0);
            } else {
                ASSERT_NE(sheet->pickerView(), nullptr);
                EXPECT_EQ(sheet->datePicker(), nullptr);
                EXPECT_EQ(sheet->pickerView()->geometry(), QRect(0, 44, w, 216));
                EXPECT_TRUE(sheet->pickerView()->showsSelectionIndicator());
                EXPECT_EQ(sheet->pickerView()->dataSource(), nullptr) << "left to the caller";
            }
            // The bar in the cell grey with accent buttons.
            auto* done = new BarButtonItem(SystemItem::Done, nullptr);
            sheet->setToolbarItems({new BarButtonItem(SystemItem::Cancel, nullptr), done});
            // Replaces the items a second time with the same Done item, which therefore has to
            // survive the first list. The flexible space has no title and does not appear among
            // the button titles.
            sheet->setToolbarItems({new BarButtonItem(SystemItem::Cancel, nullptr),
                                    new BarButtonItem(SystemItem::FlexibleSpace, nullptr), done});
            EXPECT_EQ(sheet->toolbar()->buttonTitles(), QStringList({"Cancel", "Done"}));
            sheet->toolbar()->show();
            const QImage bar = drawn(sheet->toolbar());
            // Sampled between the two buttons and near the lower edge of the 44-point bar, where
            // no title is drawn.
            EXPECT_EQ(bar.pixelColor(w / 2, 40).rgb(), AppLook::cellBackground().rgb());
            // The sheet is a child of the host and is destroyed with it.
            delete parent;
        }
    }
}

TEST_F(PickerContainerTest, ItSlidesUpOverTheDimmingAndAwayAgainOnThePlatformClock)
{
    // Needed for the positions in between: the checks below look at the sheet while it is still on
    // its way.
    Animation::setEnabled(true);
    ConsoleLog::clearForTesting();
    QWidget* parent = host(QSize(375, 667));
    auto* below = place(new Button, QRect(20, 100, 100, 40), parent);
    // The sheet is gone once it has slid away. A QPointer turns null at that moment, where a plain
    // pointer would be left dangling.
    QPointer<PKHPickerContainerView> sheet = new PKHPickerContainerView(parent, true);

    sheet->showPickerContainerView();
    EXPECT_EQ(ConsoleLog::recentLines(), QStringList {"showPickerContainerView"});
    ASSERT_NE(sheet->dimView(), nullptr);
    EXPECT_EQ(sheet->dimView()->geometry(), parent->rect());
    EXPECT_EQ(stacked(parent), QList<QWidget*>({below, sheet->dimView(), sheet.data()})) << "the sheet over the dimming";
    // No time has passed on the test clock, so both animations stand at their start.
    EXPECT_EQ(sheet->dimViewAlpha(), 0);
    EXPECT_EQ(sheet->geometry(), sheet->OffScreen());

    // 120 ms lie between the two durations: the dimming has finished and the sheet is still
    // moving. After 200 more, at 320 ms, the sheet has arrived too.
    clock().advance(120);
    EXPECT_DOUBLE_EQ(sheet->dimViewAlpha(), 0.3) << "the dimming is in after 0.1 s";
    EXPECT_GT(sheet->y(), sheet->OnScreen().y());
    EXPECT_LT(sheet->y(), sheet->OffScreen().y());
    clock().advance(200);
    EXPECT_EQ(sheet->geometry(), sheet->OnScreen());

    sheet->hidePickerContainerView();
    EXPECT_EQ(sheet->dimView(), nullptr) << "the dimming goes at once";
    EXPECT_EQ(stacked(parent), QList<QWidget*>({below, sheet.data()}));
    // Halfway through the slide down the sheet must still exist and be visible, or it would vanish
    // instead of sliding.
    clock().advance(150);
    ASSERT_TRUE(sheet);
    EXPECT_GT(sheet->y(), sheet->OnScreen().y());
    EXPECT_FALSE(sheet->isHidden());
    clock().advance(200);
    flush();
    EXPECT_FALSE(sheet) << "gone from the host once slid away";
    EXPECT_EQ(stacked(parent), QList<QWidget*>({below}));
}

TEST_F(PickerContainerTest, TouchesOnTheDimmedHostDoNothingTillTheToolbarClosesTheSheet)
{
    auto* parent = place(new TouchedHost, hostView()->rect());
    int clicks = 0;
    auto* below = place(new Button, QRect(20, 100, 100, 40), parent);
    below->setTitle("Add");
    QObject::connect(below, &Button::clicked, [&] { ++clicks; });
    sample::RestPicker rest;
    rest.open(parent);
    ASSERT_TRUE(rest.sheet);

    // The first tap is aimed at the button under the dimming, the second at a bare part of the
    // host.
    tapAt(below->geometry().center());
    tapAt(QPoint(300, 200));
    // A turn of one notch, placed over the button. It is sent straight to the dimming view,
    // because Qt hands a wheel event that a widget ignores on to its parent, here the counting
    // host.
    QWheelEvent wheel(QPointF(50, 120), QPointF(50, 120), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(rest.sheet->dimView(), &wheel);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(parent->touches, 0) << "nothing reaches the host either";
    QAccessibleInterface* belowNode = QAccessible::queryAccessibleInterface(below);
    EXPECT_TRUE(belowNode->state().invisible) << "hidden from assistive tools too";
    EXPECT_FALSE(tolvane::test::doAccessibleAction(belowNode, QAccessibleActionInterface::pressAction()));
    // Calls the action directly after the helper has declined, so even a tool that ignores the
    // invisible state cannot press the button.
    belowNode->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(rest.sheet) << "a touch outside does not close the sheet";
    EXPECT_NE(rest.sheet->dimView(), nullptr);

    // The sheet itself takes touches: a row of the wheel, then Start.
    PickerView* wheelView = rest.sheet->pickerView();
    const QRect row = wheelView->componentRect(0);
    // The selected row is in the middle of the wheel, so a point one row height below the centre
    // is the next row. The picker opens on row 1, which makes it row 2.
    tapAt(wheelView->mapTo(window().view(), QPoint(row.center().x(), row.center().y() + PickerView::defaultRowHeight)));
    EXPECT_EQ(wheelView->selectedRowInComponent(0), 2) << "the row below the 30 seconds";
    ASSERT_TRUE(rest.sheet->toolbar()->tapButton("Start"));
    flush();
    EXPECT_FALSE(rest.sheet);
    // Row 1 stands for 30 seconds, row 2 for 45 and, in the next test, row 5 for 90: 15 * (row +
    // 1).
    EXPECT_EQ(rest.seconds, 45);
    tapAt(below->geometry().center());
    EXPECT_EQ(clicks, 1) << "the screen takes touches again";
}

TEST_F(PickerContainerTest, TheCallerTakesThePickedDayOrRowOnDoneAndCancelChangesNothing)
{
    CurrentLocale::setTimeZoneForTesting(QTimeZone("Europe/Berlin"));
    clock().setNow(utc(2026, 5, 14, 16, 20)); // 18:20 in Berlin
    // Holds the reading of the user's clock, 18:20 on 14 May, labelled as UTC. The texts compared
    // below end in +0000 for that reason.
    const QDateTime opened = LocalWallClock::now();
    const QDateTime yesterday = opened.addDays(-1);
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "Done" : "Cancel");
        sample::DayPicker log;
        // A day that differs from both today and the picked one, so the result tells a cancelled
        // pick from a confirmed one.
        log.day = QDateTime(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
        log.open(hostView());
        ASSERT_TRUE(log.sheet);
        EXPECT_EQ(log.sheet->datePicker()->localDate().date(), QDate(2026, 5, 14)) << "it opens on today";
        // Picking changes the button's title at once, while the stored day has to wait for Done.
        ASSERT_TRUE(log.sheet->datePicker()->pickDate(yesterday));
        EXPECT_EQ(log.buttonTitle, "2026-05-13") << "the day is previewed while picking";
        ASSERT_TRUE(log.sheet->toolbar()->tapButton(confirm ? "Done" : "Cancel"));
        flush();
        EXPECT_FALSE(log.sheet);
        EXPECT_EQ(LocalWallClock::dateText(log.day), confirm ? "2026-05-13 18:20:00 +0000" : "2026-05-01 09:00:00 +0000")
            << "the picked day with the wall-clock time of opening";
        // After Cancel the previewed title has to go back to the day that is still stored.
        EXPECT_EQ(log.buttonTitle, LocalWallClock::dayText(log.day));

        // Escape is the Cancel button.
        log.open(hostView());
        ASSERT_TRUE(log.sheet);
        // Picks 12 May, a day that neither outcome above has stored, so a value left by Escape
        // would be noticed.
        ASSERT_TRUE(log.sheet->datePicker()->pickDate(yesterday.addDays(-1)));
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the window and not to the sheet, so the key has to find its way to the open
        // sheet.
        QCoreApplication::sendEvent(&window(), &escape);
        flush();
        EXPECT_FALSE(log.sheet);
        EXPECT_EQ(log.buttonTitle, LocalWallClock::dayText(log.day)) << "the day as it was";

        sample::RestPicker rest;
        rest.open(hostView());
        EXPECT_EQ(rest.sheet->pickerView()->selectedRowInComponent(0), 1) << "it opens on the 30 seconds";
        // The row comes first and the component second: row 5 of the single wheel.
        ASSERT_TRUE(rest.sheet->pickerView()->pickRow(5, 0));
        ASSERT_TRUE(rest.sheet->toolbar()->tapButton(confirm ? "Start" : "Cancel"));
        flush();
        EXPECT_FALSE(rest.sheet);
        EXPECT_EQ(rest.seconds, confirm ? 90 : 30);
        // Both kinds of sheet have been opened and closed on this host by now, so anything left
        // over from either would be found.
        EXPECT_TRUE(stacked(hostView()).isEmpty()) << "no dimming is left behind";
    }
}

TEST_F(PickerContainerTest, AWallClockDateShowsItsOwnDay)
{
    // The cases lie on either side of UTC, so the local day is once the day before and once the
    // day after the UTC one. A picker that used the UTC day would fail in both.
    struct Case
    {
        const char* zone;
        QDateTime moment;
        QDate day; // as the user's clock reads it
    };
    const Case cases[] = {
        {"America/Los_Angeles", utc(2026, 1, 1, 6, 30), QDate(2025, 12, 31)}, // New Year's Eve, 22:30
        {"Pacific/Auckland", utc(2026, 2, 28, 12, 0), QDate(2026, 3, 1)},     // 1 March, 01:00
    };
    for (const Case& c : cases) {
        CurrentLocale::setTimeZoneForTesting(QTimeZone(c.zone));
        clock().setNow(c.moment);
        sample::DayPicker log;
        log.open(hostView());
        DatePicker* picker = log.sheet->datePicker();
        EXPECT_EQ(picker->localDate().date(), c.day) << c.zone;
        // The calendar names its month by the first day: 31 December 2025 gives 1 December 2025,
        // although the UTC month is already January.
        EXPECT_EQ(picker->calendar()->shownMonth(), QDate(c.day.year(), c.day.month(), 1)) << c.zone;
        // Looks for the year alone, so the check does not depend on how the date is written.
        EXPECT_TRUE(picker->displayedText().contains(QString::number(c.day.year()))) << picker->displayedText().toStdString();
        log.sheet->toolbar()->tapButton("Cancel");
        flush();
    }
}

TEST_F(PickerContainerTest, ShowingTheSheetAgainKeepsOneDimming)
{
    // The rest timer shows the sheet it kept when it is asked again.
    sample::RestPicker rest;
    rest.open(hostView());
    // The second call comes while the sheet is still open. A second dimming view would make the
    // count 3 and could stay behind after Cancel.
    rest.open(hostView());
    EXPECT_EQ(stacked(hostView()).size(), 2) << "the dimming and the sheet";
    rest.sheet->toolbar()->tapButton("Cancel");
    flush();
    EXPECT_TRUE(stacked(hostView()).isEmpty());
}
