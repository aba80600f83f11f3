/*
 * Draws one month as 42 day cells and turns clicks and keys into picks on the owning DatePicker.
 * The picker holds the date, bounds, locale and tint, and painting and key handling read them
 * afresh each time; the widget's own state is the month on show, which showMonth() sets.
 * gridRect() and firstShownDay() fix where the grid lies and which day its first cell holds, and
 * dayRect(), dayAt() and paintEvent() build on both. Clicks and keys meet in pickDay(), which asks
 * the picker whether the day is allowed before handing it over.
 */
#include "platform/ui/controls/DatePickerCalendar.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/DatePicker.h"
#include "platform/ui/controls/SystemIcons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {
namespace {

// The title row and the weekday row stand above the grid, so its first row starts at y = 36 + 18 =
// 54.
constexpr int kHeader = 36;
constexpr int kWeekdays = 18;
constexpr int kMaxWidth = 360;

// One glyph serves both buttons: the right-pointing one is its mirror image.
QImage chevron(bool pointsLeft)
{
    QImage image = SystemIcons::pixmap(SystemIcons::Glyph::BackChevron, QSize(14, 22), Qt::black).toImage();
    return pointsLeft ? image : image.mirrored(true, false);
}

} // namespace

DatePickerCalendar::DatePickerCalendar(DatePicker* picker)
    : QWidget(picker)
    , m_picker(picker)
{
    setFocusPolicy(Qt::StrongFocus);
    m_previous = new Button(ButtonType::System, this);
    m_previous->setImage(chevron(true));
    m_previous->setAccessibilityLabel(uiText("PreviousMonth", "Previous month"));
    m_next = new Button(ButtonType::System, this);
    m_next->setImage(chevron(false));
    m_next->setAccessibilityLabel(uiText("NextMonth", "Next month"));
    connect(m_previous, &Button::clicked, this, [this] { showMonth(m_month.addMonths(-1)); });
    connect(m_next, &Button::clicked, this, [this] { showMonth(m_month.addMonths(1)); });
    // Comes after both buttons are made, because showMonth() enables or disables them.
    showMonth(picker->localDate().date());
}

void DatePickerCalendar::showMonth(const QDate& anyDay)
{
    if (!anyDay.isValid())
        return;
    // Kept on day 1, so that stepping by addMonths() cannot be cut short by a shorter month, as 31
    // January plus a month would be.
    m_month = QDate(anyDay.year(), anyDay.month(), 1);
    // Only months that hold a day that may be picked can be shown.
    m_previous->setEnabled(m_picker->isDayAllowed(m_month.addDays(-1)));
    // Each button is tested with the neighbouring month's day nearest to this one: for March 2024
    // these are 29 February and 1 April.
    m_next->setEnabled(m_picker->isDayAllowed(m_month.addMonths(1)));
    update();
}

QRect DatePickerCalendar::gridRect() const
{
    const int w = std::min(width(), kMaxWidth);
    // Centred when the widget is wider than kMaxWidth: 400 by 300 gives left 20, top 54, width 360
    // and height 244. The height stops at 0 in a widget too short for the two rows above.
    return QRect((width() - w) / 2, kHeader + kWeekdays, w, std::max(0, height() - kHeader - kWeekdays - 2));
}

QDate DatePickerCalendar::firstShownDay() const
{
    const int firstWeekday = m_picker->locale().firstDayOfWeek();
    // Qt counts Monday as 1 and Sunday as 7. A month starting on Wednesday in a week starting on
    // Sunday gives (3 - 7 + 7) % 7 = 3 days of the month before. Adding 7 keeps the remainder from
    // going negative.
    const int offset = (m_month.dayOfWeek() - firstWeekday + 7) % 7;
    return m_month.addDays(-offset);
}

QRect DatePickerCalendar::dayRect(const QDate& day) const
{
    const qint64 index = firstShownDay().daysTo(day);
    if (index < 0 || index >= 42)
        return {};
    const QRect grid = gridRect();
    const int column = int(index % 7);
    const int row = int(index / 7);
    const int left = grid.left() + grid.width() * column / 7;
    const int top = grid.top() + grid.height() * row / 6;
    // The width is the next column's left edge minus this one's, so rounding leaves no gaps: in a
    // grid 360 wide the first three columns are 51, 51 and 52 pixels.
    return QRect(left, top, grid.left() + grid.width() * (column + 1) / 7 - left,
                 grid.top() + grid.height() * (row + 1) / 6 - top);
}

QDate DatePickerCalendar::dayAt(QPoint point) const
{
    const QRect grid = gridRect();
    if (!grid.contains(point) || grid.width() < 7 || grid.height() < 6)
        return {};
    // The inverse of dayRect()'s scaling: 200 pixels into a width of 360 is 1400 / 360 = column 3,
    // and 100 into a height of 244 is row 2, so the day is 17 after the first shown.
    const int column = std::min(6, (point.x() - grid.left()) * 7 / grid.width());
    const int row = std::min(5, (point.y() - grid.top()) * 6 / grid.height());
    return firstShownDay().addDays(row * 7 + column);
}

bool DatePickerCalendar::pickDay(const QDate& day)
{
    // Qt keeps input from a disabled widget, but pickDay() is public and can be called directly,
    // so it checks for itself.
    if (!isEnabled() || !m_picker->isDayAllowed(day))
        return false;
    // The picked day keeps the time of day.
    const QDateTime local = m_picker->localDate();
    m_picker->userPicked(QDateTime(day, local.time(), m_picker->timeZone()));
    return true;
}

void DatePickerCalendar::resizeEvent(QResizeEvent*) { relayout(); }

void DatePickerCalendar::relayout()
{
    const QRect grid = gridRect();
    m_previous->setGeometry(grid.left(), 0, 44, kHeader);
    // QRect::right() is the last pixel inside, so right - 43 makes a 44 pixel button end exactly
    // at the grid's edge.
    m_next->setGeometry(grid.right() - 43, 0, 44, kHeader);
}

void DatePickerCalendar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pickDay(dayAt(event->position().toPoint()));
}

void DatePickerCalendar::keyPressEvent(QKeyEvent* event)
{
    // Keys count from the picked date, not from the month on show. addMonths() cuts to the month's
    // length: page down from 31 January lands on the last day of February.
    const QDate day = m_picker->localDate().date();
    QDate target;
    switch (event->key()) {
    case Qt::Key_Left: target = day.addDays(-1); break;
    case Qt::Key_Right: target = day.addDays(1); break;
    case Qt::Key_Up: target = day.addDays(-7); break;
    case Qt::Key_Down: target = day.addDays(7); break;
    case Qt::Key_PageUp: target = day.addMonths(-1); break;
    case Qt::Key_PageDown: target = day.addMonths(1); break;
    default: QWidget::keyPressEvent(event); return;
    }
    pickDay(target);
}

void DatePickerCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QLocale locale = m_picker->locale();
    const QColor tint = m_picker->tintColor();
    const QRect grid = gridRect();

    // The month is formatted as noon UTC by a formatter set to UTC, so no time zone can move the
    // first of the month into the month before.
    DateFormatter title(QStringLiteral("LLLL y"));
    title.setLocaleIdentifier(locale.name());
    title.setTimeZone(QTimeZone::utc());
    QFont f = font();
    f.setPixelSize(17);
    f.setWeight(QFont::DemiBold);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(QRect(grid.left() + 44, 0, grid.width() - 88, kHeader), Qt::AlignCenter,
                     title.stringFromDate(QDateTime(m_month, QTime(12, 0), QTimeZone::utc())));

    // The weekday names from the region's first weekday (the names list starts on Sunday).
    const QStringList names = DateFormatter::shortWeekdaySymbols(locale.name());
    f.setPixelSize(11);
    f.setWeight(QFont::Normal);
    painter.setFont(f);
    painter.setPen(QColor(140, 140, 145));
    const int firstWeekday = locale.firstDayOfWeek();
    for (int column = 0; column < 7 && names.size() == 7; ++column) {
        // With Sunday first (7), column 0 gives 6 % 7 + 1 = 7 and so names[0], and column 1 gives
        // 1 and names[1]. The first weekday must be the one firstShownDay() uses, or names and
        // days drift apart.
        const int weekday = (firstWeekday - 1 + column) % 7 + 1; // 1 Monday ... 7 Sunday
        const int left = grid.left() + grid.width() * column / 7;
        painter.drawText(QRect(left, kHeader, grid.width() / 7, kWeekdays), Qt::AlignCenter, names[weekday % 7]);
    }

    const QDate selected = m_picker->localDate().date();
    const QDate today = m_picker->today();
    const QDate first = firstShownDay();
    f.setPixelSize(16);
    for (int i = 0; i < 42; ++i) {
        const QDate day = first.addDays(i);
        const QRect cell = dayRect(day);
        const bool allowed = m_picker->isDayAllowed(day);
        // The month number is enough without the year, as 42 days reach only into the months on
        // either side.
        const bool inMonth = day.month() == m_month.month();
        QColor ink = inMonth ? QColor(Qt::black) : QColor(175, 175, 180);
        f.setWeight(QFont::Normal);
        if (day == today) {
            ink = tint;
            f.setWeight(QFont::DemiBold);
        }
        // The order of these tests is their rank: a day that is not allowed loses today's tint,
        // and the selected day below turns white whatever came before.
        if (!allowed)
            ink = QColor(215, 215, 218);
        if (day == selected) {
            const int d = std::min(cell.width(), cell.height()) - 3;
            // QRect::center() names a whole pixel; the added 0.5 puts the circle's centre in the
            // middle of that pixel.
            const QRectF circle(cell.center().x() - d / 2.0 + 0.5, cell.center().y() - d / 2.0 + 0.5, d, d);
            painter.setPen(Qt::NoPen);
            painter.setBrush(isEnabled() ? tint : QColor(190, 190, 195));
            painter.drawEllipse(circle);
            if (hasFocus()) {
                painter.setBrush(Qt::NoBrush);
                painter.setPen(QPen(tint, 1, Qt::DotLine));
                painter.drawEllipse(circle.adjusted(-2, -2, 2, 2));
            }
            ink = Qt::white;
            f.setWeight(QFont::DemiBold);
        }
        painter.setFont(f);
        painter.setPen(ink);
        painter.drawText(cell, Qt::AlignCenter, QString::number(day.day()));
    }
}

} // namespace platform
