#pragma once

#include "platform/ui/app/WeakDelegate.h"
#include "platform/ui/controls/PickerViewDataSource.h"
#include "platform/ui/controls/PickerViewDelegate.h"

#include <QList>
#include <QWidget>

namespace platform {

class PickerColumn;

// The wheel picker: components side by side (the delegate's widths, else equal shares), each a
// wheel of rows of the delegate's height (32 points unless it says otherwise) that the user turns
// by dragging, with the mouse wheel, by a click on a row or with the arrow keys. The selected row
// of each component sits in the band across the middle. The user's pick tells the delegate once
// the wheel rests on another row; selectRow() is the program's and tells nothing.
class PickerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int defaultHeight = 216;
    static constexpr int defaultRowHeight = 32;

    explicit PickerView(QWidget* parent = nullptr);
    ~PickerView() override;

    PickerViewDataSource* dataSource() const { return m_dataSource.get(); }
    void setDataSource(PickerViewDataSource* dataSource);
    PickerViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(PickerViewDelegate* delegate);

    int numberOfComponents() const { return int(m_columns.size()); }
    int numberOfRowsInComponent(int component) const;
    QSize rowSizeForComponent(int component) const;
    QRect componentRect(int component) const;
    void reloadAllComponents();
    void reloadComponent(int component);

    int selectedRowInComponent(int component) const; // -1 for no such component or no rows
    void selectRow(int row, int component, bool animated);
    // The user's pick (what dragging the wheel there does); false for no such row.
    bool pickRow(int row, int component);

    // What a row says: the delegate's title, else the text of its view.
    QString textForRow(int row, int component) const;
    // The view shown for a row while it is in sight, else none.
    QWidget* viewForRow(int row, int component) const;
    bool showsSelectionIndicator() const { return m_indicator; }
    void setShowsSelectionIndicator(bool shows);
    // What a screen reader calls a wheel ("Hours"); by default the picker's name and the number.
    void setAccessibleNameForComponent(int component, const QString& name);
    QString accessibleNameForComponent(int component) const;

    QSize sizeHint() const override { return QSize(320, defaultHeight); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class PickerColumn;
    void relayout();
    void userSelected(int row, int component);

    WeakDelegate<PickerViewDataSource> m_dataSource;
    WeakDelegate<PickerViewDelegate> m_delegate;
    QList<PickerColumn*> m_columns;
    QList<QString> m_componentNames;
    bool m_indicator = true;
};

} // namespace platform
