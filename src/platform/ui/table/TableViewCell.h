#pragma once

#include "platform/ui/app/Animation.h"
#include "platform/ui/table/TableViewCellLabel.h"
#include "platform/ui/table/TableViewTypes.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

class QAbstractButton;
class QLabel;

namespace platform {

class TableView;

// One row of a table. The standard styles lay out a picture, a text and a detail text in the content
// view; custom cells put their own widgets into contentView() and place them in layoutSubviews()
// (or with a layout on the content view). The accessory sits at the right: a drawn disclosure
// chevron, checkmark or detail button, or any widget (a button, a switch) as the accessory view.
// In the table's editing state the cell shows the delete or insert control on the left and the
// reorder control on the right; a swipe shows the delete button.
//
// Cells come from TableView::dequeueReusableCellWithIdentifier or are made new; the table owns them
// once a data source returns them. A cell with a reuse identifier is kept for reuse when its row
// scrolls away, others are deleted then, unless kept (setKept): for a cell that a screen makes once
// and returns for its row every time.
class TableViewCell : public QWidget
{
    Q_OBJECT
public:
    explicit TableViewCell(TableViewCellStyle style = TableViewCellStyle::Default,
                           const QString& reuseIdentifier = QString(), QWidget* parent = nullptr);
    ~TableViewCell() override;

    TableViewCellStyle style() const { return m_style; }
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    bool isKept() const { return m_kept; }
    void setKept(bool kept) { m_kept = kept; }
    TableView* tableView() const { return m_table; }

    QWidget* contentView() const { return m_contentView; }
    TableViewCellLabel* textLabel() const { return m_textLabel; }
    // None in the default style.
    TableViewCellLabel* detailTextLabel() const { return m_detailLabel; }
    QLabel* imageView() const { return m_imageView; }
    QPixmap image() const { return m_image; }
    void setImage(const QPixmap& image);
    // A picture of the bundle by its resource name, at its own size; none when missing.
    void setImageName(const QString& name);

    TableViewCellAccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(TableViewCellAccessoryType type);
    // A widget in place of the accessory type's picture; the cell owns it (a replaced one is deleted).
    QWidget* accessoryView() const { return m_accessoryView; }
    void setAccessoryView(QWidget* view);

    TableViewCellSelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(TableViewCellSelectionStyle style);
    // Invalid: white.
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor& color);
    // Whether the cell covers its whole area with its background (an opaque colour, not fading).
    bool paintsOpaqueBackground() const
    {
        return (!m_background.isValid() || m_background.alpha() == 255) && !graphicsEffect();
    }
    // The colour of the checkmark and the detail button: the cell's own, else the application-wide
    // one (setAppearanceTintColor), else the window's tint.
    QColor tintColor() const;
    void setTintColor(const QColor& color);
    static void setAppearanceTintColor(const QColor& color);
    static QColor appearanceTintColor();

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated);
    bool isEditing() const { return m_editing; }
    bool showsDeleteConfirmation() const { return m_confirming; }
    QString deleteConfirmationTitle() const;
    TableViewCellEditingStyle editingStyle() const { return m_editingStyle; }
    bool showsReorderControl() const { return m_editing && m_reorder; }

    // What the row says, in reading order: the accessibility label when set, else the texts of the
    // labels in the content view, top to bottom and left to right.
    QStringList texts() const;
    QString accessibilityLabel() const { return m_accessibilityLabel; }
    void setAccessibilityLabel(const QString& label) { m_accessibilityLabel = label; }

    // Called when the table hands the cell out again (dequeue): clears selection and highlight.
    virtual void prepareForReuse();
    // Places the content view, the controls, the accessory and the standard labels. Custom cells
    // call it first, then place their own widgets.
    virtual void layoutSubviews();

    // The cell's parts that act (editing control, delete button, detail button, accessory view),
    // for accessibility.
    QList<QWidget*> controlWidgets() const;
    // The area of the reorder control, in the cell's coordinates; empty when not shown.
    QRect reorderControlRect() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class TableView;

    struct Separator
    {
        TableViewCellSeparatorStyle style = TableViewCellSeparatorStyle::SingleLine;
        QColor color;
        int inset = 15;
        bool topLine = false;     // a full-width line above (the first row of a grouped section)
        bool fullBottom = false;  // the bottom line across the whole width (last row of a grouped section)
    };

    void attach(TableView* table);
    void setEditingState(bool editing, TableViewCellEditingStyle style, bool reorder, double progress);
    void setEditingProgress(double progress);
    void setDeleteConfirmation(bool shown, const QString& title, bool animated);
    void setSeparator(const Separator& separator);
    void refreshControlNames();
    int accessoryWidth() const;
    QSize accessorySize() const;
    void layoutStandardContent();
    void ensureDetailButton();

    TableViewCellStyle m_style;
    QString m_reuseIdentifier;
    bool m_kept = false;
    QPointer<TableView> m_table;
    QWidget* m_contentView = nullptr;
    TableViewCellLabel* m_textLabel = nullptr;
    TableViewCellLabel* m_detailLabel = nullptr;
    QLabel* m_imageView = nullptr;
    QPixmap m_image;
    TableViewCellAccessoryType m_accessoryType = TableViewCellAccessoryType::None;
    QPointer<QWidget> m_accessoryView;
    QSize m_accessorySize;
    QAbstractButton* m_detailButton = nullptr;
    QAbstractButton* m_editingControl = nullptr;
    QAbstractButton* m_confirmButton = nullptr;
    QWidget* m_reorderControl = nullptr;
    TableViewCellSelectionStyle m_selectionStyle = TableViewCellSelectionStyle::Default;
    QColor m_background;
    QColor m_tint;
    bool m_selected = false;
    bool m_highlighted = false;
    double m_selectionLevel = 0;
    Animation m_selectionFade;
    bool m_editing = false;
    TableViewCellEditingStyle m_editingStyle = TableViewCellEditingStyle::None;
    bool m_reorder = false;
    double m_editingProgress = 0;
    bool m_confirming = false;
    double m_confirmProgress = 0;
    Animation m_confirmSlide;
    Separator m_separator;
    QString m_accessibilityLabel;
};

} // namespace platform
