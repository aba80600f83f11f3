/*
 * Lays out and draws a text within a line limit, cutting what does not fit according to the
 * line-break mode. linesFor() decides what each line holds, and painting, measuring and the
 * truncation test all go through it, so they agree for the same width. Its result is not kept but
 * worked out again on each call. Setters that can alter the size go through changed(), while those
 * for the look only repaint.
 */
#include "platform/ui/controls/Label.h"

#include "platform/ui/controls/TextDirection.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>

namespace platform {
namespace {

// ElideNone also tells linesFor() that the mode cuts without an ellipsis.
Qt::TextElideMode elideFor(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead: return Qt::ElideLeft;
    case LineBreakMode::TruncateMiddle: return Qt::ElideMiddle;
    case LineBreakMode::TruncateTail: return Qt::ElideRight;
    default: return Qt::ElideNone;
    }
}

// The text's lines broken at a width (text line breaks kept).
QStringList wrap(const QString& text, const QFont& font, qreal width, LineBreakMode mode)
{
    QString prepared = text;
    // QTextLayout breaks at a line separator but not at a newline. One character replaces one, so
    // the offsets below fit the prepared text.
    prepared.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(prepared, font);
    QTextOption option;
    option.setWrapMode(mode == LineBreakMode::CharWrap ? QTextOption::WrapAnywhere
                                                       : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList out;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        QString part = prepared.mid(line.textStart(), line.textLength());
        // The layout counts the break and trailing spaces as part of the line. They are dropped so
        // that measuring and alignment see only the visible text; an empty text line stays as an
        // empty string.
        while (!part.isEmpty() && (part.back() == QChar::LineSeparator || part.back().isSpace()))
            part.chop(1);
        out << part;
    }
    layout.endLayout();
    return out;
}

} // namespace

Label::Label(QWidget* parent)
    : QWidget(parent)
{
    QFont f = font();
    f.setPixelSize(17);
    setFont(f);
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

Label::Label(const QString& text, QWidget* parent)
    : Label(parent)
{
    setText(text);
}

void Label::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    changed();
}

void Label::setTextColor(const QColor& color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    // Only the horizontal part is kept, because paintEvent() adds its own vertical centring.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines)
{
    m_lines = std::max(0, lines);
    changed();
}

void Label::setLineBreakMode(LineBreakMode mode)
{
    m_mode = mode;
    changed();
}

void Label::setLayerStyle(const LayerStyle& style)
{
    m_layer = style;
    update();
}

void Label::changed()
{
    updateGeometry();
    update();
}

void Label::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        changed();
}

QStringList Label::linesFor(int width) const
{
    if (m_text.isEmpty())
        return {};
    const QFontMetricsF fm(font());
    const Qt::TextElideMode elide = elideFor(m_mode);
    // For the text "a\nb" the truncating modes show "a b", while the others show only "a".
    if (m_lines == 1) {
        QString first = m_text.section(QLatin1Char('\n'), 0, 0);
        if (m_text.contains(QLatin1Char('\n')) && elide != Qt::ElideNone) {
            // One line shows the whole text, its breaks as spaces, truncated as a whole.
            first = m_text;
            first.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        return {elide == Qt::ElideNone ? first : fm.elidedText(first, elide, width)};
    }
    QStringList lines = m_mode == LineBreakMode::Clip ? m_text.split(QLatin1Char('\n'))
                                                      : wrap(m_text, font(), width, m_mode);
    if (m_lines > 0 && lines.size() > m_lines) {
        // With 5 lines and a limit of 3, the first two stay and the last three are joined into
        // one.
        if (elide != Qt::ElideNone) {
            // The last line holds the rest of the text, truncated.
            QStringList rest = lines.mid(m_lines - 1);
            lines = lines.mid(0, m_lines - 1);
            const QString tail = rest.join(QLatin1Char(' '));
            QString shown = fm.elidedText(tail, elide, width);
            // The joined rest may fit whole, and then an ellipsis is added at its end in every
            // truncating mode: "a\nb\nc" in two lines gives "a" and "b c…".
            if (shown == tail)
                shown = fm.elidedText(tail + QChar(0x2026), Qt::ElideRight, width);
            lines << shown;
        } else {
            lines = lines.mid(0, m_lines);
        }
    }
    return lines;
}

bool Label::isTruncated() const
{
    const QStringList lines = visibleLines();
    if (lines.isEmpty())
        return false;
    // Spaces and newlines are left out of the comparison, since wrapping and joining drop or swap
    // them. An added ellipsis or a missing character makes the texts differ.
    QString all = m_text;
    all.remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
    QString shown = lines.join(QString());
    shown.remove(QLatin1Char(' '));
    if (shown != all)
        return true;
    // Clipped lines hold their full text, so only their width shows that they are cut.
    const QFontMetricsF fm(font());
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) { return fm.horizontalAdvance(line) > width(); });
}

QSize Label::sizeThatFits(QSize size) const
{
    const QFontMetricsF fm(font());
    // A width of zero or less means no limit. The height passed in is not used.
    const int width = size.width() > 0 ? size.width() : 100000;
    const QStringList lines = linesFor(width);
    qreal widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    // An empty label still takes the height of one line.
    const int height = int(std::ceil(std::max<qsizetype>(1, lines.size()) * fm.lineSpacing()));
    return QSize(std::min(width, int(std::ceil(widest))), height);
}

// A single line asks for its full natural width, while several lines are wrapped at the width the
// label has now.
QSize Label::sizeHint() const { return sizeThatFits(QSize(m_lines == 1 ? 0 : std::max(width(), 1), 0)); }

int Label::heightForWidth(int width) const { return sizeThatFits(QSize(width, 0)).height(); }

void Label::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRectF bounds = rect();
    m_layer.paintBackground(painter, bounds);
    m_layer.clip(painter, bounds);
    const QFontMetricsF fm(font());
    const QStringList lines = visibleLines();
    const qreal lineHeight = fm.lineSpacing();
    // In a height of 60, two lines of 20 start at 10. When the lines are taller than the label, y
    // is negative and they overflow equally above and below.
    qreal y = (height() - lines.size() * lineHeight) / 2;
    painter.setFont(font());
    painter.setPen(isEnabled() ? m_textColor : QColor(160, 160, 160));
    // Every line runs in the direction of the whole text; the alignment stays as set.
    painter.setLayoutDirection(TextDirection::of(m_text));
    for (const QString& line : lines) {
        // Without AlignAbsolute, Qt would swap left and right for a right-to-left text.
        painter.drawText(QRectF(0, y, width(), lineHeight), int(m_alignment | Qt::AlignAbsolute | Qt::AlignVCenter), line);
        y += lineHeight;
    }
    m_layer.paintBorder(painter, bounds);
}

} // namespace platform
