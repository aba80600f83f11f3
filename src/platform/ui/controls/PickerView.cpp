/*
 * Holds one PickerColumn per component and hands each question or command about a row on to that
 * column, answering with 0, -1 or an empty value when the component does not exist. The data
 * source decides how many columns there are and the delegate how wide they are. A reload asks both
 * again, and a resize asks the delegate alone. A user's pick comes back from a column through
 * userSelected(), the one place here that reports a selection to the delegate.
 */
#include "platform/ui/controls/PickerView.h"

#include "platform/ui/controls/PickerColumn.h"

#include <QPainter>

namespace platform {
namespace {

constexpr int kComponentSpacing = 5;

} // namespace

PickerView::PickerView(QWidget* parent)
    : QWidget(parent)
{
    // Gives the picker its 320 by 216 hint as a starting size, for use without a layout.
    resize(sizeHint());
}

// The list is emptied before the columns are deleted, so a call back into the picker meanwhile
// finds no components instead of half-deleted ones.
PickerView::~PickerView()
{
    // Columns go first: nothing may ask the data source of a picker that is going.
    qDeleteAll(std::exchange(m_columns, {}));
}

void PickerView::setDataSource(PickerViewDataSource* dataSource)
{
    m_dataSource = dataSource;
    reloadAllComponents();
}

void PickerView::setDelegate(PickerViewDelegate* delegate)
{
    m_delegate = delegate;
    // Widths, row heights, titles and views all come from the delegate, so a new one means a full
    // reload.
    reloadAllComponents();
}

int PickerView::numberOfRowsInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_columns[component]->rowCount() : 0;
}

QSize PickerView::rowSizeForComponent(int component) const
{
    if (component < 0 || component >= numberOfComponents())
        return {};
    return QSize(m_columns[component]->width(), m_columns[component]->rowHeight());
}

QRect PickerView::componentRect(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_columns[component]->geometry() : QRect();
}

void PickerView::reloadAllComponents()
{
    PickerViewDataSource* source = m_dataSource.get();
    // No source, or a negative count, leaves the picker without columns.
    const int count = source ? std::max(0, source->numberOfComponentsInPickerView(this)) : 0;
    // Columns are removed and added only at the end, so a column's place in the list stays equal
    // to the component number it was built with.
    while (m_columns.size() > count)
        delete m_columns.takeLast();
    while (m_columns.size() < count) {
        auto* column = new PickerColumn(this, int(m_columns.size()));
        // Qt does not show a child by itself when its parent is already visible.
        column->show();
        m_columns << column;
    }
    for (PickerColumn* column : m_columns)
        column->reload();
    relayout();
}

void PickerView::reloadComponent(int component)
{
    if (component < 0 || component >= numberOfComponents())
        return;
    m_columns[component]->reload();
    // The delegate may answer with a new width now, which moves the neighbours too.
    relayout();
}

int PickerView::selectedRowInComponent(int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_columns[component]->selectedRow() : -1;
}

void PickerView::selectRow(int row, int component, bool animated)
{
    if (component >= 0 && component < numberOfComponents())
        m_columns[component]->select(row, animated);
}

bool PickerView::pickRow(int row, int component)
{
    // The range test must stand before the list access; a disabled picker refuses the pick.
    return isEnabled() && component >= 0 && component < numberOfComponents() && m_columns[component]->pick(row);
}

QString PickerView::textForRow(int row, int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_columns[component]->textForRow(row) : QString();
}

QWidget* PickerView::viewForRow(int row, int component) const
{
    return component >= 0 && component < numberOfComponents() ? m_columns[component]->viewForRow(row) : nullptr;
}

void PickerView::setShowsSelectionIndicator(bool shows)
{
    m_indicator = shows;
    update();
}

void PickerView::setAccessibleNameForComponent(int component, const QString& name)
{
    if (component < 0)
        return;
    // Names may be set before the components exist: naming component 2 first fills 0 and 1 with
    // empty strings, which count as unnamed.
    while (m_componentNames.size() <= component)
        m_componentNames << QString();
    m_componentNames[component] = name;
}

QString PickerView::accessibleNameForComponent(int component) const
{
    // value() gives an empty string past the end of the list. With two unnamed components and no
    // accessible name on the picker, component 0 is "Picker 1"; a single one is just "Picker".
    const QString own = m_componentNames.value(component);
    if (!own.isEmpty())
        return own;
    const QString base = accessibleName().isEmpty() ? QStringLiteral("Picker") : accessibleName();
    return numberOfComponents() > 1 ? QStringLiteral("%1 %2").arg(base).arg(component + 1) : base;
}

void PickerView::userSelected(int row, int component)
{
    if (PickerViewDelegate* d = m_delegate.get())
        d->pickerViewDidSelectRowInComponent(this, row, component);
}

void PickerView::resizeEvent(QResizeEvent*) { relayout(); }

void PickerView::relayout()
{
    if (m_columns.isEmpty())
        return;
    // The delegate's widths; components without one share what is left. The group is centred.
    PickerViewDelegate* d = m_delegate.get();
    QList<int> widths;
    int fixed = 0;
    int shared = 0;
    for (int i = 0; i < numberOfComponents(); ++i) {
        // A width of 0 or less marks the component as one that shares the free space.
        const int w = d ? std::max(0, d->pickerViewWidthForComponent(this, i)) : 0;
        widths << w;
        fixed += w;
        shared += w == 0 ? 1 : 0;
    }
    const int spacing = kComponentSpacing * int(m_columns.size() - 1);
    // At 320 wide with three unsized components, the gaps take 10 and the margins 10, so 300 is
    // free and each gets 100. The total is then 310 and the first column starts at x = 5.
    const int free = std::max(0, width() - 2 * kComponentSpacing - spacing - fixed);
    // The division is reached only for a width of 0, so shared is at least 1 here.
    for (int& w : widths)
        if (w == 0)
            w = free / shared;
    int total = spacing;
    for (int w : widths)
        total += w;
    int x = (width() - total) / 2;
    for (int i = 0; i < numberOfComponents(); ++i) {
        m_columns[i]->setGeometry(x, 0, widths[i], height());
        x += widths[i] + kComponentSpacing;
    }
}

void PickerView::paintEvent(QPaintEvent*)
{
    if (!m_indicator || m_columns.isEmpty())
        return;
    // The band of the selected rows, as wide as the picker.
    QPainter painter(this);
    // The first column's row height sets the band for the whole picker: 32 in a height of 216 puts
    // the lines at 92 and 124.
    const int rowHeight = m_columns.first()->rowHeight();
    const int top = (height() - rowHeight) / 2;
    painter.setPen(QPen(QColor(200, 199, 204), 1));
    painter.drawLine(0, top, width(), top);
    painter.drawLine(0, top + rowHeight, width(), top + rowHeight);
}

} // namespace platform
