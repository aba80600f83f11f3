/*
 * Checks the date picker in its calendar, wheel and count-down modes under fixed clocks, time
 * zones and locales. Dates set by the program must not raise valueChanged, while those picked by
 * click, wheel or accessible action must; the fixture counts these signals in one counter shared
 * by all pickers of a case. Zone, clock and locale are set before a picker is made, so that its
 * idea of today and its layout come from them.
 */
#include "ControlsTest.h"

#include "core/db/LocalWallClock.h"
#include "platform/foundation/CurrentLocale.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/DatePickerCalendar.h"
#include "platform/ui/controls/PickerView.h"

#include <QAccessible>

using namespace platform;

class DatePickerTest : public ControlsTest
{
protected:
    // The mode is set before the signal is connected, so that setting it can't count as a change.
    // The picker is also the connection's context, which ends the connection when a case deletes
    // it.
    DatePicker* picker(DatePickerMode mode)
    {
        auto* p = place(new DatePicker, QRect(0, 400, 375, DatePicker::defaultHeight));
        p->setDatePickerMode(mode);
        QObject::connect(p, &DatePicker::valueChanged, p, [this] { ++changes; });
        return p;
    }
    // Serves for real moments and also for wall-clock times, which these tests carry as date-times
    // labelled UTC.
    static QDateTime utc(int y, int m, int d, int h, int min, int s = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(h, min, s), QTimeZone::utc());
    }
    int changes = 0;
};

TEST_F(DatePickerTest, AWallClockDateShowsItsLocalDayInGmtAndAPickedDayKeepsItsTime)
{
    struct Case
    {
        const char* zone;
        QDateTime moment; // the real moment of opening
        QDate shownDay;   // the local day
        const char* pickedText;
    };
    // New York on 2 March is five hours behind: 03:30 UTC is 22:30 on 1 March, so the click on the
    // next day must give 2 March 22:30. Tokyo is nine hours ahead: 22:15:40 becomes 07:15:40 on 2
    // March. Berlin is already two hours ahead on 29 March, so 10:00 becomes 12:00.
    const Case cases[] = {
        // Late evening in New York is already the next day in GMT.
        {"America/New_York", utc(2026, 3, 2, 3, 30), QDate(2026, 3, 1), "2026-03-02 22:30:00 +0000"},
        // Early morning in Tokyo is still the day before in GMT.
        {"Asia/Tokyo", utc(2026, 3, 1, 22, 15, 40), QDate(2026, 3, 2), "2026-03-03 07:15:40 +0000"},
        // A day of the spring change of Berlin's clocks.
        {"Europe/Berlin", utc(2026, 3, 29, 10, 0), QDate(2026, 3, 29), "2026-03-30 12:00:00 +0000"},
    };
    for (const Case& c : cases) {
        const QTimeZone zone(c.zone);
        ASSERT_TRUE(zone.isValid()) << c.zone;
        CurrentLocale::setTimeZoneForTesting(zone);
        clock().setNow(c.moment);
        const QDateTime wallClock = LocalWallClock::fromMoment(c.moment, zone);

        DatePicker* p = picker(DatePickerMode::Date);
        // The wall-clock value already holds local hours under a UTC label. A picker in the local
        // zone would shift it a second time, turning New York's 22:30 into 17:30.
        p->setTimeZone(QTimeZone::utc());
        p->setDate(wallClock);
        EXPECT_EQ(changes, 0) << "the program's date is not told";
        ASSERT_NE(p->calendar(), nullptr);
        EXPECT_EQ(p->localDate().date(), c.shownDay) << c.zone;
        EXPECT_EQ(p->calendar()->shownMonth(), QDate(c.shownDay.year(), c.shownDay.month(), 1));
        EXPECT_EQ(p->today(), c.shownDay) << "today is marked by the wall clock too";

        // The user clicks the next day: the date comes back with the wall-clock time of opening.
        const QDate next = c.shownDay.addDays(1);
        // Clicks through the widget instead of calling pickDay, so dayRect and the mouse handling
        // are tested along with the date.
        touch(p->calendar(), p->calendar()->dayRect(next).center());
        EXPECT_EQ(LocalWallClock::dateText(p->date()), c.pickedText) << c.zone;
        EXPECT_EQ(LocalWallClock::dayText(p->date()), next.toString(Qt::ISODate));
        EXPECT_EQ(changes, 1);
        // The next zone needs a picker made under its own clock and a counter that starts at 0.
        delete p;
        changes = 0;
    }
}

TEST_F(DatePickerTest, MinimumAndMaximumBoundWhatCanBePicked)
{
    CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
    clock().setNow(utc(2026, 3, 2, 9, 0));
    const QDateTime minimum = utc(2026, 2, 25, 8, 0);
    const QDateTime maximum = utc(2026, 3, 2, 18, 0);

    DatePicker* days = picker(DatePickerMode::Date);
    days->setMinimumDate(minimum);
    days->setMaximumDate(maximum);
    // 10 March lies beyond the maximum, so the picker takes the maximum itself, including its time
    // of 18:00.
    days->setDate(utc(2026, 3, 10, 9, 0));
    EXPECT_EQ(days->date(), maximum) << "the program's date is kept within too";
    DatePickerCalendar* calendar = days->calendar();
    EXPECT_FALSE(calendar->pickDay(QDate(2026, 3, 3)));
    touch(calendar, calendar->dayRect(QDate(2026, 3, 5)).center());
    EXPECT_EQ(days->date(), maximum);
    EXPECT_EQ(changes, 0) << "a day beyond the maximum cannot be picked";
    // Picking a day replaces only the day: the 18:00 left by the clamp stays, which gives 25
    // February 18:00. This is the first counted change.
    EXPECT_TRUE(calendar->pickDay(QDate(2026, 2, 25)));
    EXPECT_EQ(days->date(), utc(2026, 2, 25, 18, 0));
    EXPECT_EQ(calendar->shownMonth(), QDate(2026, 2, 1)) << "the picked day's month shows";
    // A date below the minimum is accepted but clamped to 25 February 08:00, the second change.
    // The following 07:00 clamps to the same value, so pickDate still returns true but no signal
    // is sent.
    EXPECT_TRUE(days->pickDate(utc(2026, 1, 1, 9, 0)));
    EXPECT_EQ(days->date(), minimum);
    EXPECT_TRUE(days->pickDate(utc(2026, 2, 25, 7, 0)));
    EXPECT_EQ(changes, 2) << "the minimum again is no change";

    DatePicker* times = picker(DatePickerMode::DateAndTime);
    times->setMinimumDate(minimum);
    times->setMaximumDate(maximum);
    times->setDate(utc(2026, 3, 2, 9, 0));
    PickerView* wheels = times->wheels();
    ASSERT_NE(wheels, nullptr);
    EXPECT_EQ(wheels->numberOfRowsInComponent(0), 6) << "25 February to 2 March";
    EXPECT_EQ(wheels->textForRow(5, 0), "Today");
    // Turning the hour past the maximum turns it back.
    EXPECT_TRUE(wheels->pickRow(8, 1));
    EXPECT_TRUE(wheels->pickRow(1, 3)); // PM: 20:00
    EXPECT_EQ(times->date(), maximum);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 6);
    EXPECT_EQ(wheels->selectedRowInComponent(3), 1);
    // Day rows count from the minimum, so row 2 is 27 February.
    EXPECT_TRUE(wheels->pickRow(2, 0));
    EXPECT_EQ(times->date(), utc(2026, 2, 27, 18, 0)) << "another day keeps the time";
}

TEST_F(DatePickerTest, CountDownModeHasHoursAndMinutesAndLeavesTheDate)
{
    DatePicker* length = picker(DatePickerMode::CountDownTimer);
    const QDateTime date = length->date();
    // The 25 seconds are dropped: 5425 becomes 90 minutes, shown as row 1 for the hours and row 30
    // for the minutes.
    length->setCountDownDuration(5400 + 25);
    EXPECT_EQ(length->countDownDuration(), 5400) << "whole minutes";
    PickerView* wheels = length->wheels();
    ASSERT_EQ(wheels->numberOfComponents(), 2);
    EXPECT_EQ(wheels->numberOfRowsInComponent(0), 24);
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 60);
    EXPECT_EQ(wheels->selectedRowInComponent(0), 1);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 30);
    EXPECT_EQ(wheels->textForRow(30, 1), "30 min");
    // One hour and 45 minutes are 3600 + 2700 = 6300 seconds.
    EXPECT_TRUE(wheels->pickRow(45, 1));
    EXPECT_EQ(length->countDownDuration(), 6300);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(length->pickCountDownDuration(90 * 60));
    EXPECT_EQ(wheels->selectedRowInComponent(1), 30);
    // A date can't be picked in this mode; the call returns false and the stored date stays as it
    // was.
    EXPECT_FALSE(length->pickDate(date.addDays(1)));
    EXPECT_EQ(length->date(), date);
    EXPECT_EQ(length->displayedText(), "1 h 30 min");

    // With steps of 5 the minute wheel has 60 / 5 = 12 rows, and the 30 minutes still selected
    // move to row 6. From here on a row number is no longer the number of minutes.
    length->setMinuteInterval(5);
    EXPECT_EQ(wheels->numberOfRowsInComponent(1), 12);
    EXPECT_EQ(wheels->selectedRowInComponent(1), 6);
    length->setMinuteInterval(7);
    EXPECT_EQ(length->minuteInterval(), 1) << "an interval that does not divide an hour is refused";
    // The longest duration is 23 hours and 59 minutes; anything above it is cut to that.
    length->setCountDownDuration(48 * 3600);
    EXPECT_EQ(length->countDownDuration(), 23 * 3600 + 59 * 60);
}

TEST_F(DatePickerTest, TheMonthStartsOnTheRegionsFirstWeekdayAndTimesFollowItsClock)
{
    clock().setNow(utc(2026, 3, 10, 9, 0));
    CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
    struct Case
    {
        const char* region;
        QDate firstShown; // of March 2026, whose first is a Sunday
        QStringList timeWheels;
    };
    // The grid begins on the last first-weekday on or before 1 March, a Sunday. Weeks start on
    // Sunday in the US, so it is 1 March itself; on Monday in Germany, so 23 February; on Saturday
    // in Egypt, so 28 February.
    const Case cases[] = {
        {"en_US", QDate(2026, 3, 1), {"Hour", "Minute", "AM/PM"}},
        {"de_DE", QDate(2026, 2, 23), {"Hour", "Minute"}},
        {"ar_EG", QDate(2026, 2, 28), {"Hour", "Minute", "AM/PM"}},
    };
    for (const Case& c : cases) {
        CurrentLocale::setLocaleForTesting(QLocale(QString::fromLatin1(c.region)));
        DatePicker* p = picker(DatePickerMode::Date);
        EXPECT_EQ(p->calendar()->firstShownDay(), c.firstShown) << c.region;
        // Days outside the grid have an empty rectangle. A day one week later must share the left
        // edge of the first, which shows that a row holds seven days.
        EXPECT_TRUE(p->calendar()->dayRect(c.firstShown.addDays(-1)).isEmpty()) << c.region;
        EXPECT_EQ(p->calendar()->dayRect(c.firstShown.addDays(7)).left(), p->calendar()->dayRect(c.firstShown).left());
        EXPECT_EQ(p->calendar()->dayAt(p->calendar()->dayRect(QDate(2026, 3, 10)).center()), QDate(2026, 3, 10));

        // The same picker changes from calendar to wheels here, and its wheels must then follow
        // the region's clock of 12 or 24 hours.
        p->setDatePickerMode(DatePickerMode::Time);
        QStringList names;
        for (int i = 0; i < p->wheels()->numberOfComponents(); ++i)
            names << p->wheels()->accessibleNameForComponent(i);
        EXPECT_EQ(names, c.timeWheels) << c.region;
        delete p;
    }

    // On a 12-hour clock the afternoon is the second row of AM/PM.
    CurrentLocale::setLocaleForTesting(QLocale("en_US"));
    DatePicker* p = picker(DatePickerMode::Time);
    p->setDate(utc(2026, 3, 10, 9, 5));
    PickerView* wheels = p->wheels();
    EXPECT_EQ(wheels->textForRow(0, 0), "12");
    EXPECT_TRUE(wheels->pickRow(1, 2));
    EXPECT_EQ(p->date(), utc(2026, 3, 10, 21, 5));
    // Hour row 0 reads 12 and comes before 1. With PM selected it means noon, so 21:05 becomes
    // 12:05 and not 00:05.
    EXPECT_TRUE(wheels->pickRow(0, 0));
    EXPECT_EQ(p->date(), utc(2026, 3, 10, 12, 5));
}

TEST_F(DatePickerTest, ScreenReadersReadAndTurnTheDate)
{
    CurrentLocale::setTimeZoneForTesting(QTimeZone::utc());
    DatePicker* p = picker(DatePickerMode::Date);
    p->setDate(utc(2026, 3, 2, 9, 0));
    QAccessibleInterface* group = QAccessible::queryAccessibleInterface(p);
    EXPECT_EQ(group->role(), QAccessible::Grouping);
    EXPECT_EQ(group->text(QAccessible::Value), "Monday, March 2, 2026");
    QAccessibleInterface* calendar = QAccessible::queryAccessibleInterface(p->calendar());
    EXPECT_EQ(calendar->role(), QAccessible::SpinBox);
    EXPECT_EQ(calendar->text(QAccessible::Name), "Date");
    // The accessible step counts as a pick by the user: it moves one day on and raises
    // valueChanged once.
    calendar->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(calendar->text(QAccessible::Value), "Tuesday, March 3, 2026");
    EXPECT_EQ(changes, 1);
    QStringList buttons;
    for (int i = 0; i < calendar->childCount(); ++i)
        buttons << calendar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(buttons, (QStringList {"Previous month", "Next month"}));
    // Child 1 is the button for the next month. Pressing it turns the page only, so the picked 3
    // March must remain.
    calendar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(p->calendar()->shownMonth(), QDate(2026, 4, 1)) << "the next month shows; the date stays";
    EXPECT_EQ(p->date(), utc(2026, 3, 3, 9, 0));

    // The interface fetched earlier is read again after the change of mode, and its value must now
    // include the time.
    p->setDatePickerMode(DatePickerMode::DateAndTime);
    // (ICU writes a narrow space before AM.)
    EXPECT_EQ(group->text(QAccessible::Value).replace(QChar(0x202F), ' '), "Tuesday, March 3, 2026 at 9:00 AM");
}
