/*
 * Shows one column of a picker as a wheel of rows that turns under a fixed middle band. m_selected
 * is the chosen row, while m_position is the row, with fractions, that is at the middle now; it
 * trails the selection while the wheel turns. User input ends in pick(), which reports a changed
 * row to the picker, and the program's select() reports nothing. Row views come from the delegate,
 * wait in m_views while near the band and move to m_reusable once out of sight.
 */
#include "platform/ui/controls/PickerColumn.h"

#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/PickerView.h"
#include "platform/ui/controls/TextDirection.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace platform {
namespace {

constexpr int kTurnMSecs = 250;
constexpr int kKeptViews = 8;
// Measured from the press point, up or down.
constexpr double kClickSlop = 4; // points a press may move and still be a click

} // namespace

PickerColumn::PickerColumn(PickerView* picker, int component)
    : QWidget(picker)
    , m_picker(picker)
    , m_component(component)
{
    setFocusPolicy(Qt::StrongFocus);
    QFont f = font();
    f.setPixelSize(21);
    setFont(f);
}

PickerColumn::~PickerColumn()
{
    // The animation's step writes to this object, so it is ended before the members go. The
    // QPointers below read null for views already destroyed elsewhere, and deleting null does
    // nothing.
    m_animation.finish();
    for (const QPointer<QWidget>& view : m_views)
        delete view.data();
    for (const QPointer<QWidget>& view : m_reusable)
        delete view.data();
}

void PickerColumn::reload()
{
    PickerViewDataSource* source = m_picker->dataSource();
    PickerViewDelegate* delegate = m_picker->delegate();
    m_rows = source ? std::max(0, source->pickerViewNumberOfRowsInComponent(m_picker, m_component)) : 0;
    const int height = delegate ? delegate->pickerViewRowHeightForComponent(m_picker, m_component) : 0;
    m_rowHeight = height > 0 ? height : PickerView::defaultRowHeight;
    // Every view goes back for reuse: the rows may show something else now.
    for (auto it = m_views.begin(); it != m_views.end(); ++it)
        if (*it)
            m_reusable << *it;
    m_views.clear();
    // Ended before m_position is set, since a running step would overwrite it.
    m_animation.finish();
    // The selection is kept where it still exists: row 7 becomes 4 when 5 rows remain. It is -1
    // only for an empty column, and the first row is chosen once rows appear.
    m_selected = m_rows == 0 ? -1 : std::clamp(m_selected, 0, m_rows - 1);
    m_position = std::max(0, m_selected);
    update();
}

QString PickerColumn::textForRow(int row) const
{
    if (row < 0 || row >= m_rows)
        return {};
    PickerViewDelegate* delegate = m_picker->delegate();
    const QString title = delegate ? delegate->pickerViewTitleForRowForComponent(m_picker, row, m_component) : QString();
    if (!title.isEmpty())
        return title;
    // A row without a title is described by its view. The cast is needed because viewFor() may
    // create the view and store it.
    QWidget* view = const_cast<PickerColumn*>(this)->viewFor(row);
    if (auto* label = qobject_cast<Label*>(view))
        return label->text();
    return view ? view->accessibleName() : QString();
}

void PickerColumn::select(int row, bool animated)
{
    if (m_rows == 0)
        return;
    m_selected = std::clamp(row, 0, m_rows - 1);
    moveTo(m_selected, animated, false);
}

// Picking the selected row again still turns the wheel, which brings a slightly dragged row back
// to the middle, but it is not reported.
bool PickerColumn::pick(int row)
{
    if (row < 0 || row >= m_rows)
        return false;
    const int before = m_selected;
    m_selected = row;
    moveTo(row, true, row != before);
    return true;
}

// Callers set m_selected first, because the row to report is copied from it here. A later
// selection does not alter that copy.
void PickerColumn::moveTo(double position, bool animated, bool tell)
{
    m_animation.finish();
    // Read after the previous animation has ended, so the new turn starts where that one left the
    // wheel.
    const double from = m_position;
    const int row = m_selected;
    QPointer<PickerColumn> self = this;
    m_animation = Animation::start(
        this, animated ? kTurnMSecs : 0,
        [this, from, position](double t) {
            // Turning from row 2 to row 5 shows 3.5 at t = 0.5.
            m_position = from + (position - from) * t;
            update();
        },
        [self, row, tell] {
            if (self && tell)
                self->m_picker->userSelected(row, self->m_component);
        });
}

QWidget* PickerColumn::viewFor(int row)
{
    // A view that was destroyed elsewhere reads as null here, so the delegate is asked again.
    if (QWidget* shown = m_views.value(row))
        return shown;
    PickerViewDelegate* delegate = m_picker->delegate();
    if (!delegate)
        return nullptr;
    QWidget* reusing = nullptr;
    // Entries whose view is already gone are skipped.
    while (!m_reusable.isEmpty() && !reusing)
        reusing = m_reusable.takeLast();
    QWidget* view = delegate->pickerViewViewForRowForComponentReusingView(m_picker, row, m_component, reusing);
    // The delegate may ignore the offered view or return none; the offered one then goes back to
    // the pool.
    if (reusing && view != reusing)
        m_reusable << reusing;
    if (!view)
        return nullptr;
    // Drawn into the wheel, never shown itself.
    view->setParent(this);
    view->hide();
    // Given the size of a flat row, because paintEvent() grabs it and squeezes the picture.
    view->resize(width(), m_rowHeight);
    m_views.insert(row, view);
    return view;
}

void PickerColumn::recycleViewsOutOfSight()
{
    // The visible half of the cylinder reaches pi/2 radii along its surface, about 1.57. The
    // factor 1.6 and the spare row keep the limit beyond that, so a view about to be painted is
    // not taken away.
    const double reach = height() / 2.0 / m_rowHeight * 1.6 + 1;
    for (auto it = m_views.begin(); it != m_views.end();) {
        if (std::abs(it.key() - m_position) > reach) {
            if (*it)
                m_reusable << *it;
            it = m_views.erase(it);
        } else {
            ++it;
        }
    }
    // The oldest go first, while viewFor() takes from the other end.
    while (m_reusable.size() > kKeptViews)
        delete m_reusable.takeFirst().data();
}

int PickerColumn::rowAt(double y) const
{
    // The rows lie on a cylinder whose radius is half the wheel's height.
    const double radius = height() / 2.0;
    // This reverses the projection in paintEvent(). With height 200, row height 40 and position 3,
    // y = 150 gives s = 0.5, an arc of 52.4 and 4.31, so row 4. The clamp keeps asin() within its
    // domain; the result may lie outside the rows, and the caller limits it.
    const double s = std::clamp((y - radius) / radius, -1.0, 1.0);
    const double along = std::asin(s) * radius;
    return int(std::lround(m_position + along / m_rowHeight));
}

void PickerColumn::paintEvent(QPaintEvent*)
{
    if (m_rows == 0)
        return;
    // Done before the loop, so that views just out of sight can serve the rows coming in.
    recycleViewsOutOfSight();
    QPainter painter(this);
    TextDirection::followEachText(painter);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double radius = height() / 2.0;
    // With radius 100, row height 40 and position 5, about 3.93 rows fit on either side, which
    // gives rows 1 to 9. Row 1 lies at -1.6 radians, past the edge, and is dropped by the angle
    // test below.
    const int first = std::max(0, int(std::floor(m_position - radius * M_PI_2 / m_rowHeight)));
    const int last = std::min(m_rows - 1, int(std::ceil(m_position + radius * M_PI_2 / m_rowHeight)));
    PickerViewDelegate* delegate = m_picker->delegate();
    for (int row = first; row <= last; ++row) {
        // Arc length over radius. In the same example the next row is at 0.4 radians, with its
        // centre at 138.9 and its height squeezed to 36.8.
        const double angle = (row - m_position) * m_rowHeight / radius;
        if (std::abs(angle) >= M_PI_2)
            continue;
        const double squeeze = std::cos(angle);
        const double centre = radius + radius * std::sin(angle);
        const QRectF box(0, centre - m_rowHeight * squeeze / 2, width(), m_rowHeight * squeeze);
        const bool inBand = std::abs(row - m_position) < 0.5;
        // Rows fade towards the edges: at 0.8 radians the opacity is about 0.34, and it does not
        // go below 0.2.
        painter.setOpacity(inBand ? 1.0 : std::max(0.2, squeeze * squeeze * 0.7));
        if (QWidget* view = viewFor(row)) {
            painter.drawPixmap(box, view->grab(), QRectF());
            continue;
        }
        const QString title = delegate ? delegate->pickerViewTitleForRowForComponent(m_picker, row, m_component) : QString();
        painter.save();
        // The origin moves to the row's centre so that scaling squeezes the text about its own
        // middle.
        painter.translate(0, box.center().y());
        painter.scale(1, squeeze);
        painter.setPen(isEnabled() ? QColor(Qt::black) : QColor(150, 150, 150));
        painter.setFont(font());
        const QRectF text(4, -m_rowHeight / 2.0, width() - 8, m_rowHeight);
        painter.drawText(text, Qt::AlignCenter, QFontMetrics(font()).elidedText(title, Qt::ElideRight, int(text.width())));
        painter.restore();
    }
    if (hasFocus()) {
        // The loop leaves the opacity of the last row it drew.
        painter.setOpacity(1);
        painter.setPen(QPen(QColor(0, 122, 255), 1, Qt::DotLine));
        painter.drawRect(QRectF(0.5, (height() - m_rowHeight) / 2.0 + 1.5, width() - 1, m_rowHeight - 3));
    }
}

void PickerColumn::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_rows == 0)
        return;
    // Ended first, so the drag starts from a position that no longer moves by itself.
    m_animation.finish();
    m_dragging = true;
    m_moved = false;
    m_pressY = event->position().y();
    m_pressPosition = m_position;
}

void PickerColumn::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging)
        return;
    const double dy = event->position().y() - m_pressY;
    // Once set, this holds until the next press, so returning to the starting point does not turn
    // a drag into a click.
    if (std::abs(dy) > kClickSlop)
        m_moved = true;
    if (!m_moved)
        return;
    // The wheel can be pulled 0.4 rows past either end. That is less than half a row, so rounding
    // still finds a real one: with 5 rows, 4.4 rests on row 4.
    m_position = std::clamp(m_pressPosition - dy / m_rowHeight, -0.4, m_rows - 0.6);
    update();
}

void PickerColumn::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_dragging || event->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    // A drag rests on the nearest row; a click turns the clicked row into the band.
    const int row = m_moved ? int(std::lround(m_position)) : rowAt(event->position().y());
    // A click can fall beyond the first or last row and then picks that end row.
    pick(std::clamp(row, 0, m_rows - 1));
}

void PickerColumn::wheelEvent(QWheelEvent* event)
{
    if (m_rows == 0)
        return;
    // Fine-grained devices send parts of a notch, which is 120 units. Three events of 50 make one
    // step and leave 30.
    m_wheelRemainder += event->angleDelta().y();
    const int steps = m_wheelRemainder / 120;
    m_wheelRemainder -= steps * 120;
    // Counted from the selection and not from the moving position, so quick notches add up while
    // the wheel still turns. Turning the mouse wheel up goes to an earlier row.
    if (steps != 0)
        pick(std::clamp(m_selected - steps, 0, m_rows - 1));
    // Accepted even without a full step, so that a scrolling parent does not move as well.
    event->accept();
}

void PickerColumn::keyPressEvent(QKeyEvent* event)
{
    const int step = event->key() == Qt::Key_Down ? 1 : event->key() == Qt::Key_Up ? -1 : 0;
    if (step == 0 || m_rows == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    // At either end the clamp gives the same row again, and pick() reports nothing.
    pick(std::clamp(m_selected + step, 0, m_rows - 1));
}

} // namespace platform
