/*
 * Builds the rows of an alert or action sheet from its content and reports the button that was
 * tapped. setContent() stores the content and rebuilds the widgets; a click then goes through
 * tapButton(), which emits tapped() at most once until the next setContent(). Indexes count the
 * content's buttons, not the order on screen. The list of button widgets runs parallel to them and
 * holds null where a button has no widget.
 */
#include "platform/ui/presentation/AlertPanel.h"

#include "platform/ui/app/Window.h"
#include "platform/ui/controls/ControlButton.h"
#include "platform/ui/controls/TextDirection.h"
#include "platform/ui/controls/TextField.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace platform {
namespace {

constexpr int kButtonHeight = 44;

class AlertButton : public ControlButton
{
public:
    AlertButton(const AlertPanel::Button& button, bool bold, QWidget* parent)
        : ControlButton(parent)
        , m_style(button.style)
        , m_bold(bold)
    {
        setText(button.title);
        setAccessibleName(button.title);
        setEnabled(button.enabled);
        // Without a focus policy a click leaves the keyboard focus where it was, for example in
        // one of the alert's text fields.
        setFocusPolicy(Qt::NoFocus);
        setMinimumHeight(kButtonHeight);
        setCursor(Qt::PointingHandCursor);
    }
    // The hint ignores the title, so a long one does not ask for a wider row; it is shortened when
    // painted.
    QSize sizeHint() const override { return QSize(100, kButtonHeight); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        TextDirection::followEachText(painter);
        painter.fillRect(rect(), isDown() ? QColor(222, 222, 222) : QColor(250, 250, 250));
        // Later choices override earlier ones: tint, then red for destructive, then grey for
        // disabled, so a disabled destructive button is grey.
        QColor ink = Window::main() ? Window::main()->tintColor() : QColor(0, 122, 255);
        if (m_style == AlertActionStyle::Destructive)
            ink = QColor(255, 59, 48);
        if (!isEnabled())
            ink = QColor(160, 160, 160);
        QFont f = font();
        f.setPixelSize(17);
        f.setWeight(m_bold ? QFont::DemiBold : QFont::Normal);
        painter.setFont(f);
        painter.setPen(ink);
        // The text keeps 6 pixels free on both sides, hence the 12 taken off: a button 135 wide
        // elides its title to 123.
        painter.drawText(rect().adjusted(6, 0, -6, 0), Qt::AlignCenter,
                         QFontMetrics(f).elidedText(text(), Qt::ElideMiddle, width() - 12));
    }

private:
    AlertActionStyle m_style;
    bool m_bold;
};

QLabel* makeLabel(const QString& text, int pixelSize, bool bold, const QColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // Plain text keeps a title or message containing tags from being read as rich text, which a
    // label would otherwise detect by itself.
    label->setTextFormat(Qt::PlainText);
    label->setAccessibleName(text);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::DemiBold : QFont::Normal);
    label->setFont(f);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

// A rounded group of rows on a separator-grey ground: one-pixel gaps become the hairlines.
class AlertGroup : public QWidget
{
public:
    explicit AlertGroup(QWidget* parent)
        : QWidget(parent)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, QColor(200, 200, 204));
        setPalette(palette);
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(size())), 13, 13);
        // The mask clips the child rows too, whose square corners would otherwise cover the
        // rounding. It depends on the size, so it is made anew at each resize.
        setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
};

QWidget* makeGroup(QWidget* parent) { return new AlertGroup(parent); }

} // namespace

AlertPanel::AlertPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("AlertPanel"));
    setAttribute(Qt::WA_TranslucentBackground);
}

void AlertPanel::setContent(const Content& content)
{
    m_content = content;
    // New content can be answered again, even if the previous one already was.
    m_answered = false;
    build();
}

QStringList AlertPanel::buttonTitles() const
{
    QStringList out;
    for (const Button& b : m_content.buttons)
        out << b.title;
    return out;
}

// The first button in cancel style counts; a further one is laid out like an ordinary button.
// Without any the result is -1.
int AlertPanel::cancelIndex() const
{
    for (int i = 0; i < m_content.buttons.size(); ++i)
        if (m_content.buttons[i].style == AlertActionStyle::Cancel)
            return i;
    return -1;
}

void AlertPanel::setButtonEnabled(int index, bool enabled)
{
    if (index < 0 || index >= m_content.buttons.size())
        return;
    // Both copies must change: tapButton() checks the content, while the widget decides how the
    // button looks and whether it takes clicks. A button without a widget changes in the content
    // only.
    m_content.buttons[index].enabled = enabled;
    if (QWidget* b = m_buttons.value(index))
        b->setEnabled(enabled);
}

bool AlertPanel::tapButton(int index)
{
    if (m_answered || index < 0 || index >= m_content.buttons.size() || !m_content.buttons[index].enabled)
        return false;
    // Set before the signal, so that a second tap arriving while the receiver is still at work is
    // refused. The check above uses the content, so a cancel button without a widget can be
    // answered too.
    m_answered = true;
    emit tapped(index);
    return true;
}

void AlertPanel::build()
{
    // Fields belong to their alert; take them out before the old rows go.
    for (TextField* field : m_content.fields)
        if (field)
            field->setParent(nullptr);
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    // A widget accepts a new layout only once the old one is gone. The direct children were
    // deleted first and took their own rows with them.
    delete layout();
    m_buttons.clear();
    // One null per button, so makeButton() can store by index in whatever order the rows are made.
    for (int i = 0; i < m_content.buttons.size(); ++i)
        m_buttons << nullptr;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(8);
    QWidget* main = makeGroup(this);
    outer->addWidget(main);
    auto* rows = new QVBoxLayout(main);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);

    const bool sheet = m_content.actionSheet;
    const bool hasHeader = !m_content.title.isEmpty() || !m_content.message.isEmpty() || !m_content.fields.isEmpty();
    if (hasHeader) {
        auto* header = new QWidget(main);
        header->setAutoFillBackground(true);
        QPalette palette = header->palette();
        palette.setColor(QPalette::Window, QColor(250, 250, 250));
        header->setPalette(palette);
        auto* h = new QVBoxLayout(header);
        h->setContentsMargins(16, sheet ? 12 : 18, 16, sheet ? 12 : 16);
        h->setSpacing(4);
        if (!m_content.title.isEmpty())
            h->addWidget(makeLabel(m_content.title, sheet ? 13 : 17, !sheet, sheet ? QColor(140, 140, 140) : Qt::black,
                                   header));
        if (!m_content.message.isEmpty())
            h->addWidget(makeLabel(m_content.message, 13, false, sheet ? QColor(140, 140, 140) : Qt::black, header));
        for (TextField* field : m_content.fields) {
            if (!field)
                continue;
            field->setParent(header);
            field->setMinimumHeight(28);
            // Changing the parent hid the field, so it has to be shown explicitly.
            field->show();
            h->addSpacing(4);
            h->addWidget(field);
        }
        rows->addWidget(header);
    }

    // Which buttons go where: an alert with two buttons puts them side by side, cancel first;
    // otherwise they stack with cancel last. An action sheet keeps cancel apart, below.
    const int cancel = cancelIndex();
    QList<int> order;
    for (int i = 0; i < m_content.buttons.size(); ++i)
        if (i != cancel)
            order << i;
    auto makeButton = [&](int index, QWidget* parent) {
        // With no preferred action (a negative index) an alert's cancel is bold; with one, the
        // preferred button is bold instead. On a sheet cancel is bold in both cases, through the
        // extra condition below.
        const bool bold = index == m_content.preferred || (!sheet && index == cancel && m_content.preferred < 0);
        auto* button = new AlertButton(m_content.buttons[index], bold || (sheet && index == cancel), parent);
        // The click carries the place in the content, so moving cancel on screen does not change
        // what is reported.
        connect(button, &QAbstractButton::clicked, this, [this, index] { tapButton(index); });
        m_buttons[index] = button;
        return button;
    };
    if (!sheet && m_content.buttons.size() == 2) {
        auto* line = new QWidget(main);
        auto* h = new QHBoxLayout(line);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(1);
        // For "Delete" at 0 and "Cancel" at 1, order holds only 0 and the pair becomes 1, 0:
        // cancel comes first. Without a cancel button the given order stays.
        QList<int> pair = cancel >= 0 ? QList<int> {cancel, order.value(0)} : QList<int> {0, 1};
        for (int index : pair)
            h->addWidget(makeButton(index, line));
        rows->addWidget(line);
    } else {
        // With Cancel, Save, Discard at 0, 1, 2 an alert stacks 1, 2 and then 0.
        for (int index : order)
            rows->addWidget(makeButton(index, main));
        if (cancel >= 0 && !sheet)
            rows->addWidget(makeButton(cancel, main));
    }
    // When cancel is not to be shown, no widget is made for it and its entry in the button list
    // stays null.
    if (sheet && cancel >= 0 && m_content.showsCancel) {
        QWidget* group = makeGroup(this);
        auto* v = new QVBoxLayout(group);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(makeButton(cancel, group));
        outer->addWidget(group);
    }
    setFixedWidth(m_content.width);
    // Takes the height from sizeHint(), so it has to come after all rows are in the layout.
    adjustSize();
}

// Measures the height at the content's width, so a message that wraps to more lines makes the
// panel taller. Before the first build, or when nothing inside depends on the width, the ordinary
// hint is used.
QSize AlertPanel::sizeHint() const
{
    // Wrapped labels would otherwise be measured at their own preferred width, and cut.
    if (layout() && layout()->hasHeightForWidth())
        return QSize(m_content.width, layout()->totalHeightForWidth(m_content.width));
    return QWidget::sizeHint();
}

} // namespace platform
