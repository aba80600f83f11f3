/*
 * Shows one month's grid under a title and arrows, and replaces the grid whenever the month or its
 * marks change. makeTiles() builds each grid, asking the data source for marks, and the grid's
 * touches come back through tile(). A month change asks the delegate for permission, announces the
 * change, swaps the grid and then reports it. While a slide runs, m_currentTile is already the new
 * month and m_oldTile the outgoing one; a non-null m_oldTile is what blocks a second slide. Height
 * changes go through setTileBoxHeight(), which tells listeners.
 */
#include "history/ZVCalendarMonthView.h"

#include "history/ZVCalendarMonthTiles.h"
#include "history/ZVCalendarMonthViewDataSource.h"
#include "history/ZVCalendarMonthViewDelegate.h"

#include "core/widgets/AppLook.h"
#include "core/widgets/ZVScale.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/ConsoleLog.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/app/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"

namespace {

QString monthTitle(const QDate& month)
{
    platform::DateFormatter monthName(QStringLiteral("LLLL"));
    // The formatter has to use GMT like the date it is given: in a zone west of Greenwich,
    // midnight GMT on the first still falls in the previous month.
    monthName.setTimeZone(QTimeZone::utc());
    platform::DateFormatter year(QStringLiteral("yyyy"));
    year.setTimeZone(QTimeZone::utc());
    const QDateTime first = ZVCalendarMonthTiles::midnightGmt(QDate(month.year(), month.month(), 1));
    return QStringLiteral("%1 %2").arg(monthName.stringFromDate(first), year.stringFromDate(first));
}

QString rectText(const QRect& r)
{
    return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

ZVCalendarMonthView::ZVCalendarMonthView(bool sundayAsFirst, QWidget* parent)
    : QWidget(parent)
    , m_sunday(sundayAsFirst)
{
    platform::ConsoleLog::log(QStringLiteral("initWithSundayAsFirst"));
    const double f = ZVScale::factor();
    const auto s = [f](double points) { return qRound(points * f); };
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName(platform::uiText("CalendarName", "Calendar"));

    m_tileBox = new QWidget(this);
    m_tileBox->setObjectName(QStringLiteral("tileBox"));
    const QDate today = platform::Clock::current().now().toUTC().date();
    // The tile box has to exist before this call, as it becomes the grid's parent. No data source
    // can be set yet, so this first grid has no marks until reload() is called.
    m_currentTile = makeTiles(QDate(today.year(), today.month(), 1));
    m_tileBox->setGeometry(0, s(44), s(320), m_currentTile->height());
    setGeometry(0, 0, m_tileBox->width(), m_tileBox->height() + s(44));
    platform::ConsoleLog::log(QStringLiteral("Calendar frame: %1").arg(rectText(geometry())));

    m_monthYear = new platform::Label(this);
    m_monthYear->setGeometry(QRect(0, 0, s(320), s(36)).adjusted(s(40), s(6), -s(40), -s(6)));
    m_monthYear->setTextAlignment(Qt::AlignHCenter);
    m_monthYear->setFont(AppLook::helveticaNeue(18 * f));
    m_monthYear->setTextColor(AppLook::darkGrayText());
    setTitleFor(m_currentTile->monthDate());

    m_leftArrow = new platform::Button(platform::ButtonType::Custom, this);
    m_leftArrow->setTag(0);
    m_leftArrow->setImage(QStringLiteral("arrowLeft"));
    m_leftArrow->setGeometry(0, 0, s(52), s(36));
    m_leftArrow->setAccessibilityLabel(platform::uiText("PreviousMonth", "Previous month"));
    m_rightArrow = new platform::Button(platform::ButtonType::Custom, this);
    m_rightArrow->setTag(1);
    m_rightArrow->setImage(QStringLiteral("arrowRight"));
    m_rightArrow->setGeometry(s(268), 0, s(52), s(36));
    m_rightArrow->setAccessibilityLabel(platform::uiText("NextMonth", "Next month"));
    connect(m_leftArrow, &platform::Button::clicked, this, [this] { changeMonth(0); });
    connect(m_rightArrow, &platform::Button::clicked, this, [this] { changeMonth(1); });

    // The weekday names of 5 to 11 December 2010, a Sunday to a Saturday.
    platform::DateFormatter weekdayName(QStringLiteral("eee"));
    weekdayName.setTimeZone(QTimeZone::utc());
    for (int k = 0; k < 7; ++k) {
        // With Monday first the run moves on by one day, 6 to 12 December, and ends with the
        // Sunday.
        const int dayOfDecember = m_sunday ? 5 + k : 6 + k;
        auto* label = new platform::Label(
            weekdayName.stringFromDate(ZVCalendarMonthTiles::midnightGmt(QDate(2010, 12, dayOfDecember))), this);
        label->setGeometry(s(k * 46) - (k > 0 ? 1 : 0), s(30), s(45), s(15));
        label->setTextAlignment(Qt::AlignHCenter);
        label->setFont(AppLook::helveticaNeue(11 * f));
        label->setTextColor(AppLook::darkGrayText());
    }
}

ZVCalendarMonthTiles* ZVCalendarMonthView::makeTiles(const QDate& month)
{
    QList<bool> marks;
    // The data source is asked about the whole grid, neighbouring months' days included, and has
    // to return one value per tile for the marks to be used.
    const auto range = ZVCalendarMonthTiles::rangeOfDatesInMonthGrid(month, m_sunday);
    if (m_dataSource)
        marks = m_dataSource->calendarMonthViewMarksFromDateToDate(this, ZVCalendarMonthTiles::midnightGmt(range.first),
                                                                   ZVCalendarMonthTiles::midnightGmt(range.last));
    auto* tiles = new ZVCalendarMonthTiles(month, marks, m_sunday, m_tileBox);
    tiles->setTarget([this](const QList<int>& touched) { tile(touched); });
    // A child widget added to a parent that is already visible stays hidden until it is shown.
    tiles->show();
    return tiles;
}

void ZVCalendarMonthView::setTitleFor(const QDate& month) { m_monthYear->setText(monthTitle(month)); }

QString ZVCalendarMonthView::titleText() const { return m_monthYear->text(); }

void ZVCalendarMonthView::setTileBoxHeight(int height)
{
    const int s44 = qRound(44 * ZVScale::factor());
    m_tileBox->setGeometry(0, s44, m_tileBox->width(), height);
    const int wanted = s44 + height;
    // Called at each step of a slide, so the signal is sent only when the height really differs,
    // and after the resize so that listeners read the new value.
    if (this->height() != wanted) {
        resize(width(), wanted);
        emit heightChanged();
    }
}

QDateTime ZVCalendarMonthView::dateSelected() const { return m_currentTile ? m_currentTile->dateSelected() : QDateTime(); }

QDateTime ZVCalendarMonthView::monthDate() const { return m_currentTile ? m_currentTile->monthDateTime() : QDateTime(); }

void ZVCalendarMonthView::reload()
{
    if (!m_currentTile)
        return;
    const QDate month = m_currentTile->monthDate();
    ZVCalendarMonthTiles* old = m_currentTile;
    m_currentTile = makeTiles(month);
    old->hide();
    // Deletion is deferred because the call may come from within the old grid's own touch action,
    // which still has to return into it.
    old->deleteLater();
    setTileBoxHeight(m_currentTile->height());
}

void ZVCalendarMonthView::selectDate(const QDateTime& date)
{
    if (!date.isValid() || !m_currentTile)
        return;
    const QDate day = date.toUTC().date();
    const QDate first(day.year(), day.month(), 1);
    // Within the shown month only the selection moves; the delegate is not called.
    if (first == m_currentTile->monthDate()) {
        m_currentTile->selectDay(day.day());
        return;
    }
    const QDateTime firstDate = ZVCalendarMonthTiles::midnightGmt(first);
    if (m_delegate && !m_delegate->calendarMonthViewMonthShouldChange(this, firstDate, true))
        return;
    if (m_delegate)
        m_delegate->calendarMonthViewMonthWillChange(this, firstDate, true);
    // A slide may still be running. Its outgoing grid goes now, and the pointer is cleared by hand
    // because deleteLater() leaves it set until the object is really destroyed.
    if (m_oldTile) {
        m_oldTile->hide();
        m_oldTile->deleteLater();
        m_oldTile = nullptr;
    }
    ZVCalendarMonthTiles* old = m_currentTile;
    m_currentTile = makeTiles(first);
    old->hide();
    old->deleteLater();
    setTileBoxHeight(m_currentTile->height());
    setTitleFor(first);
    m_currentTile->selectDay(day.day());
    if (m_delegate)
        m_delegate->calendarMonthViewMonthDidChange(this, date, false);
}

QDateTime ZVCalendarMonthView::dateForMonthChange(int tag) const
{
    const QDate month = m_currentTile->monthDate();
    // The shown month is held as its first day, so adding a month never has to shorten the day.
    return ZVCalendarMonthTiles::midnightGmt(tag == 1 ? month.addMonths(1) : month.addMonths(-1));
}

void ZVCalendarMonthView::changeMonth(int tag)
{
    if (!m_currentTile || isChangingMonth())
        return;
    const QDateTime d = dateForMonthChange(tag);
    if (m_delegate && !m_delegate->calendarMonthViewMonthShouldChange(this, d, true))
        return;
    if (m_delegate)
        m_delegate->calendarMonthViewMonthWillChange(this, d, true);
    changeMonthAnimation(tag);
    // The slide has only been started here, but m_currentTile is already the new grid, so the
    // delegate receives the new month.
    if (m_delegate)
        m_delegate->calendarMonthViewMonthDidChange(this, m_currentTile->monthDateTime(), true);
}

void ZVCalendarMonthView::tile(const QList<int>& touched)
{
    // One value is a day of the shown month, which the grid has already stored as its selection,
    // so dateSelected() is valid here.
    if (touched.size() == 1) {
        if (m_delegate)
            m_delegate->calendarMonthViewDidSelectDate(this, dateSelected());
        return;
    }
    if (touched.size() != 2 || isChangingMonth())
        return;
    // Two values are a day and its portion. Tapping 1 January in December's grid sends {1, 2},
    // which gives tag 1 and then selects day 1 in January's grid.
    const int tag = touched.at(1) == ZVCalendarMonthTiles::PreviousMonth ? 0 : 1;
    const QDateTime monthChange = dateForMonthChange(tag);
    if (m_delegate && !m_delegate->calendarMonthViewMonthShouldChange(this, monthChange, true))
        return;
    if (m_delegate)
        m_delegate->calendarMonthViewMonthWillChange(this, monthChange, true);
    changeMonthAnimation(tag);
    const QDate month = m_currentTile->monthDate();
    const QDateTime d = ZVCalendarMonthTiles::midnightGmt(QDate(month.year(), month.month(), touched.at(0)));
    // Has to follow changeMonthAnimation(), which makes the new month's grid the current one.
    m_currentTile->selectDay(touched.at(0));
    if (m_delegate) {
        m_delegate->calendarMonthViewDidSelectDate(this, d);
        m_delegate->calendarMonthViewMonthDidChange(this, d, true);
    }
}

void ZVCalendarMonthView::changeMonthAnimation(int tag)
{
    const bool forward = tag == 1;
    const QDate oldMonth = m_currentTile->monthDate();
    const QDate newMonth = forward ? oldMonth.addMonths(1) : oldMonth.addMonths(-1);
    ZVCalendarMonthTiles* old = m_currentTile;
    ZVCalendarMonthTiles* fresh = makeTiles(newMonth);
    const int oldHeight = old->height();
    const int newHeight = fresh->height();
    // The two grids share a row of days unless the new month starts (or the old one ends) a week.
    int overlap = 38;
    if (forward && fresh->range().first == newMonth)
        overlap = 0;
    if (!forward && oldMonth > fresh->range().last)
        overlap = 0;
    // Positions are chosen so that the shared row coincides in both grids. At a scale of 1, going
    // from December 2010 (191 high) to January 2011 (229 high) with Sunday first, the new grid
    // starts at 191 - 38 = 153, exactly where the old one's last row lies. The old grid ends at 38
    // - 191 + 2 = -151, which puts that row at 1, the new grid's resting place.
    const int newStart = forward ? oldHeight - overlap : overlap - newHeight + 2;
    const int oldEnd = forward ? overlap - oldHeight + 2 : newHeight - overlap;
    const int oldStart = old->y();
    const int boxStart = m_tileBox->height();
    fresh->move(0, newStart);
    // Both grids ignore touches while they move; animationEnded() enables the current one again.
    fresh->setEnabled(false);
    old->setEnabled(false);
    m_oldTile = old;
    m_currentTile = fresh;
    setTitleFor(newMonth);

    // Either grid can be deleted before the slide ends, for instance by selectDate(), so each step
    // checks them through guarded pointers.
    QPointer<ZVCalendarMonthTiles> freshTile(fresh);
    QPointer<ZVCalendarMonthTiles> oldTile(old);
    platform::Animation::start(
        this, 400,
        [=, this](double t) {
            if (freshTile)
                freshTile->move(0, qRound(newStart + (1 - newStart) * t));
            if (oldTile)
                oldTile->move(0, qRound(oldStart + (oldEnd - oldStart) * t));
            // The box height moves with the grids: halfway from 191 to 229 it is 210, and whatever
            // lies below the calendar can follow heightChanged.
            setTileBoxHeight(qRound(boxStart + (newHeight - boxStart) * t));
        },
        [this] { animationEnded(); });
}

void ZVCalendarMonthView::animationEnded()
{
    if (m_currentTile)
        m_currentTile->setEnabled(true);
    if (m_oldTile) {
        m_oldTile->hide();
        m_oldTile->deleteLater();
    }
    // From here on isChangingMonth() is false and the arrows work again.
    m_oldTile = nullptr;
    // Settles the height on the grid that is current now, which need not be the one this slide
    // brought in.
    if (m_currentTile)
        setTileBoxHeight(m_currentTile->height());
}
