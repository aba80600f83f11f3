/*
 * Builds, lays out and paints one row of a table: a content area for picture and text, an
 * accessory at the right, and the controls for deleting, inserting and reordering. Most setters
 * store a value and then run layoutSubviews() or update(). layoutSubviews() places the child
 * widgets from two progress values, one for the editing state and one for the delete button, and
 * ends in layoutStandardContent(), which divides the content area by cell style. The chevron,
 * checkmark and separator are no widgets but are drawn in paintEvent(), whose arithmetic must
 * agree with the layout. Clicks on the controls go to the table given by attach().
 */
#include "platform/ui/table/TableViewCell.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/app/Window.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/controls/Image.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCellLabel.h"
#include "platform/ui/table/TableViewOwnedView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <optional>

namespace platform {
namespace {

constexpr int kMargin = 15;        // left and right margins of the content
constexpr int kAccessoryGap = 10;  // between the content and the accessory
constexpr int kControlWidth = 38;  // the editing and reorder controls
constexpr int kChevronWidth = 8;
constexpr int kCheckWidth = 14;
constexpr int kDetailDiameter = 22;
// Width of the right-aligned title column in the Value2 style.
constexpr int kValue2Column = 67;

const QColor kSelection(217, 217, 217);
const QColor kSeparator(200, 199, 204);
const QColor kChevron(199, 199, 204);
const QColor kGrip(170, 170, 176);
const QColor kDeleteRed(255, 59, 48);
const QColor kInsertGreen(76, 217, 100);
const QColor kDetailGrey(142, 142, 147);

// The tint shared by cells that set none of their own. Empty means not set, and tintColor() then
// goes on to the main window.
std::optional<QColor>& appearanceTint()
{
    static std::optional<QColor> tint;
    return tint;
}

// Sizes are in pixels, the unit of the layout constants, so text keeps its proportion to the row
// whatever the font DPI.
QFont pixelFont(int size, bool bold = false)
{
    QFont f;
    f.setPixelSize(size);
    f.setBold(bold);
    return f;
}

void drawChevron(QPainter& p, QPointF topLeft, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(
        QPolygonF({topLeft + QPointF(1, 1), topLeft + QPointF(kChevronWidth - 1, 6.5), topLeft + QPointF(1, 12)}));
    p.restore();
}

void drawCheckmark(QPainter& p, QPointF topLeft, const QColor& color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({topLeft + QPointF(1, 6), topLeft + QPointF(5, 10), topLeft + QPointF(kCheckWidth - 1, 1)}));
    p.restore();
}

// The drawn buttons of a cell: the delete and insert controls, the delete button and the detail button.
class CellButton : public ControlButton
{
public:
    enum class Kind { Delete, Insert, Confirm, Detail };

    CellButton(Kind kind, TableViewCell* cell)
        : ControlButton(cell)
        , m_kind(kind)
        , m_cell(cell)
    {
        // A click must not take the keyboard focus from whatever holds it, such as a text field in
        // a row.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

    Kind kind() const { return m_kind; }
    // For the delete control: turned, its bar stands upright to show that the delete button is
    // out.
    void setTurned(bool turned)
    {
        m_turned = turned;
        update();
    }

    QSize sizeHint() const override
    {
        // The text is measured in the font that paintEvent() draws with; the two must change
        // together. A text 60 wide gives 90, one 40 wide gives the minimum of 74. The layout uses
        // only this width and makes the button as tall as the row.
        if (m_kind == Kind::Confirm) {
            const QFontMetrics fm(pixelFont(15));
            return {std::max(74, fm.horizontalAdvance(text()) + 30), 44};
        }
        return {kControlWidth, 44};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // QRectF gives the true middle (22 for a width of 44), where QRect::center() would round
        // to 21 and draw the circle off centre.
        const QPointF c = QRectF(rect()).center();
        const qreal r = kDetailDiameter / 2.0;
        switch (m_kind) {
        case Kind::Confirm:
            p.fillRect(rect(), isDown() ? kDeleteRed.darker(115) : kDeleteRed);
            p.setPen(Qt::white);
            p.setFont(pixelFont(15));
            p.drawText(rect(), Qt::AlignCenter, text());
            break;
        case Kind::Delete:
        case Kind::Insert: {
            p.setPen(Qt::NoPen);
            p.setBrush(m_kind == Kind::Delete ? kDeleteRed : kInsertGreen);
            p.drawEllipse(c, r, r);
            p.setPen(QPen(Qt::white, 2.5, Qt::SolidLine, Qt::RoundCap));
            const QPointF across(6, 0);
            const QPointF down(0, 6);
            // Insert draws both bars, a plus. Delete draws one: level at rest, upright when
            // turned.
            if (m_kind == Kind::Insert || !m_turned)
                p.drawLine(c - across, c + across);
            if (m_kind == Kind::Insert || m_turned)
                p.drawLine(c - down, c + down);
            break;
        }
        case Kind::Detail: {
            // Asked for at each paint, so a changed tint needs no more than an update() of this
            // button.
            const QColor tint = m_cell->tintColor();
            p.setPen(QPen(tint, 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(c, r - 1, r - 1);
            p.setPen(Qt::NoPen);
            p.setBrush(tint);
            p.drawEllipse(c + QPointF(0, -5), 1.4, 1.4);
            p.drawRoundedRect(QRectF(c.x() - 1, c.y() - 2, 2, 8), 1, 1);
            break;
        }
        }
    }

private:
    Kind m_kind;
    TableViewCell* m_cell;
    bool m_turned = false;
};

// The grip of a row that can be dragged in the editing state. The table handles the drag, so the
// grip lets the mouse through.
class ReorderGrip : public QWidget
{
public:
    explicit ReorderGrip(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const QRectF r = rect();
        const qreal w = 18;
        // Three bars 1.5 thick, 5 apart, with the second on the middle of the row.
        for (int i = -1; i <= 1; ++i)
            p.fillRect(QRectF(r.center().x() - w / 2, r.center().y() + i * 5 - 0.75, w, 1.5), kGrip);
    }
};

} // namespace

TableViewCell::TableViewCell(TableViewCellStyle style, const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent)
    , m_style(style)
    , m_reuseIdentifier(reuseIdentifier)
{
    // The content view holds the picture and the labels, so moving or narrowing it alone makes
    // room for the controls. Labels added to it by a custom cell are found by texts() too.
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_imageView = new QLabel(m_contentView);
    m_imageView->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_imageView->setScaledContents(true);
    m_imageView->hide();
    m_textLabel = new TableViewCellLabel(m_contentView);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setFont(pixelFont(17));
    // The Default style has no detail label, so m_detailLabel stays null there and code shared by
    // the styles must test it.
    if (style != TableViewCellStyle::Default) {
        m_detailLabel = new TableViewCellLabel(m_contentView);
        m_detailLabel->setObjectName(QStringLiteral("detailTextLabel"));
    }
    switch (style) {
    case TableViewCellStyle::Default:
        break;
    case TableViewCellStyle::Subtitle:
        m_detailLabel->setFont(pixelFont(12));
        break;
    case TableViewCellStyle::Value1:
        m_detailLabel->setFont(pixelFont(17));
        m_detailLabel->setTextColor(kDetailGrey);
        m_detailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        break;
    case TableViewCellStyle::Value2:
        m_textLabel->setFont(pixelFont(12, true));
        m_textLabel->setTextColor(tintColor());
        m_textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_detailLabel->setFont(pixelFont(15));
        break;
    }
    resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

void TableViewCell::setImage(const QPixmap& image)
{
    // A reused cell often gets the picture it has (rows of one kind share theirs): the label would
    // measure it and ask its parent for a layout all the same.
    if (image.cacheKey() != m_image.cacheKey()) {
        m_image = image;
        m_imageView->setPixmap(image);
    }
    // Also needed for a null picture: the layout is what shows or hides the image view and moves
    // the text.
    layoutSubviews();
}

void TableViewCell::setImageName(const QString& name)
{
    // A name without a picture gives an empty size; the cell then gets a null pixmap, which
    // removes the picture of the row it showed before.
    const QSize natural = Image::naturalSize(name);
    setImage(natural.isEmpty() ? QPixmap() : Image::pixmap(name, natural));
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type)
{
    m_accessoryType = type;
    // The detail button must exist before the layout places it. The chevron and checkmark are
    // painted by the cell itself, hence the update() as well.
    ensureDetailButton();
    layoutSubviews();
    update();
}

void TableViewCell::setAccessoryView(QWidget* view)
{
    if (!replaceOwnedView(m_accessoryView, view, this))
        return;
    // A view sized by its maker keeps that size; others take their size hint.
    m_accessorySize = view && view->testAttribute(Qt::WA_Resized) ? view->size() : QSize();
    // The view's size has to be read before this layout: setGeometry() also marks a widget as
    // resized, and a height cut down to the row would then pass for the maker's own.
    ensureDetailButton();
    layoutSubviews();
    update();
}

void TableViewCell::ensureDetailButton()
{
    // A custom accessory view takes precedence over the type. The button is made on first need and
    // afterwards only shown or hidden. layoutSubviews() places it but leaves its visibility alone,
    // so a change of type, view or editing state has to come through here.
    const bool wanted = !m_accessoryView
        && (m_accessoryType == TableViewCellAccessoryType::DetailButton
            || m_accessoryType == TableViewCellAccessoryType::DetailDisclosureButton);
    if (wanted && !m_detailButton) {
        m_detailButton = new CellButton(CellButton::Kind::Detail, this);
        m_detailButton->setAccessibleName(uiText("MoreInfo", "More Info"));
        connect(m_detailButton, &QAbstractButton::clicked, this, [this] {
            if (m_table)
                m_table->accessoryButtonTapped(this);
        });
    }
    if (m_detailButton)
        m_detailButton->setVisible(wanted && !m_editing);
}

void TableViewCell::setSelectionStyle(TableViewCellSelectionStyle style)
{
    m_selectionStyle = style;
    update();
}

void TableViewCell::setBackgroundColor(const QColor& color)
{
    m_background = color;
    update();
}

// The first tint that is set wins: the cell's own, the one shared by cells, the main window's,
// then a fixed blue when there is no main window.
QColor TableViewCell::tintColor() const
{
    if (m_tint.isValid())
        return m_tint;
    if (appearanceTint())
        return *appearanceTint();
    if (Window* window = Window::main())
        return window->tintColor();
    return QColor(0, 122, 255);
}

void TableViewCell::setTintColor(const QColor& color)
{
    m_tint = color;
    update();
    // The detail button is a widget of its own and reads the tint when it paints, so it is told
    // explicitly.
    if (m_detailButton)
        m_detailButton->update();
}

void TableViewCell::setAppearanceTintColor(const QColor& color)
{
    // An invalid colour removes the shared tint, and cells fall back to the window's.
    if (color.isValid())
        appearanceTint() = color;
    else
        appearanceTint().reset();
}

QColor TableViewCell::appearanceTintColor() { return appearanceTint().value_or(QColor()); }

void TableViewCell::setSelected(bool selected, bool animated)
{
    m_selected = selected;
    // Deselecting also ends a highlight, while selecting leaves it as it was. m_selected must be
    // set first, because setHighlighted() reads it for the label colours.
    setHighlighted(m_highlighted && selected, animated);
    const double target = m_selected || m_highlighted ? 1.0 : 0.0;
    m_selectionFade.finish();
    if (animated && target < m_selectionLevel) {
        const double from = m_selectionLevel;
        m_selectionFade = Animation::start(this, Animation::fadeMSecs, [this, from, target](double t) {
            m_selectionLevel = from + (target - from) * t;
            update();
        });
    } else {
        m_selectionLevel = target;
        update();
    }
}

void TableViewCell::setHighlighted(bool highlighted, bool)
{
    m_highlighted = highlighted;
    m_textLabel->setHighlighted(highlighted || m_selected);
    if (m_detailLabel)
        m_detailLabel->setHighlighted(highlighted || m_selected);
    m_selectionFade.finish();
    m_selectionLevel = m_selected || m_highlighted ? 1.0 : 0.0;
    update();
}

QString TableViewCell::deleteConfirmationTitle() const
{
    // Empty as soon as hiding begins, even while the button is still sliding out.
    return m_confirmButton && m_confirming ? m_confirmButton->text() : QString();
}

QStringList TableViewCell::texts() const
{
    // An accessibility label stands for the whole row and replaces the texts of its labels.
    if (!m_accessibilityLabel.isEmpty())
        return {m_accessibilityLabel};
    struct Placed
    {
        QPoint at;
        QString text;
    };
    QList<Placed> placed;
    // Labels are found at any depth below the content view. Visibility is tested relative to that
    // view, so a cell that is itself not on screen still reports its texts.
    for (QLabel* label : m_contentView->findChildren<QLabel*>()) {
        if (label->text().isEmpty() || !label->isVisibleTo(m_contentView))
            continue;
        placed << Placed {label->mapTo(m_contentView, QPoint(0, 0)), label->text()};
    }
    // Reading order: by top edge, then from the left. In the Value1 style both labels start at y
    // 0, so the title comes before the detail; in Subtitle the upper one comes first.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.at.y() != b.at.y() ? a.at.y() < b.at.y() : a.at.x() < b.at.x();
    });
    QStringList out;
    for (const Placed& p : placed)
        out << p.text;
    return out;
}

// Clears only the delete button, the highlight and the selection. Texts, picture, accessory and
// colours stay from the previous row, so whoever fills the cell must set each of them that differs
// between rows.
void TableViewCell::prepareForReuse()
{
    setDeleteConfirmation(false, QString(), false);
    m_highlighted = false;
    setSelected(false, false);
}

void TableViewCell::attach(TableView* table) { m_table = table; }

void TableViewCell::setEditingState(bool editing, TableViewCellEditingStyle style, bool reorder, double progress)
{
    m_editingProgress = progress;
    m_editing = editing;
    m_editingStyle = style;
    m_reorder = reorder;
    // None counts as Delete here: a leftover insert control is removed, while a leftover delete
    // control stays, hidden by the layout, for a later row that needs it.
    const auto kind = style == TableViewCellEditingStyle::Insert ? CellButton::Kind::Insert : CellButton::Kind::Delete;
    if (m_editingControl && static_cast<CellButton*>(m_editingControl)->kind() != kind) {
        // A reused cell may change between the two controls.
        m_editingControl->hide();
        // Deferred, because the change may come from within the button's own click, where deleting
        // it at once would pull it away from under its event handler.
        m_editingControl->deleteLater();
        m_editingControl = nullptr;
    }
    if (style != TableViewCellEditingStyle::None && !m_editingControl) {
        m_editingControl = new CellButton(kind, this);
        connect(m_editingControl, &QAbstractButton::clicked, this, [this] {
            if (m_table)
                m_table->editingControlTapped(this);
        });
    }
    if (reorder && !m_reorderControl)
        m_reorderControl = new ReorderGrip(this);
    // A control created just now has to show the state of a delete button that is already out.
    if (m_editingControl)
        static_cast<CellButton*>(m_editingControl)->setTurned(m_confirming && editing);
    ensureDetailButton();
    // The control is shown, and so named, only while editing; a table that starts editing
    // configures its cells again.
    if (editing)
        refreshControlNames();
    layoutSubviews();
    update();
}

// A step of the slide into or out of the editing state. It only moves what setEditingState() has
// set up, so that call must come first.
void TableViewCell::setEditingProgress(double progress)
{
    m_editingProgress = progress;
    layoutSubviews();
    update();
}

void TableViewCell::setDeleteConfirmation(bool shown, const QString& title, bool animated)
{
    // Hiding what is already hidden ends here, so prepareForReuse() starts no animation for an
    // ordinary row.
    if (!shown && !m_confirming)
        return;
    if (shown && !m_confirmButton) {
        m_confirmButton = new CellButton(CellButton::Kind::Confirm, this);
        connect(m_confirmButton, &QAbstractButton::clicked, this, [this] {
            if (m_table)
                m_table->tapDeleteConfirmation();
        });
    }
    if (shown) {
        m_confirmButton->setText(title);
        m_confirmButton->setAccessibleName(title);
        m_confirmButton->show();
        m_confirmButton->raise();
    }
    // Set before the slide is replaced and before the next layout, since both layoutSubviews() and
    // the completion callback below decide by it.
    m_confirming = shown;
    if (m_editingControl)
        static_cast<CellButton*>(m_editingControl)->setTurned(shown);
    m_confirmSlide.finish();
    // The slide starts from the present progress rather than from a fixed end, so a change of
    // direction continues from there.
    const double from = m_confirmProgress;
    const double to = shown ? 1.0 : 0.0;
    m_confirmSlide = Animation::start(
        this, animated ? Animation::fadeMSecs : 0,
        [this, from, to](double t) {
            m_confirmProgress = from + (to - from) * t;
            layoutSubviews();
            update();
        },
        [this] {
            // Tested again at the end, so a button that has been asked for once more in the
            // meantime is not hidden.
            if (!m_confirming && m_confirmButton)
                m_confirmButton->hide();
        });
}

void TableViewCell::setSeparator(const Separator& separator)
{
    m_separator = separator;
    update();
}

void TableViewCell::refreshControlNames()
{
    if (!m_editingControl)
        return;
    // The first text tells the controls of different rows apart: a row reading "Milk" gives
    // "Delete Milk". A row without text gives the action alone. The name is a copy, so it follows
    // a later change of text only when this runs again.
    const QStringList said = texts();
    const QString row = said.isEmpty() ? QString() : said.first();
    if (m_editingControl) {
        const QString action = m_editingStyle == TableViewCellEditingStyle::Insert ? uiText("Insert", "Insert")
                                                                                   : uiText("Delete", "Delete");
        m_editingControl->setAccessibleName(row.isEmpty() ? action : action + QStringLiteral(" ") + row);
    }
}

// An invalid stored size means that the view came without one, and its size hint is asked each
// time.
QSize TableViewCell::accessorySize() const
{
    if (!m_accessoryView)
        return {};
    return m_accessorySize.isValid() ? m_accessorySize : m_accessoryView->sizeHint();
}

// The strip at the right that the content must leave free: accessory, margin and gap. A disclosure
// indicator takes 8 + 15 + 10 = 33, so the content of a row 320 wide ends at 287 and the chevron
// starts at 297.
int TableViewCell::accessoryWidth() const
{
    if (m_accessoryView)
        return accessorySize().width() + kMargin + kAccessoryGap;
    switch (m_accessoryType) {
    case TableViewCellAccessoryType::None: return 0;
    case TableViewCellAccessoryType::DisclosureIndicator: return kChevronWidth + kMargin + kAccessoryGap;
    case TableViewCellAccessoryType::Checkmark: return kCheckWidth + kMargin + kAccessoryGap;
    case TableViewCellAccessoryType::DetailButton: return kDetailDiameter + kMargin + kAccessoryGap;
    case TableViewCellAccessoryType::DetailDisclosureButton:
        return kDetailDiameter + 12 + kChevronWidth + kMargin + kAccessoryGap;
    }
    return 0;
}

// In cell coordinates. The result is empty while the delete button is out, as that button takes
// the grip's place, so no point then counts as being on the grip.
QRect TableViewCell::reorderControlRect() const
{
    if (!showsReorderControl() || m_confirming || !m_reorderControl)
        return {};
    return m_reorderControl->geometry();
}

QList<QWidget*> TableViewCell::controlWidgets() const
{
    QList<QWidget*> out;
    // Visibility is tested relative to the cell, so the answer does not depend on whether the
    // table itself is on screen.
    for (QWidget* w : {static_cast<QWidget*>(m_editingControl), static_cast<QWidget*>(m_confirmButton),
                       static_cast<QWidget*>(m_detailButton), m_accessoryView.data()})
        if (w && w->isVisibleTo(this))
            out << w;
    return out;
}

void TableViewCell::resizeEvent(QResizeEvent*) { layoutSubviews(); }

void TableViewCell::layoutSubviews()
{
    const int w = width();
    const int h = height();
    const bool control = m_editingStyle != TableViewCellEditingStyle::None && m_editing;
    // The content moves right as the control comes in. At progress 0.5 the indent is 19 and the
    // control lies from -19 to 19, half in view.
    const int indent = control ? qRound(kControlWidth * m_editingProgress) : 0;
    const int confirmWidth = m_confirmButton ? m_confirmButton->sizeHint().width() : 0;
    const int reveal = qRound(confirmWidth * m_confirmProgress);
    // A swipe slides the row aside; in the editing state the button takes the reorder control's place.
    const int shift = m_editing ? 0 : reveal;
    const bool reorderShown = m_editing && m_reorder && !m_confirming;
    // What the content gives up at the right. While editing it is the wider of grip and delete
    // button, since they share the place: a row 320 wide with an indent of 38 and a button of 74
    // keeps 208. Otherwise it is the accessory's strip, and a swipe moves the content without
    // narrowing it.
    const int right = m_editing ? std::max(reorderShown ? kControlWidth : 0, reveal) : accessoryWidth();

    if (m_editingControl) {
        m_editingControl->setVisible(control && m_editingProgress > 0);
        m_editingControl->setGeometry(indent - kControlWidth, 0, kControlWidth, h);
    }
    if (m_reorderControl) {
        m_reorderControl->setVisible(reorderShown);
        m_reorderControl->setGeometry(w - kControlWidth, 0, kControlWidth, h);
    }
    if (m_confirmButton) {
        // The button keeps its full width and slides in from beyond the right edge, so its title
        // is not squeezed on the way.
        m_confirmButton->setGeometry(w - reveal, 0, confirmWidth, h);
        m_confirmButton->setVisible(m_confirmProgress > 0);
    }
    m_contentView->setGeometry(indent - shift, 0, std::max(0, w - indent - right), h);

    // The accessory moves aside with the content in a swipe. paintEvent() works out the same edge
    // for the chevron and checkmark.
    const int accessoryRight = w - shift - kMargin;
    if (m_accessoryView) {
        const QSize s = accessorySize();
        const int ah = std::min(s.height(), h);
        m_accessoryView->setGeometry(accessoryRight - s.width(), (h - ah) / 2, s.width(), ah);
        m_accessoryView->setVisible(!m_editing);
    }
    if (m_detailButton) {
        const int detailRight = m_accessoryType == TableViewCellAccessoryType::DetailDisclosureButton
            ? accessoryRight - kChevronWidth - 12
            : accessoryRight;
        // The button is 44 square for easy clicking, while its circle is only 22 wide. The extra
        // 11 on each side puts the right edge of the circle at detailRight.
        m_detailButton->setGeometry(detailRight - kDetailDiameter - 11, (h - 44) / 2, kDetailDiameter + 22, 44);
    }
    layoutStandardContent();
}

void TableViewCell::layoutStandardContent()
{
    const int cw = m_contentView->width();
    const int ch = m_contentView->height();
    int x = kMargin;
    if (!m_image.isNull()) {
        QSize size = m_image.deviceIndependentSize().toSize();
        // Only a picture taller than the row is scaled, and then to fit a square of the row's
        // height: 100 by 60 in a row of 44 becomes 44 by 26. The text then starts at 15 + 44 + 15
        // = 74.
        if (size.height() > ch)
            size = size.scaled(QSize(ch, ch), Qt::KeepAspectRatio);
        m_imageView->setGeometry(kMargin, (ch - size.height()) / 2, size.width(), size.height());
        m_imageView->show();
        x = kMargin + size.width() + kMargin;
    } else {
        m_imageView->hide();
    }
    // With an accessory the content view already ends short of it by kAccessoryGap, so the right
    // margin is added only without one or while editing.
    const bool accessory = !m_editing && accessoryWidth() > 0;
    const int right = cw - (accessory ? 0 : kMargin);
    const int avail = std::max(0, right - x);
    switch (m_style) {
    case TableViewCellStyle::Default:
        m_textLabel->setGeometry(x, 0, avail, ch);
        break;
    case TableViewCellStyle::Subtitle: {
        // Both labels are centred as one block, and an empty one adds no gap. Heights of 20 and 14
        // in a row of 44 leave (44 - 20 - 14 - 2) / 2 = 4 above the title and put the detail at
        // 26. A block too tall starts at 0 and the detail is cut.
        const int th = m_textLabel->textHeight(avail);
        const int dh = m_detailLabel->textHeight(avail);
        const int gap = th > 0 && dh > 0 ? 2 : 0;
        const int top = std::max(0, (ch - th - dh - gap) / 2);
        m_textLabel->setGeometry(x, top, avail, std::min(th, ch));
        m_detailLabel->setGeometry(x, top + th + gap, avail, std::min(dh, std::max(0, ch - th - gap)));
        break;
    }
    case TableViewCellStyle::Value1: {
        // The title is sure of its own width up to half the space; the detail gets what it wants
        // of the rest, less a gap of 8. With 290 available, a title wanting 200 and a detail
        // wanting 180, the title counts for 145, the detail gets 137 and the title keeps 145. An
        // empty detail leaves the title the full width.
        const int wanted = m_detailLabel->text().isEmpty() ? 0 : m_detailLabel->sizeHint().width();
        const int textWanted = std::min(m_textLabel->sizeHint().width(), avail / 2);
        const int dw = std::min(wanted, std::max(0, avail - textWanted - 8));
        m_textLabel->setGeometry(x, 0, std::max(0, avail - dw - (dw > 0 ? 8 : 0)), ch);
        m_detailLabel->setGeometry(right - dw, 0, dw, ch);
        break;
    }
    case TableViewCellStyle::Value2: {
        // A fixed column lines up the titles of successive rows; the detail starts 6 after it.
        // With 290 available from x 15, the detail lies at 88 and is 217 wide.
        const int column = std::min(kValue2Column, avail);
        m_textLabel->setGeometry(x, 0, column, ch);
        m_detailLabel->setGeometry(x + column + 6, 0, std::max(0, avail - column - 6), ch);
        break;
    }
    }
}

void TableViewCell::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_background.isValid() ? m_background : QColor(Qt::white));
    if (m_selectionLevel > 0 && m_selectionStyle != TableViewCellSelectionStyle::None) {
        QColor c = kSelection;
        c.setAlphaF(float(m_selectionLevel));
        p.fillRect(r, c);
    }
    if (m_separator.style != TableViewCellSeparatorStyle::None) {
        // One device pixel: 0.5 on a screen with ratio 2. Ratios below 1 are treated as 1, so the
        // line gets no thicker than 1.
        const qreal hair = 1.0 / std::max<qreal>(1.0, devicePixelRatioF());
        const QColor color = m_separator.color.isValid() ? m_separator.color : kSeparator;
        // Rows with a picture draw their line from the text on, as the picture stands apart.
        const int inset = m_image.isNull() ? m_separator.inset : std::max(m_separator.inset, m_textLabel->x());
        // Starting from the content view's x makes the line follow the indent of editing and the
        // shift of a swipe. A full bottom line ignores both.
        const qreal left = m_separator.fullBottom ? 0 : m_contentView->x() + inset;
        p.fillRect(QRectF(left, r.height() - hair, r.width() - left, hair), color);
        if (m_separator.topLine)
            p.fillRect(QRectF(0, 0, r.width(), hair), color);
    }
    // While editing no accessory is shown, and a custom view paints itself.
    if (m_editing || m_accessoryView)
        return;
    const int confirmWidth = m_confirmButton ? m_confirmButton->sizeHint().width() : 0;
    // Must match accessoryRight in layoutSubviews(), or the chevron would drift from the detail
    // button during a swipe. The editing state has already returned above, so the delete button's
    // progress always counts as a shift here.
    const qreal accessoryRight = r.width() - qRound(confirmWidth * m_confirmProgress) - kMargin;
    const qreal mid = r.height() / 2.0;
    switch (m_accessoryType) {
    case TableViewCellAccessoryType::DisclosureIndicator:
    case TableViewCellAccessoryType::DetailDisclosureButton:
        drawChevron(p, QPointF(accessoryRight - kChevronWidth, mid - 6.5), kChevron);
        break;
    case TableViewCellAccessoryType::Checkmark:
        drawCheckmark(p, QPointF(accessoryRight - kCheckWidth, mid - 5.5), tintColor());
        break;
    default:
        break;
    }
}

} // namespace platform
